/*
 * Tests the composite designer, which builds a wall from layers of the materials in materials.dat,
 * derives each layer's resistance and the overall results, and writes the composite to
 * composition.dat. Each test opens a fresh form through the fixture, then checks the layer list,
 * the grid cells, the shown fields and the stored keys. Questions, messages and missing materials
 * go to recorded lists instead of dialogs, and warning beeps are counted through a global
 * observer.
 */
#include "databases/TCompositeEdForm.h"

#include "DatabaseTestKit.h"
#include "base/ini/TMemIniFile.h"
#include "controls/Feedback.h"
#include "controls/TFmtEdit.h"
#include "controls/TxColGrid.h"
#include "controls/TxInplaceEdit.h"
#include "databases/TIniPadForm.h"
#include "databases/TSelectSectionForm.h"

#include <QLineEdit>
#include <QTest>
#include <cmath>

namespace {

// Thicknesses L are in mm. PIR, Steel and Concrete give a conductivity k, Air gap a fixed
// resistance R, and Nothing neither, which the zero-result test relies on.
const QByteArray kMaterials = "[PIR]\r\nL=100\r\nk=0.025\r\nro=40\r\ncp=1.4\r\n"
                              "[Steel]\r\nL=1\r\nk=50\r\nro=7800\r\ncp=0.45\r\n"
                              "[Concrete]\r\nL=200\r\nk=1.4\r\nro=2300\r\ncp=1.0\r\n"
                              "[Air gap]\r\nL=25\r\nR=0.18\r\n"
                              "[Nothing]\r\nL=10\r\n";

/// The designer on a temporary data folder, its questions and messages recorded.
class CompositeEdTest : public DatabaseFormTest
{
protected:
    CompositeEdTest()
    {
        write("materials.dat", kMaterials);
        // The observer is global and captures this, so the destructor clears it before the fixture
        // and its counter go away.
        kv::SetWarningBeepObserver([this] { ++beeps; });
    }
    ~CompositeEdTest() override
    {
        kv::SetWarningBeepObserver({});
        // Deleting a null pointer does nothing, so tests that delete the form themselves reset it
        // to nullptr.
        delete form;
    }

    /// Makes and shows the designer on composite `name`.
    void open(const QString& name = "Wall")
    {
        form = new TCompositeEdForm;
        // The lambda returns answer as it is at the time of each question, so a test can change
        // the reply between calls.
        form->SetAskFunc([this](const QString& q) {
            questions.append(q);
            return answer;
        });
        form->SetMessageFunc([this](const QString& m) { messages.append(m); });
        form->SetMissingListFunc([this](const QStringList& names) { missing = names; });
        form->SetName(name);
        form->show();
    }
    TFmtEdit* edit(const char* name) const { return form->findChild<TFmtEdit*>(name); }
    /// Chooses the material and adds a layer of `mm`.
    void addLayer(const QString& material, double mm)
    {
        // The thickness is set after loading, because loading a material fills edThickness with
        // the material's own L, as the accept test shows with 200.0 and later 150.0.
        form->LoadMaterial(material);
        edit("edThickness")->SetValue(mm);
        form->AddBtnClick();
    }
    QString stored(const char* section, const char* key) const
    {
        // A new TMemIniFile is read on each call, so the result follows the file as last written;
        // "(none)" marks a missing key.
        return QString::fromStdString(
            TMemIniFile(file("composition.dat").toStdString()).ReadString(section, key, "(none)"));
    }

