#pragma once
// The note that goes with the results of a room whose loads add up to zero or
// less (a room warmer than its surroundings loses heat through its fabric):
// the total load is then held at its floor of 1 kW, so the total and the
// shares of the single loads do not describe the room. The status bar and the
// load summary tell the user so.
#include "app/LoadsClipboard.h"

#include <string>

class TKelvista;

namespace kv {
/// The loads of a project as they stand, kW.
TLoadFigures LoadFiguresOf(const TKelvista& project);

/// The loads of `loads` summed, kW (what the total is before its floor).
double LoadsSum(const TLoadFigures& loads);

/// "The loads add up to less than zero: ..." with the sum and the total used; empty when
/// the loads add up to more than zero.
std::string LoadsBelowZeroNote(const TLoadFigures& loads);
} // namespace kv
