/*
 * Edits the editor's own copy of a room template box. The window holds a text-only toolbar of file
 * and dialog actions, a vertical bar of checkable kind buttons, the structure list and a detail
 * panel for the selected structure, with a status line at the bottom. SetBox assigns the caller's
 * box into m_box, and each show reloads the composites and rebuilds the zone list and the
 * structure list from it. m_shown is the structure whose details are shown; it is cleared when the
 * list is rebuilt and set again by ShowStructure. m_filling marks changes made by the code to the
 * list and the zone box, so their signal handlers stay quiet. External dialogs arrive as functions
 * through the setters, and their buttons stay disabled until a non-empty function is installed.
 */
#include "databases/TTemplateEditorForm.h"

#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/SunDescription.h"
#include "core/TBox.h"
#include "core/Units.h"
#include "databases/StructurePictures.h"
#include "databases/TStructureList.h"
#include "databases/TTemplateMngForm.h"
#include "services/TPlacement.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The small "..." button beside a read-only field; its tooltip gives its meaning.
QToolButton* smallButton(const QString& name, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setToolTip(hint);
    return b;
}

} // namespace

TTemplateEditorForm::TTemplateEditorForm(CoreContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_box(std::make_unique<TBox>(context))
{
    setObjectName("TemplateEditorForm");
    setWindowTitle("Template:");
    m_manager = new TTemplateMngForm(this);
    buildUi();
    resize(620, 460);
    kv::RestorePlacement(this);
}

TTemplateEditorForm::~TTemplateEditorForm() = default;

void TTemplateEditorForm::buildUi()
{
    // The vertical layout is created first because buildToolBars fetches it through layout(); the
    // status label is added after the toolbars and the body, which puts it at the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildToolBars();

    m_status = new QLabel(this);
    m_status->setObjectName("StatusBar");
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
}

void TTemplateEditorForm::buildToolBars()
{
    auto* top = new QToolBar(this);
    top->setObjectName("ToolBar");
    top->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action runs its handler through a lambda; the action is returned so that a caller can
    // keep it, as for Composite.
    const auto add = [&](const char* name, const QString& text, const QString& hint, auto handler) {
        QAction* a = top->addAction(text);
        a->setObjectName(name);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add("ActionLoad", "&Load", "Load box from file", [this] { LoadBtnClick(); });
    add("ActionSave", "&Save", "Save box to file", [this] { SaveBtnClick(); });
    ActionComposite =
        add("ActionComposite", "Co&mposite", "Wall Composite Editor...", [this] { CompositeBtnClick(); });
    // It stays disabled until SetCompositeDesigner installs a non-empty function.
    ActionComposite->setEnabled(false);
    top->addSeparator();
    add("ActionCancel", "&Cancel", "Cancel changes", [this] { CancelBtnClick(); });
    add("ActionAccept", "&Accept", "", [this] { AcceptBtnClick(); });
    static_cast<QVBoxLayout*>(this->layout())->addWidget(top);

    auto* body = new QHBoxLayout;
    auto* kinds = new QToolBar(this);
    kinds->setObjectName("KindBar");
    kinds->setOrientation(Qt::Vertical);
    kinds->setIconSize(QSize(24, 24));
    // One button per structure kind; index k is shared by kv::StructKindName, StructureIcon and
    // m_kindButtons.
    for (int k = 0; k < kv::kStructKindCount; ++k) {
        auto* b = new QToolButton(kinds);
        const QString name = QString::fromUtf8(kv::StructKindName(k));
        b->setObjectName("btn" + name);
        b->setText(name);
        b->setToolTip("Click, then click in the list to add a " + name.toLower());
        b->setIcon(StructureIcon(k));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumWidth(52);
        // Grouped: one button down at most, and a second click releases it.
        connect(b, &QToolButton::toggled, this, [this, k](bool down) {
            // Only the press is passed to SetKindButton; releases are not forwarded.
            if (down) SetKindButton(k, true);
        });
        kinds->addWidget(b);
        m_kindButtons[k] = b;
    }
    body->addWidget(kinds);

    lvStructures = new TStructureList(this);
    lvStructures->setObjectName("lvStructures");
    // When ListClick reports the press as used up, the list does not handle it, so no selection or
    // drag starts.
    lvStructures->onPress = [this] { return ListClick(); };
    // MoveItem runs after the drag has ended, with the rows numbered as they were when it started.
    lvStructures->onMove = [this](int from, int to) { MoveItem(from, to); };
    lvStructures->onDeleteKey = [this] { DeleteStructure(); };
    // Row changes made while filling or by SelectStructure are skipped; SelectStructure calls
    // ShowStructure itself.
    connect(lvStructures, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling) ShowStructure();
    });
    // A caption edited in place passes its row and new text on; item changes made during
    // FillStructures are ignored.
    connect(lvStructures, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling) RenameStructure(lvStructures->row(item), item->text());
    });
    // Double-clicking any item runs the same handler as the Composite action.
    connect(lvStructures, &QListWidget::itemDoubleClicked, this, [this] { CompositeBtnClick(); });
    connect(lvStructures, &QWidget::customContextMenuRequested, this, &TTemplateEditorForm::ShowContextMenu);
    body->addWidget(lvStructures, 1);
    body->addWidget(buildDetailPanel());
    static_cast<QVBoxLayout*>(this->layout())->addLayout(body, 1);
}

