#pragma once
// Shared pieces of the page tests: a project on its own core context, typing
// into a formatted edit and leaving it by a focus-out event, and a recorder
// of what a page tells the main window.
#include "app/TProjectPage.h"
#include "controls/Feedback.h"
#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"

#include <QApplication>
#include <QFocusEvent>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

/// A page of type P on a new project, with the page's notifications recorded in order:
/// "M" for Modified, "S1"/"S0" for ShowSolvedRequested, and the control messages shown.
template <class P> class PageTest : public ::testing::Test
{
protected:
    PageTest() : project(context, "1.0.0.0")
    {
        kv::SetWarningBeepObserver([] {});
        kv::SetControlMessageObserver([this](const QString& text, bool) { messages.append(text); });
        page = std::make_unique<P>();
        page->SetProjectSource([this] { return &project; });
        page->ShowPage();
        QObject::connect(page.get(), &TProjectPage::Modified, [this] { events.append("M"); });
        QObject::connect(page.get(), &TProjectPage::ShowSolvedRequested,
                         [this](bool solved) { events.append(solved ? "S1" : "S0"); });
    }
    ~PageTest() override
    {
        page.reset();
        kv::SetWarningBeepObserver({});
        kv::SetControlMessageObserver({});
    }

    template <class W = TFmtEdit> W* find(const char* name) const
    {
        W* w = page->template findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    /// Types `text` into an edit as the user would and leaves it.
    void type(const char* name, const QString& text)
    {
        TFmtEdit* edit = find(name);
        edit->clear();
        QTest::keyClicks(edit, text);
        leave(edit);
    }
    static void leave(QWidget* edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    QString text(const char* name) const { return find(name)->text(); }

    CoreContext context;
    TKelvista project;
    std::unique_ptr<P> page;
    QStringList events;
    QStringList messages;
};