    TCompositeEdForm* form = nullptr;
    bool answer = true;
    QStringList questions;
    QStringList messages;
    QStringList missing;
    int beeps = 0;
};

TEST_F(CompositeEdTest, TwoLayersOfInsulationAndSteel)
{
    open("Freezer Wall");
    addLayer("PIR", 100);
    addLayer("steel", 1);
    ASSERT_EQ(form->Layers().size(), 2u);
    // R = L / k with L in metres: 0.1 / 0.025 = 4.0 for the PIR and 0.001 / 50 = 0.00002 for the
    // steel; Uo is the inverse of their sum.
    EXPECT_NEAR(form->Layers()[0].R, 4.0, 1e-12);
    EXPECT_NEAR(form->Layers()[1].R, 0.00002, 1e-15);
    EXPECT_NEAR(form->Result().Uo, 1 / 4.00002, 1e-15);
    EXPECT_EQ(edit("edUo")->text(), "0.25");
    EXPECT_EQ(edit("edLo")->text(), "101.0");
    EXPECT_EQ(form->Grid()->Cells(0, 2), "2");
    EXPECT_EQ(form->Grid()->Cells(1, 2), "Steel");
    EXPECT_TRUE(form->Changed());

    ASSERT_TRUE(form->WriteBtnClick());
    EXPECT_FALSE(form->Changed());
    EXPECT_EQ(stored("Freezer Wall", "Uo"), "0.25"); // as shown, 5 significant digits
    EXPECT_EQ(stored("Freezer Wall", "Lo"), "101");
    EXPECT_EQ(stored("Freezer Wall", "Count"), "2");
    EXPECT_EQ(stored("Freezer Wall", "Line1"), "PIR, 100.0");
    EXPECT_EQ(stored("Freezer Wall", "Line2"), "Steel, 1.0");
    EXPECT_TRUE(form->CompositeNames().contains("Freezer Wall"));
}

TEST_F(CompositeEdTest, SingleLayerAndFixedResistance)
{
    open();
    addLayer("Concrete", 200);
    EXPECT_EQ(edit("edFraction")->text(), "0.5");
    // A material given by its resistance keeps it whatever the thickness.
    addLayer("Air gap", 80);
    EXPECT_DOUBLE_EQ(form->Layers()[1].R, 0.18);
    // 0.2 m / 1.4 ≈ 0.142857 from the concrete plus the air gap's fixed 0.18 gives Rt ≈ 0.322857.
    EXPECT_NEAR(form->Result().Rt, 0.2 / 1.4 + 0.18, 1e-12);
}

TEST_F(CompositeEdTest, NoConductivityNoResistanceShowsZeros)
{
    open();
    addLayer("Nothing", 10);
    // With neither k nor R the layer's resistance is 0, and the results show as zeros, not NaN.
    EXPECT_EQ(form->Result().Uo, 0);
    EXPECT_EQ(edit("edUo")->text(), "0");
    EXPECT_EQ(edit("edFraction")->text(), "0.0");
    for (const char* name : {"edLo", "edUo", "edCw", "edFraction"})
        EXPECT_FALSE(edit(name)->text().contains("NAN", Qt::CaseInsensitive)) << name;
}

TEST_F(CompositeEdTest, RowsDeletedMovedAndClearedRecompute)
{
    open();
    addLayer("PIR", 100);
    addLayer("Concrete", 100);
    const double fraction = form->Result().Fraction;
    // Rows are counted from 1 as in the grid, so this moves the concrete from row 2 to the top.
    form->MoveLayer(2, 1);
    EXPECT_EQ(form->Layers()[0].Material, "Concrete");
    EXPECT_EQ(form->Grid()->Cells(1, 1), "Concrete");
    EXPECT_EQ(form->Grid()->Cells(0, 1), "1");
    EXPECT_NEAR(form->Result().Fraction, 1 - fraction + 0, 0.5); // the capacity now lies outside
    EXPECT_GT(form->Result().Fraction, fraction);

    answer = false;
    form->DeleteRow(1);
    EXPECT_EQ(questions, QStringList{"Delete row?"});
    EXPECT_EQ(form->Layers().size(), 2u);
    answer = true;
    form->DeleteRow(1);
    ASSERT_EQ(form->Layers().size(), 1u);
    form->DeleteRow(1); // the last row is emptied, not removed
    ASSERT_EQ(form->Layers().size(), 1u);
    EXPECT_TRUE(form->Layers()[0].Material.empty());
    EXPECT_EQ(form->Grid()->RowCount(), 2);

    addLayer("PIR", 50);
    addLayer("PIR", 50);
    form->ClearBtnClick();
    EXPECT_EQ(form->Layers().size(), 1u);
    EXPECT_EQ(form->Result().Lo, 0);
}

TEST_F(CompositeEdTest, WritingLeavesNoStaleLayerLines)
{
    // The layers are Steel 1 mm, PIR 100 mm and Steel 1 mm; the Uo and Note keys were there before
    // the edit.
    write("composition.dat",
          "; walls\r\n[Wall]\r\nUo=1\r\nCount=3\r\nLine1=Steel, 1.0\r\nLine2=PIR, 100.0\r\n"
          "Line3=Steel, 1.0\r\nNote=old\r\n");
    open("Wall");
    ASSERT_EQ(form->Layers().size(), 3u);
    form->DeleteRow(3);
    // Writing replaces the whole section: Count follows the two layers left, Line3 and the Note
    // key vanish, and Uo is recomputed from the remaining steel and PIR.
    ASSERT_TRUE(form->WriteBtnClick());
    EXPECT_EQ(stored("Wall", "Count"), "2");
    EXPECT_EQ(stored("Wall", "Line3"), "(none)");
    EXPECT_EQ(stored("Wall", "Note"), "(none)");
    EXPECT_EQ(stored("Wall", "Uo"), "0.25"); // 1 / 4.00002 shown to 5 significant digits
}

TEST_F(CompositeEdTest, NameChecksRefuseWriting)
{
    struct Case
    {
        QString name;
        QString message;
    } cases[] = {
        {"", "Composite name cannot be blank..."},
        {"Freezer_Wall", "The underscore character is not allowed in composite name..."},
        {"Wall [new]", "Composite name cannot contain \"[\" or \"]\", nor begin or end with a blank..."},
        {" Wall", "Composite name cannot contain \"[\" or \"]\", nor begin or end with a blank..."},
    };
    open();
    addLayer("PIR", 100);
    // The layer stays from one case to the next, so only the name stands in the way of writing;
    // each refusal leaves the form changed and no file on disk.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messages.clear();
        form->SetName(c.name);
        EXPECT_FALSE(form->WriteBtnClick());
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_FALSE(QFile::exists(file("composition.dat")));
        EXPECT_TRUE(form->Changed());
    }
}