QWidget* TTemplateEditorForm::buildDetailPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName("DetailPanel");
    panel->setMinimumWidth(250);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(4, 0, 0, 0);
    // Puts a field and its button in one row, with the field taking the spare width.
    const auto withButton = [&](QWidget* field, QToolButton* button) {
        auto* row = new QWidget(panel);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field, 1);
        h->addWidget(button);
        return row;
    };
    // The unit label has a minimum width so that fields with different units line up; the area's
    // unit is left empty here.
    const auto withUnit = [&](QWidget* field, const QString& unit) {
        auto* row = new QWidget(panel);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(field, 1);
        auto* label = new QLabel(unit, row);
        label->setMinimumWidth(64);
        h->addWidget(label);
        return row;
    };

    edComposite = new QLineEdit(panel);
    edComposite->setObjectName("edComposite");
    edComposite->setReadOnly(true);
    btnConstruction = smallButton("btnConstruction", "Edit construction type", panel);
    connect(btnConstruction, &QToolButton::clicked, this, &TTemplateEditorForm::ConstructionBtnClick);
    form->addRow("Construction", withButton(edComposite, btnConstruction));

    edSun = new QLineEdit(panel);
    edSun->setObjectName("edSun");
    edSun->setReadOnly(true);
    btnSun = smallButton("btnSun", "Edit sunlit properties", panel);
    btnSun->setEnabled(false);
    connect(btnSun, &QToolButton::clicked, this, &TTemplateEditorForm::SunBtnClick);
    form->addRow("Sun", withButton(edSun, btnSun));

    cbZone = new QComboBox(panel);
    cbZone->setObjectName("cbZone");
    cbZone->setEditable(true);
    cbZone->setInsertPolicy(QComboBox::NoInsert);
    // Only a choice from the list goes to ZoneChosen. Typed text is handled when editing finishes,
    // and NoInsert keeps typing from adding list entries.
    connect(cbZone, &QComboBox::activated, this, [this](int index) { ZoneChosen(cbZone->itemText(index)); });
    // Records that the user typed, as opposed to text set by ShowStructure, which clears the flag.
    connect(cbZone->lineEdit(), &QLineEdit::textEdited, this, [this] { m_zoneTyped = true; });
    connect(cbZone->lineEdit(), &QLineEdit::editingFinished, this, &TTemplateEditorForm::ZoneExit);
    cbZone->lineEdit()->installEventFilter(this);
    form->addRow("Adjacent Zone", cbZone);

    edArea = new QLineEdit(panel);
    edArea->setObjectName("edArea");
    connect(edArea, &QLineEdit::editingFinished, this, &TTemplateEditorForm::AreaExit);
    QWidget* areaRow = withUnit(edArea, "");
    form->addRow("Area", areaRow);
    // The area row and its form label, hidden together for openings.
    m_areaRow = {areaRow, form->labelForField(areaRow)};

    edHeight = new QLineEdit(panel);
    edHeight->setObjectName("edHeight");
    connect(edHeight, &QLineEdit::editingFinished, this, &TTemplateEditorForm::HeightExit);
    QWidget* heightRow = withUnit(edHeight, "m");
    form->addRow("Height", heightRow);
    edWidth = new QLineEdit(panel);
    edWidth->setObjectName("edWidth");
    connect(edWidth, &QLineEdit::editingFinished, this, &TTemplateEditorForm::WidthExit);
    QWidget* widthRow = withUnit(edWidth, "m");
    form->addRow("Width", widthRow);

    edLeakage = new TFmtEdit(panel);
    edLeakage->setObjectName("edLeakage");
    // One decimal place, limited to 0 to 5000 air changes per hour.
    edLeakage->SetFormatStr("%0.1f");
    edLeakage->SetRangeLo(0);
    edLeakage->SetRangeHi(5000);
    edLeakage->installEventFilter(this);
    connect(edLeakage, &TxCustomEdit::OnExit, this, [this] { LeakageExit(); });
    QWidget* leakRow = withUnit(edLeakage, "changes/hr");
    form->addRow("Leakage", leakRow);
    btnLeaks = new QToolButton(panel);
    btnLeaks->setObjectName("btnLeaks");
    btnLeaks->setText("Edit doorways / air changes");
    btnLeaks->setEnabled(false);
    connect(btnLeaks, &QToolButton::clicked, this, &TTemplateEditorForm::LeaksBtnClick);
    form->addRow("", btnLeaks);
    // Height, width, leakage and the doorway button with their labels, shown only for openings;
    // the loops in ShowStructure skip any null entry.
    m_openingRows = {heightRow, form->labelForField(heightRow), widthRow, form->labelForField(widthRow),
                     leakRow,   form->labelForField(leakRow),   btnLeaks, form->labelForField(btnLeaks)};
    for (QLineEdit* e : {edArea, edHeight, edWidth})
        e->installEventFilter(this);
    return panel;
}

