#pragma once
// Answers the modal windows that a call opens, one after the other. Each step
// names the kind of window it expects, records what it sees and closes it; the
// test checks after the call has returned. A window of another kind, or one a
// step leaves open, is closed after a while, so a failure fails instead of
// hanging.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

struct ModalStep
{
    std::function<bool(QWidget*)> fits;
    std::function<void(QWidget*)> answer;
};

/// A step for the next modal window of type T.
template <class T> ModalStep Answer(std::function<void(T*)> answer)
{
    return {[](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
            [answer](QWidget* w) { answer(qobject_cast<T*>(w)); }};
}

class ModalAnswers
{
public:
    explicit ModalAnswers(std::vector<ModalStep> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }

    /// Steps whose window never came.
    int Unanswered() const { return static_cast<int>(m_steps.size() - m_next); }
    /// Windows closed because no step fitted them.
    int Unexpected() const { return m_unexpected; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (modal == m_answered || m_next == m_steps.size() || !m_steps[m_next].fits(modal)) {
            if (modal != m_waitingOn) {
                m_waitingOn = modal;
                m_waited = 0;
            }
            if (++m_waited < 200) return; // two seconds for the window to go
            ++m_unexpected;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        m_answered = modal;
        m_steps[m_next++].answer(modal);
    }

    std::vector<ModalStep> m_steps;
    std::size_t m_next = 0;
    QPointer<QWidget> m_answered;
    QPointer<QWidget> m_waitingOn;
    int m_waited = 0;
    int m_unexpected = 0;
    QTimer m_timer;
};
