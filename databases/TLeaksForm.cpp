/*
 * Builds and runs the opening editor, which edits one opening of a box in place. SetLeak or
 * Execute name the box and the opening. The next show that Qt itself triggers runs FormActivate,
 * which remembers the opening's values, fills the controls from it and works out its air changes.
 * Each handler then writes its field straight into the opening and calls showAirChanges, which
 * runs the box's leak calculation again and puts any note in the status line. done puts the
 * remembered values back on any result but OK and saves the window placement, and the event filter
 * moves the focus on Enter, Up and Down.
 */
#include "databases/TLeaksForm.h"

#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/FieldRanges.h"
#include "core/TBox.h"
#include "services/TPlacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kv {

// Index 0, 1 and 2 are Normal, Heavy and Light, in the order of the usage list; 3 Specified and
// every other value give null, so callers keep the counts as they are.
const TUsagePreset* UsagePreset(int usage)
{
    // Normal, heavy and light traffic of a cold-store door: passages per day,
    // seconds per passage, minutes per day standing open.
    static constexpr TUsagePreset presets[] = {{90, 10, 10}, {180, 10, 20}, {60, 10, 5}};
    return usage >= 0 && usage < 3 ? &presets[usage] : nullptr;
}

QString OpenTimeCaption(int passages, int secsPerPassage, int minsStandsOpen)
{
    // Normal traffic: 90 passages × 10 s = 900 s = 15 min, plus 10 min standing open, gives 25, so
    // the caption reads "Door open 25 mins/day"; Heavy gives 30 + 20 = 50.
    const double minutes = passages * static_cast<double>(secsPerPassage) / 60.0 + minsStandsOpen;
    // Whole minutes before the split, so that 119.7 minutes read "2 hrs 0 mins", not "1 hrs 60 mins".
    const long long total = std::llround(minutes);
    const long long hours = total / 60;
    // 600 passages × 12 s = 120 min, plus 5, gives 125: 2 hours and 125 % 60 = 5, so the caption
    // reads "Door open 2 hrs 5 mins/day"; under 60 minutes only the minutes are shown.
    if (hours == 0) return QStringLiteral("Door open %1 mins/day").arg(total);
    return QStringLiteral("Door open %1 hrs %2 mins/day").arg(hours).arg(total % 60);
}

} // namespace kv

TLeaksForm::TLeaksForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LeaksForm"));
    setWindowTitle(QStringLiteral("Leakage"));
    buildUi();
    kv::RestorePlacement(this);
}

TLeaksForm::~TLeaksForm() = default;

// The field's range runs from 0 to hi, and its keys go through this form's event filter, which
// handles Enter, Up and Down.
TFmtEdit* TLeaksForm::makeEdit(const char* name, double hi)
{
    auto* edit = new TFmtEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->SetFormatStr(QStringLiteral("%0.1f"));
    edit->SetSigDigs(5);
    edit->SetRangeLo(0);
    edit->SetRangeHi(hi);
    edit->setMaximumWidth(90);
    edit->installEventFilter(this);
    return edit;
}

void TLeaksForm::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto addAction = [&](const char* name, const QString& text, const QString& hint,
                               QStyle::StandardPixmap icon) {
        QAction* a = bar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        return a;
    };
    connect(addAction("AcceptBtn", QStringLiteral("&Accept"), QStringLiteral("Accept"),
                      QStyle::SP_DialogApplyButton),
            &QAction::triggered, this, &TLeaksForm::AcceptBtnClick);
    // Cancel goes through reject to done, which puts the opening's starting values back.
    connect(addAction("CancelBtn", QStringLiteral("&Cancel"), QStringLiteral("Cancel"),
                      QStyle::SP_DialogCancelButton),
            &QAction::triggered, this, &QDialog::reject);
    bar->addSeparator();
    connect(addAction("DefaultBtn", QStringLiteral("&Default"), QStringLiteral("Store as default"),
                      QStyle::SP_DialogSaveButton),
            &QAction::triggered, this, &TLeaksForm::DefaultBtnClick);
    connect(addAction("ResetBtn", QStringLiteral("&Reset"), QStringLiteral("Restore defaults"),
                      QStyle::SP_BrowserReload),
            &QAction::triggered, this, &TLeaksForm::ResetBtnClick);
    root->addWidget(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 6);
    root->addLayout(body, 1);

    auto* typeBox = new QGroupBox(QStringLiteral("Leak Type"), this);
    typeBox->setObjectName(QStringLiteral("rgLeakType"));
    auto* typeRow = new QHBoxLayout(typeBox);
    rbAutomatic = new QRadioButton(QStringLiteral("Automatic"), typeBox);
    rbAutomatic->setObjectName(QStringLiteral("rbAutomatic"));
    rbManual = new QRadioButton(QStringLiteral("Manual"), typeBox);
    rbManual->setObjectName(QStringLiteral("rbManual"));
    m_leakType = new QButtonGroup(this);
    // The button ids 0 and 1 are the opening's LeakType values, so idClicked hands LeakTypeClick
    // the type to store.
    m_leakType->addButton(rbAutomatic, 0);
    m_leakType->addButton(rbManual, 1);
    for (QRadioButton* rb : {rbAutomatic, rbManual}) {
        rb->installEventFilter(this);
        typeRow->addWidget(rb);
    }
    connect(m_leakType, &QButtonGroup::idClicked, this, &TLeaksForm::LeakTypeClick);
    body->addWidget(typeBox);

    body->addWidget(buildDoorway());

    auto* airRow = new QHBoxLayout;
    airRow->setContentsMargins(9, 4, 9, 0);
    edAirChanges = makeEdit("edAirChanges", kv::range::LeakAirChanges.Hi);
    // A door's air changes are often a fraction of one: below 10 they keep their significant digits.
    edAirChanges->SetFormatType(ft_AutoOverride);
    airRow->addWidget(new QLabel(QStringLiteral("Airflow"), this));
    airRow->addStretch(1);
    airRow->addWidget(edAirChanges);
    airRow->addWidget(new QLabel(QStringLiteral("changes/hr"), this));
    connect(edAirChanges, &TxCustomEdit::OnExit, this, [this](TxCustomEdit*) { AirChangesExit(); });
    body->addLayout(airRow);
    body->addStretch(1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusText"));
    status->addWidget(m_status, 1);
    root->addWidget(status);
    resize(400, 340);
}

