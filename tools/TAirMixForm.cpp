#include "tools/TAirMixForm.h"

#include "controls/TFmtEdit.h"
#include "controls/TFmtEditLabel.h"
#include "controls/UnitsEdit.h"
#include "core/MoistAir.h"
#include "core/Units.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TAirMixForm::TAirMixForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AirMixForm"));
    setWindowTitle(QStringLiteral("Air Mixture Calculator"));
    buildUi();
    setStatus(QStringLiteral("Ready..."));
}

TFmtEdit* TAirMixForm::makeEdit(const char* name, int kind, const char* format, double lo, double hi,
                                const char* text)
{
    auto* edit = kv::NewUnitsEdit(this, name, static_cast<TUnitsType>(kind), format, lo, hi);
    edit->setText(QString::fromLatin1(text));
    edit->installEventFilter(this);
    return edit;
}

void TAirMixForm::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    auto* g = new QGridLayout;
    root->addLayout(g);
    edPressure = makeEdit("edPressure", utPressureBar, "%0.3f", 70, 120, "101.325");
    edAirState = makeEdit("edAirState", utTemperature, "%0.1f/%0.1f", 0, 0, "0.0/0.0");
    edAirFlow = makeEdit("edAirFlow", utMassFlow, "%0.3f", 0, 100, "1.000");
    // The mixture is a dry bulb/wet bulb pair: shown as one, it follows the edit's unit.
    edMixture = makeEdit("edMixture", utTemperature, "%0.1f/%0.1f", 0, 0, "0.0");
    edMixture->setReadOnly(true);
    const struct
    {
        const char* caption;
        TFmtEdit* edit;
    } rows[] = {
        {"Pressure", edPressure}, {"Air State", edAirState}, {"Air Flow", edAirFlow}, {"Mixture", edMixture}};
    int r = 0;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(row.caption)), r, 0);
        g->addWidget(row.edit, r, 1);
        g->addWidget(findChild<QLabel*>(row.edit->objectName() + QStringLiteral("Units")), r, 2);
        ++r;
    }
    connect(edPressure, &TxCustomEdit::OnExit, this, [this](TxCustomEdit*) {
        bool ok = false;
        const double p = edPressure->Value().toDouble(&ok);
        if (ok && p > 0) m_pressure = p;
    });

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->installEventFilter(this);
        buttons->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("Add new item to list"), QStyle::SP_FileDialogNewFolder);
    btnDelete = button("btnDelete", QStringLiteral("Delete selected item from list"), QStyle::SP_TrashIcon);
    btnCalculate = button("btnCalculate", QStringLiteral("Calculate Mixture"), QStyle::SP_BrowserReload);
    buttons->addStretch(1);
    root->addLayout(buttons);
    connect(btnAdd, &QToolButton::clicked, this, &TAirMixForm::AddBtnClick);
    connect(btnDelete, &QToolButton::clicked, this, &TAirMixForm::DeleteBtnClick);
    connect(btnCalculate, &QToolButton::clicked, this, &TAirMixForm::CalculateBtnClick);

    lvStreams = new QTreeWidget(this);
    lvStreams->setObjectName(QStringLiteral("lvStreams"));
    lvStreams->setRootIsDecorated(false);
    lvStreams->setHeaderLabels({QStringLiteral("AirState, db/wb"), QStringLiteral("AirFlow, kg/s")});
    lvStreams->installEventFilter(this);
    root->addWidget(lvStreams, 1);
    connect(lvStreams, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { StreamSelected(item); });
    connect(lvStreams, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { StreamDoubleClicked(item); });
    connect(lvStreams, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int col) {
        if (col == 0) CalculateBtnClick(); // a tick changed
    });

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("StatusText"));
    // A stream's properties take more than one line: they wrap instead of widening the window.
    m_status->setWordWrap(true);
    bar->addWidget(m_status, 1);
    root->addWidget(bar);
    resize(300, 360);
}

QString TAirMixForm::StatusText() const
{
    return m_status->text();
}

void TAirMixForm::setStatus(const QString& text)
{
    m_status->setText(text);
}

void TAirMixForm::AddBtnClick()
{
    TxCustomEdit::CommitEdit(edAirState);
    TxCustomEdit::CommitEdit(edAirFlow);
    QString text;
    try {
        // The stream's text is fixed at the standard pressure; the mixture uses the window's.
        text = qs(kv::AirTextFromValue(edAirState->Value().toString().trimmed().toStdString(), 0.5, 101.325));
    } catch (const std::exception&) {
        psy::ResetReferenceState();
        setStatus(QStringLiteral("Invalid air state"));
        return;
    }
    // The list holds °C and kg/s, as its captions say, whatever units the edits show.
    bool ok = false;
    const double flow = edAirFlow->Value().toDouble(&ok);
    const QString flowText = ok ? QLocale::c().toString(flow, 'f', 3) : edAirFlow->text();
    auto* item = new QTreeWidgetItem(QStringList{text, flowText});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    const QSignalBlocker quiet(lvStreams);
    lvStreams->addTopLevelItem(item);
    CalculateBtnClick();
}

