// Report content: the products, the internal gains and the heat loads.
#include "reports/ProjectReport.h"

#include "base/NumText.h"
#include "core/TKelvista.h"
#include "reports/TStdReport.h"

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

int unitOf(const TReportUnits& units, TUnitsType kind)
{
    return kv::ClampUnit(kind, units[static_cast<std::size_t>(kind)]);
}

QString label(const TReportUnits& units, TUnitsType kind)
{
    return qs(kv::UnitLabel(kind, unitOf(units, kind)));
}

// Unlike the room-section helper, this one separates value and label with a space and can append
// the unit label. By default it writes the value alone.
QString value(const TReportUnits& units, TUnitsType kind, int fromUnit, double x, bool withLabel = false)
{
    return qs(kv::FormatValue(kind, unitOf(units, kind), fromUnit, false, " ", withLabel, x));
}

QString fixed1(double x)
{
    return qs(kv::FormatFixed(x, 1));
}

constexpr int kWatts = 1;        // lighting and equipment powers are held in W
constexpr int kLitresPerSec = 3; // ventilation air per person is held in l/s

// Writes the product table with two header rows, captions then units. The samples, head1, head2
// and every data row must have the same number of cells: 4 in the summary and 10 in the detailed
// report. A column added to one list must be added to all four.
void productTable(TStdReport& rep, const TKelvista& project, const TReportUnits& units, bool summary)
{
    QStringList names{QStringLiteral("Description")};
    for (const TProductLoad& p : project.Products)
        names << qs(p.Name);
    // The name column may grow to 50 characters in the summary but only to 35 in the detailed
    // report, where six more columns share the width.
    QStringList samples{rep.LongestText(names, summary ? 50 : 35), QStringLiteral("Loading  "),
                        QStringLiteral("Tempx"), QStringLiteral("999 999 999")};
    QStringList head1{QStringLiteral("Description"), QStringLiteral("Loading"), QStringLiteral("Temp"),
                      QStringLiteral("Storage")};
    const QString mass = label(units, utMass);
    const QString temp = label(units, utTemperature);
    QStringList head2{QString(), mass + QStringLiteral("/day"), temp, mass};
    if (!summary) {
        samples << QStringLiteral("Bulk Dens") << QStringLiteral("Freezing") << QStringLiteral("Water")
                << QStringLiteral("CP>Freeze") << QStringLiteral("CP<Freeze")
                << QStringLiteral("Respiration");
        head1 << QStringLiteral("Bulk Dens") << QStringLiteral("Freezing") << QStringLiteral("Water")
              << QStringLiteral("CP>Freeze") << QStringLiteral("CP<Freeze") << QStringLiteral("Respiration");
        const QString cp = label(units, utSpecificHeat);
        head2 << label(units, utDensity) << temp << QStringLiteral("%") << cp << cp
              << label(units, utHeatOfRespir);
    }
    rep.RepSetCols(samples, 3, kv::fsUnderline);
    rep.RepBeginCols();
    // Two underline styles, one for each header row added next.
    rep.RepRowStyles({kv::fsUnderline, kv::fsUnderline});
    rep.RepAddRow(head1);
    rep.RepAddRow(head2);
    for (const TProductLoad& p : project.Products) {
        QStringList row{qs(p.Name), value(units, utMass, 0, p.DailyRate),
                        value(units, utTemperature, 0, p.EnterTemp), value(units, utMass, 0, p.StoredMass)};
        // Water content is shown with no decimals. Both specific heats are derived from the water
        // content through TKelvista::CpAbove and TKelvista::CpBelow rather than stored per
        // product. A respiration of exactly 0 prints "-".
        if (!summary)
            row << value(units, utDensity, 0, p.BulkDensity) << value(units, utTemperature, 0, p.FreezePoint)
                << qs(kv::FormatFixed(p.Water, 0))
                << value(units, utSpecificHeat, 0, TKelvista::CpAbove(p.Water))
                << value(units, utSpecificHeat, 0, TKelvista::CpBelow(p.Water))
                << (p.Respiration == 0 ? QStringLiteral("-")
                                       : value(units, utHeatOfRespir, 0, p.Respiration));
        rep.RepAddRow(row);
    }
    rep.RepEndCols();
}