QWidget* TLeaksForm::buildDoorway()
{
    gbDoorway = new QGroupBox(QStringLiteral("[Doorway]"), this);
    gbDoorway->setObjectName(QStringLiteral("gbDoorway"));
    auto* g = new QGridLayout(gbDoorway);

    cbStripCurtain = new QCheckBox(QStringLiteral("Use Strip Curtain"), gbDoorway);
    cbStripCurtain->setObjectName(QStringLiteral("cbStripCurtain"));
    cbStripCurtain->installEventFilter(this);
    connect(cbStripCurtain, &QCheckBox::clicked, this, &TLeaksForm::StripCurtainClick);
    g->addWidget(cbStripCurtain, 0, 0, 1, 3);

    cbUsage = new QComboBox(gbDoorway);
    cbUsage->setObjectName(QStringLiteral("cbUsage"));
    cbUsage->addItems({QStringLiteral("Normal"), QStringLiteral("Heavy"), QStringLiteral("Light"),
                       QStringLiteral("Specified")});
    cbUsage->installEventFilter(this);
    // While m_filling is set, the controls are being filled from the opening, and a usage change
    // must not run UsageChange: it would overwrite the opening's counts with a preset's.
    connect(cbUsage, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling) UsageChange(index);
    });
    g->addWidget(new QLabel(QStringLiteral("Usage"), gbDoorway), 1, 0);
    g->addWidget(cbUsage, 1, 1, 1, 2);

    edPassFreq = makeEdit("edPassFreq", kv::range::Passages.Hi);
    edPassDuration = makeEdit("edPassDuration", kv::range::SecsPerPassage.Hi);
    edStandsOpen = makeEdit("edStandsOpen", kv::range::MinsStandsOpen.Hi);
    const struct
    {
        TFmtEdit* edit;
        const char* caption;
        const char* unit;
    } rows[] = {{edPassFreq, "Passages", "per day"},
                {edPassDuration, "Duration", "s/pass"},
                {edStandsOpen, "Open", "min/day"}};
    // Row 0 holds the strip curtain and row 1 the usage, so the three counts take rows 2 to 4.
    int row = 2;
    for (const auto& r : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(r.caption), gbDoorway), row, 0);
        g->addWidget(r.edit, row, 1);
        g->addWidget(new QLabel(QString::fromLatin1(r.unit), gbDoorway), row, 2);
        connect(r.edit, &TxCustomEdit::OnExit, this, &TLeaksForm::TrafficEditExit);
        ++row;
    }
    g->setColumnStretch(2, 1);
    return gbDoorway;
}

void TLeaksForm::SetLeak(TBox* box, TLeak* leak)
{
    m_box = box;
    m_leak = leak;
    // Until the next activation the remembered values belong to the previous opening, so closing
    // before then restores nothing.
    m_started = false;
}

bool TLeaksForm::Execute(TBox& box, TLeak& leak)
{
    SetLeak(&box, &leak);
    // exec shows the window, and showEvent then runs FormActivate on the opening set just above.
    return exec() == QDialog::Accepted;
}

