#!/usr/bin/env python3
"""Builds the world locations: Regions.idx and one .wdb file per continent plus
"+All.wdb"; its trimming step also writes Cities.tsv, the slim city list for the
nearest-station search.

Python 3 standard library only. Two steps:

  make_locations.py --trim SOURCES   cuts the source files down to the columns the
                                     build needs and writes them to locations/ (each
                                     station with its time zone), and Cities.tsv to
                                     the data folder
                                     (SOURCES holds dwd-climat/, geonames-cities15000/
                                     and iana-tzdata/); the zones' standard offsets
                                     come from the system's time zone rules
  make_locations.py [DATA_DIR]       writes the shipped files from locations/ into
                                     DATA_DIR (default: the data folder above)
  make_locations.py --check [DATA]   writes nothing, exits with 1 when a shipped
                                     file differs from what the build would write

The build reads only the committed files in locations/, so it gives the same
bytes on every machine.

Places are the weather stations of the monthly CLIMAT reports (Deutscher
Wetterdienst); databases are the continents and regions the countries of
GeoNames' country table. A .wdb file is a run of 84-byte little-endian records
without header: group code, region code (int32), the name (one length byte and
31 bytes of Windows-1252, zero-filled), then eleven float32 values: latitude,
longitude, time zone, altitude, cooling dry bulb, coincident wet bulb, heating
dry bulb, wind speed, maximum dry bulb, minimum dry bulb, daily range.
"""
import csv
import datetime
import math
import os
import struct
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "locations")
DATA = os.path.dirname(HERE)

RECORD = struct.Struct("<ii32s11f")
NAME_CHARS = 31
ALL = "+All"

CONTINENTS = {"AF": "Africa", "AN": "Antarctica", "AS": "Asia", "EU": "Europe",
              "NA": "North America", "OC": "Oceania", "SA": "South America"}

# Country names of the station list that GeoNames spells otherwise, as ISO codes.
STATION_COUNTRIES = {
    "United Kingdom of Great Britain and N.-Ireland": "GB", "Netherlands": "NL",
    "Czech Republic": "CZ", "Slovakia (Slovak. Rep.)": "SK", "Macedonia": "MK",
    "Slowenia": "SI", "Croatia/Hrvatska": "HR", "Bosnia and Herzegowina": "BA",
    "Russian Federation": "RU", "Moldova, Rep. Of": "MD", "Syrian Arab Rep.": "SY",
    "Iran (Islamic Rep. of)": "IR", "United Arab. Emirates": "AE",
    "Korea, Dem. People's Rep.": "KP", "Republic of Korea": "KR",
    "People's Dem. Rep. Laos": "LA", "Republic of China, Taiwan": "TW",
    "Western-Sahara": "EH", "Tunesia": "TN", "Mauretania": "MR",
    "Ascencion Island": "SH", "Dem. Republic of the Congo": "CD",
    "Cote d'Ivoire": "CI", "United States of America": "US", "St. Maarten": "SX",
    "Caroline-Islands": "FM", "Marshall-Islands": "MH", "Palau-Islands": "PW",
    "Wallis-Islands": "WF",
}

# Letters Windows-1252 lacks that do not fall apart into a base letter and marks.
TRANSLITERATIONS = {"Ł": "L", "ł": "l", "Đ": "D", "đ": "d", "Ħ": "H", "ħ": "h",
                    "ı": "i", "ŀ": "l", "Ŀ": "L", "ʻ": "'", "ʼ": "'", "ə": "e",
                    "Ə": "E", "ŋ": "ng"}

STATION_COLUMNS = ["wmo", "name", "country", "lat", "lon", "elev_m", "cooling_db_0p4_est",
                   "mcwb_0p4_est", "heating_db_99p6_est", "extreme_max_for_design",
                   "extreme_min_for_design", "daily_range_hottest", "timezone"]
