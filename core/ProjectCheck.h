#pragma once
// Values read from outside (project files, box templates, the command line)
// checked before they are used: every value is brought into the range its
// input field allows, every air state to one that can be solved, and each
// change is noted as a warning naming the field, the value read and the
// value used. Nothing falls back silently.
#include "core/FieldRanges.h"
#include "core/ReadWarnings.h"
#include "core/psy/Psychro.h"

#include <cstdint>
#include <string>
#include <string_view>

class TBox;
class TKelvista;

namespace kv {

/// `value` limited to `range`, noted under `field` (the range's caption when
/// empty) when it had to change. A value that is not a number becomes the low end.
double CheckValue(double value, const TFieldRange& range, TReadWarnings& warnings,
                  const std::string& field = std::string());
/// The same for a whole number.
std::int32_t CheckCount(std::int32_t value, const TFieldRange& range, TReadWarnings& warnings,
                        const std::string& field = std::string());

/// The state of dry bulb and wet bulb (°C) at `pressure` (kPa): the dry bulb
/// limited to `range`, the wet bulb to the dry bulb and to at least the wet
/// bulb at 1 % relative humidity; a pair the library still cannot solve takes
/// 50 % relative humidity. Any change is noted under `field`.
TPsyState CheckedAirState(double pressure, double dryBulb, double wetBulb, const TFieldRange& range,
                          const std::string& field, TReadWarnings& warnings);

/// Air text ("32/21", or a dry bulb alone at 50 % relative humidity) read
/// into a state by CheckedAirState. Throws EConvertError for text that is not a number.
TPsyState ReadAirText(std::string_view text, double pressure, const TFieldRange& range,
                      const std::string& field, TReadWarnings& warnings);

/// Checks the box as read: dimensions, openings (their counts and an
/// open-time fraction above 1) and every formula (one that cannot be
/// evaluated is reported with the structure's caption and the evaluator's message).
void CheckBoxValues(TBox& box, TReadWarnings& warnings);

/// Checks the project as read: the box, then the internal, plant and product
/// values whose input form the project uses.
void CheckProjectValues(TKelvista& project, TReadWarnings& warnings);

} // namespace kv