void TAirMixForm::DeleteBtnClick()
{
    QTreeWidgetItem* item = lvStreams->currentItem();
    if (!item || !item->isSelected()) {
        setStatus(QStringLiteral("No Item Selected..."));
        return;
    }
    const int at = lvStreams->indexOfTopLevelItem(item);
    QTreeWidgetItem* next = nullptr;
    {
        const QSignalBlocker quiet(lvStreams);
        delete item;
        const int count = lvStreams->topLevelItemCount();
        if (count > 0) {
            next = lvStreams->topLevelItem(std::min(at, count - 1));
            lvStreams->setCurrentItem(next);
            next->setSelected(true);
        }
    }
    StreamSelected(next);
    CalculateBtnClick();
}

void TAirMixForm::CalculateBtnClick()
{
    if (auto* edit = qobject_cast<TxCustomEdit*>(QApplication::focusWidget()); edit && isAncestorOf(edit))
        TxCustomEdit::CommitEdit(edit);
    std::vector<TPsyState> states;
    for (int i = 0; i < lvStreams->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvStreams->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        bool ok = false;
        const double flow = QLocale::c().toDouble(item->text(1).trimmed(), &ok);
        try {
            TPsyState s = kv::ParseAirState(item->text(0).toStdString(), 0.5, m_pressure);
            s.Flow = ok ? flow : 0;
            states.push_back(s);
        } catch (const std::exception&) {
            psy::ResetReferenceState();
        }
    }
    if (states.empty()) {
        edMixture->clear();
        setStatus(QStringLiteral("No AirStates Selected..."));
        return;
    }
    TPsyState mix;
    psy::MixFlows(mix, states.data(), static_cast<int>(states.size()) - 1);
    const std::string error = kv::AirStateError(mix);
    if (!error.empty()) {
        psy::ResetReferenceState();
        edMixture->clear();
        setStatus(qs(error));
        return;
    }
    edMixture->SetValue(qs(kv::AirText(mix, "%0.1f")));
    // Fog is shown, not hidden: the mixture is saturated and carries condensed water.
    if (mix.Extra1 > 0)
        setStatus(QStringLiteral("Fog: %1 g/kg condensed...")
                      .arg(QLocale::c().toString(mix.Extra1 * 1000, 'f', 2)));
    else
        setStatus(QStringLiteral("Ready..."));
}

void TAirMixForm::copyTexts(QTreeWidgetItem* item)
{
    // The list's °C and kg/s are shown in the units the edits have.
    edAirState->SetValue(item->text(0));
    bool ok = false;
    const double flow = QLocale::c().toDouble(item->text(1).trimmed(), &ok);
    if (ok)
        edAirFlow->SetValue(flow);
    else
        edAirFlow->setText(item->text(1));
}

void TAirMixForm::StreamSelected(QTreeWidgetItem* item)
{
    if (!item) return;
    try {
        const TPsyState s = kv::ParseAirState(item->text(0).toStdString(), 0.5, m_pressure);
        char line[200];
        std::snprintf(line, sizeof line,
                      "Ha=%0.1f kJ/kg, Wa=%0.1f g/kg, Rh=%0.1f %%, Td=%0.1f \u00b0C, ro=%0.4f kg/m\u00b3, "
                      "Cp=%0.3f kJ/kgK",
                      s.Enthalpy, s.Humidity * 1000, s.RelHumidity * 100, s.DewPoint, s.Density,
                      s.SpecificHeat);
        setStatus(QString::fromUtf8(line));
    } catch (const std::exception&) {
        psy::ResetReferenceState();
        setStatus(QStringLiteral("Invalid air state"));
    }
    copyTexts(item);
}

void TAirMixForm::StreamDoubleClicked(QTreeWidgetItem* item)
{
    if (item) copyTexts(item);
}

void TAirMixForm::MixtureDoubleClicked()
{
    if (!edMixture->text().isEmpty()) edAirState->SetValue(edMixture->Value());
}

bool TAirMixForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edMixture && event->type() == QEvent::MouseButtonDblClick) {
        MixtureDoubleClicked();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == lvStreams) {
            if (key == Qt::Key_Delete) { // captions are not editable: Del always means the stream
                DeleteBtnClick();
                return true;
            }
            return false; // a list keeps its keys
        }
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
