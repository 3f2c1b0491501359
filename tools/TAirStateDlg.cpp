#include "tools/TAirStateDlg.h"

#include "core/MoistAir.h"
#include "core/ReadWarnings.h"
#include "core/Units.h"
#include "services/TRegistry.h"
#include "tools/TAirStateBox.h"
#include "tools/TTechGrid.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <climits>

TAirConDlg::TAirConDlg(QObject* parent) : QObject(parent) {}

void TAirConDlg::forwardEvents(TAirConBox* box)
{
    connect(box, &TAirConBox::OnEditAirconItem, this, &TAirConDlg::OnEditAirconItem);
    connect(box, &TAirConBox::OnAfterRightClick, this, &TAirConDlg::OnAfterRightClick);
    connect(box, &TAirConBox::OnColWidthsChanged, this, &TAirConDlg::OnColWidthsChanged);
    connect(box, &TAirConBox::OnResize, this, &TAirConDlg::OnResize);
}

TAirStateDlg::TAirStateDlg(QObject* parent) : TAirConDlg(parent)
{
    setObjectName(QStringLiteral("AirStateDlg"));
    Caption = QStringLiteral("Moist Air State");
    rebuild();
}

TAirStateDlg::~TAirStateDlg()
{
    WriteSettings(kv::AppRegistry());
}

QString TAirStateDlg::ItemName() const
{
    return QString::fromStdString(m_point.ItemName);
}

void TAirStateDlg::SetItemName(const QString& name)
{
    m_point.ItemName = name.toStdString();
}

double TAirStateDlg::Pressure() const
{
    return m_point.State.Pressure;
}

void TAirStateDlg::SetPressure(double p)
{
    m_point.State.Pressure = p;
    rebuild();
}

void TAirStateDlg::SetTemperature(const QString& text)
{
    m_temperature = text;
    rebuild();
}

void TAirStateDlg::rebuild()
{
    const double p = m_point.State.Pressure > 0 ? m_point.State.Pressure : 101.325;
    const double flow = m_point.State.Flow;
    try {
        m_point.State = kv::ParseAirState(m_temperature.toStdString(), 0.5, p);
    } catch (const std::exception&) {
        psy::ResetReferenceState();
        m_temperature = QStringLiteral("24/17");
        m_point.State = kv::ParseAirState(m_temperature.toStdString(), 0.5, p);
    }
    m_point.State.Flow = flow;
}

QString TAirStateDlg::GetTemperature() const
{
    return QString::fromStdString(kv::AirText(m_point.State, "%0.1f"));
}

void TAirStateDlg::SetDummy(bool value)
{
    m_dummy = value;
    const QScreen* screen = QGuiApplication::primaryScreen();
    TReadWarnings warnings;
    ReadSettings(kv::AppRegistry(), screen ? screen->size() : QSize(1024, 768), &warnings);
    m_readWarnings = QString::fromStdString(warnings.Text()).trimmed();
}

namespace {

/// A stored integer, `def` when the key is missing; a text that is no integer gives `def` and
/// is noted.
int readInteger(const TRegistry& store, const QString& section, const QString& key, int def,
                TReadWarnings* warnings)
{
    if (!store.ValueExists(section, key)) return def;
    const int low = store.ReadInteger(section, key, INT_MIN);
    if (low == store.ReadInteger(section, key, INT_MAX)) return low;
    if (warnings)
        warnings->Add(key.toStdString(),
                      "\"" + store.ReadString(section, key, QString()).toStdString() + "\"",
                      std::to_string(def));
    return def;
}

/// A remembered position kept reachable: -98 to -1 become 0, beyond the screen less 100
/// becomes the screen less 200; -99 (not set) stays.
int clampPos(int pos, int screen)
{
    if (pos > kv::kUnsetFormPos && pos < 0) return 0;
    if (pos > screen - 100) return screen - 200;
    return pos;
}

} // namespace

void TAirStateDlg::ReadSettings(const TRegistry& store, QSize screen, TReadWarnings* warnings)
{
    const QString s = objectName();
    m_layoutRemembered = store.ValueExists(s, "ColWidths0");
    // Reads a key and brings it into range; a value changed on the way is noted.
    const auto read = [&](const QString& key, int def, const auto& bring) {
        const int stored = readInteger(store, s, key, def, warnings);
        const int used = bring(stored);
        if (used != stored && warnings)
            warnings->Add(key.toStdString(), std::to_string(stored), std::to_string(used));
        return used;
    };
    FormLeft = read("FormLeft", kv::kUnsetFormPos, [&](int v) { return clampPos(v, screen.width()); });
    FormTop = read("FormTop", kv::kUnsetFormPos, [&](int v) { return clampPos(v, screen.height()); });
    // A size too small to show anything, or larger than the screen, is not kept.
    const auto size = [](int screenSide) {
        return [screenSide](int v) { return std::clamp(v, 120, std::max(120, screenSide)); };
    };
    FormWidth = read("FormWidth", FormWidth, size(screen.width()));
    FormHeight = read("FormHeight", FormHeight, size(screen.height()));
    for (int c = 0; c < 3; ++c)
        ColWidths[c] = read("ColWidths" + QString::number(c), ColWidths[c],
                            [](int v) { return std::clamp(v, 10, 1000); });
    static constexpr TUnitsType kKinds[13] = {
        utNone,       utNone,        utPressureBar, utTemperature, utTemperature, utEnthalpy,    utHumidity,
        utProportion, utTemperature, utPressure,    utPressure,    utDensity,     utSpecificHeat};
    for (int row = 1; row <= 12; ++row)
        RowUnits[row] = read("Row" + QString::number(row), RowUnits[row], [row](int unit) {
            if (row == 2 && unit > 4) return 0; // the last pressure unit is never restored
            return kKinds[row] == utNone ? 0 : kv::ClampUnit(kKinds[row], unit);
        });
}