QString TLeaksForm::StatusText() const
{
    return m_status->text();
}

void TLeaksForm::setStatus(const QString& text)
{
    m_status->setText(text);
}

void TLeaksForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window shown again by the system (restored from the task bar) is no new activation.
    if (!event->spontaneous()) FormActivate();
}

void TLeaksForm::FormActivate()
{
    if (!m_leak || !m_box) return;
    // The values are remembered before anything is written to the opening, so Cancel can undo
    // every later change.
    m_start = valuesOf(*m_leak);
    m_started = true;
    const QString sizeError = refreshSize();
    m_filling = true;
    setLeakTypeButtons(m_leak->LeakType);
    cbStripCurtain->setChecked(m_leak->StripCurtain);
    // A usage above 3 shows as Specified.
    cbUsage->setCurrentIndex(std::min<int>(m_leak->Usage, 3));
    showTraffic();
    m_filling = false;
    showCaption();
    showAirChanges();
    // The size error goes in after showAirChanges, which sets the status line itself and would
    // otherwise overwrite it.
    if (!sizeError.isEmpty()) setStatus(sizeError);
    updateEnabling();
}

QString TLeaksForm::refreshSize()
{
    // The opening may come from a copy of the box whose sizes were not evaluated yet, and the
    // shared evaluator may hold another box's dimensions: its own go in first.
    try {
        for (const auto& [name, value] : m_box->Dims)
            m_box->context().eval.SetVariable(name, value);
        m_leak->UpdateArea();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

void TLeaksForm::setLeakTypeButtons(int type)
{
    // Any type other than automatic or manual checks neither button.
    m_leakType->setExclusive(false);
    rbAutomatic->setChecked(type == 0);
    rbManual->setChecked(type == 1);
    m_leakType->setExclusive(true);
}

void TLeaksForm::showTraffic()
{
    if (!m_leak) return;
    edPassFreq->SetValue(static_cast<double>(m_leak->NPassages));
    edPassDuration->SetValue(static_cast<double>(m_leak->SecsPerPassage));
    edStandsOpen->SetValue(static_cast<double>(m_leak->MinsStandsOpen));
}

void TLeaksForm::showCaption()
{
    if (!m_leak) return;
    gbDoorway->setTitle(
        kv::OpenTimeCaption(m_leak->NPassages, m_leak->SecsPerPassage, m_leak->MinsStandsOpen));
}

void TLeaksForm::showAirChanges()
{
    if (!m_leak || !m_box) return;
    // A manual opening keeps the air changes the user typed; every other type is worked out from
    // the box.
    if (m_leak->LeakType == 1) {
        edAirChanges->SetValue(m_leak->AirChanges);
        return;
    }
    // The air changes follow every click and keystroke: what the calculation has to say (an
    // unknown zone taken as 32/21) goes to the status line, not into a message box each time.
    CoreContext& context = m_box->context();
    // The box's reporter is swapped for a recording one and put back after the try block, so it is
    // restored whether or not the calculation throws.
    Reporter* const saved = &context.reporter();
    RecordingReporter notes;
    context.setReporter(&notes);
    QString status;
    try {
        // The infiltration sets the opening's equivalent air changes per hour.
        m_box->LeakMassFlow(*m_leak);
        edAirChanges->SetValue(m_leak->AirChanges);
        if (m_leak->LeakType == 0 && kv::OpenTimeFraction(*m_leak) > 1)
            status = QStringLiteral("The door stands open longer than a day: taken as always open");
    } catch (const std::exception& e) {
        status = QString::fromStdString(e.what());
        // A failed calculation shows "-" instead of a number, with the error in the status line.
        edAirChanges->setText(QStringLiteral("-"));
    }
    context.setReporter(saved);
    // The calculation's first note takes the place of the error or the open-longer-than-a-day
    // text; when there is neither, the empty status clears the line.
    if (!notes.messages.empty()) status = QString::fromStdString(notes.messages.front().text);
    setStatus(status);
}

void TLeaksForm::updateEnabling()
{
    const bool automatic = rbAutomatic->isChecked();
    // With type 2, neither the doorway group nor the air changes field is enabled.
    gbDoorway->setEnabled(automatic);
    edAirChanges->setEnabled(rbManual->isChecked());
    // The count fields can be typed into only for Specified usage (index 3); for the other usages
    // the presets fill them.
    const bool specified = cbUsage->currentIndex() == 3;
    for (TFmtEdit* edit : {edPassFreq, edPassDuration, edStandsOpen})
        edit->setEnabled(specified);
}

void TLeaksForm::LeakTypeClick(int index)
{
    if (!m_leak) return;
    // index is a button id (0 or 1) from a click, or 0 to 2 from ResetBtnClick; the buttons are
    // set again so that a reset type shows on them.
    m_leak->LeakType = static_cast<std::uint8_t>(index);
    setLeakTypeButtons(index);
    showAirChanges();
    updateEnabling();
}

void TLeaksForm::setUsage(int usage)
{
    m_filling = true;
    // The list is set under m_filling, so its signal does nothing, and UsageChange is then called
    // once directly. It runs even when the index is already the one chosen, a case in which
    // currentIndexChanged would not fire.
    cbUsage->setCurrentIndex(usage);
    m_filling = false;
    UsageChange(usage);
}

void TLeaksForm::UsageChange(int index)
{
    // -1 comes from a list with no current item.
    if (!m_leak || index < 0) return;
    m_leak->Usage = static_cast<std::uint8_t>(index);
    // A preset overwrites the three counts; Specified (3) keeps the opening's counts for the user
    // to type.
    if (const kv::TUsagePreset* preset = kv::UsagePreset(index)) {
        m_leak->NPassages = preset->Passages;
        m_leak->SecsPerPassage = preset->Seconds;
        m_leak->MinsStandsOpen = preset->Minutes;
        showTraffic();
    }
    updateEnabling();
    showAirChanges();
    showCaption();
}

void TLeaksForm::StripCurtainClick()
{
    if (!m_leak) return;
    m_leak->StripCurtain = cbStripCurtain->isChecked();
    showAirChanges();
}

void TLeaksForm::TrafficEditExit(TxCustomEdit* edit)
{
    // Only a field changed since its last exit is taken, and its flag is cleared so the same text
    // is not taken twice.
    if (!m_leak || !edit || !edit->isModified()) return;
    edit->setModified(false);
    bool ok = false;
    const double value = edit->Value().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        showTraffic(); // text that is no number: the opening's value stands
        return;
    }
    // The counts are whole numbers.
    const auto count = static_cast<std::int32_t>(std::lround(std::max(value, 0.0)));
    if (edit == edPassFreq)
        m_leak->NPassages = count;
    else if (edit == edPassDuration)
        m_leak->SecsPerPassage = count;
    else if (edit == edStandsOpen)
        m_leak->MinsStandsOpen = count;
    edit->SetValue(static_cast<double>(count));
    showCaption();
    showAirChanges();
}

void TLeaksForm::AirChangesExit()
{
    if (!m_leak || !edAirChanges->isModified()) return;
    edAirChanges->setModified(false);
    bool ok = false;
    const double value = edAirChanges->Value().toDouble(&ok);
    // An unreadable value is dropped; showAirChanges then shows the stored value again, or the
    // worked-out one for an automatic opening.
    if (ok && std::isfinite(value)) m_leak->AirChanges = value;
    showAirChanges();
}

void TLeaksForm::AcceptBtnClick()
{
    if (auto* edit = qobject_cast<TxCustomEdit*>(focusWidget())) TxCustomEdit::CommitEdit(edit);
    accept();
}

void TLeaksForm::done(int result)
{
    // m_started limits the restore to an opening whose values were actually remembered; clearing
    // it means a second done restores nothing.
    if (result != QDialog::Accepted && m_leak && m_started) putValues(*m_leak, m_start);
    m_started = false;
    kv::SavePlacement(this);
    QDialog::done(result);
}

TLeaksForm::TLeakValues TLeaksForm::valuesOf(const TLeak& leak)
{
    // The seven fields here and in putValues must match TLeakValues, or Cancel would leave a
    // change in place.
    return {leak.LeakType,  leak.AirChanges,     leak.StripCurtain,  leak.Usage,
            leak.NPassages, leak.SecsPerPassage, leak.MinsStandsOpen};
}

void TLeaksForm::putValues(TLeak& leak, const TLeakValues& values)
{
    leak.LeakType = values.LeakType;
    leak.AirChanges = values.AirChanges;
    leak.StripCurtain = values.StripCurtain;
    leak.Usage = values.Usage;
    leak.NPassages = values.NPassages;
    leak.SecsPerPassage = values.SecsPerPassage;
    leak.MinsStandsOpen = values.MinsStandsOpen;
}

bool TLeaksForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Enter moves to the next control; Down and Up to the next or previous one, except in the
        // usage list, where they choose.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool upDown = (key == Qt::Key_Down || key == Qt::Key_Up) && watched != cbUsage;
        if (enter || upDown) {
            auto* edit = qobject_cast<TxCustomEdit*>(watched);
            // A field whose text fails validation keeps the focus; the key is swallowed either
            // way, so Enter never reaches the dialog's default handling.
            if (edit && !edit->ValidateEdit()) return true;
            // Up moves back; Down, Return and Enter move forward.
            focusNextPrevChild(key != Qt::Key_Up);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
