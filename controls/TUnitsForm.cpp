#include "controls/TUnitsForm.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>

TUnitsForm::TUnitsForm(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("UnitsForm"));
    setWindowTitle(tr("Units"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbUnits"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(m_list);
    setStyleSheet(QStringLiteral("TUnitsForm { border: 1px solid palette(dark); }"));
}

void TUnitsForm::Fill(TUnitsType kind, int current)
{
    m_list->clear();
    const bool known = kind > utNone && static_cast<int>(kind) < kv::kUnitsTypeCount;
    const int count = known ? kv::UnitCount(kind) : 0;
    int widest = 0;
    const QFontMetrics fm(m_list->font());
    for (int i = 0; i < count; ++i) {
        const QString label = QString::fromStdString(kv::UnitLabel(kind, i));
        m_list->addItem(label);
        widest = std::max(widest, fm.horizontalAdvance(label));
    }
    if (count > 0) m_list->setCurrentRow(kv::ClampUnit(kind, current));
    const int itemHeight = count > 0 ? m_list->sizeHintForRow(0) : fm.height();
    const int height = static_cast<int>(std::lround(itemHeight * (count + 0.5)));
    resize(std::max(widest, 50) + 10, height + 2);
}

int TUnitsForm::SelectedIndex() const
{
    return m_list->currentRow();
}

bool TUnitsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Let the list select the clicked item first, then close.
        QMetaObject::invokeMethod(this, &TUnitsForm::accept, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void TUnitsForm::done(int result)
{
    if (m_fieldOwner) {
        auto owner = std::move(m_fieldOwner);
        m_fieldOwner = nullptr;
        owner(SelectedIndex());
    }
    QDialog::done(result);
}

int TUnitsForm::Execute(TUnitsType kind, int current, const QPoint& globalPos)
{
    TUnitsForm form;
    form.Fill(kind, current);
    form.move(globalPos);
    form.exec();
    const int chosen = form.SelectedIndex();
    return chosen < 0 ? current : chosen;
}
