/*
 * Checks the section picker. Items are sorted ignoring case, and a name given in any case is
 * preselected. The optional describe function fills the status line for one showing only. With no
 * match the first item is chosen when the dialog is shown, an empty list gives index -1, and a
 * double-click accepts.
 */
#include "databases/TSelectSectionForm.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TSelectSectionForm, SortsPreselectsAndDescribes)
{
    TSelectSectionForm form;
    form.SetItems({"freezer", "Chiller", "blast freezer"});
    auto* list = form.findChild<QListWidget*>("lbItems");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), "blast freezer");
    EXPECT_EQ(list->item(1)->text(), "Chiller");

    form.SetSelectedName("CHILLER");
    EXPECT_EQ(form.SelectedText(), "Chiller");
    EXPECT_EQ(form.SelectedIndex(), 1);

    form.SetDescribe([](const QString& s) { return "Room: " + s; });
    form.show();
    EXPECT_EQ(form.StatusText(), "Room: Chiller");
    list->setCurrentRow(2);
    EXPECT_EQ(form.StatusText(), "Room: freezer");
    form.accept();

    // The describe function served one use only.
    form.show();
    EXPECT_EQ(form.StatusText(), "freezer");
    form.reject();
}

TEST(TSelectSectionForm, FirstItemSelectedOnActivationAndEmptyList)
{
    TSelectSectionForm form;
    form.SetItems({"b", "a"});
    // No item matches, so nothing is selected until the dialog is shown.
    form.SetSelectedName("missing");
    EXPECT_EQ(form.SelectedText(), "");
    form.show();
    EXPECT_EQ(form.SelectedText(), "a");
    form.reject();

    TSelectSectionForm empty;
    empty.SetItems({});
    empty.show();
    EXPECT_EQ(empty.SelectedText(), "");
    EXPECT_EQ(empty.SelectedIndex(), -1);
    empty.reject();
}

TEST(TSelectSectionForm, DoubleClickAccepts)
{
    TSelectSectionForm form;
    form.SetItems({"one", "two"});
    // Queued with delay 0 so it runs once exec() has started its event loop, since exec blocks
    // until the double-click accepts.
    QTimer::singleShot(0, &form, [&form] {
        auto* list = form.findChild<QListWidget*>("lbItems");
        list->setCurrentRow(1);
        emit list->itemDoubleClicked(list->item(1));
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.SelectedText(), "two");
}

} // namespace
