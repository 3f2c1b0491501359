#pragma once
// The load summary as an HTML table: one row per load with its share of the
// total, in the unit the main window shows the plant duty in.
#include "app/LoadsClipboard.h"

#include <string>
#include <vector>

namespace kv {

/// A load already converted to the display unit, in the format chosen from the total:
/// "%0.4g" from 100000, else grouped with 0, 1, 2 or 3 decimals from 10000, 1000, 100, below.
std::string SummaryLoadText(double value, double total);

/// Appends the table's lines ("<table>" ... "</table>"); loads in kW, shown in unit
/// `dutyUnit` of the large-duty kind.
void LoadSummaryHtml(const TLoadFigures& loads, int dutyUnit, std::vector<std::string>& lines);

/// The whole page of the load summary window around the table.
std::vector<std::string> LoadSummaryPage(const TLoadFigures& loads, int dutyUnit);

} // namespace kv
