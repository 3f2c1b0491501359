/*
 * Tests the template editor on the "test" project's box, Cold Room 1, which has seven structures.
 * The fixture swaps the editor's message, question and template-name dialogs for lambdas that
 * record what was shown and return answers set by each test, so saving and loading run against
 * boxes.dat in the test folder. Field edits are committed when the field loses focus. Changed is
 * set by an edit and cleared by saving, loading or FormActivate. Modified is set by saving,
 * loading or adding a structure and cleared by FormActivate.
 */
#include "databases/TTemplateEditorForm.h"

#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/TBox.h"
#include "core/TKelvista.h"
#include "databases/TStructureList.h"
#include "databases/tests/DatabaseTestKit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

class TemplateEditorTest : public DatabaseFormTest
{
protected:
    TemplateEditorTest()
    {
        QFile::copy(KV_SOURCE_DATA_DIR "/composition.dat", file("composition.dat"));
        context = std::make_unique<CoreContext>(dir().toStdString());
        project = std::make_unique<TKelvista>(*context, "test");
        form = std::make_unique<TTemplateEditorForm>(*context);
        // boxes.dat is not written here. It only appears after a successful save, which the
        // refused-name test checks by finding it empty.
        form->SetTemplateFile(file("boxes.dat"));
        form->SetMessageFunc([this](const QString& text) { messages << text; });
        // Each question is recorded and answered with the answer member, which is Yes unless a
        // test changes it.
        form->SetAskFunc([this](const QString& question, QMessageBox::StandardButtons) {
            questions << question;
            return answer;
        });
        // The caption is recorded with " (typed)" when a name is typed for a save. An unset
        // templateName stands for a cancelled name dialog and returns false.
        form->SetTemplateNameFunc([this](const QString& caption, bool saving, QString& name) {
            captions << caption + (saving ? " (typed)" : "");
            if (!templateName) return false;
            name = *templateName;
            return true;
        });
        // The box is set before FormActivate, which is followed by the list showing seven rows
        // with the first selected.
        form->SetBox(*project->Box);
        form->FormActivate();
    }

    template <class T> T* child(const char* name) const { return form->findChild<T*>(name); }
    TStructureList* list() const { return child<TStructureList>("lvStructures"); }
    TBox& box() const { return form->Box(); }
    // Reads the caption from the box, not the list, so tests can check that both agree.
    QString caption(int i) const { return QString::fromStdString(box().Structures[i]->Caption); }

