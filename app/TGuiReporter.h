#pragma once
// The calculation core's messages shown as the program's message boxes and
// list windows.
#include "core/Reporter.h"

class QWidget;

class TGuiReporter : public Reporter
{
public:
    explicit TGuiReporter(QWidget* parent = nullptr) : m_parent(parent) {}
    void showMessage(MessageKind kind, const std::string& text) override;
    void showList(const std::string& title, const std::string& heading,
                  const std::vector<std::string>& items) override;

private:
    QWidget* m_parent;
};
