#include "tools/TPsyPoint.h"

#include "core/MoistAir.h"

TPsyPoint::TPsyPoint(int number)
{
    Number = number;
    ComponentName = "Node" + std::to_string(number);
    ItemName = "Moist Air";
    State = kv::ParseAirState("25/17", 0.5, 101.325);
}