/// "<power> for <n> hrs/day (<rate>)".
QString gainText(const TReportUnits& units, double watts, int hours, double rate)
{
    // For example, a power of 100 W run for 8 hours reads "<100 W in the duty unit> for 8 hrs/day
    // (<rate>)". The power is converted from watts, and the rate from unit 0.
    return value(units, utDutySec, kWatts, watts, true) + QStringLiteral(" for %1 hrs/day (").arg(hours) +
           value(units, utDutyRate, 0, rate, true) + QLatin1Char(')');
}

/// Writes the heat-load lines in one format chosen from the total.
class LoadLines
{
public:
    // The factor and label come from converting unit 0 of the primary duty kind into its report
    // unit. The format is chosen from the total after conversion, so LoadFormat's thresholds apply
    // to the number as printed. For example, a total of 12.5 with factor 1 truncates to 12, giving
    // "%0.3n" and "12.500". A total of 1500 gives "%0.1n" and "1,500.0".
    LoadLines(TStdReport& rep, const TKelvista& project, const TReportUnits& units) : m_rep(rep)
    {
        const TUnitConversion c = kv::UnitConversion(utDutyPrim, unitOf(units, utDutyPrim), 0);
        m_factor = c.Factor;
        u = qs(c.Label);
        m_total = project.TotalLoad;
        m_format = kv::LoadFormat(m_total * m_factor);
    }
    // Every load is multiplied by the same factor and printed in the single format fixed at
    // construction, so all lines of the section share one number of decimals.
    QString text(double kW) const { return qs(kv::FormatReportNumber(m_format, kW * m_factor)); }
    void line(const QString& caption, double kW, kv::FontStyles style = 0)
    {
        // Each load's share of the stored total, with one decimal. For example, 3 of 12 prints
        // "25.0 %". A zero total prints 0.0 % instead of dividing by zero.
        const double pct = m_total != 0 ? kW / m_total * 100 : 0;
        m_rep.RepLine(caption, text(kW), u + QStringLiteral(" (") + fixed1(pct) + QStringLiteral(" %)"),
                      style);
    }
    void total(const QString& caption, double kW)
    {
        // The total line always prints "100 %" and does not compute it. It is the caller who
        // passes the same total used for the shares.
        m_rep.RepLine(caption, text(kW), u + QStringLiteral(" (100 %)"));
    }
    // Public so the plant lines written outside this class can repeat the unit label after their
    // own numbers.
    QString u;

private:
    TStdReport& m_rep;
    double m_factor = 1;
    double m_total = 1;
    std::string m_format;
};

void defrostLines(TStdReport& rep, const TKelvista& p)
{
    rep.RepLine(QStringLiteral("Defrost time"), fixed1(p.DefrostTime), QStringLiteral("min"));
    rep.RepLine(QStringLiteral("Defrost cycles"), QString::number(p.DefrostCycles), QString());
}

