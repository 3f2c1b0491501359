#pragma once
// One product stored in the room.
#include <cstdint>
#include <string>

struct TProductLoad
{
    std::string Group;           ///< product group: section of the product database (≤ 255 characters)
    std::string Name;            ///< product type: key within that section (≤ 255 characters)
    double EnterTemp = 0;        ///< °C, temperature at which the product enters
    double DailyRate = 0;        ///< kg/day, daily intake
    std::int32_t StoredMass = 0; ///< kg held in the room
    double BulkDensity = 0;      ///< kg/m³, for the product volume
    double FreezePoint = 0;      ///< °C
    double Water = 0;            ///< %, water content
    double Respiration = 0;      ///< kJ/(kg·day), 0 when the product does not respire
    std::uint8_t Category = 0;   ///< 0 other, 1 meat, 2 fish, 3 vegetable, 4 water
};
