#pragma once
// The program's application object: every event, and so every action of the
// main window, is delivered under a guard, so that running out of memory on a
// huge input is a message and the program goes on with what it had.
#include <QApplication>
#include <QString>

#include <functional>

namespace kv {
/// The message shown when an action ran out of memory.
inline constexpr const char* kOutOfMemoryText = "Not enough memory to complete this action.";

/// Runs `deliver`; a std::bad_alloc escaping it is passed to `show` as
/// kOutOfMemoryText and false is returned instead of ending the program.
bool DeliverGuarded(const std::function<bool()>& deliver, const std::function<void(const QString&)>& show);
} // namespace kv

class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
