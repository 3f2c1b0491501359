#include "tools/TAirStateBox.h"

#include "base/KvError.h"
#include "core/MoistAir.h"
#include "core/Units.h"
#include "services/TFolders.h"
#include "tools/PsxFile.h"
#include "tools/TPsyPoint.h"
#include "tools/TTechGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

struct TAirRow
{
    const char* line;
    TUnitsType kind;
    TFormatType format;
    int unit;
    double TPsyState::*field;
    const char* xmlCode;
};

// Rows 2 to 12; bounds in base units (kg/kg, fraction).
constexpr TAirRow kRows[] = {
    {"Pressure;%0.3f; kPa;;60;130", utPressureBar, ft_AutoOverride, 0, &TPsyState::Pressure, "pa"},
    {"Dry Bulb;%0.1f; °C;;-60;150", utTemperature, ft_Fixed, 0, &TPsyState::DryBulb, "db"},
    {"Wet Bulb;%0.1f; °C;;-60;150", utTemperature, ft_Fixed, 0, &TPsyState::WetBulb, "wb"},
    {"Enthalpy;%0.1f; kJ/kg;;-60.35;3867.599", utEnthalpy, ft_Fixed, 0, &TPsyState::Enthalpy, "ha"},
    {"Abs Humidity;%0.1f; g/kg;;1E-7;1.42031", utHumidity, ft_AutoOverride, 1, &TPsyState::Humidity, "wa"},
    {"Rel Humidity;%0.1f; %;;0;1", utProportion, ft_Fixed, 1, &TPsyState::RelHumidity, "rh"},
    {"Dew Point;%0.1f; °C;;-60;150", utTemperature, ft_Fixed, 0, &TPsyState::DewPoint, "td"},
    {"Vap Pressure;%0.1f; kPa;;0.00108;70.182", utPressure, ft_AutoOverride, 0, &TPsyState::VapPressure,
     "pv"},
    {"Sat Pressure;%0.1f; kPa;;0.00108;70.182", utPressure, ft_AutoOverride, 0, &TPsyState::SatPressure,
     "ps"},
    {"Density;%0.1f; kg/m³;;0.5;2", utDensity, ft_Fixed, 0, &TPsyState::Density, "ro"},
    {"Specific Heat;%0.1f; kJ/kg·K;;0;0", utSpecificHeat, ft_Fixed, 0, &TPsyState::SpecificHeat, "cp"},
};
constexpr int kFirstRow = 2;
constexpr int kLastRow = 12;

const TAirRow& rowDef(int row)
{
    return kRows[row - kFirstRow];
}

} // namespace

TAirStateBox::TAirStateBox(QWidget* parent) : TAirConBox(parent)
{
    setWindowTitle(QStringLiteral("Moist Air State"));
    Action("ActionOpen")->setToolTip(QStringLiteral("Load air state"));
    Action("ActionSave")->setToolTip(QStringLiteral("Save air state"));
    Action("ActionCopy")->setToolTip(QStringLiteral("Copy db/wb to clipboard"));
    buildGrid();
    SetSimpleText(QString::fromLatin1(kv::kAirReady));
}

void TAirStateBox::buildGrid()
{
    TTechGrid* grid = Grid();
    QStringList lines{QStringLiteral("Property;Value;Units"), QStringLiteral("Name;%S")};
    for (const TAirRow& r : kRows)
        lines.append(QString::fromUtf8(r.line));
    grid->SetLines(lines);
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const TAirRow& r = rowDef(row);
        grid->SetRowUnits(row, r.kind, 0, 1, r.format, r.unit, 0);
    }
    grid->SetRowSigDigs(2, 6);
    grid->SetRowEnabled(kLastRow, false);
    grid->SetUnitsColumn(2);
    grid->SetUnitsCallback(FieldGridBase::PickerUnitsCallback());
    connect(grid, &TxCustomGrid::OnDoSetData, this,
            [this](TxCustomGrid*, int col, int row) { GridSetData(col, row); });
}

void TAirStateBox::Bind(TPsyPoint* point, bool editName, bool editPressure, bool modal)
{
    BindItem(point);
    m_point = point;
    Grid()->SetRowEnabled(1, editName);
    Grid()->SetRowEnabled(2, editPressure);
    Action("ActionCancel")->setVisible(modal);
    TakeLastGood();
    ShowState();
}

void TAirStateBox::ShowState()
{
    if (!m_point) return;
    TTechGrid* grid = Grid();
    grid->SetCellValue(1, 1, QString::fromStdString(m_point->ItemName));
    for (int row = kFirstRow; row <= kLastRow; ++row)
        grid->SetCellValue(1, row, m_point->State.*rowDef(row).field);
    QSet<int> pair;
    for (char code : m_combin.Pair())
        pair.insert(TAirCombin::RowOfCode(code));
    grid->SetHighlightRows(pair);
}

TPsyState TAirStateBox::readGrid() const
{
    TPsyState state = m_point->State;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        bool ok = false;
        const double value = Grid()->GetCellValue(1, row).toDouble(&ok);
        if (ok && std::isfinite(value)) state.*rowDef(row).field = value;
    }
    return state;
}