CITY_COLUMNS = ["geonameid", "name", "asciiname", "country_code", "latitude", "longitude",
                "population", "elevation_m", "timezone"]
EARTH_RADIUS_KM = 6371.0088  # IUGG mean radius


# --- trimming the sources -------------------------------------------------

def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [line.rstrip("\r\n").split("\t") for line in f]


def write_table(path, header, rows, delimiter):
    with open(path, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, delimiter=delimiter, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def iso6709(text):
    """'+4230+00131' or '+411343+0444741' as (latitude, longitude) in degrees."""
    split = max(text.rfind("+"), text.rfind("-"))
    out = []
    for part, deg_digits in ((text[:split], 2), (text[split:], 3)):
        sign = -1.0 if part[0] == "-" else 1.0
        digits = part[1:]
        deg = int(digits[:deg_digits])
        rest = digits[deg_digits:]
        minutes = int(rest[:2])
        seconds = int(rest[2:4]) if len(rest) >= 4 else 0
        out.append(sign * (deg + minutes / 60.0 + seconds / 3600.0))
    return out[0], out[1]


def standard_offset_hours(zone_name):
    """The zone's standard (winter) offset from UTC in hours, east positive: the
    smaller of its offsets in mid-January and mid-July 2025 (summer time only adds)."""
    import zoneinfo
    zone = zoneinfo.ZoneInfo(zone_name)
    offsets = [datetime.datetime(2025, m, 15, 12, tzinfo=datetime.timezone.utc)
               .astimezone(zone).utcoffset().total_seconds() for m in (1, 7)]
    return min(offsets) / 3600.0


def trim(sources):
    os.makedirs(INPUTS, exist_ok=True)
    countries = [r for r in read_tsv(os.path.join(sources, "geonames-cities15000", "countryInfo.tsv"))
                 if r and r[0] and not r[0].startswith("#")]
    write_table(os.path.join(INPUTS, "countries.tsv"), ["iso", "name", "continent"],
                [[r[0], r[4].strip(), r[8]] for r in countries], "\t")

    slim = read_tsv(os.path.join(sources, "geonames-cities15000", "cities15000_slim.tsv"))
    head = [h.lstrip("#") for h in slim[0]]
    cities = [dict(zip(CITY_COLUMNS, [dict(zip(head, r))[c] for c in CITY_COLUMNS]))
              for r in slim[1:] if len(r) == len(head)]
    with open(os.path.join(DATA, "Cities.tsv"), "wb") as f:
        f.write(cities_text(cities))

    zone_places = []
    for r in read_tsv(os.path.join(sources, "iana-tzdata", "zone1970.tab")):
        if r and r[0] and not r[0].startswith("#"):
            lat, lon = iso6709(r[1])
            zone_places.append({"countries": r[0], "latitude": lat, "longitude": lon, "timezone": r[2]})

    # Each station takes its time zone here, so that the build needs no city list.
    iso_of = {r[4].strip(): r[0] for r in countries}
    zones_found = ZoneFinder(cities, zone_places)
    with open(os.path.join(sources, "dwd-climat", "climat_design_stations.csv"),
              encoding="utf-8", newline="") as f:
        stations = [[r[c] for c in STATION_COLUMNS[:-1]] for r in csv.DictReader(f)]
    for s in stations:
        iso = STATION_COUNTRIES.get(s[2]) or iso_of[s[2]]
        s.append(zones_found.zone(iso, float(s[3]), float(s[4])))
    write_table(os.path.join(INPUTS, "stations.csv"), STATION_COLUMNS, stations, ",")

    try:
        with open("/usr/share/zoneinfo/tzdata.zi", encoding="utf-8") as f:
            version = f.readline().strip().lstrip("# ")
    except OSError:
        version = "unknown"
    rows = [[n, "%g" % standard_offset_hours(n)] for n in sorted({s[-1] for s in stations})]
    write_table(os.path.join(INPUTS, "zones.tsv"), ["zone", "standard_offset_h"], rows, "\t")
    with open(os.path.join(INPUTS, "TZDATA_VERSION"), "w", encoding="utf-8") as f:
        f.write(version + "\n")


class ZoneFinder:
    """The time zone of a place: that of the nearest GeoNames place of the same country,
    unless a principal place of the zone table (same country) lies within 100 km and
    nearer still: small islands and stations of their own zone (Chatham, Easter Island,
    Lord Howe) have no place of 15000 inhabitants. A country without GeoNames places takes
    the nearest zone of the table; failing both, the nearest GeoNames place anywhere."""

    ZONE_PLACE_KM = 100.0

    def __init__(self, cities, zone_places):
        self.by_country = {}
        for c in cities:
            self.by_country.setdefault(c["country_code"], []).append(c)
        self.zone_places = {}
        for z in zone_places:
            for code in filter(None, z["countries"].split(",")):
                self.zone_places.setdefault(code, []).append(z)
        self.cities = cities

    @staticmethod
    def nearest(candidates, lat, lon):
        return min(((great_circle_km(lat, lon, float(c["latitude"]), float(c["longitude"])),
                     c["timezone"]) for c in candidates))

    def zone(self, country, lat, lon):
        zones = self.zone_places.get(country)
        cities = self.by_country.get(country)
        if not cities:
            return self.nearest(zones or self.cities, lat, lon)[1]
        best = self.nearest(cities, lat, lon)
        if zones:
            near_zone = self.nearest(zones, lat, lon)
            if near_zone[0] < min(best[0], self.ZONE_PLACE_KM):
                return near_zone[1]
        return best[1]


def coordinate(text):
    """Degrees to 3 decimals (about 110 m, ample for a nearest-station search), without
    trailing zeros."""
    out = ("%.3f" % round(float(text), 3)).rstrip("0").rstrip(".")
    return "0" if out in ("-0", "") else out


# --- building the shipped files -------------------------------------------

def read_table(name, delimiter):
    with open(os.path.join(INPUTS, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=delimiter, quoting=csv.QUOTE_MINIMAL))


def great_circle_km(lat1, lon1, lat2, lon2):
    """Haversine distance on a sphere of the Earth's mean radius."""
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    a = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * EARTH_RADIUS_KM * math.asin(min(1.0, math.sqrt(a)))


def place_name(text):
    """The station name in Windows-1252, at most 31 characters. Characters the code page
    lacks lose their accents or take the letters of the table above; a comma becomes a
    blank, since a location text is "place, region"."""
    out = []
    for ch in text.replace(",", " "):
        try:
            ch.encode("cp1252")
            out.append(ch)
            continue
        except UnicodeEncodeError:
            pass
        if ch in TRANSLITERATIONS:
            out.append(TRANSLITERATIONS[ch])
            continue
        base = "".join(c for c in unicodedata.normalize("NFKD", ch) if not unicodedata.combining(c))
        try:
            base.encode("cp1252")
            out.append(base)
        except UnicodeEncodeError:
            out.append("?")
    name = " ".join("".join(out).split())
    return name[:NAME_CHARS].rstrip().encode("cp1252")


def value(text):
    return float(text) if text.strip() else math.nan


def build_records(stations, countries, zones):
    """{database name: [record bytes]} and {database: {region: code}}, "+All" included."""
    continent_of = {c["iso"]: CONTINENTS[c["continent"]] for c in countries}
    country_name = {c["iso"]: c["name"] for c in countries}
    places = []
    for s in stations:
        iso = STATION_COUNTRIES.get(s["country"])
        if iso is None:
            iso = next(c["iso"] for c in countries if c["name"] == s["country"])
        places.append((continent_of[iso], country_name[iso], place_name(s["name"]), s["wmo"], iso, s))
    places.sort(key=lambda p: (p[0], p[1], p[2], p[3]))

    groups = {name: i + 1 for i, name in enumerate(sorted({p[0] for p in places}))}
    regions = {g: {} for g in groups}
    for p in places:
        regions[p[0]].setdefault(p[1], 0)
    for g in regions:
        regions[g] = {name: i + 1 for i, name in enumerate(sorted(regions[g]))}

    offsets = {z["zone"]: float(z["standard_offset_h"]) for z in zones}
    files = {g: [] for g in groups}
    for continent, country, name, _, iso, s in places:
        lat, lon = float(s["lat"]), float(s["lon"])
        fields = [lat, lon, offsets[s["timezone"]], value(s["elev_m"]),
                  value(s["cooling_db_0p4_est"]), value(s["mcwb_0p4_est"]),
                  value(s["heating_db_99p6_est"]), math.nan,  # wind speed: not in the reports
                  value(s["extreme_max_for_design"]), value(s["extreme_min_for_design"]),
                  value(s["daily_range_hottest"])]
        text = bytes([len(name)]) + name.ljust(NAME_CHARS, b"\0")
        files[continent].append(RECORD.pack(groups[continent], regions[continent][country], text, *fields))
    files[ALL] = [r for g in sorted(groups) for r in files[g]]
    return files, groups, regions


def index_text(groups, regions):
    lines = ["; World locations: each section is a database (its file is the section name",
             "; with \".wdb\"), each key a region and its code; \"+All\" lists the group code of",
             "; each database. Data basis: Deutscher Wetterdienst (DWD), monthly CLIMAT reports",
             "; from stations worldwide; values processed. Contains data from GeoNames (CC BY 4.0).",
             "", "[%s]" % ALL, "%s=0" % ALL]
    lines += ["%s=%d" % (g, c) for g, c in sorted(groups.items())]
    for g in sorted(groups):
        lines += ["", "[%s]" % g, "%s=0" % ALL]
        lines += ["%s=%d" % (r, c) for r, c in sorted(regions[g].items())]
    for line in lines:
        if line and not line.startswith(("[", ";")) and line.count("=") != 1:
            raise SystemExit("a region name holds '=': " + line)
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def cities_text(cities):
    """name, ASCII name (empty when the same), country code, latitude, longitude, elevation
    (left out when GeoNames has none); the most populous place first, so that a search by
    name finds the best-known place of that name first."""
    rows = sorted(cities, key=lambda c: (-int(c["population"] or 0), c["name"], int(c["geonameid"])))
    lines = ["# Places of 15000 or more inhabitants, most populous first. Contains data from",
             "# GeoNames (CC BY 4.0), www.geonames.org; columns: name, ASCII name (when it",
             "# differs), country code, latitude, longitude, elevation in m (when known)."]
    for c in rows:
        ascii_name = c["asciiname"] if c["asciiname"] != c["name"] else ""
        fields = [c["name"], ascii_name, c["country_code"], coordinate(c["latitude"]),
                  coordinate(c["longitude"]), c["elevation_m"]]
        if any("\t" in f or "\n" in f for f in fields):
            raise SystemExit("a tab or line end in the city " + c["name"])
        lines.append("\t".join(fields if fields[-1] else fields[:-1]))
    return ("\n".join(lines) + "\n").encode("utf-8")


def build():
    stations = read_table("stations.csv", ",")
    countries = read_table("countries.tsv", "\t")
    zones = read_table("zones.tsv", "\t")
    files, groups, regions = build_records(stations, countries, zones)
    out = {"Regions.idx": index_text(groups, regions)}
    for name, records in files.items():
        out[name + ".wdb"] = b"".join(records)
    return out


def main(argv):
    if len(argv) == 3 and argv[1] == "--trim":
        trim(argv[2])
        return 0
    check = len(argv) > 1 and argv[1] == "--check"
    rest = argv[2:] if check else argv[1:]
    folder = rest[0] if rest else DATA
    differ = []
    for name, data in sorted(build().items()):
        path = os.path.join(folder, name)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differ.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for name in differ:
        print("differs from a fresh build: " + name)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