void TTemplateEditorForm::SetBox(const TBox& box)
{
    // Only copies into the editor's own box; the view is rebuilt at the next show.
    m_box->Assign(box);
}

void TTemplateEditorForm::SetDisplayUnits(int uValue, int area, int thickness)
{
    // Unit indices that StatusText uses for the U value, the area and the thickness.
    m_uUnit = uValue;
    m_areaUnit = area;
    m_thicknessUnit = thickness;
}

void TTemplateEditorForm::SetCompositeDesigner(CompositeDesignerFunc f)
{
    m_compositeDesigner = std::move(f);
    // The Composite action is enabled exactly when a designer is installed, so passing an empty
    // function disables it again.
    ActionComposite->setEnabled(bool(m_compositeDesigner));
}

void TTemplateEditorForm::SetSunDialog(SunFunc f)
{
    m_sun = std::move(f);
    // The same rule applies to the Sun button.
    btnSun->setEnabled(bool(m_sun));
}

void TTemplateEditorForm::SetLeaksDialog(LeaksFunc f)
{
    m_leaks = std::move(f);
    btnLeaks->setEnabled(bool(m_leaks));
}

void TTemplateEditorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every show runs FormActivate, including a window restored by the system.
    FormActivate();
}

void TTemplateEditorForm::FormActivate()
{
    // m_modified is cleared on each activation. A failure to load the composites is reported, and
    // the view is still refreshed from the box as it is.
    m_modified = false;
    try {
        m_box->LoadComposites(true);
    } catch (const std::exception& e) {
        Message(QString::fromUtf8(e.what()));
    }
    RefreshView();
}

void TTemplateEditorForm::RefreshView()
{
    // The row selected before the refill is kept when it is still in range; 0, -1 and rows past
    // the end fall back to the first. Example: row 3 selected and a box that now holds 2
    // structures gives row 0.
    int index = SelectedIndex();
    FillZones();
    FillStructures();
    if (index <= 0 || index >= lvStructures->count()) index = 0;
    // With an empty list SelectStructure does nothing, and m_shown stays null from FillStructures.
    SelectStructure(index);
    UpdateCaption();
    m_changed = false;
}

void TTemplateEditorForm::UpdateCaption()
{
    setWindowTitle("Template: " + QString::fromStdString(m_box->Name));
}

void TTemplateEditorForm::FillZones()
{
    // The shown zone text is saved and put back after the list is rebuilt, so refilling does not
    // lose a typed or chosen zone.
    const QString shown = cbZone->currentText();
    m_filling = true;
    cbZone->clear();
    // One entry per key of the box's Zones, in the container's order.
    for (const auto& zone : m_box->Zones)
        cbZone->addItem(QString::fromStdString(zone.first));
    cbZone->setCurrentText(shown);
    m_filling = false;
}

void TTemplateEditorForm::FillStructures()
{
    m_filling = true;
    lvStructures->clear();
    for (const auto& s : m_box->Structures) {
        auto* item = new QListWidgetItem(StructureIcon(s->KindIndex), QString::fromStdString(s->Caption));
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        // Each item is 4 pixels smaller than the list's grid cell in each direction, 92 by 60 for
        // the 96 by 64 grid, so it fits inside its cell.
        item->setSizeHint(lvStructures->gridSize() - QSize(4, 4));
        lvStructures->addItem(item);
    }
    m_filling = false;
    // The previously shown structure may no longer exist; ShowStructure sets m_shown again.
    m_shown = nullptr;
}

void TTemplateEditorForm::SelectStructure(int index)
{
    if (index < 0 || index >= lvStructures->count()) return;
    m_filling = true;
    // setCurrentRow emits currentRowChanged; m_filling keeps that from running ShowStructure a
    // second time.
    lvStructures->setCurrentRow(index);
    m_filling = false;
    ShowStructure();
}

