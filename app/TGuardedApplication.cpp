#include "app/TGuardedApplication.h"

#include <QMessageBox>
#include <new>

bool kv::DeliverGuarded(const std::function<bool()>& deliver, const std::function<void(const QString&)>& show)
{
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        show(QString::fromUtf8(kv::kOutOfMemoryText));
        return false;
    }
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return kv::DeliverGuarded([&] { return QApplication::notify(receiver, event); },
                              [](const QString& text) { QMessageBox::critical(nullptr, "Kelvista", text); });
}
