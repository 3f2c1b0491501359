#pragma once
// The program-wide display units: the unit index of each kind that the
// status line, the grids, the product labels and the load summary show.
class TRegistry;

struct TDisplayUnits
{
    int PlantDuty = 0;      ///< utDutyPrim, follows the plant duty field
    int Area = 0;           ///< utArea
    int SpecificHeat = 0;   ///< utSpecificHeat
    int HeatOfRespir = 0;   ///< utHeatOfRespir
    int HeatTransCoeff = 0; ///< utHeatTransCoeff
    int LengthSec = 2;      ///< utLengthSec
    int LengthBig = 0;      ///< utLengthBig, room dimensions
    int AirTemp = 0;        ///< utTemperature, zone air
    int DutyRate = 0;       ///< utDutyRate, load per floor area

    /// Section "Settings"; a missing value keeps the unit held now.
    void Read(const TRegistry& store);
    void Write(TRegistry& store) const;
    /// Every unit (but the plant duty's, which follows its field) to the metric or imperial set.
    void ApplySet(bool metric);
    /// Whether no unit (but the plant duty's) is the other set's default where the sets differ.
    bool InSet(bool metric) const;
};
