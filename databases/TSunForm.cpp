/*
 * Runs the sun dialog over one structure. On each show that the program itself causes,
 * FormActivate copies the structure's sun values into the check box and the two lists and
 * remembers them. From then on every change writes straight into the structure and recomputes the
 * status line from kv::SunIncrement. Accept writes all three values and closes. Any other close
 * goes through done, which restores the remembered values, but only when an activation happened
 * since SetStructure. m_filling keeps the list signals from running their handlers while
 * FormActivate sets the controls.
 */
#include "databases/TSunForm.h"

#include "core/TStructure.h"
#include "services/TPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kv {

// Only indices 0 and 2 have text; index 1 (East/West) and any out-of-range value give an empty
// string, so the label shows nothing.
QString OrientationHint(int orientation)
{
    switch (orientation) {
    case 0:
        return QStringLiteral("wall facing the sun");
    case 2:
        return QStringLiteral("eg. flat roof");
    default:
        return QString();
    }
}

// Indices 0 to 2 match the list entries Dark, Medium and Light; any other value gives an empty
// string.
QString SurfaceHint(int surface)
{
    switch (surface) {
    case 0:
        return QStringLiteral("Slate or tar roofing, black paint");
    case 1:
        return QStringLiteral("Brick; Dark cement; Unpainted wood; Red, gray or green paint");
    case 2:
        return QStringLiteral("White stone, Light cement, White paint");
    default:
        return QString();
    }
}

} // namespace kv

namespace {

// Set on both hint labels only while Sunlit is checked; an empty style sheet gives them back the
// plain disabled look.
const QString kHintStyle = QStringLiteral("color: #800000;"); // maroon

QLabel* newHint(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    // At least two lines of height, so an empty hint keeps its space and the rows below do not
    // jump when the text changes.
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TSunForm::TSunForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SunForm"));
    setWindowTitle(QStringLiteral("Sun"));
    buildUi();
    kv::RestorePlacement(this);
}

TSunForm::~TSunForm() = default;

// The toolbar goes on top, the grid of controls in the middle takes the spare height, and the
// status line sits at the bottom, in the order they are added.
void TSunForm::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* accept =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Accept"));
    accept->setObjectName(QStringLiteral("AcceptBtn"));
    QAction* cancel =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(accept, &QAction::triggered, this, &TSunForm::AcceptBtnClick);
    // Cancel goes through reject and so through done, which puts the starting values back.
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    root->addWidget(bar);

    auto* g = new QGridLayout;
    g->setContentsMargins(10, 8, 10, 8);
    g->setVerticalSpacing(4);
    g->setHorizontalSpacing(10);
    root->addLayout(g, 1);

    cbSunLit = new QCheckBox(QStringLiteral("Sunlit"), this);
    cbSunLit->setObjectName(QStringLiteral("cbSunLit"));
    connect(cbSunLit, &QCheckBox::clicked, this, &TSunForm::SunLitClick);
    g->addWidget(cbSunLit, 0, 0, 1, 2);

    lbOrientation = new QLabel(QStringLiteral("Orientation"), this);
    cbOrientation = new QComboBox(this);
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    cbOrientation->addItems(
        {QStringLiteral("North/South"), QStringLiteral("East/West"), QStringLiteral("Horizontal")});
    lbOrientationHint = newHint(this, "lbOrientationHint");
    // Index changes made while FormActivate fills the lists are ignored; FormActivate runs the
    // hints and UpdateStatus once at its end instead.
    connect(cbOrientation, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) OrientationChange();
    });

    lbSurface = new QLabel(QStringLiteral("Surface Color"), this);
    cbSurface = new QComboBox(this);
    cbSurface->setObjectName(QStringLiteral("cbSurface"));
    cbSurface->addItems({QStringLiteral("Dark"), QStringLiteral("Medium"), QStringLiteral("Light")});
    lbSurfaceHint = newHint(this, "lbSurfaceHint");
    connect(cbSurface, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) SurfaceChange();
    });

    g->addWidget(lbOrientation, 1, 0);
    g->addWidget(cbOrientation, 1, 1);
    g->addWidget(lbOrientationHint, 2, 1);
    g->addWidget(lbSurface, 3, 0);
    g->addWidget(cbSurface, 3, 1);
    g->addWidget(lbSurfaceHint, 4, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    // Key presses in these three controls pass through eventFilter for Enter and arrow navigation.
    for (QWidget* w : {static_cast<QWidget*>(cbSunLit), static_cast<QWidget*>(cbOrientation),
                       static_cast<QWidget*>(cbSurface)})
        w->installEventFilter(this);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusText"));
    status->addWidget(m_status, 1);
    root->addWidget(status);
    resize(380, 230);
}

void TSunForm::SetStructure(TStructure* s)
{
    // Clearing m_started keeps done from restoring an earlier structure's remembered values before
    // FormActivate has recorded this one's.
    m_structure = s;
    m_started = false;
}

bool TSunForm::Execute(TStructure& s)
{
    SetStructure(&s);
    // exec shows the dialog, and that non-spontaneous show runs FormActivate, so the controls hold
    // the values of s before the user sees them.
    return exec() == QDialog::Accepted;
}

