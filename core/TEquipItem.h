#pragma once
// One line of the equipment breakdown.
#include <cstdint>
#include <string>

struct TEquipItem
{
    std::string Caption;    ///< description (≤ 255 characters)
    double Power = 0;       ///< W
    std::int32_t Usage = 0; ///< h/day
};
