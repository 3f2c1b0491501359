#!/usr/bin/env python3
"""Writes Produce.dat, the product database, from the table below.

Water content is taken from the USDA SR26 food named by its NDB number (read
from sr26_water_by_food.csv); every other figure is in the table with its
source tag. Python 3 standard library only.

Usage: make_produce.py SR26_WATER_CSV
"""
import csv
import os
import sys

# Heat of respiration in Btu/lb/h (source N below) converted to kJ/kg/day.
BTU_LB_H = 2.326 * 24.0

# Source tags, explained in the file header.
# Freezing point: A = initial freezing point, ASHRAE Thermal Properties of Foods
#   table (2006, ch. 9, Table 3); U = highest freezing point of USDA Agriculture
#   Handbook 66 (F converted); C = highest freezing point of the commodity storage tables (28 F for
#   pork, fish and shellfish, 27 F for poultry, 29 F for beef, veal and lamb,
#   31 F for milk and eggs, 25 F for bacon, 28 F for beer); X = no ice forms at
#   storage temperatures (see header).
# Humidity: U = USDA Agriculture Handbook 66 (1986); C = ASHRAE commodity storage
#   tables; - = none given (sealed packs), written 0, 0.
# Respiration: N = Hardenburg et al. 1986 (AH 66) as tabulated by NC State
#   University extension, "cool" column; - = does not respire.

BEEF, PORK, LAMB, POULTRY = "Beef", "Pork", "Lamb", "Poultry & Rabbit"
VEG, FRUIT, FISH, SHELL = "Vegetables", "Fruit", "Fish", "Shellfish"
DAIRY, CANDY, EGGS, DRINK = "Dairy Products", "Candy", "Eggs", "Beverages"

