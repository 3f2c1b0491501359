#pragma once
// Shared helpers of the control tests: a shown top-level window, focus
// moves, and observers of the warning beep and the grids' messages.
#include "controls/Feedback.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <ostream>

/// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

/// Counts warning beeps and records control messages while alive.
class FeedbackRecorder
{
public:
    FeedbackRecorder()
    {
        kv::SetWarningBeepObserver([this] { ++beeps; });
        kv::SetControlMessageObserver([this](const QString& text, bool) { messages.append(text); });
    }
    ~FeedbackRecorder()
    {
        kv::SetWarningBeepObserver({});
        kv::SetControlMessageObserver({});
    }
    int beeps = 0;
    QStringList messages;
};

/// A shown window with a spare edit to move the focus to.
class TestWindow
{
public:
    TestWindow()
    {
        window = std::make_unique<QWidget>();
        layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(other);
    }
    template <class T> T* add(T* widget)
    {
        layout->insertWidget(0, widget);
        return widget;
    }
    void show()
    {
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    /// Gives `w` the focus and lets the events run.
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    /// Moves the focus to the spare edit, as a Tab would.
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* other = nullptr;
};
