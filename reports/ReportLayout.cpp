// Report layout: the built-in table, the steps of a first start and the settings store.
#include "reports/ReportLayout.h"

#include "services/TPlacement.h"
#include "services/TRegistry.h"

#include <cmath>

namespace {

constexpr const char* kSection = "Report";

// The keys must stay in the same order as the position indices, because kBuiltIn, kMissingStep and
// the store all use the same index.
constexpr const char* kKeys[kv::kReportPositionCount] = {
    "Left margin", "Right margin", "Top margin", "Bottom margin", "mX1", "mX2",
    "mX3",         "mX4",          "mX5",        "mX6",           "mX7", "mX8",
};

// Built-in positions in cm, indexed like kKeys: four margins, then the eight tab positions.
constexpr kv::ReportPositions kBuiltIn = {2.5, 2.5, 2.5, 2.5, 3.5, 11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0};

// Added to the built-in value of a position missing from the store, so a first start spreads the
// tab columns a little wider than "Reset margins" does.
constexpr kv::ReportPositions kMissingStep = {0, 0, 0, 0, 2.0, 2.0, 1.5, 1.5, 1.0, 1.0, 0, 0};

// A position beyond the width of an A4 page cannot be meant.
constexpr double kMaxPositionCm = 29.7;

} // namespace

namespace kv {

const char* ReportPositionKey(int index)
{
    // An index outside the table gives an empty key rather than reading past kKeys.
    return index >= 0 && index < kReportPositionCount ? kKeys[index] : "";
}

QFont DefaultReportFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont StyledFont(const QFont& base, FontStyles styles, int sizeStep)
{
    QFont f = base;
    if (styles & fsBold) f.setBold(true);
    if (styles & fsItalic) f.setItalic(true);
    if (styles & fsUnderline) f.setUnderline(true);
    if (styles & fsStrikeOut) f.setStrikeOut(true);
    if (sizeStep != 0) {
        // The size step is added in points. A base font with no point size (for example one sized
        // in pixels, for which pointSizeF is not positive) is treated as 10 pt, and the result
        // never drops below 1 pt. For example, 10 pt with step -12 becomes 1 pt.
        const double pt = base.pointSizeF() > 0 ? base.pointSizeF() : 10.0;
        f.setPointSizeF(std::max(1.0, pt + sizeStep));
    }
    return f;
}

ReportPositions BuiltInReportPositions()
{
    return kBuiltIn;
}

TReportLayout LoadReportLayout(TRegistry& store, const TReportDefaults& defaults,
                               void (*warn)(const QString&))
{
    TReportLayout layout;
    for (int i = 0; i < kReportPositionCount; ++i) {
        // A position missing from the store uses the default plus its step. For example, with
        // built-in defaults, mX1 becomes 3.5 + 2.0 = 5.5 cm.
        const double fallback = defaults.Positions()[i] + kMissingStep[i];
        double v = store.ReadFloat(kSection, kKeys[i], fallback);
        // Only a value actually present in the store is range-checked. When it is below 0 or
        // beyond 29.7 cm, it is replaced by the fallback, and the warning (if a callback is given)
        // quotes the stored text.
        if (store.ValueExists(kSection, kKeys[i]) && (v < 0 || v > kMaxPositionCm)) {
            if (warn)
                warn(QStringLiteral("Report layout: \"%1\" of %2 cm is out of range; %3 cm used")
                         .arg(kKeys[i], store.ReadString(kSection, kKeys[i], QString()),
                              FloatToRegistryText(fallback)));
            v = fallback;
        }
        layout.Positions[i] = v;
    }
    // Zoom accepts only 0 or 1. Any other stored value is warned about and read as 0.
    const int zoom = store.ReadInteger(kSection, "Zoom", 0);
    if (zoom != 0 && zoom != 1 && warn)
        warn(QStringLiteral("Report layout: \"Zoom\" of %1 is out of range; 0 used").arg(zoom));
    layout.Zoom = zoom == 1 ? 1 : 0;
    RestoreFontIn(store, layout.Font, kSection, &layout.Color);
    return layout;
}

void SaveReportLayout(TRegistry& store, const TReportLayout& layout)
{
    for (int i = 0; i < kReportPositionCount; ++i)
        store.WriteString(kSection, kKeys[i], FloatToRegistryText(layout.Positions[i]));
    store.WriteInteger(kSection, "Zoom", layout.Zoom);
    SaveFontIn(store, layout.Font, kSection, layout.Color);
}

} // namespace kv

TReportDefaults::TReportDefaults() : m_positions(kBuiltIn) {}

void TReportDefaults::RepSetTabs(std::initializer_list<double> values)
{
    // Values fill the tab positions from rpX1 onward, leaving the margins alone. Values beyond the
    // last position are dropped, and if fewer are given the remaining tabs keep their earlier
    // values.
    int i = kv::rpX1;
    for (double v : values) {
        if (i >= kv::kReportPositionCount) break;
        m_positions[i++] = v;
    }
}

TReportLayout TReportDefaults::Layout() const
{
    // Only the positions come from the defaults; zoom, font and colour keep TReportLayout's own
    // initial values.
    TReportLayout layout;
    layout.Positions = m_positions;
    return layout;
}