void summaryLoads(TStdReport& rep, const TKelvista& p, LoadLines& loads)
{
    rep.EnsureRoom(12);
    rep.RepText(QStringLiteral("Heat Loads"), kv::fsBold);
    rep.RepNewLine();
    loads.line(QStringLiteral("Fabric"), p.FabricLoad);
    // Summary groups are sums of the detailed loads: outside air is infiltration plus ventilation,
    // product is cooling, freezing and respiration, and internal is people, lighting and
    // equipment.
    loads.line(QStringLiteral("Outside Air"), p.InfiltrationLoad + p.VentLoad);
    loads.line(QStringLiteral("Product"), p.CoolingLoad + p.FreezingLoad + p.RespirationLoad);
    loads.line(QStringLiteral("Internal"), p.PeopleLoad + p.LightLoad + p.EquipLoad);
    loads.line(QStringLiteral("Defrost Heater"), p.DefrostLoad);
    defrostLines(rep, p);
    loads.line(QStringLiteral("Fan"), p.FanLoad);
    rep.RepNewLine();
    loads.total(QStringLiteral("Total Load"), p.TotalLoad);
    rep.RepNewLine();
    // The plant line reads the duty, then in brackets the total load, the safety factor as a
    // percentage and the running time. For example: "<duty> <u> (<total> <u> 10% @ 16.0 hrs/day)".
    rep.RepLine(QStringLiteral("Plant"), loads.text(p.PlantDuty),
                loads.u + QStringLiteral(" (") + loads.text(p.TotalLoad) + QLatin1Char(' ') + loads.u +
                    QStringLiteral(" %1% @ %2 hrs/day)").arg(p.SafetyFactor).arg(fixed1(p.RunTime)),
                kv::fsBold);
    rep.RepNewLine();
}

void detailedLoads(TStdReport& rep, const TKelvista& p, const TReportUnits& units, LoadLines& loads)
{
    rep.EnsureRoom(20);
    rep.RepText(QStringLiteral("Heat Loads"), kv::fsBold);
    rep.RepNewLine();
    rep.RepText(QStringLiteral("Fabric"), kv::fsUnderline);
    loads.line(QStringLiteral("Wall Transmission"), p.FabricLoad);
    rep.RepText(QStringLiteral("Outside Air"), kv::fsUnderline);
    loads.line(QStringLiteral("Infiltration"), p.InfiltrationLoad);
    // Ventilation is the one load listed only when positive; every other line prints even at zero.
    if (p.VentLoad > 0) loads.line(QStringLiteral("Ventilation"), p.VentLoad);
    rep.RepText(QStringLiteral("Product"), kv::fsUnderline);
    loads.line(QStringLiteral("Cooling"), p.CoolingLoad);
    loads.line(QStringLiteral("Freezing"), p.FreezingLoad);
    loads.line(QStringLiteral("Respiration"), p.RespirationLoad);
    rep.RepText(QStringLiteral("Internal"), kv::fsUnderline);
    loads.line(QStringLiteral("People"), p.PeopleLoad);
    loads.line(QStringLiteral("Lighting"), p.LightLoad);
    loads.line(QStringLiteral("Equipment"), p.EquipLoad);
    rep.RepText(QStringLiteral("Plant"), kv::fsUnderline);
    loads.line(QStringLiteral("Defrost Heater"), p.DefrostLoad);
    defrostLines(rep, p);
    loads.line(QStringLiteral("Fan"), p.FanLoad);
    rep.RepNewLine();
    loads.total(QStringLiteral("Total"), p.TotalLoad);
    rep.RepNewLine();

    rep.EnsureRoom(8);
    rep.RepText(QStringLiteral("Plant"), kv::fsBold);
    rep.RepNewLine();
    rep.RepLine(QStringLiteral("Defrost Heater"), loads.text(p.DefrostLoad),
                loads.u + QStringLiteral(" (%1 % of load)").arg(fixed1(p.DefrostPercent)));
    // The air flow carries its own unit label, converted from unit 0 of the primary air-flow kind.
    rep.RepLine(QStringLiteral("Fan power"), loads.text(p.FanLoad),
                loads.u + QStringLiteral(" (provides %1  air changes at %2)")
                              .arg(fixed1(p.AirChanges), value(units, utAirFlowPrim, 0, p.AirFlow, true)));
    rep.RepLine(QStringLiteral("Safety Factor"), QString::number(p.SafetyFactor), QStringLiteral("%"));
    rep.RepLine(QStringLiteral("Running Time"), fixed1(p.RunTime), QStringLiteral("hrs/day"));
    rep.RepNewLine();
    rep.RepLine(QStringLiteral("Plant Duty"), loads.text(p.PlantDuty), loads.u, kv::fsBold);
    rep.RepNewLine();
}

} // namespace