TEST_F(CompositeEdTest, MissingMaterialsAndBadLinesAreReported)
{
    // Each line is material, comma, thickness; the thickness is taken after the last comma, so
    // "PIR, stiff" becomes a material name that the materials file lacks.
    write("composition.dat", "[Old Wall]\r\nCount=4\r\nLine1=Cork board, 50\r\nLine2=PIR, stiff, 80\r\n"
                             "Line3=PIR, abc\r\nLine4=Steel, -3\r\n");
    open("Old Wall");
    EXPECT_EQ(missing, QStringList({"Cork board", "PIR, stiff"}));
    ASSERT_EQ(form->Layers().size(), 4u);
    EXPECT_DOUBLE_EQ(form->Layers()[0].L, 50);
    EXPECT_EQ(form->Layers()[0].R, 0);
    EXPECT_EQ(form->Layers()[2].L, 0);
    // Both unreadable thicknesses are gathered into one message, and these corrections do not mark
    // the composite as changed.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Line3 thickness \"abc\" read, 0 used"));
    EXPECT_TRUE(messages[0].contains("Line4 thickness \"-3\" read, 0 used"));
    EXPECT_TRUE(std::isfinite(form->Result().Fraction));
    EXPECT_FALSE(form->Changed());
}

TEST_F(CompositeEdTest, ThicknessOutsideItsRangeIsRefused)
{
    open();
    addLayer("PIR", 100);
    TxColGrid* grid = form->Grid();
    grid->setFocus();
    struct Case
    {
        const char* typed;
        const char* shown; // what the cell editor took
        double stored;     // mm, after the range of 0 … 10000 mm
    } cases[] = {{"abc-5", "-5", 0}, {"20000", "20000", 10000}, {"x12.5", "12.5", 12.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        // Column 2 of row 1 is the thickness of the PIR layer; typing starts the in-place editor,
        // and hiding it commits the text.
        grid->SetCurrentCell(2, 1);
        QTest::keyClicks(grid, c.typed);
        ASSERT_TRUE(grid->EditorMode());
        EXPECT_EQ(grid->InplaceEditor()->text(), c.shown);
        grid->HideEditor();
        EXPECT_DOUBLE_EQ(form->Layers()[0].L, c.stored);
        EXPECT_GT(beeps, 0) << "a refused key or a value out of range beeps";
        EXPECT_TRUE(std::isfinite(form->Result().Uo));
    }

    TFmtEdit* thick = edit("edThickness");
    thick->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        thick->selectAll();
        QTest::keyClicks(thick, c.typed);
        EXPECT_EQ(thick->text(), c.shown);
        // The thickness field uses the same key filter and range; CommitEdit takes the typed text
        // over into Value.
        TxCustomEdit::CommitEdit(thick);
        EXPECT_DOUBLE_EQ(thick->Value().toDouble(), c.stored);
    }
}

TEST_F(CompositeEdTest, ClosingUnsavedAsks)
{
    struct Case
    {
        bool yes;
        const char* stored;
    } cases[] = {{false, "(none)"}, {true, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes);
        // QString::number of a bool gives 0 or 1, so the two cases write separate composites,
        // Panel 0 and Panel 1.
        open("Panel " + QString::number(c.yes));
        addLayer("Steel", 1);
        addLayer("PIR", 100);
        answer = c.yes;
        questions.clear();
        form->reject();
        EXPECT_EQ(questions, QStringList{"Last change was not saved, Save now?"});
        // Only Yes saves: Panel 0 never reaches the file, while Panel 1 is stored with its two
        // layers.
        EXPECT_EQ(stored(c.yes ? "Panel 1" : "Panel 0", "Count"), c.stored);
        delete form;
        form = nullptr;
    }
    // Nothing changed: no question.
    open("Panel 1");
    questions.clear();
    form->reject();
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(CompositeEdTest, AcceptWritesAndRemembersTheMaterialByName)
{
    open("Roof");
    form->LoadMaterial("Concrete");
    form->AddBtnClick();
    form->AcceptBtnClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored("Roof", "Line1"), "Concrete, 200.0");
    EXPECT_EQ(kv::SharedRegistry().ReadString("CompositeEd", "LastLayer", ""), "Concrete");
    delete form;
    form = nullptr;
    // The materials file reordered: the name still finds the material.
    write("materials.dat", "[Steel]\r\nk=50\r\n[Concrete]\r\nL=150\r\nk=1.4\r\n");
    open("Roof");
    EXPECT_EQ(form->findChild<QLineEdit*>("edLayer")->text(), "Concrete");
    EXPECT_EQ(edit("edThickness")->text(), "150.0");
}

