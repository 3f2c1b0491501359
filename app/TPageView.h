#pragma once
// The picture control of the report preview: shows one page picture scaled
// to its own size and draws the guide lines over it. It reports the mouse to
// its owner, which moves the guides.
#include "app/PreviewGuides.h"

#include <QImage>
#include <QWidget>
#include <functional>

class TPageView : public QWidget
{
    Q_OBJECT
public:
    explicit TPageView(QWidget* parent = nullptr);

    void SetPage(const QImage& page);
    const QImage& Page() const { return m_page; }
    /// The guides in shown pixels; drawn only while `shown`.
    void SetGuides(const kv::TGuideSet& guides, bool shown);
    const kv::TGuideSet& Guides() const { return m_guides; }
    bool GuidesShown() const { return m_guidesShown; }

signals:
    void MousePressed(QPoint pos, Qt::MouseButton button);
    void MouseMoved(QPoint pos, Qt::MouseButtons buttons);
    void MouseReleased(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_page;
    kv::TGuideSet m_guides;
    bool m_guidesShown = false;
};
