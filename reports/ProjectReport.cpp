// Report content: the room design section (and, in the detailed report, the
// wall types and the room structure tables), the body and the context of a
// project report.
#include "reports/ProjectReport.h"

#include "base/NumText.h"
#include "core/SunDescription.h"
#include "core/TKelvista.h"
#include "core/TLeak.h"
#include "files/TProjectProperties.h"
#include "reports/TStdReport.h"

#include <QDir>

#include <cmath>
#include <set>

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// Looks up the unit index stored for this kind (the array is indexed by the kind's ordinal) and
// passes it through kv::ClampUnit before any caller uses it.
int unitOf(const TReportUnits& units, TUnitsType kind)
{
    return kv::ClampUnit(kind, units[static_cast<std::size_t>(kind)]);
}

QString label(const TReportUnits& units, TUnitsType kind)
{
    return qs(kv::UnitLabel(kind, unitOf(units, kind)));
}

/// The value alone in the report unit, with a format chosen from its size.
QString value(const TReportUnits& units, TUnitsType kind, int fromUnit, double x)
{
    // Converts x from fromUnit to the report unit of its kind, with no label and an empty
    // separator. Every caller in this file passes 0 except the wall thickness, which passes
    // kMillimetres.
    return qs(kv::FormatValue(kind, unitOf(units, kind), fromUnit, false, "", false, x));
}

constexpr int kMillimetres = 2; // the thickness of a composite is held in mm

// The sample text that sizes the composition column. "Composition" is in the list so the column is
// never narrower than its own heading; 35 is passed to LongestText as its limit.
QString compositeSample(TStdReport& rep, const TKelvista& project)
{
    QStringList names{QStringLiteral("Composition")};
    for (const auto& s : project.Box->Structures)
        names << qs(s->Composite);
    return rep.LongestText(names, 35);
}

void wallTypes(TStdReport& rep, const TKelvista& project, const TReportUnits& units)
{
    rep.RepText(QStringLiteral("Wall Types"), kv::fsUnderline);
    const QString uLabel = label(units, utHeatTransCoeff);
    const QString tLabel = label(units, utLengthSec);
    // RepSetCols takes one sample text per column to size it. The sample "  Uo," carries two
    // leading spaces and a trailing space that the heading row written below does not, which
    // widens that column beyond its caption.
    rep.RepSetCols({compositeSample(rep, project), QStringLiteral("  Uo,") + uLabel + QLatin1Char(' '),
                    QStringLiteral("Thickness,") + tLabel},
                   3, kv::fsUnderline);
    rep.RepBeginCols();
    rep.RepRowStyles({kv::fsUnderline});
    rep.RepAddRow({QStringLiteral("Composition"), QStringLiteral("Uo,") + uLabel,
                   QStringLiteral("Thickness,") + tLabel});
    // Composites are listed once each, compared with kv::CaseLess. When several structures share a
    // composite, the first one met supplies the U value and thickness; later ones are skipped even
    // if their values differ.
    std::set<std::string, kv::CaseLess> seen;
    for (const auto& s : project.Box->Structures) {
        if (!seen.insert(s->Composite).second) continue;
        // The U value is converted from unit 0, and the thickness from millimetres.
        rep.RepAddRow({qs(s->Composite), value(units, utHeatTransCoeff, 0, s->U),
                       value(units, utLengthSec, kMillimetres, s->Thickness)});
    }
    rep.RepEndCols();
    rep.RepNewLine();
}

void roomStructure(TStdReport& rep, const TKelvista& project, const TReportUnits& units)
{
    rep.RepText(QStringLiteral("Room Structure"), kv::fsUnderline);
    QStringList captions{QStringLiteral("Description")};
    for (const auto& s : project.Box->Structures)
        captions << qs(s->Caption);
    const QString first = rep.LongestText(captions, 35);
    // The last two samples fix the width of the area and ACH columns. Areas needing more
    // characters than "99 999.0" and air changes wider than "99.000" get no extra room.
    rep.RepSetCols({first, compositeSample(rep, project), QStringLiteral("Adjacent Zone"),
                    QStringLiteral("N/S, light surf."), QStringLiteral("99 999.0"), QStringLiteral("99.000")},
                   3, kv::fsUnderline);
    rep.RepBeginCols();
    rep.RepRowStyles({kv::fsUnderline});
    rep.RepAddRow({QStringLiteral("Description"), QStringLiteral("Composition"),
                   QStringLiteral("Adjacent Zone"), QStringLiteral("Sunlit"),
                   QStringLiteral("Area, ") + label(units, utArea), QStringLiteral("ACH")});
    for (const auto& s : project.Box->Structures) {
        // Only structures that are a TLeak carry air changes, and they are shown with 3 decimals.
        // Every other structure gets "-" in that column, so the row keeps all six cells.
        const auto* leak = dynamic_cast<const TLeak*>(s.get());
        rep.RepAddRow({qs(s->Caption), qs(s->Composite), qs(s->OutsideAir), qs(kv::SunDescription(*s, true)),
                       value(units, utArea, 0, s->Area),
                       leak ? qs(kv::FormatFixed(leak->AirChanges, 3)) : QStringLiteral("-")});
    }
    rep.RepEndCols();
    rep.RepNewLine();
}

} // namespace