TEST_F(CompositeEdTest, ChooserDescribesMaterials)
{
    open();
    QString seen;
    // The chooser function takes the place of running the chooser dialog; returning true accepts
    // the name selected last.
    form->SetChooserFunc([&](TSelectSectionForm* chooser) {
        chooser->SetSelectedName("Air gap");
        seen = chooser->StatusText();
        chooser->SetSelectedName("PIR");
        seen += " | " + chooser->StatusText();
        return true;
    });
    form->LayerBtnClick();
    // A material with R shows it alone with four decimals; one with k shows k with four decimals,
    // ro with none and Cp with three.
    EXPECT_EQ(seen, "R=0.1800 | k=0.0250, ro=40, Cp=1.400");
    EXPECT_EQ(form->findChild<QLineEdit*>("edLayer")->text(), "PIR");
}

TEST_F(CompositeEdTest, RefreshRecomputesFromTheMaterials)
{
    write("composition.dat",
          "[A]\r\nUo=9\r\nCount=1\r\nLine1=PIR, 100\r\n[B]\r\nUo=9\r\nCount=1\r\nLine1=Concrete, 140\r\n");
    open("A");
    // Every composite in the file is recomputed, not only the one shown: A from 100 mm of PIR to
    // 0.25, and B from 140 mm of concrete, 0.14 / 1.4 = 0.1, to Uo 10.
    ASSERT_TRUE(form->RefreshComposites());
    EXPECT_EQ(stored("A", "Uo"), "0.25");
    EXPECT_EQ(stored("B", "Uo"), "10");
    EXPECT_EQ(edit("edUo")->text(), "0.25") << "the composite shown stays";

    // No materials at all: nothing is rewritten.
    write("materials.dat", "");
    const QByteArray before = [&] {
        QFile f(file("composition.dat"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    messages.clear();
    EXPECT_FALSE(form->RefreshComposites());
    EXPECT_EQ(messages.size(), 1);
    QFile f(file("composition.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(CompositeEdTest, ManagedFileReloadsNames)
{
    write("composition.dat", "[A]\r\nCount=0\r\n");
    open("A");
    // The editor function takes the place of the text editor window; it appends a section and
    // saves, and the designer then reloads its composite names.
    form->SetEditorFunc([](TIniPadForm* editor) {
        editor->SetText(editor->Text() + "[Zed]\nCount=0\n");
        editor->SaveFile();
    });
    form->ManageBtnClick();
    EXPECT_TRUE(form->CompositeNames().contains("Zed"));
    EXPECT_TRUE(form->Changed());
}

TEST_F(CompositeEdTest, ImperialUnitsConvertEditsAndColumns)
{
    open();
    addLayer("PIR", 100);
    form->SetUnitSet(false);
    EXPECT_EQ(edit("edThickness")->UnitsLabel()->text(), "inch");
    EXPECT_EQ(edit("edUo")->UnitsLabel()->text(), QString::fromUtf8("Btu/hr·ft²°F"));
    // 100 mm / 25.4 = 3.937 inch, shown as 3.94, while the layer itself stays in mm.
    EXPECT_EQ(form->Grid()->Cells(2, 1), "3.94");
    EXPECT_DOUBLE_EQ(form->Layers()[0].L, 100) << "the layer keeps its thickness exactly";
    EXPECT_EQ(form->Grid()->Cells(2, 0), "L,inch");
    form->SetUnitSet(true);
    EXPECT_EQ(edit("edThickness")->UnitsLabel()->text(), "mm");
}

TEST_F(CompositeEdTest, ColumnsAreWideEnoughForTheirHeadersInBothUnitSets)
{
    open();
    for (bool metric : {true, false}) {
        form->SetUnitSet(metric);
        TxColGrid* grid = form->Grid();
        const QFontMetrics metrics(grid->font());
        for (int col = 0; col < grid->ColCount(); ++col)
            EXPECT_GE(grid->ColWidths(col), metrics.horizontalAdvance(grid->Cells(col, 0)))
                << grid->Cells(col, 0).toStdString() << (metric ? " metric" : " imperial");
    }
}

} // namespace
