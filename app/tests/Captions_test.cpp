// Every caption of the main window's pages and of the project dialogs is shown whole: no
// label, button or tick box is narrower than its text needs, at the window's smallest size.
#include "app/TMainForm.h"
#include "app/TNewProjectForm.h"
#include "app/TPropertiesForm.h"
#include "services/TAboutBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

/// The visible captions of `top` cut short by their width.
QStringList cutCaptions(const QWidget* top)
{
    QStringList cut;
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<const QToolButton*>(w)) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->wordWrap()) continue;
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
        }
        if (!text.isEmpty() && w->width() < w->minimumSizeHint().width())
            cut << QString("%1 \"%2\" %3 < %4")
                       .arg(w->objectName(), text)
                       .arg(w->width())
                       .arg(w->minimumSizeHint().width());
    }
    return cut;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(Captions, MainWindowPagesAtTheSmallestSize)
{
    TMainForm form;
    form.resize(form.minimumSize());
    form.show();
    auto* pages = form.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        settle();
        EXPECT_EQ(cutCaptions(&form), QStringList()) << pages->tabText(i).toStdString();
    }
}

TEST(Captions, ProjectDialogs)
{
    TMainForm form;
    TNewProjectForm newProject(&form);
    TPropertiesForm properties(&form);
    TAboutBox about(&form);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&newProject, &properties, &about}) {
        dialog->resize(dialog->minimumSize());
        dialog->show();
        settle();
        EXPECT_EQ(cutCaptions(dialog), QStringList()) << dialog->objectName().toStdString();
        dialog->hide();
    }
}

} // namespace