QString TSunForm::StatusText() const
{
    return m_status->text();
}

void TSunForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window shown again by the system (restored from the task bar) is no new activation.
    if (!event->spontaneous()) FormActivate();
}

void TSunForm::FormActivate()
{
    if (!m_structure) return;
    m_startSunLit = m_structure->SunLit;
    m_startOrientation = m_structure->Orientation;
    m_startSurface = m_structure->Surface;
    m_started = true;
    // No status update while the controls are being filled: it would write half-set values.
    m_filling = true;
    cbSunLit->setChecked(m_structure->SunLit);
    // Stored values above 2 are clamped to the last entry (Horizontal, Light). When Sunlit is
    // checked, UpdateStatus below then writes the clamped index back into the structure.
    cbOrientation->setCurrentIndex(std::min<int>(m_structure->Orientation, 2));
    cbSurface->setCurrentIndex(std::min<int>(m_structure->Surface, 2));
    m_filling = false;
    showHints();
    updateEnabling();
    UpdateStatus();
    cbSunLit->setFocus();
}

void TSunForm::showHints()
{
    lbOrientationHint->setText(kv::OrientationHint(cbOrientation->currentIndex()));
    lbSurfaceHint->setText(kv::SurfaceHint(cbSurface->currentIndex()));
}

void TSunForm::updateEnabling()
{
    // The orientation and surface controls and their hints are enabled only while Sunlit is
    // checked.
    const bool sunLit = cbSunLit->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lbOrientation), static_cast<QWidget*>(cbOrientation),
                       static_cast<QWidget*>(lbOrientationHint), static_cast<QWidget*>(lbSurface),
                       static_cast<QWidget*>(cbSurface), static_cast<QWidget*>(lbSurfaceHint)})
        w->setEnabled(sunLit);
    // The hints are maroon while they apply, greyed like the lists when not.
    for (QLabel* hint : {lbOrientationHint, lbSurfaceHint})
        hint->setStyleSheet(sunLit ? kHintStyle : QString());
}

void TSunForm::SunLitClick()
{
    // The check box is written straight into the structure; the lists keep their choices while
    // disabled.
    if (m_structure) m_structure->SunLit = cbSunLit->isChecked();
    updateEnabling();
    UpdateStatus();
}

void TSunForm::OrientationChange()
{
    showHints();
    UpdateStatus();
}

void TSunForm::SurfaceChange()
{
    showHints();
    UpdateStatus();
}

void TSunForm::UpdateStatus()
{
    // Only a sunlit face writes orientation and surface back and gets an increment; when unchecked
    // the status shows 0 and the structure's orientation and surface are left as they were.
    if (!cbSunLit->isChecked()) {
        m_status->setText(QStringLiteral("0 \u00b0C added to wall dT"));
        return;
    }
    // max with 0 turns a -1 index, a list with no current entry, into the first entry.
    const int orientation = std::max(cbOrientation->currentIndex(), 0);
    const int surface = std::max(cbSurface->currentIndex(), 0);
    if (m_structure) {
        m_structure->Orientation = static_cast<std::uint8_t>(orientation);
        m_structure->Surface = static_cast<std::uint8_t>(surface);
    }
    // The increment is rounded to a whole degree for the status line.
    const auto increment = static_cast<int>(std::lround(kv::SunIncrement(orientation, surface)));
    m_status->setText(QStringLiteral("%1 \u00b0C added to wall dT").arg(increment));
}

// Writes all three values from the controls, including orientation and surface when Sunlit is
// unchecked, which UpdateStatus leaves alone. accept then closes with Accepted, so done keeps
// them.
void TSunForm::AcceptBtnClick()
{
    if (m_structure) {
        m_structure->SunLit = cbSunLit->isChecked();
        m_structure->Orientation = static_cast<std::uint8_t>(std::max(cbOrientation->currentIndex(), 0));
        m_structure->Surface = static_cast<std::uint8_t>(std::max(cbSurface->currentIndex(), 0));
    }
    accept();
}

void TSunForm::done(int result)
{
    // Reject, Escape and closing the window all arrive here with a result other than Accepted and
    // restore the values recorded at activation.
    if (result != QDialog::Accepted && m_structure && m_started) {
        m_structure->SunLit = m_startSunLit;
        m_structure->Orientation = m_startOrientation;
        m_structure->Surface = m_startSurface;
    }
    // Cleared so that a later close without a new activation does not restore a second time.
    m_started = false;
    kv::SavePlacement(this);
    QDialog::done(result);
}

bool TSunForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the key, so the control never sees Enter. Up on the check box moves
    // focus backwards; Down and Enter move it forwards.
    if (event->type() == QEvent::KeyPress) {
        // Enter moves to the next control; Down and Up move too, except in the lists, where they choose.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool upDown = (key == Qt::Key_Down || key == Qt::Key_Up) && watched == cbSunLit;
        if (enter || upDown) {
            focusNextPrevChild(key != Qt::Key_Up);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
