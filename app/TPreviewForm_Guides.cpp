// The preview's guide lines: drawn over the page, dragged with the mouse
// within their bounds, and on release stored in centimetres and the report
// run again.
#include "app/TPageView.h"
#include "app/TPreviewForm.h"
#include "core/FmtRules.h"

#include <QLabel>
#include <cmath>

namespace {

/// The position of a guide on the page picture, pixels (Part of the page geometry).
double pagePosition(const TPreviewSetup& s, int guide, double cm)
{
    switch (guide) {
    case kv::gLeft:
        return cm * s.PxPerCmH;
    case kv::gRight:
        return s.PageWidth - cm * s.PxPerCmH;
    case kv::gTop:
        return cm * s.PxPerCmV;
    case kv::gBottom:
        return s.PageHeight - cm * s.PxPerCmV;
    default:
        // Tab columns use the whole pixels per centimetre, as the page engine does.
        return cm * std::round(s.PxPerCmH);
    }
}

} // namespace

kv::TGuideSet TPreviewForm::ShownGuides() const
{
    kv::TGuideSet set;
    set.Width = m_view->width();
    set.Height = m_view->height();
    set.Visible = m_setup.Visible;
    for (int g = 0; g < kv::kGuideCount; ++g) {
        const double scale = kv::GuideIsHorizontal(g) ? m_scaleY : m_scaleX;
        set.Pos[g] = int(std::lround(std::round(pagePosition(m_setup, g, m_layout.Cm[g])) * scale));
    }
    return set;
}

void TPreviewForm::RefreshGuides()
{
    m_view->SetGuides(ShownGuides(), m_guidesShown && !m_pages.empty());
}

void TPreviewForm::GuideMouseDown(QPoint pos, Qt::MouseButton button)
{
    if (!m_guidesShown || button != Qt::LeftButton) return;
    m_dragged = kv::GuideAt(m_view->Guides(), pos.x(), pos.y());
}

void TPreviewForm::GuideMouseMove(QPoint pos, Qt::MouseButtons buttons)
{
    if (!m_guidesShown) return;
    if (m_dragged >= 0 && (buttons & Qt::LeftButton)) {
        kv::TGuideSet set = m_view->Guides();
        const bool horizontal = kv::GuideIsHorizontal(m_dragged);
        bool clamped = false;
        set.Pos[m_dragged] = kv::DragGuide(set, m_dragged, horizontal ? pos.y() : pos.x(), &clamped);
        if (clamped) m_view->unsetCursor();
        m_view->SetGuides(set, true);
        return;
    }
    const int over = kv::GuideAt(m_view->Guides(), pos.x(), pos.y());
    if (over < 0)
        m_view->unsetCursor();
    else
        m_view->setCursor(kv::GuideIsHorizontal(over) ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void TPreviewForm::GuideMouseUp(QPoint)
{
    if (m_dragged < 0) return;
    const int guide = m_dragged;
    m_dragged = -1;
    const double scale = kv::GuideIsHorizontal(guide) ? m_scaleY : m_scaleX;
    const double pagePos = m_view->Guides().Pos[guide] / scale;
    const double cm = kv::GuideDropCm(guide, pagePos, m_setup.PageWidth, m_setup.PageHeight,
                                      int(std::lround(m_setup.PxPerCmH)), int(std::lround(m_setup.PxPerCmV)));
    m_layout.Cm[guide] = cm;
    DoReport();
    m_view->unsetCursor();
    m_panel1->setText(QString::fromStdString(kv::FormatNumbers("%0.1f", {cm})));
}