# group, name, NDB, RH lo, RH hi, freezing point C, respiration Btu/lb/h,
# food type (1 other, 2 meat, 3 fish, 4 fruit and vegetables, 5 liquids), tags
P = [
    # --- beef and veal: RH C (beef fresh 88-95, carcass 85-90, liver 90), FP C 29 F
    #     (A 28 F for the carcass)
    (BEEF, "Carcass, choice", "13001", 85, 90, -2.2, 0, 2, "AC"),
    (BEEF, "Carcass, select", "13002", 85, 90, -2.2, 0, 2, "AC"),
    (BEEF, "Retail cuts, average", "13795", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Brisket", "13803", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Chuck, arm", "13809", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Chuck, blade", "13815", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Rib, whole", "13824", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Round, full cut", "13864", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Short loin, T-bone", "23005", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Tenderloin", "23336", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Flank", "13970", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Ground beef (70/30)", "13498", 88, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Liver", "13325", 90, 90, -1.7, 0, 2, "CC"),
    (BEEF, "Heart", "13321", 90, 90, -1.7, 0, 2, "CC"),
    (BEEF, "Kidneys", "13323", 90, 90, -1.7, 0, 2, "CC"),
    (BEEF, "Tongue", "13339", 90, 90, -1.7, 0, 2, "CC"),
    (BEEF, "Veal, retail cuts", "17088", 85, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Veal, leg", "17094", 85, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Veal, loin", "17104", 85, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Veal, ground", "17142", 85, 95, -1.7, 0, 2, "CC"),
    (BEEF, "Veal, liver", "17202", 90, 90, -1.7, 0, 2, "CC"),
    # --- pork: RH C (fresh 85-90, cuts 85, bacon 80-85), FP C 28 F, bacon 25 F
    (PORK, "Carcass", "10001", 85, 90, -2.2, 0, 2, "CC"),
    (PORK, "Retail cuts, average", "10187", 85, 90, -2.2, 0, 2, "CC"),
    (PORK, "Leg (fresh ham)", "10008", 85, 90, -2.2, 0, 2, "CC"),
    (PORK, "Loin", "10020", 85, 90, -2.2, 0, 2, "CC"),
    (PORK, "Shoulder", "10070", 85, 85, -2.2, 0, 2, "CC"),
    (PORK, "Spareribs", "10088", 85, 90, -2.2, 0, 2, "CC"),
    (PORK, "Belly", "10005", 85, 85, -2.2, 0, 2, "CC"),
    (PORK, "Backfat", "10004", 85, 85, -2.2, 0, 2, "CC"),
    (PORK, "Ground pork", "10219", 85, 90, -2.2, 0, 2, "CC"),
    (PORK, "Liver", "10110", 90, 90, -2.2, 0, 2, "CC"),
    (PORK, "Bacon, cured", "10123", 80, 85, -3.9, 0, 2, "CC"),
    # --- lamb: RH C 85-90, FP C 29 F
    (LAMB, "Retail cuts, average", "17001", 85, 90, -1.7, 0, 2, "CC"),
    (LAMB, "Leg", "17011", 85, 90, -1.7, 0, 2, "CC"),
    (LAMB, "Loin", "17023", 85, 90, -1.7, 0, 2, "CC"),
    (LAMB, "Rib", "17029", 85, 90, -1.7, 0, 2, "CC"),
    (LAMB, "Shoulder", "17035", 85, 90, -1.7, 0, 2, "CC"),
    (LAMB, "Liver", "17199", 90, 90, -1.7, 0, 2, "CC"),
    # --- poultry: RH C 95-100, FP C 27 F
    (POULTRY, "Chicken, whole with giblets", "05001", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, meat and skin", "05006", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, breast", "05057", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, leg", "05075", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, wing", "05100", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, giblets", "05020", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, liver", "05027", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Chicken, ground", "05332", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Boiling fowl", "05121", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Turkey, whole", "05165", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Turkey, meat only", "05167", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Duck", "05139", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Goose", "05146", 95, 100, -2.8, 0, 2, "CC"),
    (POULTRY, "Quail", "05157", 95, 100, -2.8, 0, 2, "CC"),
    # --- fish: RH C 95-100, FP A -2.2
    (FISH, "Anchovy", "15001", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Bluefish", "15005", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Carp", "15008", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Catfish, farmed", "15234", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Cod", "15015", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Eel", "15025", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Flounder and sole", "15028", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Grouper", "15031", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Haddock", "15033", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Halibut", "15036", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Herring", "15039", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Mackerel", "15046", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Monkfish", "15054", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Mullet", "15055", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Ocean perch (redfish)", "15057", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Perch", "15060", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Pike", "15062", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Pollock", "15065", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Orange roughy", "15073", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Salmon, wild", "15076", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Salmon, farmed", "15236", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Sea bass", "15091", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Shark", "15095", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Smelt", "15099", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Snapper", "15101", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Swordfish", "15110", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Tilapia", "15261", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Trout, farmed", "15240", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Tuna, bluefin", "15117", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Tuna, yellowfin", "15127", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Turbot", "15129", 95, 100, -2.2, 0, 3, "AC"),
    (FISH, "Whiting", "15132", 95, 100, -2.2, 0, 3, "AC"),
    # --- shellfish: RH C (scallops, shrimp 95-100, oysters and clams 100), FP A -2.2
    (SHELL, "Clams", "15157", 100, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Crab, blue", "15139", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Crab, dungeness", "15143", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Crab, king", "15136", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Crab, queen (snow)", "15144", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Lobster", "15147", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Spiny lobster", "15154", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Oysters, eastern", "15167", 100, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Oysters, Pacific", "15171", 100, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Scallops", "15172", 95, 100, -2.2, 0, 3, "AC"),
    (SHELL, "Shrimp", "15149", 95, 100, -2.2, 0, 3, "AC"),
    # --- dairy: FP A (milk C 31 F); RH C for cheese (cheddar 65-70, Swiss 80-85,
    #     blue 80-90), N for sealed packs
    (DAIRY, "Milk, whole", "01077", 0, 0, -0.6, 0, 5, "C-"),
    (DAIRY, "Milk, reduced fat", "01079", 0, 0, -0.6, 0, 5, "C-"),
    (DAIRY, "Milk, low fat", "01082", 0, 0, -0.6, 0, 5, "C-"),
    (DAIRY, "Milk, skimmed", "01151", 0, 0, -0.6, 0, 5, "C-"),
    (DAIRY, "Cheese, cheddar", "01009", 65, 70, -12.9, 0, 1, "AC"),
    (DAIRY, "Cheese, Swiss", "01040", 80, 85, -10.0, 0, 1, "AC"),
    (DAIRY, "Cheese, Roquefort", "01039", 80, 90, -16.3, 0, 1, "AC"),
    (DAIRY, "Cheese, Limburger", "01024", 0, 0, -7.4, 0, 1, "A-"),
    (DAIRY, "Cheese, processed American", "01042", 0, 0, -6.9, 0, 1, "A-"),
    (DAIRY, "Cheese, cottage", "01012", 0, 0, -1.2, 0, 1, "A-"),
    (DAIRY, "Ice cream, vanilla", "19095", 90, 95, -5.6, 0, 1, "AC"),
    (DAIRY, "Ice cream, chocolate", "19270", 90, 95, -5.6, 0, 1, "AC"),
    # --- eggs: RH C 85-90 (shell), FP A / C 31 F
    (EGGS, "Shell eggs", "01123", 85, 90, -0.6, 0, 1, "AC"),
    (EGGS, "Egg white, liquid", "01124", 0, 0, -0.6, 0, 1, "A-"),
    (EGGS, "Egg yolk, liquid", "01125", 0, 0, -0.6, 0, 1, "A-"),
    # --- candy: RH C (candy 40-65), FP X
    (CANDY, "Milk chocolate", "19120", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Semisweet chocolate", "19080", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Sweet (dark) chocolate", "19081", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "White chocolate", "19087", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Hard candy", "19107", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Gumdrops", "19106", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Jellybeans", "19108", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Caramels", "19074", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Fudge, chocolate", "19100", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Fondant", "19099", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Marshmallows", "19116", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Halva", "19117", 40, 65, -40, 0, 1, "XC"),
    (CANDY, "Chocolate truffles", "19138", 40, 65, -40, 0, 1, "XC"),
    # --- beverages
    (DRINK, "Beer", "14003", 0, 0, -2.2, 0, 5, "C-"),
    # --- vegetables, fresh: RH U, FP A, respiration N
    (VEG, "Asparagus", "11011", 95, 100, -0.6, 0.245, 4, "AUN"),
    (VEG, "Beans, lima", "11031", 95, 95, -0.6, 0.123, 4, "AUN"),
    (VEG, "Beans, snap, green", "11052", 95, 95, -0.7, 0.161, 4, "AUN"),
    (VEG, "Beans, snap, yellow", "11722", 95, 95, -0.7, 0.161, 4, "AUN"),
    (VEG, "Beets, topped", "11080", 98, 100, -1.1, 0.028, 4, "AUN"),
    (VEG, "Broccoli", "11090", 95, 100, -0.6, 0.092, 4, "AUN"),
    (VEG, "Cabbage", "11109", 98, 100, -0.9, 0.023, 4, "AUN"),
    (VEG, "Cabbage, red", "11112", 98, 100, -0.9, 0.023, 4, "AUN"),
    (VEG, "Cabbage, savoy", "11114", 98, 100, -0.9, 0.023, 4, "AUN"),
    (VEG, "Collards", "11161", 95, 100, -0.8, 0.100, 4, "AUN"),
    (VEG, "Corn, sweet, yellow", "11167", 95, 98, -0.6, 0.186, 4, "AUN"),
    (VEG, "Corn, sweet, white", "11900", 95, 98, -0.6, 0.186, 4, "AUN"),
    (VEG, "Cucumbers", "11205", 95, 95, -0.5, 0.119, 4, "AUN"),
    (VEG, "Kale", "11233", 95, 100, -0.5, 0.100, 4, "AUN"),
    (VEG, "Lettuce, iceberg", "11252", 98, 100, -0.2, 0.100, 4, "AUN"),
    (VEG, "Lettuce, cos (romaine)", "11251", 98, 100, -0.2, 0.100, 4, "AUN"),
    (VEG, "Lettuce, butterhead", "11250", 98, 100, -0.2, 0.100, 4, "AUN"),
    (VEG, "Lettuce, green leaf", "11253", 98, 100, -0.2, 0.100, 4, "AUN"),
    (VEG, "Lettuce, red leaf", "11257", 98, 100, -0.2, 0.100, 4, "AUN"),
    (VEG, "Okra", "11278", 90, 95, -1.8, 0.257, 4, "AUN"),
    (VEG, "Onions, green (scallions)", "11291", 95, 100, -0.9, 0.096, 4, "AUN"),
    (VEG, "Peas, green", "11304", 95, 98, -0.6, 0.177, 4, "AUN"),
    (VEG, "Peppers, sweet, green", "11333", 90, 95, -0.7, 0.046, 4, "AUN"),
    (VEG, "Peppers, sweet, red", "11821", 90, 95, -0.7, 0.046, 4, "AUN"),
    (VEG, "Peppers, sweet, yellow", "11951", 90, 95, -0.7, 0.046, 4, "AUN"),
    (VEG, "Potatoes, russet", "11353", 90, 95, -0.6, 0.028, 4, "AUN"),
    (VEG, "Potatoes, white", "11354", 90, 95, -0.6, 0.028, 4, "AUN"),
    (VEG, "Potatoes, red", "11355", 90, 95, -0.6, 0.028, 4, "AUN"),
    (VEG, "Spinach", "11457", 95, 100, -0.3, 0.100, 4, "AUN"),
    (VEG, "Squash, summer, crookneck", "11467", 95, 95, -0.5, 0.161, 4, "AUN"),
    (VEG, "Squash, summer, zucchini", "11477", 95, 95, -0.5, 0.161, 4, "AUN"),
    (VEG, "Squash, summer, scallop", "11475", 95, 95, -0.5, 0.161, 4, "AUN"),
    (VEG, "Tomatoes, mature green", "11527", 90, 95, -0.6, 0.030, 4, "AUN"),
    (VEG, "Tomatoes, ripe", "11529", 90, 95, -0.5, 0.067, 4, "AUN"),
    (VEG, "Turnips", "11564", 95, 95, -1.1, 0.034, 4, "AUN"),
    # --- vegetables, frozen: RH C 90-95, FP A of the fresh vegetable, no respiration
    (VEG, "Asparagus, frozen", "11018", 90, 95, -0.6, 0, 4, "AC"),
    (VEG, "Artichokes, frozen", "11009", 90, 95, -1.2, 0, 4, "AC"),
    (VEG, "Collards, frozen", "11163", 90, 95, -0.8, 0, 4, "AC"),
    (VEG, "Kale, frozen", "11235", 90, 95, -0.5, 0, 4, "AC"),
    (VEG, "Peppers, sweet, green, frozen", "11337", 90, 95, -0.7, 0, 4, "AC"),
    (VEG, "Peppers, sweet, red, frozen", "11917", 90, 95, -0.7, 0, 4, "AC"),
    (VEG, "Squash, crookneck, frozen", "11473", 90, 95, -0.5, 0, 4, "AC"),
    (VEG, "Turnips, frozen", "11566", 90, 95, -1.1, 0, 4, "AC"),
    (VEG, "Beans, snap, frozen", "11060", 90, 95, -0.7, 0, 4, "AC"),
    (VEG, "Broccoli, frozen", "11092", 90, 95, -0.6, 0, 4, "AC"),
    (VEG, "Brussels sprouts, frozen", "11100", 90, 95, -0.8, 0, 4, "AC"),
    (VEG, "Carrots, frozen", "11130", 90, 95, -1.4, 0, 4, "AC"),
    (VEG, "Cauliflower, frozen", "11137", 90, 95, -0.8, 0, 4, "AC"),
    (VEG, "Corn, sweet, frozen", "11178", 90, 95, -0.6, 0, 4, "AC"),
    (VEG, "Okra, frozen", "11280", 90, 95, -1.8, 0, 4, "AC"),
    (VEG, "Peas, green, frozen", "11312", 90, 95, -0.6, 0, 4, "AC"),
    (VEG, "Spinach, frozen", "11463", 90, 95, -0.3, 0, 4, "AC"),
    (VEG, "Squash, zucchini, frozen", "11479", 90, 95, -0.5, 0, 4, "AC"),
    # --- fruit, fresh: RH U, FP A (U for grapes), respiration N
    (FRUIT, "Apples, summer varieties", "09003", 90, 95, -1.1, 0.018, 4, "AUN"),
    (FRUIT, "Apples, Red Delicious", "09500", 90, 95, -1.1, 0.012, 4, "AUN"),
    (FRUIT, "Apples, Golden Delicious", "09501", 90, 95, -1.1, 0.012, 4, "AUN"),
    (FRUIT, "Apples, Granny Smith", "09502", 90, 95, -1.1, 0.012, 4, "AUN"),
    (FRUIT, "Apples, Gala", "09503", 90, 95, -1.1, 0.012, 4, "AUN"),
    (FRUIT, "Apples, Fuji", "09504", 90, 95, -1.1, 0.012, 4, "AUN"),
    (FRUIT, "Blackberries", "09042", 90, 95, -0.8, 0.092, 4, "AUN"),
    (FRUIT, "Blueberries", "09050", 90, 95, -1.6, 0.028, 4, "AUN"),
    (FRUIT, "Cantaloupes", "09181", 95, 95, -1.2, 0.025, 4, "AUN"),
    (FRUIT, "Grapes, American", "09131", 85, 85, -1.3, 0.014, 4, "UUN"),
    (FRUIT, "Grapes, European", "09132", 90, 95, -2.2, 0.014, 4, "UUN"),
    (FRUIT, "Peaches", "09236", 90, 95, -0.9, 0.023, 4, "AUN"),
    (FRUIT, "Raspberries", "09302", 90, 95, -0.6, 0.092, 4, "AUN"),
    (FRUIT, "Strawberries", "09316", 90, 95, -0.8, 0.069, 4, "AUN"),
    (FRUIT, "Watermelons", "09326", 90, 90, -0.4, 0.034, 4, "AUN"),
    # --- fruit, frozen unsweetened: RH C 90-95, FP A of the fresh fruit
    (FRUIT, "Apples, frozen", "09014", 90, 95, -1.1, 0, 4, "AC"),
    (FRUIT, "Blackberries, frozen", "09048", 90, 95, -0.8, 0, 4, "AC"),
    (FRUIT, "Blueberries, frozen", "09054", 90, 95, -1.6, 0, 4, "AC"),
    (FRUIT, "Cherries, sour, frozen", "09068", 90, 95, -1.7, 0, 4, "AC"),
    (FRUIT, "Strawberries, frozen", "09318", 90, 95, -0.8, 0, 4, "AC"),
]

GROUP_ORDER = [BEEF, PORK, LAMB, POULTRY, VEG, FRUIT, FISH, SHELL, DAIRY, CANDY, EGGS, DRINK]

HEADER = """; Produce.dat - product database: one section per product group, one key per
; product. Value: lowest and highest storage relative humidity (%), initial
; freezing point (C), water content (%), heat of respiration (kJ/kg/day, 0 for
; products that do not respire) and food type (1 other, 2 meat, 3 fish,
; 4 fruit and vegetables, 5 liquids; it chooses the bulk density).
;
; Sources and licences
; Water content: U.S. Department of Agriculture, Agricultural Research Service,
;   USDA National Nutrient Database for Standard Reference, Release 26 (SR26).
;   Public domain (U.S. Government work; SR Legacy is published under CC0 1.0).
;   The water figure of the SR26 food named below by its NDB number, unrounded.
; Storage relative humidity (tag U): Hardenburg, Watada and Wang (1986), The
;   Commercial Storage of Fruits, Vegetables, and Florist and Nursery Stocks,
;   USDA Agriculture Handbook 66. Public domain (U.S. Government work).
; Storage relative humidity (tag C) and highest freezing points (tag C): the
;   commodity storage tables of the ASHRAE Handbook - Refrigeration (meat,
;   poultry, fish, shellfish, dairy, eggs, candy, frozen foods); figures only.
;   Freezing points taken from them, converted from F: beef, veal, lamb 29 F;
;   pork, beer 28 F; poultry 27 F; bacon 25 F; milk and eggs 31 F.
; Highest freezing points of grapes (tag U): USDA Agriculture Handbook 66,
;   converted from F (American 29.7 F, European 28.1 F).
; Initial freezing points (tag A): the ASHRAE Handbook - Refrigeration table of
;   thermal properties of foods (2006, ch. 9, Table 3, "Unfrozen composition
;   data, initial freezing point, and specific heats of foods");
;   figures only. Frozen fruit and vegetables carry the freezing point of the
;   fresh product, since freezing does not change the composition.
; Heat of respiration (tag N): Hardenburg et al. (1986), USDA Agriculture
;   Handbook 66, as tabulated by North Carolina State University extension
;   ("Specific Heat and Heat of Respiration for Horticultural Crops Grown in
;   North Carolina"), the rate at the recommended ("cool") storage temperature,
;   converted from Btu/lb/h with 1 Btu/lb/h = 55.824 kJ/kg/day. It applies at
;   that storage temperature; respiration roughly doubles to triples for each
;   10 K warmer.
; Candy (tag X): the sources give no freezing point; sugar binds the little
;   water these products hold (under 17 %) and no ice forms at any storage
;   temperature, so the freezing point is set to -40 C, below the temperature of
;   any store, and the product is always treated as unfrozen.
; Humidity 0, 0 (tag -): the sources give no humidity (sealed packs, liquids).
; Products are left out where a source figure was missing (for example cream,
; butter and rabbit: no freezing point the sources agree on; fresh produce
; without a respiration figure).
;
; Tags: freezing point source, humidity source, respiration source (A, C, U,
; N, X, - as above; no third letter: the product does not respire).
;
; group | product | SR26 NDB | tags
"""


def load_water(path):
    with open(path, encoding="utf-8") as f:
        return {r["ndb_no"]: r["water_g_100g"] for r in csv.DictReader(f)}


def num(v, digits):
    text = "%.*f" % (digits, v)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def main(argv):
    water = load_water(argv[0])
    lines = HEADER.rstrip("\n").split("\n")
    for g, n, ndb, lo, hi, fp, resp, ftype, tags in P:
        lines.append("; %s | %s | %s | %s" % (g, n, ndb, tags))
    lines.append("")
    for g in GROUP_ORDER:
        lines.append("[%s]" % g)
        for gg, n, ndb, lo, hi, fp, resp, ftype, tags in P:
            if gg != g:
                continue
            w = water[ndb]
            kj = resp * BTU_LB_H
            lines.append("%s=%d, %d, %s, %s, %s, %d" % (n, lo, hi, num(fp, 1), w, num(kj, 2), ftype))
        lines.append("")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Produce.dat")
    with open(out, "w", encoding="latin-1", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    print(len(P), "products")


if __name__ == "__main__":
    main(sys.argv[1:])