void TAirStateDlg::WriteSettings(TRegistry& store) const
{
    const QString s = objectName();
    store.WriteInteger(s, "FormLeft", FormLeft);
    store.WriteInteger(s, "FormTop", FormTop);
    store.WriteInteger(s, "FormWidth", FormWidth);
    store.WriteInteger(s, "FormHeight", FormHeight);
    for (int c = 0; c < 3; ++c)
        store.WriteInteger(s, "ColWidths" + QString::number(c), ColWidths[c]);
    for (int row = 1; row <= 12; ++row)
        store.WriteInteger(s, "Row" + QString::number(row), RowUnits[row]);
}

void TAirStateDlg::applyTo(TAirStateBox* box, TPsyPoint* point, std::optional<int> left,
                           std::optional<int> top)
{
    box->setWindowTitle(Caption);
    box->Bind(point, EditItemName, EditPressure, Modal);
    // Never narrower than the tool bar, so that Accept and Cancel stay in sight.
    for (int row = 2; row <= 12; ++row)
        box->Grid()->SetRowUnitsValue(row, RowUnits[row]);
    // Until the user has set the columns, none is narrower than its texts in this font.
    for (int c = 0; c < 3; ++c)
        box->Grid()->SetColWidths(c, m_layoutRemembered ? ColWidths[c]
                                                        : std::max(ColWidths[c], box->FitColWidth(c)));
    int width = std::max(FormWidth, box->ToolBar()->sizeHint().width());
    if (!m_layoutRemembered) width = std::max(width, box->GridWidth());
    box->resize(width, FormHeight);
    QPoint at = QCursor::pos();
    if (left && top) {
        at = {*left, *top};
        if (*left == kv::kUnsetFormPos || *top == kv::kUnsetFormPos) {
            const int l = point->FormLeft != kv::kUnsetFormPos ? point->FormLeft : FormLeft;
            const int t = point->FormTop != kv::kUnsetFormPos ? point->FormTop : FormTop;
            at = l != kv::kUnsetFormPos && t != kv::kUnsetFormPos ? QPoint(l, t) : QCursor::pos();
        }
    }
    box->move(at);
    if (!m_readWarnings.isEmpty()) {
        box->ShowNote(QStringLiteral("Remembered layout changed: ") +
                          m_readWarnings.split(QLatin1Char('\n')).join(QStringLiteral("; ")),
                      QStringLiteral("Remembered layout changed:\n") + m_readWarnings);
        m_readWarnings.clear();
    }
    forwardEvents(box);
    // Kept as the user changes them, so that they are remembered however the window ends.
    const auto keep = [this](TAirConBox* b) { keepLayout(static_cast<TAirStateBox*>(b)); };
    connect(box, &TAirConBox::OnAfterRightClick, this, keep);
    connect(box, &TAirConBox::OnColWidthsChanged, this, keep);
    connect(box, &TAirConBox::OnResize, this, keep);
}

void TAirStateDlg::keepFrom(TAirStateBox* box, TPsyPoint* point)
{
    point->FormLeft = FormLeft = box->x();
    point->FormTop = FormTop = box->y();
    keepLayout(box);
}

void TAirStateDlg::keepLayout(const TAirStateBox* box)
{
    FormWidth = box->width();
    FormHeight = box->height();
    for (int c = 0; c < 3; ++c)
        ColWidths[c] = box->Grid()->ColWidths(c);
    for (int row = 2; row <= 12; ++row)
        RowUnits[row] = box->Grid()->GetRowUnitsValue(row);
}

int TAirStateDlg::Execute(TPsyPoint* point, std::optional<int> left, std::optional<int> top)
{
    TPsyPoint* p = point ? point : &m_point;
    auto* box = new TAirStateBox(qobject_cast<QWidget*>(parent()));
    applyTo(box, p, left, top);
    if (!Modal) {
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QDialog::finished, this, [this, box, p] {
            keepFrom(box, p);
            if (m_box == box) m_box = nullptr;
        });
        m_box = box;
        box->show();
        return 0;
    }
    m_box = box;
    const int result = box->exec();
    keepFrom(box, p);
    m_box = nullptr;
    delete box;
    return result == 1 ? 1 : 2;
}
