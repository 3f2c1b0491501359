#include "controls/Feedback.h"

#include <QApplication>
#include <QMessageBox>

namespace kv {

namespace {

std::function<void()>& beepObserver()
{
    static std::function<void()> observer;
    return observer;
}

std::function<void(const QString&, bool)>& messageObserver()
{
    static std::function<void(const QString&, bool)> observer;
    return observer;
}

} // namespace

void WarningBeep()
{
    if (beepObserver())
        beepObserver()();
    else
        QApplication::beep();
}

void SetWarningBeepObserver(std::function<void()> observer)
{
    beepObserver() = std::move(observer);
}

void ShowControlMessage(const QString& text, bool errorBox)
{
    if (messageObserver()) {
        messageObserver()(text, errorBox);
        return;
    }
    if (errorBox)
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
    else
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void SetControlMessageObserver(std::function<void(const QString&, bool)> observer)
{
    messageObserver() = std::move(observer);
}

} // namespace kv
