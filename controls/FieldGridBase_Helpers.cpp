// The helper controls over the selected value cell: drop-down, spin and
// property-editor buttons, the tick box and the choice list.
#include "controls/FieldGridBase.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

/// The four glyphs, drawn in code: "PULLDNPIC", "SPINUPPIC", "SPINDNPIC", "PROPEDPIC".
QIcon glyph(const QString& name, const QColor& ink)
{
    QPixmap pm(15, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath path;
    if (name == QLatin1String("PULLDNPIC") || name == QLatin1String("SPINDNPIC")) {
        path.moveTo(3.5, 5.5);
        path.lineTo(11.5, 5.5);
        path.lineTo(7.5, 10);
    } else if (name == QLatin1String("SPINUPPIC")) {
        path.moveTo(3.5, 10);
        path.lineTo(11.5, 10);
        path.lineTo(7.5, 5.5);
    } else {
        for (int i = 0; i < 3; ++i)
            path.addEllipse(QPointF(3.5 + 4 * i, 10.5), 1.3, 1.3);
    }
    p.drawPath(path);
    return QIcon(pm);
}

QToolButton* helperButton(QWidget* parent, const QString& picture)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(picture);
    b->setIcon(glyph(picture, parent->palette().color(QPalette::ButtonText)));
    b->setIconSize(QSize(15, 15));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->hide();
    return b;
}

} // namespace

void FieldGridBase::createHelpers()
{
    m_dropDown = helperButton(viewport(), QStringLiteral("PULLDNPIC"));
    m_spinUp = helperButton(viewport(), QStringLiteral("SPINUPPIC"));
    m_spinDown = helperButton(viewport(), QStringLiteral("SPINDNPIC"));
    m_propEd = helperButton(viewport(), QStringLiteral("PROPEDPIC"));
    m_spinUp->setAutoRepeat(true);
    m_spinDown->setAutoRepeat(true);
    m_tick = new QCheckBox(viewport());
    m_tick->setObjectName(QStringLiteral("TickBox"));
    m_tick->setFocusPolicy(Qt::NoFocus);
    m_tick->hide();
    m_choiceList = new QListWidget;
    m_choiceList->setObjectName(QStringLiteral("ChoiceList"));
    m_choiceList->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_choiceList->installEventFilter(this);
    m_choiceList->hide();
    connect(m_dropDown, &QToolButton::clicked, this, &FieldGridBase::ToggleChoiceList);
    connect(m_spinUp, &QToolButton::clicked, this, [this] { Spin(true); });
    connect(m_spinDown, &QToolButton::clicked, this, [this] { Spin(false); });
    connect(m_propEd, &QToolButton::clicked, this, &FieldGridBase::RunPropertyEditor);
    connect(m_tick, &QCheckBox::clicked, this, [this] { ToggleTick(); });
    connect(m_choiceList, &QListWidget::itemClicked, this, [this] {
        storeChoiceFromList();
        m_choiceList->hide();
    });
}

void FieldGridBase::HideHelpers()
{
    m_dropDown->hide();
    m_spinUp->hide();
    m_spinDown->hide();
    m_propEd->hide();
    m_tick->hide();
    m_choiceList->hide();
    m_helperCol = -1;
    m_helperRow = -1;
}

void FieldGridBase::CellSelected(int col, int row)
{
    HideHelpers();
    const TField* field = CellField(col, row);
    if (field && field->Enabled && field->EditorKind != feNone) {
        m_helperCol = col;
        m_helperRow = row;
        switch (field->EditorKind) {
        case fePropertyEditor:
            m_propEd->show();
            break;
        case feSpin:
            m_spinUp->show();
            m_spinDown->show();
            break;
        case feChoice:
            m_dropDown->show();
            break;
        case feTickBox:
            m_tick->setChecked(field->ValueOf(Cells(col, row)).toBool());
            m_tick->show();
            break;
        default:
            break;
        }
        UpdateHelpers();
    }
    TxStringGrid::CellSelected(col, row);
}

void FieldGridBase::UpdateHelpers()
{
    if (m_helperCol < 0) return;
    const QRect cell = CellRect(m_helperCol, m_helperRow);
    const int h = cell.height();
    const QRect square(cell.right() - h + 1, cell.top(), h, h);
    m_dropDown->setGeometry(square);
    m_propEd->setGeometry(square);
    m_spinUp->setGeometry(square.left(), square.top(), h, h / 2);
    m_spinDown->setGeometry(square.left(), square.top() + h / 2, h, h - h / 2);
    const int glyphSize = std::min(15, h - 4);
    m_dropDown->setIconSize(QSize(glyphSize, glyphSize));
    m_propEd->setIconSize(QSize(glyphSize, glyphSize));
    m_spinUp->setIconSize(QSize(glyphSize, std::max(4, h / 2 - 2)));
    m_spinDown->setIconSize(QSize(glyphSize, std::max(4, h / 2 - 2)));
    const int tick = std::min(20, h);
    m_tick->setGeometry(cell.left() + 2, cell.top() + (h - tick) / 2, tick, tick);
    for (QWidget* w :
         {static_cast<QWidget*>(m_dropDown), static_cast<QWidget*>(m_propEd), static_cast<QWidget*>(m_spinUp),
          static_cast<QWidget*>(m_spinDown), static_cast<QWidget*>(m_tick)})
        w->raise();
}

void FieldGridBase::ToggleChoiceList()
{
    if (m_choiceList->isVisible()) {
        m_choiceList->hide();
        return;
    }
    auto* field = dynamic_cast<TEnumField*>(CellField(Col(), Row()));
    if (!field || !field->Enabled) return;
    m_choiceList->clear();
    m_choiceList->addItems(field->Strings);
    const int at = field->ValueOf(Cells(Col(), Row())).toInt();
    m_choiceList->setCurrentRow(at);
    const QRect cell = CellRect(Col(), Row());
    int widest = 0;
    for (const QString& s : field->Strings)
        widest = std::max(widest, m_choiceList->fontMetrics().horizontalAdvance(s));
    int width = cell.width();
    if (widest < 192) width = std::max(width, widest + 8 + 2 * m_choiceList->frameWidth());
    const int itemHeight = field->Strings.isEmpty() ? cell.height() : m_choiceList->sizeHintForRow(0);
    const int items = std::min(static_cast<int>(field->Strings.size()) + 1, 6);
    m_choiceList->setGeometry(QRect(viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)),
                                    QSize(width, itemHeight * items + 2 * m_choiceList->frameWidth())));
    m_choiceList->show();
    m_choiceList->setFocus(Qt::PopupFocusReason);
}

void FieldGridBase::storeChoiceFromList()
{
    auto* field = dynamic_cast<TEnumField*>(CellField(Col(), Row()));
    const QListWidgetItem* item = m_choiceList->currentItem();
    if (!field || !item) return;
    if (item->text() != Cells(Col(), Row())) StoreUserText(Col(), Row(), item->text());
}

bool FieldGridBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_choiceList) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                m_choiceList->hide();
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            storeChoiceFromList(); // a key that moved the selection stores at once
        }
    }
    return TxStringGrid::eventFilter(watched, event);
}
