#include "core/PlantConditions.h"

namespace kv {

double EvaporatingTemp(double tRoom)
{
    // The temperature difference across the room's coolers: wide for chill rooms, where
    // a dry coil keeps the humidity down, narrow for freezers, where each kelvin of
    // evaporating temperature costs compressor capacity.
    if (tRoom > 5) return tRoom - 18;
    if (tRoom >= -15) return tRoom - ((tRoom + 15) * 0.5 + 8);
    return tRoom - 8;
}

double CondensingTemp(double tAmbient)
{
    return tAmbient + 15;
}

} // namespace kv