namespace kv {

void ReportProducts(TStdReport& rep, TKelvista& project, const TReportUnits& units, bool summary)
{
    rep.EnsureRoom(4);
    // When CheckProductVolume reports a problem, the heading is written in bold and the ratio
    // follows it as plain text on the same line, with the ratio in "%0.2g" format.
    if (project.CheckProductVolume()) {
        const QString warning = qs(FormatNumber("(Warning: Product volume is %0.2g times the room volume)",
                                                project.ProductVolumeRatio));
        rep.RepSplitLine({QStringLiteral("Product  "), warning}, {0, -1}, {fsBold, 0});
    } else {
        rep.RepText(QStringLiteral("Product"), fsBold);
    }
    rep.RepNewLine();
    // An empty product list gets its message and returns before the pulldown time and the table,
    // so neither is written.
    if (project.Products.empty()) {
        rep.RepLine(QStringLiteral("No produce in room"), QString(), QString());
        rep.RepNewLine();
        return;
    }
    rep.RepLine(QStringLiteral("Pulldown Time"), QString::number(project.PullDownTime),
                QStringLiteral("hrs"));
    rep.RepNewLine();
    productTable(rep, project, units, summary);
}

void ReportInternal(TStdReport& rep, const TKelvista& p, const TReportUnits& units, bool summary)
{
    // The summary report has no internal-gains section.
    if (summary) return;
    rep.EnsureRoom(6);
    rep.RepText(QStringLiteral("Internal"), fsBold);
    rep.RepNewLine();
    // Exactly one person takes the singular wording; any other count, zero included, uses
    // "people".
    const QString people =
        p.PeopleCount == 1 ? QStringLiteral("1 person for %1 hrs/day").arg(p.PeopleHours)
                           : QStringLiteral("%1 people for %2 hrs/day").arg(p.PeopleCount).arg(p.PeopleHours);
    rep.RepLine(QStringLiteral("People"), people, QString());
    // The fresh-air line appears only when people, hours and ventilation flow are all nonzero. It
    // shows the ventilation air's dry and wet bulb, and the per-person flow converted from litres
    // per second.
    if (p.PeopleCount != 0 && p.PeopleHours != 0 && p.VentFlow != 0) {
        const QString air = qs(FormatPair(utTemperature, unitOf(units, utTemperature), 0, false, " ", true,
                                          p.VentAir.DryBulb, p.VentAir.WetBulb)) +
                            QStringLiteral(" at ") +
                            value(units, utAirFlowSec, kLitresPerSec, p.VentFlow, true) +
                            QStringLiteral("/person");
        rep.RepLine(QStringLiteral("Fresh air"), air, QString());
    }
    rep.RepLine(QStringLiteral("Lighting"), gainText(units, p.LightPower, p.LightHours, p.LightRate),
                QString());
    rep.RepLine(QStringLiteral("Equipment"), gainText(units, p.EquipPower, p.EquipHours, p.EquipRate),
                QString());
    // The breakdown reuses the three RepLine columns as a small table: caption, power converted
    // from watts, and the item's daily usage hours. The heading row names the power unit in the
    // middle column.
    if (p.UseBreakdown) {
        rep.RepLine(QStringLiteral("Equipment breakdown"), QString(), QString());
        rep.RepLine(QStringLiteral("Description"), label(units, utDutySec), QStringLiteral("hrs/day"));
        for (const TEquipItem& item : p.EquipItems)
            rep.RepLine(QStringLiteral("  ") + qs(item.Caption), value(units, utDutySec, kWatts, item.Power),
                        QString::number(item.Usage));
    }
    rep.RepNewLine();
}

void ReportLoads(TStdReport& rep, const TKelvista& project, const TReportUnits& units, bool summary)
{
    // One LoadLines serves both layouts, so the summary and the detailed loads pick their number
    // format from the same total.
    LoadLines loads(rep, project, units);
    if (summary)
        summaryLoads(rep, project, loads);
    else
        detailedLoads(rep, project, units, loads);
}

} // namespace kv
