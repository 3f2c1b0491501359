#include "tools/TAirStateDlg.h"

#include "core/MoistAir.h"
#include "core/Units.h"
#include "services/TRegistry.h"
#include "tools/TAirStateBox.h"
#include "tools/TTechGrid.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

TAirConDlg::TAirConDlg(QObject* parent) : QObject(parent) {}

TAirStateDlg::TAirStateDlg(QObject* parent) : TAirConDlg(parent)
{
    setObjectName(QStringLiteral("AirStateDlg"));
    Caption = QStringLiteral("Moist Air State");
    rebuild();
}

TAirStateDlg::~TAirStateDlg()
{
    WriteSettings(AppRegistry());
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

void TAirStateDlg::SetDummy(bool)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ReadSettings(AppRegistry(), screen ? screen->size() : QSize(1024, 768));
}

namespace {

/// A remembered position kept reachable: -98 to -1 become 0, beyond the screen less 100
/// becomes the screen less 200; -99 (not set) stays.
int clampPos(int pos, int screen)
{
    if (pos > kUnsetFormPos && pos < 0) return 0;
    if (pos > screen - 100) return screen - 200;
    return pos;
}

} // namespace

void TAirStateDlg::ReadSettings(const TRegistry& store, QSize screen)
{
    const QString s = objectName();
    FormLeft = clampPos(store.ReadInteger(s, "FormLeft", kUnsetFormPos), screen.width());
    FormTop = clampPos(store.ReadInteger(s, "FormTop", kUnsetFormPos), screen.height());
    // A size too small to show anything, or larger than the screen, is not kept.
    FormWidth = std::clamp(store.ReadInteger(s, "FormWidth", FormWidth), 120, std::max(120, screen.width()));
    FormHeight =
        std::clamp(store.ReadInteger(s, "FormHeight", FormHeight), 120, std::max(120, screen.height()));
    for (int c = 0; c < 3; ++c)
        ColWidths[c] =
            std::clamp(store.ReadInteger(s, "ColWidths" + QString::number(c), ColWidths[c]), 10, 1000);
    static constexpr TUnitsType kKinds[13] = {
        utNone,       utNone,        utPressureBar, utTemperature, utTemperature, utEnthalpy,    utHumidity,
        utProportion, utTemperature, utPressure,    utPressure,    utDensity,     utSpecificHeat};
    for (int row = 1; row <= 12; ++row) {
        int unit = store.ReadInteger(s, "Row" + QString::number(row), RowUnits[row]);
        if (row == 2 && unit > 4) unit = 0; // the last pressure unit is never restored
        RowUnits[row] = kKinds[row] == utNone ? 0 : kv::ClampUnit(kKinds[row], unit);
    }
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
    box->resize(std::max(FormWidth, box->ToolBar()->sizeHint().width()), FormHeight);
    for (int c = 0; c < 3; ++c)
        box->Grid()->SetColWidths(c, ColWidths[c]);
    for (int row = 2; row <= 12; ++row)
        box->Grid()->SetRowUnitsValue(row, RowUnits[row]);
    QPoint at = QCursor::pos();
    if (left && top) {
        at = {*left, *top};
        if (*left == kUnsetFormPos || *top == kUnsetFormPos) {
            const int l = point->FormLeft != kUnsetFormPos ? point->FormLeft : FormLeft;
            const int t = point->FormTop != kUnsetFormPos ? point->FormTop : FormTop;
            at = l != kUnsetFormPos && t != kUnsetFormPos ? QPoint(l, t) : QCursor::pos();
        }
    }
    box->move(at);
    connect(box, &TAirConBox::OnEditAirconItem, this, &TAirConDlg::OnEditAirconItem);
}

void TAirStateDlg::keepFrom(TAirStateBox* box, TPsyPoint* point)
{
    point->FormLeft = FormLeft = box->x();
    point->FormTop = FormTop = box->y();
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