void TAirStateBox::GridSetData(int col, int row)
{
    if (!m_point || col != 1) return;
    if (row == 1) {
        m_point->ItemName = Grid()->Cells(1, 1).toStdString();
        emit OnEditAirconItem(this);
        return;
    }
    if (row < kFirstRow || row > kLastRow) return;
    if (row > kFirstRow) m_combin.Promote(TAirCombin::CodeOfRow(row));
    const TPsyState typed = readGrid();
    SetSimpleText(QString::fromLatin1(kv::kAirReady));
    TPsyState solved;
    QString message;
    psy::AirState(solved, typed, m_combin.Mode());
    if (m_combin.Mode() < 0 || psy::PsyStatus() != psyOk)
        message = QStringLiteral("Invalid air state");
    else
        message = QString::fromStdString(kv::AirStateError(solved));
    settle(message.isEmpty() ? solved : typed, message);
}

void TAirStateBox::settle(const TPsyState& state, const QString& message)
{
    m_point->State = state;
    if (message.isEmpty()) {
        m_lastGood = state;
        emit OnEditAirconItem(this);
    } else {
        psy::ResetReferenceState();
        SetSimpleText(message);
    }
    ShowState();
}

bool TAirStateBox::RestoreLastGood()
{
    if (!m_point || SimpleText() == QLatin1String(kv::kAirReady)) return false;
    m_point->State = m_lastGood;
    ShowState();
    SetSimpleText(QString::fromLatin1(kv::kAirReady));
    emit OnEditAirconItem(this);
    return true;
}

void TAirStateBox::TakeLastGood()
{
    if (!m_point) return;
    m_lastGood = m_point->State;
    if (kv::AirStateError(m_lastGood).empty()) SetSimpleText(QString::fromLatin1(kv::kAirReady));
}

// A sound state from a file or the clipboard becomes the point's state and the last good one.
void TAirStateBox::adopt(const TPsyState& state)
{
    m_point->State = state;
    m_lastGood = state;
    SetSimpleText(QString::fromLatin1(kv::kAirReady));
    ShowState();
    emit OnEditAirconItem(this);
}

bool TAirStateBox::LoadFromFile(const QString& fileName)
{
    TPsyState state;
    if (!m_point || !kv::ReadPsxFile(fileName.toStdString(), state)) return false;
    adopt(state);
    return true;
}

bool TAirStateBox::SaveToFile(const QString& fileName) const
{
    return m_point && kv::WritePsxFile(fileName.toStdString(), m_point->State);
}

bool TAirStateBox::PasteText(const QString& text)
{
    if (!m_point) return false;
    TPsyState state;
    try {
        state = kv::ParseAirState(text.trimmed().toStdString(), 0.5, m_point->State.Pressure);
    } catch (const std::exception&) {
        psy::ResetReferenceState();
        SetSimpleText(QStringLiteral("Invalid air state"));
        return false;
    }
    const std::string error = kv::AirStateError(state);
    if (!error.empty()) {
        psy::ResetReferenceState();
        SetSimpleText(QString::fromStdString(error));
        return false;
    }
    state.Flow = m_point->State.Flow;
    m_combin.Promote('t');
    m_combin.Promote('b');
    adopt(state);
    return true;
}

QString TAirStateBox::XmlText() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<?xml version=\"1.0.0.0\" ?>") + crlf +
                   QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>") + crlf +
                   QStringLiteral("<airstate>") + crlf +
                   QStringLiteral("  <properties name=\"%1\">").arg(Grid()->Cells(1, 1)) + crlf;
    for (int row = kFirstRow; row <= kLastRow; ++row)
        text += QStringLiteral("    <item code=\"%1\" caption=\"%2\" units=\"%3\">%4</item>")
                    .arg(QString::fromLatin1(rowDef(row).xmlCode), Grid()->Cells(0, row),
                         Grid()->Cells(2, row), Grid()->Cells(1, row)) +
                crlf;
    return text + QStringLiteral("  </properties>") + crlf + QStringLiteral("</airstate>") + crlf;
}

void TAirStateBox::OpenExecute()
{
    const QString name = OpenFileName(QStringLiteral("Moist Air State (*.psx)"), kv::Folders().ProgramDir);
    if (name.isEmpty()) return;
    if (!LoadFromFile(name))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Error reading file ") + name);
}

void TAirStateBox::SaveExecute()
{
    if (SimpleText() != QLatin1String(kv::kAirReady)) {
        SetSimpleText(QStringLiteral("Can\"t save invalid data..."));
        return;
    }
    const QString name = SaveFileName(QStringLiteral("Moist Air State (*.psx)"), QStringLiteral("psx"),
                                      kv::Folders().ProgramDir);
    if (name.isEmpty()) return;
    if (!SaveToFile(name))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Error writing file ") + name);
}

void TAirStateBox::CopyExecute()
{
    if (m_point)
        QApplication::clipboard()->setText(QString::fromStdString(kv::AirText(m_point->State, "%0.3f")));
}

void TAirStateBox::PasteExecute()
{
    PasteText(QApplication::clipboard()->text());
}

void TAirStateBox::HelpExecute()
{
    // The page ships with the program; an installation keeps it where it was installed.
    const QString page = QStringLiteral("airstatedlg.htm");
    const QString file = QFileInfo::exists(kv::Folders().DataDir + page) ? kv::Folders().DataDir + page
                                                                         : kv::Folders().InstallDir + page;
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TAirStateBox::CancelExecute()
{
    RestoreLastGood();
    done(2);
}

void TAirStateBox::AcceptExecute()
{
    done(RestoreLastGood() ? 2 : 1);
}

void TAirStateBox::changeEvent(QEvent* event)
{
    TAirConBox::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_point) return;
    if (isActiveWindow())
        TakeLastGood();
    else
        RestoreLastGood();
}

void TAirStateBox::closeEvent(QCloseEvent* event)
{
    RestoreLastGood();
    TAirConBox::closeEvent(event);
}
