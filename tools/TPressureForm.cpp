#include "tools/TPressureForm.h"

#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"
#include "controls/UnitsEdit.h"
#include "core/Units.h"
#include "core/psy/Psychro.h"
#include "services/TPlacement.h"
#include "services/TRegistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("Barometer");

QString number(double v, int decimals)
{
    return QLocale::c().toString(v, 'f', decimals);
}

} // namespace

TPressureForm::TPressureForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PressureForm"));
    setWindowTitle(QStringLiteral("Barometer"));
    buildUi();
    ReadSettings(kv::SharedRegistry());
    kv::RestoreSharedPlacement(this);
}

TFmtEdit* TPressureForm::makeEdit(const char* name, int kind, const char* format, double lo, double hi)
{
    auto* edit = kv::NewUnitsEdit(this, name, static_cast<TUnitsType>(kind), format, lo, hi);
    edit->installEventFilter(this);
    return edit;
}

void TPressureForm::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* accept =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Accept"));
    accept->setObjectName(QStringLiteral("ActionAccept"));
    accept->setToolTip(QStringLiteral("Return pressure to calling program"));
    QAction* cancel =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("ActionCancel"));
    connect(accept, &QAction::triggered, this, &TPressureForm::AcceptBtnClick);
    connect(cancel, &QAction::triggered, this, [this] { done(2); });
    root->addWidget(bar);

    auto* g = new QGridLayout;
    g->setContentsMargins(8, 6, 8, 6);
    root->addLayout(g);
    edPressure = makeEdit("edPressure", utPressureBar, "%0.3f", kMinPressure, kMaxPressure);
    // The standard atmosphere maps the pressure range onto this altitude range; taking the
    // altitude bounds from it keeps the two edits in step at either end (a fixed altitude range
    // would let one edit accept what the other must clamp).
    edAltitude =
        makeEdit("edAltitude", utAltitude, "%0.1f", psy::Altitude(kMaxPressure), psy::Altitude(kMinPressure));
    edPressure->setText(QStringLiteral("0.000"));
    edAltitude->setText(QStringLiteral("0.0"));
    int row = 0;
    for (TFmtEdit* edit : {edPressure, edAltitude}) {
        g->addWidget(
            new QLabel(edit == edPressure ? QStringLiteral("Pressure") : QStringLiteral("Altitude"), this),
            row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(findChild<QLabel*>(edit->objectName() + QStringLiteral("Units")), row, 2);
        ++row;
    }
    btnSearch = new QToolButton(this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setToolTip(QStringLiteral("Search for Location"));
    btnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnSearch->setEnabled(false);
    btnSearch->installEventFilter(this);
    g->addWidget(btnSearch, 1, 3);
    connect(btnSearch, &QToolButton::clicked, this, &TPressureForm::SearchBtnClick);

    connect(edPressure, &TxCustomEdit::OnExit, this, [this](TxCustomEdit*) {
        if (!edPressure->isModified()) return;
        edPressure->setModified(false);
        bool ok = false;
        const double p = edPressure->Value().toDouble(&ok);
        if (!ok) return;
        SetPressure(p);
        setStatus(QStringLiteral("Pressure modified by user"));
    });
    connect(edAltitude, &TxCustomEdit::OnExit, this, [this](TxCustomEdit*) {
        if (!edAltitude->isModified()) return;
        edAltitude->setModified(false);
        bool ok = false;
        const double a = edAltitude->Value().toDouble(&ok);
        if (!ok) return;
        SetAltitude(a);
        setStatus(QStringLiteral("Altitude modified by user"));
    });

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusText"));
    status->addWidget(m_status, 1);
    root->addWidget(status);
    setStatus(QStringLiteral("Ready..."));
    resize(260, 140);
}

void TPressureForm::SetPressure(double p)
{
    m_pressure = p;
    m_altitude = psy::Altitude(p);
    psy::ResetReferenceState(); // the library's results are shown as they come
    showValues();
}

void TPressureForm::SetAltitude(double a)
{
    m_altitude = a;
    m_pressure = psy::AtmPressure(a);
    psy::ResetReferenceState();
    showValues();
}

void TPressureForm::showValues()
{
    edPressure->SetValue(m_pressure);
    edAltitude->SetValue(m_altitude);
}

void TPressureForm::SetLocationChooser(TLocationChooser chooser)
{
    m_chooser = std::move(chooser);
    btnSearch->setEnabled(static_cast<bool>(m_chooser));
}

void TPressureForm::SearchBtnClick()
{
    if (!m_chooser) return;
    m_placeChosen = false;
    QString text = m_lastLocation;
    kv::TWorldLocation place;
    if (!m_chooser(text, place)) return;
    m_lastLocation = text;
    SetAltitude(place.Altitude);
    m_placeChosen = true;
    m_place = place;
    setStatus(QStringLiteral("%1: %2/%3 \u00b0C")
                  .arg(QString::fromStdString(place.Name), number(place.CoolingDryBulb, 1),
                       number(place.CoolingWetBulb, 1)));
}

void TPressureForm::AcceptBtnClick()
{
    // The window's own focus child: the value being typed counts even while another window is active.
    if (auto* edit = qobject_cast<TxCustomEdit*>(focusWidget())) TxCustomEdit::CommitEdit(edit);
    bool ok = false;
    if (const double p = edPressure->Value().toDouble(&ok); ok) m_pressure = p;
    if (const double a = edAltitude->Value().toDouble(&ok); ok) m_altitude = a;
    done(1);
}

QString TPressureForm::StatusText() const
{
    return m_status->text();
}

void TPressureForm::setStatus(const QString& text)
{
    m_status->setText(text);
}

void TPressureForm::ReadSettings(const TRegistry& store)
{
    QStringList notes;
    // A stored unit or value out of range is brought into range and said so in the status bar.
    const auto unit = [&](const char* key, TFmtEdit* edit, TUnitsType kind) {
        const int stored = store.ReadInteger(kSection, key, 0);
        const int used = kv::ClampUnit(kind, stored);
        if (used != stored) notes << QStringLiteral("%1 %2 -> %3").arg(key).arg(stored).arg(used);
        edit->SetUnitsValue(used);
    };
    unit("Pressure units", edPressure, utPressureBar);
    unit("Altitude units", edAltitude, utAltitude);
    m_lastLocation = store.ReadString(kSection, QStringLiteral("LastLocation"), QString());
    const QString key = QStringLiteral("Pressure");
    const double stored = store.ReadFloat(kSection, key, NAN);
    double p = 101.325;
    if (std::isfinite(stored)) {
        p = std::clamp(stored, kMinPressure, kMaxPressure);
        if (p != stored) notes << QStringLiteral("Pressure %1 -> %2").arg(number(stored, 3), number(p, 3));
    } else if (store.ValueExists(kSection, key)) {
        notes << QStringLiteral("Pressure \"%1\" -> %2")
                     .arg(store.ReadString(kSection, key, QString()), number(p, 3));
    }
    // The altitude is kept as the pressure's, so that the two never disagree.
    SetPressure(p);
    if (!notes.isEmpty())
        m_readNote = QStringLiteral("Remembered values changed: ") + notes.join(QStringLiteral("; "));
}

void TPressureForm::WriteSettings(TRegistry& store) const
{
    store.WriteInteger(kSection, QStringLiteral("Pressure units"), edPressure->UnitsValue());
    store.WriteInteger(kSection, QStringLiteral("Altitude units"), edAltitude->UnitsValue());
    store.WriteString(kSection, QStringLiteral("LastLocation"), m_lastLocation);
    store.WriteFloat(kSection, QStringLiteral("Pressure"), m_pressure);
    store.WriteFloat(kSection, QStringLiteral("Altitude"), m_altitude);
}

void TPressureForm::done(int result)
{
    WriteSettings(kv::SharedRegistry());
    kv::SaveSharedPlacement(this);
    QDialog::done(result);
}

void TPressureForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_placeChosen = false;
    setStatus(m_readNote.isEmpty() ? QStringLiteral("Ready...") : m_readNote);
    m_readNote.clear();
}

bool TPressureForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Enter and Down move on, Up moves back, as in the other tool windows.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool next = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        if (next || key == Qt::Key_Up) {
            auto* edit = qobject_cast<TxCustomEdit*>(watched);
            if (edit && !edit->ValidateEdit()) return true;
            focusNextPrevChild(next);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