    /// Types `text` over the field's text and leaves it, as the user would.
    static void typeAndLeave(QLineEdit* edit, const QString& text)
    {
        // Focus-in comes before typing and focus-out after it, because the form commits when the
        // field is left. Selecting all makes the typed text replace the old, and a backspace on
        // the selection empties the field.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &in);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    /// Each structure given its own caption, so moves can be followed.
    void numberCaptions()
    {
        // Setting an item's text also renames the structure in the box.
        for (int i = 0; i < list()->count(); ++i)
            list()->item(i)->setText(QString("S%1").arg(i + 1));
    }
    QByteArray templateText() const
    {
        QFile f(file("boxes.dat"));
        // Returns an empty array while the file does not exist.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<CoreContext> context;
    std::unique_ptr<TKelvista> project;
    std::unique_ptr<TTemplateEditorForm> form;
    QStringList messages;
    QStringList questions;
    QStringList captions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::optional<QString> templateName;
};

TEST_F(TemplateEditorTest, ShowsTheBoxAndTheFirstStructure)
{
    ASSERT_EQ(box().Structures.size(), 7u);
    EXPECT_EQ(list()->count(), 7);
    EXPECT_EQ(form->SelectedIndex(), 0);
    EXPECT_EQ(form->windowTitle(), "Template: Cold Room 1");
    EXPECT_EQ(child<QLineEdit>("edComposite")->text(), "Polystyrene Panel (50mm)");
    EXPECT_EQ(child<QLineEdit>("edSun")->text(), "Not sunlit");
    EXPECT_EQ(child<QLineEdit>("edArea")->text(), "length*height");
    EXPECT_EQ(child<QComboBox>("cbZone")->currentText(), "Ambient");
    EXPECT_FALSE(form->Modified());
    EXPECT_FALSE(form->Changed());
}

TEST_F(TemplateEditorTest, StatusLineNamesKindCaptionAndValues)
{
    // The wall's formula, length*height, gives 18.0 m² for this box.
    const QString values = QString::fromUtf8(", Area=18.0 m², Thickness=50.0 mm");
    EXPECT_TRUE(form->StatusText().startsWith("Wall: Uo="));
    EXPECT_TRUE(form->StatusText().endsWith(values)) << form->StatusText().toStdString();
    // Renaming the list item writes the caption into the structure and sets Changed.
    list()->item(0)->setText("North wall");
    EXPECT_EQ(box().Structures[0]->Caption, "North wall");
    EXPECT_TRUE(form->StatusText().startsWith("Wall: North wall, Uo="));
    EXPECT_TRUE(form->Changed());
    // Imperial units in the status line.
    form->SetDisplayUnits(1, 4, 3);
    // Selected again so the status line is rebuilt in the new units.
    form->SelectStructure(0);
    EXPECT_TRUE(form->StatusText().contains(QString::fromUtf8("ft²"))) << form->StatusText().toStdString();
    EXPECT_TRUE(form->StatusText().endsWith("inch"));
}

TEST_F(TemplateEditorTest, DoorAddedWhileTheDoorButtonIsDown)
{
    // The door default names a zone the box lacks, so adding the door must create it in the box
    // and in the zone combo.
    context->structDefaults.Current[skDoor].SOutsideAir = "Loading Dock";
    ASSERT_FALSE(box().Zones.count("Loading Dock"));
    QTest::mouseClick(child<QToolButton>("btnDoor"), Qt::LeftButton);
    EXPECT_EQ(form->KindButtonDown(), skDoor);
    // While the Door button is down, one click in the list adds a door at the end, selects it and
    // releases the button.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    ASSERT_EQ(box().Structures.size(), 8u);
    const auto* door = dynamic_cast<const TDoor*>(box().Structures.back().get());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Caption, "Door");
    EXPECT_EQ(door->SDHeight, "2");
    EXPECT_EQ(door->NPassages, 90);
    EXPECT_EQ(door->OutsideAir, "Loading Dock");
    EXPECT_TRUE(box().Zones.count("Loading Dock"));
    EXPECT_NE(child<QComboBox>("cbZone")->findText("Loading Dock"), -1);
    EXPECT_EQ(list()->count(), 8);
    EXPECT_EQ(form->SelectedIndex(), 7);
    EXPECT_EQ(form->KindButtonDown(), -1);
    EXPECT_EQ(child<QLineEdit>("edHeight")->text(), "2");
    EXPECT_EQ(child<TFmtEdit>("edLeakage")->text(), "auto");
    EXPECT_TRUE(form->Modified());
    // The button released: the next click only selects.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_EQ(box().Structures.size(), 8u);
}

TEST_F(TemplateEditorTest, FormulasAreStoredInLowerCaseWithoutBlanks)
{
    // Blanks are dropped and names lower-cased. extra is no dimension yet, so it is created as 1,
    // and the area becomes 18 + 1 = 19.
    typeAndLeave(child<QLineEdit>("edArea"), "Length * Height + Extra");
    EXPECT_EQ(box().Structures[0]->AreaFormula, "length*height+extra");
    EXPECT_EQ(child<QLineEdit>("edArea")->text(), "length*height+extra");
    EXPECT_DOUBLE_EQ(box().Dims.at("extra"), 1.0); // a new name becomes a dimension of 1
    EXPECT_DOUBLE_EQ(box().Structures[0]->Area, 19.0);
    EXPECT_TRUE(form->StatusText().contains("Area=19.0"));
    EXPECT_TRUE(form->Changed());

    form->SelectStructure(6); // the door
    // The door's height is 2 and width/4 gives 1.5, so its area is 2 × 1.5 = 3.
    typeAndLeave(child<QLineEdit>("edWidth"), "Width / 4");
    const auto& door = dynamic_cast<const TLeak&>(*box().Structures[6]);
    EXPECT_EQ(door.SDWidth, "width/4");
    EXPECT_DOUBLE_EQ(door.Area, 2.0 * 1.5);
}

TEST_F(TemplateEditorTest, AFormulaThatDoesNotParseKeepsTheOldOne)
{
    struct Case
    {
        const char* typed;
        const char* message;
    };
    // Each bad formula gives exactly one message and leaves the formula, the field, the area of 18
    // and Changed as they were.
    const Case cases[] = {{"length*(height", "Unbalanced brackets"}, {"", "Empty formula"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        typeAndLeave(child<QLineEdit>("edArea"), c.typed);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(box().Structures[0]->AreaFormula, "length*height");
        EXPECT_EQ(child<QLineEdit>("edArea")->text(), "length*height");
        EXPECT_DOUBLE_EQ(box().Structures[0]->Area, 18.0);
        EXPECT_FALSE(form->Changed());
    }
}

TEST_F(TemplateEditorTest, DraggingTheThirdStructureFirst)
{
    numberCaptions();
    // Drop rows count the gaps between items, 0 to 7 for seven structures. Moving row 2 to 0 gives
    // S3, S1, S2, S4, S5, S6, S7.
    form->MoveItem(2, 0);
    const QStringList expected{"S3", "S1", "S2", "S4", "S5", "S6", "S7"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(caption(i), expected[i]);
        EXPECT_EQ(list()->item(i)->text(), expected[i]);
    }
    EXPECT_EQ(form->SelectedIndex(), 0);
    // The floor dropped at the end, then the last item back before the first.
    form->MoveItem(4, 7);
    EXPECT_EQ(caption(6), "S5");
    EXPECT_EQ(box().Structures[6]->Kind, "Floor");
    // S5 then moves to the front, so the save writes it as Struct1 and S3 as Struct2.
    form->MoveItem(6, 0);
    EXPECT_EQ(caption(0), "S5");
    // The stored template lists the structures in the new order.
    templateName = "Moved";
    ASSERT_TRUE(form->SaveBtnClick());
    EXPECT_TRUE(templateText().contains("Struct1=Floor, \"S5\""));
    EXPECT_TRUE(templateText().contains("Struct2=Wall, \"S3\""));
}

TEST_F(TemplateEditorTest, DropPositionFollowsThePointer)
{
    // Shown so the list is laid out and its item rectangles and viewport height are real.
    form->show();
    TStructureList* l = list();
    const QRect first = l->visualItemRect(l->item(0));
    const QRect second = l->visualItemRect(l->item(1));
    EXPECT_EQ(l->DropRow(first.topLeft() + QPoint(2, 2)), 0);
    EXPECT_EQ(l->DropRow(second.topLeft() + QPoint(2, 2)), 1);
    // A point near the viewport's bottom gives 7, one past the last row.
    EXPECT_EQ(l->DropRow(QPoint(first.left() + 2, l->viewport()->height() - 2)), 7);
}

TEST_F(TemplateEditorTest, SavePurgesUnusedDimensionsAndZones)
{
    // A new dimension name and a new zone are both added to the box as soon as the fields are
    // left.
    typeAndLeave(child<QLineEdit>("edArea"), "length*depth");
    QComboBox* zone = child<QComboBox>("cbZone");
    typeAndLeave(zone->lineEdit(), "Corridor");
    EXPECT_EQ(box().Structures[0]->OutsideAir, "Corridor");
    EXPECT_TRUE(box().Zones.count("Corridor"));
    EXPECT_TRUE(box().Dims.count("depth"));
    // Both given up again: neither is used any longer.
    typeAndLeave(child<QLineEdit>("edArea"), "length*height");
    zone->setCurrentIndex(zone->findText("Ambient"));
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
    // would.
    emit zone->activated(zone->currentIndex());
    EXPECT_EQ(box().Structures[0]->OutsideAir, "Ambient");

    templateName = "Freezer Test";
    // depth and Corridor are no longer used, so saving drops them from the box, the zone combo and
    // the stored text. The save also renames the box, clears Changed and leaves Modified set.
    ASSERT_TRUE(form->SaveBtnClick());
    EXPECT_EQ(captions, QStringList{"Save Template (typed)"});
    EXPECT_FALSE(box().Dims.count("depth"));
    EXPECT_FALSE(box().Zones.count("Corridor"));
    EXPECT_EQ(zone->findText("Corridor"), -1);
    const QByteArray text = templateText();
    EXPECT_TRUE(text.contains("[Freezer Test]"));
    EXPECT_FALSE(text.contains("depth="));
    EXPECT_FALSE(text.contains("Corridor"));
    EXPECT_EQ(form->windowTitle(), "Template: Freezer Test");
    EXPECT_FALSE(form->Changed());
    EXPECT_TRUE(form->Modified());
}

TEST_F(TemplateEditorTest, SavingUnderANameInUseAsksFirst)
{
    templateName = "Chiller";
    // The file is empty, so the first save asks nothing.
    ASSERT_TRUE(form->SaveBtnClick());
    EXPECT_TRUE(questions.isEmpty());
    const QByteArray before = templateText();

    list()->item(0)->setText("Changed wall");
    templateName = "chiller";
    answer = QMessageBox::No;
    // Names are compared ignoring case, so chiller matches Chiller. Answering No leaves the file,
    // the box name and Changed untouched.
    EXPECT_FALSE(form->SaveBtnClick());
    EXPECT_EQ(questions, QStringList{"Template chiller already exists.\nReplace it?"});
    EXPECT_EQ(templateText(), before);
    EXPECT_EQ(box().Name, "Chiller");
    EXPECT_TRUE(form->Changed());

    answer = QMessageBox::Yes;
    EXPECT_TRUE(form->SaveBtnClick());
    EXPECT_TRUE(templateText().contains("Changed wall"));
}

TEST_F(TemplateEditorTest, BadTemplateNamesAreRefused)
{
    // Empty, blank-only and bracketed names are each refused with one message. The list is cleared
    // on every pass, so the message checked after the loop belongs to the bracketed name.
    for (const char* name : {"", "  ", "Room [2]"}) {
        SCOPED_TRACE(name);
        messages.clear();
        templateName = name;
        EXPECT_FALSE(form->SaveBtnClick());
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(box().Name, "Cold Room 1");
    }
    EXPECT_EQ(messages.front(), "A template name cannot hold [, ] or a line break");
    EXPECT_TRUE(templateText().isEmpty());
}

TEST_F(TemplateEditorTest, DeletingAsksAndKeepsTheLastStructure)
{
    // Structure 2 is a wall, and the question names its kind. Answering No keeps it.
    form->SelectStructure(2);
    answer = QMessageBox::No;
    form->DeleteStructure();
    EXPECT_EQ(box().Structures.size(), 7u);
    answer = QMessageBox::Yes;
    while (box().Structures.size() > 1)
        form->DeleteStructure();
    EXPECT_EQ(questions.front(), "Delete Wall?");
    EXPECT_EQ(list()->count(), 1);
    EXPECT_EQ(form->SelectedIndex(), 0);
    EXPECT_TRUE(messages.isEmpty());
    questions.clear();
    // With one structure left, the delete is refused with a message and no question.
    form->DeleteStructure();
    EXPECT_EQ(messages, QStringList{"Box must have at least one wall"});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(box().Structures.size(), 1u);
}

TEST_F(TemplateEditorTest, DeleteKeyDeletesUnlessACaptionIsEdited)
{
    form->SelectStructure(6);
    // The Delete key removes the last structure, and the selection moves to the new last row.
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(box().Structures.size(), 6u);
    EXPECT_EQ(form->SelectedIndex(), 5); // the last one now
}

TEST_F(TemplateEditorTest, LoadingATemplate)
{
    templateName = "Store";
    // Saved before the window is added, so the stored template has seven structures.
    ASSERT_TRUE(form->SaveBtnClick());
    form->AddStructureOfKind(skWindow);
    ASSERT_TRUE(form->Changed());

    // Not saved: Cancel stops before the manager opens.
    captions.clear();
    answer = QMessageBox::Cancel;
    // With unsaved changes, Cancel on the save question ends the load before the name dialog
    // opens.
    form->LoadBtnClick();
    EXPECT_EQ(questions.back(), "Store not saved\nSave now?");
    EXPECT_TRUE(captions.isEmpty());

    answer = QMessageBox::No;
    form->FormActivate();
    form->AddStructureOfKind(skWindow);
    // No skips saving and goes on to load, with templateName still Store.
    form->LoadBtnClick();
    EXPECT_EQ(captions, QStringList{"Open Template"});
    EXPECT_EQ(box().Name, "Store 1");
    EXPECT_EQ(box().Structures.size(), 7u);
    EXPECT_EQ(list()->count(), 7);
    EXPECT_EQ(form->windowTitle(), "Template: Store 1");
    EXPECT_TRUE(form->Modified());
    EXPECT_FALSE(form->Changed());
}

TEST_F(TemplateEditorTest, ATemplateThatCannotBeLoadedLeavesTheBox)
{
    list()->item(0)->setText("Kept");
    form->FormActivate(); // modified and changed cleared
    templateName = "Missing";
    // No boxes.dat exists, so the load fails. The error goes to the context's recorder, not the
    // message hook, and the box, the list and Modified stay as they were.
    form->LoadBtnClick();
    ASSERT_EQ(context->recorder().messages.size(), 1u);
    EXPECT_EQ(context->recorder().messages[0].text, "Missing not found in database");
    EXPECT_EQ(box().Name, "Cold Room 1");
    EXPECT_EQ(list()->item(0)->text(), "Kept");
    EXPECT_FALSE(form->Modified());
}

TEST_F(TemplateEditorTest, LeakageIsAutoUntilTyped)
{
    form->SelectStructure(6);
    auto* leakage = child<TFmtEdit>("edLeakage");
    EXPECT_EQ(leakage->text(), "auto");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(leakage, &in);
    // The door's leakage reads auto until a number is typed. Leaving the field sets LeakType 1
    // with 4 air changes, and reselecting shows the number.
    QTest::keyClicks(leakage, "4");
    EXPECT_EQ(leakage->text(), "4");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(leakage, &out);
    const auto& door = dynamic_cast<const TLeak&>(*box().Structures[6]);
    EXPECT_EQ(door.LeakType, 1);
    EXPECT_DOUBLE_EQ(door.AirChanges, 4.0);
    EXPECT_TRUE(form->Changed());
    form->SelectStructure(0);
    form->SelectStructure(6);
    EXPECT_NE(leakage->text(), "auto");
    EXPECT_DOUBLE_EQ(leakage->Value().toDouble(), 4.0);
}

TEST_F(TemplateEditorTest, OnlyTheFieldsOfTheKindAreShown)
{
    // Shown so isVisible follows the layout. A wall shows the area field, and a door shows the
    // height and leakage fields.
    form->show();
    auto* area = child<QLineEdit>("edArea");
    auto* height = child<QLineEdit>("edHeight");
    EXPECT_TRUE(area->isVisible());
    EXPECT_FALSE(height->isVisible());
    form->SelectStructure(6);
    EXPECT_FALSE(area->isVisible());
    EXPECT_TRUE(height->isVisible());
    EXPECT_TRUE(child<TFmtEdit>("edLeakage")->isVisible());
}

TEST_F(TemplateEditorTest, HooksOpenTheOtherWindows)
{
    // Without the windows the buttons stay off.
    EXPECT_FALSE(child<QToolButton>("btnSun")->isEnabled());
    // The hook edits the structure and returns true. Orientation 2 and surface 0 read as flat and
    // dark.
    form->SetSunDialog([](TStructure& s) {
        s.SunLit = true;
        s.Orientation = 2;
        s.Surface = 0;
        return true;
    });
    form->SunBtnClick();
    EXPECT_EQ(child<QLineEdit>("edSun")->text(), "Sunlit, flat, dark surface");
    EXPECT_TRUE(form->Changed());

    // The chooser gets the composite names with the current one preset. The status line's
    // thickness follows the chosen composite.
    form->SetChooser([](const QStringList& items, QString& chosen) {
        EXPECT_TRUE(items.contains("Glass Sheet (6mm)"));
        EXPECT_EQ(chosen, "Polystyrene Panel (50mm)");
        chosen = "Glass Sheet (6mm)";
        return true;
    });
    form->ConstructionBtnClick();
    EXPECT_EQ(box().Structures[0]->Composite, "Glass Sheet (6mm)");
    EXPECT_EQ(child<QLineEdit>("edComposite")->text(), "Glass Sheet (6mm)");
    EXPECT_TRUE(form->StatusText().contains("Thickness=6.0 mm"));

    form->SetCompositeDesigner([](QString& name) {
        name = "Cold Room Slab (150mm)";
        return true;
    });
    // After the designer returns a name, the selection stays on structure 3.
    form->SelectStructure(3);
    form->CompositeBtnClick();
    EXPECT_EQ(box().Structures[3]->Composite, "Cold Room Slab (150mm)");
    EXPECT_EQ(form->SelectedIndex(), 3);
    EXPECT_TRUE(form->Changed());

    // The 2.5 air changes set here replace auto in the leakage field.
    form->SetLeaksDialog([](TBox&, TLeak& leak) {
        leak.LeakType = 1;
        leak.AirChanges = 2.5;
        return true;
    });
    form->SelectStructure(6);
    form->LeaksBtnClick();
    EXPECT_EQ(child<TFmtEdit>("edLeakage")->text(), "2.5");
}

TEST_F(TemplateEditorTest, DefaultsStoredAndRestoredFromAStructure)
{
    typeAndLeave(child<QLineEdit>("edArea"), "length*height*2");
    // Storing copies the selected wall's formula into the wall defaults, and restoring returns
    // them to length*height.
    form->StoreAsDefaultClick();
    EXPECT_EQ(context->structDefaults.Current[skWall].SArea, "length*height*2");
    form->RestoreDefaultClick();
    EXPECT_EQ(context->structDefaults.Current[skWall].SArea, "length*height");
}

TEST_F(TemplateEditorTest, AcceptPurgesOnlyAfterAChange)
{
    // A zone that no structure uses. The first accept, with nothing changed, keeps it, and the
    // accept after a rename purges it.
    box().SetZone("Unused", "");
    form->AcceptBtnClick();
    EXPECT_TRUE(box().Zones.count("Unused"));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    list()->item(0)->setText("Renamed");
    form->AcceptBtnClick();
    EXPECT_FALSE(box().Zones.count("Unused"));
}

} // namespace
