#pragma once
// The evaporating and condensing temperatures at which the plant is selected,
// from the room and the ambient air.

namespace kv {

/// Evaporating temperature, °C, for a room at `tRoom` °C: 18 K below a room above 5 °C,
/// 8 K below a room under -15 °C, and in between a difference that grows from 8 K at
/// -15 °C to 18 K at 5 °C (half a kelvin per kelvin of room temperature).
double EvaporatingTemp(double tRoom);

/// Condensing temperature, °C, for ambient air at `tAmbient` °C: 15 K above it.
double CondensingTemp(double tAmbient);

} // namespace kv