namespace kv {

void ReportBox(TStdReport& rep, const TKelvista& project, const TReportUnits& units, bool summary)
{
    const TBox& box = *project.Box;
    // Five matches the lines written before the next blank line: the heading, its blank line, room
    // type, barometer and room temperature.
    rep.EnsureRoom(5);
    rep.RepText(QStringLiteral("Room Design"), fsBold);
    rep.RepNewLine();
    rep.RepLine(QStringLiteral("Room Type"), qs(box.Name), QString());
    rep.RepValue(QStringLiteral("Barometer"), utPressureBar, box.RoomAir.Pressure,
                 unitOf(units, utPressureBar));
    rep.RepValue(QStringLiteral("Room Temperature"), utTemperature, box.RoomAir.DryBulb,
                 unitOf(units, utTemperature));
    rep.RepNewLine();
    // One line for the heading plus one per dimension. For example, three dimensions ask for 4
    // lines.
    rep.EnsureRoom(static_cast<double>(box.Dims.size()) + 1);
    rep.RepText(QStringLiteral("Dimensions"), fsUnderline);
    for (const auto& [name, v] : box.Dims)
        rep.RepValue(qs(name), utLengthBig, v, unitOf(units, utLengthBig));
    rep.RepNewLine();
    rep.EnsureRoom(static_cast<double>(box.Zones.size()) + 1);
    rep.RepText(QStringLiteral("Zone Temperature"), fsUnderline);
    // Each zone prints its dry-bulb and wet-bulb temperatures as one pair in the report's
    // temperature unit.
    for (const auto& [name, air] : box.Zones)
        rep.RepValuePair(qs(name), utTemperature, air.DryBulb, air.WetBulb, unitOf(units, utTemperature));
    rep.RepNewLine();
    // The summary report ends the room section here. Only the detailed report adds the wall-type
    // and room-structure tables.
    if (summary) return;
    wallTypes(rep, project, units);
    roomStructure(rep, project, units);
}

TReportBody ProjectReportBody(TKelvista& project, const TReportUnits& units, bool summary,
                              const QString& version)
{
    // The lambda holds `project` and `units` by reference and copies `summary` and `version`. The
    // body can run more than once, and each run writes the sections in this order and ends with
    // the footer.
    return [&project, &units, summary, version](TStdReport& rep) {
        ReportBox(rep, project, units, summary);
        ReportProducts(rep, project, units, summary);
        ReportInternal(rep, project, units, summary);
        ReportLoads(rep, project, units, summary);
        rep.RepFooter(true, version);
    };
}

void PrepareProjectReport(TReportContext& context, TReportBody body, const QString& title,
                          const TProjectProperties& props, const QString& programFolder,
                          const QString& sharedDataFolder)
{
    RepStart(context, std::move(body), {title}, {qs(props.ProjectName)}, true);
    context.ProjectNumber = qs(props.ProjectNumber);
    // The description is cleared first, so an empty description leaves no lines from an earlier
    // preparation of the same context. A non-empty one becomes one entry per '\n'-separated line.
    context.ProjectDescription.clear();
    if (!props.Description.empty())
        context.ProjectDescription = qs(props.Description).split(QLatin1Char('\n'));
    context.ProjectDate = QDate();
    // The date is a day count from 1899-12-30, with the time of day dropped by floor. For example,
    // 2.9 gives the day two days after that base. A non-finite value, or one whose magnitude is
    // 3e6 or more, leaves ProjectDate null.
    if (std::isfinite(props.Date) && std::fabs(props.Date) < 3e6)
        context.ProjectDate = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(props.Date)));
    const QDir program(programFolder);
    // QDir::filePath only joins the two file names to programFolder; whether those files exist is
    // not checked here.
    RepLetterhead(context, program.filePath(QStringLiteral("LetterHead.txt")),
                  program.filePath(QStringLiteral("ReportLogo.gif")), false, 4, 4, QString(), QString(),
                  sharedDataFolder);
}

} // namespace kv
