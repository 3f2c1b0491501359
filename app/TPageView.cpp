#include "app/TPageView.h"

#include <QMouseEvent>
#include <QPainter>

TPageView::TPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageView"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageView::SetPage(const QImage& page)
{
    m_page = page;
    update();
}

void TPageView::SetGuides(const kv::TGuideSet& guides, bool shown)
{
    m_guides = guides;
    m_guidesShown = shown;
    update();
}

void TPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_page.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(rect(), m_page);
    if (!m_guidesShown) return;
    // Dashed lines that invert what is under them: seen on text and on white alike.
    QPen pen(Qt::white, 1, Qt::DashLine);
    p.setPen(pen);
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    for (int g = 0; g < kv::kGuideCount; ++g) {
        if (!m_guides.Visible[g]) continue;
        const int at = m_guides.Pos[g];
        if (kv::GuideIsHorizontal(g))
            p.drawLine(0, at, width(), at);
        else
            p.drawLine(at, 0, at, height());
    }
}

void TPageView::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->position().toPoint(), event->button());
}

void TPageView::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(event->position().toPoint(), event->buttons());
}

void TPageView::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(event->position().toPoint());
}