int TTemplateEditorForm::SelectedIndex() const
{
    return lvStructures->currentRow();
}

TStructure* TTemplateEditorForm::Selected() const
{
    const int i = SelectedIndex();
    // The row is checked against the box's structure count, giving null when the list holds a row
    // that the box does not.
    if (i < 0 || i >= static_cast<int>(m_box->Structures.size())) return nullptr;
    return m_box->Structures[static_cast<std::size_t>(i)].get();
}

void TTemplateEditorForm::ShowStructure()
{
    m_shown = Selected();
    if (!m_shown) return;
    const TStructure& s = *m_shown;
    edComposite->setText(QString::fromStdString(s.Composite));
    edSun->setText(QString::fromStdString(kv::SunDescription(s, false)));
    // Long texts in the read-only fields show their beginning.
    edComposite->setCursorPosition(0);
    edSun->setCursorPosition(0);
    edArea->setText(QString::fromStdString(s.AreaFormula));
    m_filling = true;
    // Zone text set here does not count as typing; m_zoneTyped is cleared right after.
    cbZone->setCurrentText(QString::fromStdString(s.OutsideAir));
    m_filling = false;
    m_zoneTyped = false;
    // Openings are the TLeak structures: they show height, width and leakage in place of the area.
    const auto* leak = dynamic_cast<const TLeak*>(&s);
    if (leak) {
        edHeight->setText(QString::fromStdString(leak->SDHeight));
        edWidth->setText(QString::fromStdString(leak->SDWidth));
        ShowLeakage();
    }
    for (QWidget* w : m_areaRow)
        if (w) w->setVisible(!leak);
    for (QWidget* w : m_openingRows)
        if (w) w->setVisible(leak != nullptr);
    // All four fields start out unmodified for the new structure, so their modified flags reflect
    // only edits made since.
    for (QLineEdit* e : {edArea, edHeight, edWidth, static_cast<QLineEdit*>(edLeakage)})
        e->setModified(false);
    UpdateStatus();
}

void TTemplateEditorForm::ShowLeakage()
{
    const auto* leak = dynamic_cast<const TLeak*>(m_shown);
    if (!leak) return;
    // Only LeakType 1 holds a typed air-change value; every other type shows the text auto.
    if (leak->LeakType == 1) {
        edLeakage->SetValue(leak->AirChanges);
    } else {
        // Automatic openings get their air changes from the door traffic at the next solve.
        edLeakage->setText("auto");
    }
    // Showing the value does not count as an edit.
    edLeakage->setModified(false);
}

void TTemplateEditorForm::UpdateStatus()
{
    m_status->setText(StatusText());
}

QString TTemplateEditorForm::StatusText() const
{
    const TStructure* s = m_shown;
    if (!s) return {};
    const QString kind = QString::fromStdString(s->Kind);
    const QString caption = QString::fromStdString(s->Caption);
    // The caption is left out when it matches the kind, ignoring letter case. Example: kind Wall
    // with caption wall gives "Wall: Uo=..."; caption North wall gives "Wall: North wall, Uo=...".
    QString text =
        caption.compare(kind, Qt::CaseInsensitive) == 0 ? kind + ": " : kind + ": " + caption + ", ";
    const auto value = [](TUnitsType type, int unit, int from, double x) {
        return QString::fromStdString(kv::FormatValue(type, unit, from, true, " ", true, x));
    };
    // The thickness is held in mm, unit 2 of the length kind.
    text += "Uo=" + value(utHeatTransCoeff, m_uUnit, 0, s->U) +
            ", Area=" + value(utArea, m_areaUnit, 0, s->Area) +
            ", Thickness=" + value(utLengthSec, m_thicknessUnit, 2, s->Thickness);
    return text;
}

bool TTemplateEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Typing over "auto" starts from an empty field.
        if (watched == edLeakage && edLeakage->text() == "auto" && !key->text().isEmpty() &&
            key->text().at(0).isPrint())
            edLeakage->clear();
        // Enter moves on to the next field; so do Down and Up, but not in the zone's list.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // In the zone box, Up and Down fall through to normal handling and step through its
        // entries.
        const bool inZone = watched == cbZone->lineEdit();
        if (enter || (!inZone && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))) {
            // The key is consumed, so the line edit never sees Enter; ZoneExit is called directly
            // before focus moves.
            if (enter && inZone) ZoneExit();
            focusNextPrevChild(key->key() != Qt::Key_Up);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTemplateEditorForm::done(int result)
{
    // The placement is saved on every close, accepted or not; the box is not written back here.
    kv::SavePlacement(this);
    QDialog::done(result);
}
