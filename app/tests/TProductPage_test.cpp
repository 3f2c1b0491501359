#include "app/TProductPage.h"

#include "app/ProductIconList.h"
#include "app/TMainForm.h"
#include "controls/TFmtEdit.h"
#include "core/CoreContext.h"
#include "core/TKelvista.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char* const kProduce = "[Beef]\r\n"
                             "Carcass=85,90,-1.7,74,0,2\r\n"
                             "[Fruit]\r\n"
                             "Apples=90,95,-1.5,84,1.1,4\r\n"
                             "Pears=90,95,-1.6,83,0.67,4\r\n";

/// A product page on a project of the default 6 m × 6 m × 3 m room (108 m³), with the
/// owner's hooks recorded.
class ProductPageTest : public ::testing::Test
{
protected:
    ProductPageTest()
    {
        QFile f(tmp.path() + "/Produce.dat");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kProduce);
        f.close();
        context = std::make_unique<CoreContext>(tmp.path().toStdString());
        project = std::make_unique<TKelvista>(*context, "1.0");
        page = std::make_unique<TProductPage>([this] { return project.get(); });
        page->SetModifiedFunc([this] { ++modified; });
        page->SetCommitFunc([this] { ++commits; });
        page->SetMessageFunc([this](const QString& text) { messages << text; });
        page->SetChooseFunc([this](QString& group, QString& type) {
            ++chosen;
            group = chooseGroup;
            type = chooseType;
            return !chooseType.isEmpty();
        });
    }

    /// Puts products of the given mass (kg) and bulk density (kg/m³) into the project and shows it.
    void setProducts(std::initializer_list<std::pair<int, double>> loads)
    {
        int n = 0;
        for (const auto& [mass, density] : loads) {
            TProductLoad p;
            p.Group = "Beef";
            p.Name = "P" + std::to_string(n++);
            p.StoredMass = mass;
            p.BulkDensity = density;
            project->Products.push_back(p);
        }
        page->ShowPage();
    }
    QStringList names() const
    {
        QStringList out;
        for (const TProductLoad& p : project->Products)
            out << QString::fromStdString(p.Name);
        return out;
    }
    template <class T> T* find(const char* name) { return page->findChild<T*>(name); }
    QLabel* label(const char* name) { return find<QLabel>(name); }
    TFmtEdit* edit(const char* name) { return find<TFmtEdit>(name); }
    ProductIconList* list() { return find<ProductIconList>("ProdListView"); }
    bool panelShown() { return !find<QWidget>("ProdPanel")->isHidden(); }
    QColor contentsColour() { return label("ContentsLabel")->palette().color(QPalette::WindowText); }
    /// Types `text` into an edit and commits it, as leaving the field does.
    void type(const char* name, const QString& text)
    {
        TFmtEdit* e = edit(name);
        e->setText(text);
        e->setModified(true);
        TxCustomEdit::CommitEdit(e);
    }

    QTemporaryDir tmp;
    std::unique_ptr<CoreContext> context;
    std::unique_ptr<TKelvista> project;
    std::unique_ptr<TProductPage> page;
    int modified = 0;
    int commits = 0;
    int chosen = 0;
    QStringList messages;
    QString chooseGroup;
    QString chooseType;
};

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

TEST_F(ProductPageTest, EmptyRoom)
{
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(page->ContentsText(), "Product: 0.0% Vol");
    EXPECT_EQ(contentsColour(), kGreen);
    EXPECT_EQ(edit("edPDTime")->text(), "24");
}

TEST_F(ProductPageTest, ContentsLine)
{
    struct Case
    {
        int mass; // kg at 600 kg/m³ in 108 m³
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {30000, "Product: 46.3% Vol", false}, // 50 m³
        {60000, "Product: 92.6% Vol", true},  // 100 m³, r = 0.9259 over the limit 0.7
        {45360, "Product: 70.0% Vol", false}, // just at the limit
        {97200, "Product: 1.50 x Vol", true}, // more than the room
        {1296000, "Product: 20.00 x Vol", true}, {1, "Product: 0.0% Vol", false},
    };
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.text);
            project->Products.clear();
            setProducts({{c.mass, 600}});
            EXPECT_EQ(page->ContentsText(), c.text);
            EXPECT_EQ(page->ContentsTooMuch(), c.red);
            EXPECT_EQ(contentsColour(), c.red ? kRed : kGreen);
        }
    }
    std::setlocale(LC_ALL, "C");
}

TEST_F(ProductPageTest, LoadToRoomLimit)
{
    setProducts({{60000, 600}});
    EXPECT_EQ(page->ContentsText(), "Product: 92.6% Vol");
    page->LoadLimitBtnClick();
    EXPECT_EQ(project->Products[0].StoredMass, 45360); // 0.7 × 108 m³ × 600 kg/m³
    EXPECT_EQ(edit("edPTotalMass")->text(), "45360");
    EXPECT_EQ(page->ContentsText(), "Product: 70.0% Vol");
    EXPECT_EQ(contentsColour(), kGreen);
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ProductPageTest, LoadToRoomLimitWithTwoProducts)
{
    // 40 m³ each: (108 × (0.7 − 0.7407) + 40) m³ = 35.6 m³ for the selected one.
    setProducts({{24000, 600}, {20000, 500}});
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        project->Products[0].StoredMass = 24000;
        project->Products[1].StoredMass = 20000;
        page->SelectProduct(i);
        page->ShowContents();
        page->LoadLimitBtnClick();
        const TProductLoad& p = project->Products[static_cast<std::size_t>(i)];
        EXPECT_NEAR(p.StoredMass / p.BulkDensity, 35.6, 0.001);
        EXPECT_EQ(page->ContentsText(), "Product: 70.0% Vol");
    }
}

TEST_F(ProductPageTest, RoomAlreadyFullWithOtherProducts)
{
    setProducts({{54000, 600}, {6000, 600}}); // 90 m³ and 10 m³
    page->SelectProduct(1);
    page->LoadLimitBtnClick();
    EXPECT_EQ(messages, QStringList({"Room is already full with other products."}));
    EXPECT_EQ(project->Products[1].StoredMass, 0);
    EXPECT_EQ(edit("edPTotalMass")->text(), "0");
    EXPECT_EQ(page->ContentsText(), "Product: 83.3% Vol");
}

TEST_F(ProductPageTest, AddFromTheDatabase)
{
    chooseGroup = "Fruit";
    chooseType = "Apples";
    page->AddBtnClick();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(chosen, 1);
    ASSERT_EQ(project->Products.size(), 1u);
    const TProductLoad& p = project->Products[0];
    EXPECT_EQ(p.Group, "Fruit");
    EXPECT_EQ(p.Name, "Apples");
    EXPECT_EQ(p.FreezePoint, -1.5);
    EXPECT_EQ(p.Water, 84);
    EXPECT_EQ(p.Respiration, 1.1);
    EXPECT_EQ(p.Category, 3);
    EXPECT_EQ(p.BulkDensity, context->settings.VegetBulkDensity);
    EXPECT_EQ(p.EnterTemp, context->settings.EnteringProdTemp);
    EXPECT_EQ(p.DailyRate, context->settings.DailyProdLoad);
    EXPECT_EQ(p.StoredMass, context->settings.TotalProdMass);
    EXPECT_EQ(modified, 1);

    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->item(0)->text(), "Apples");
    EXPECT_EQ(page->SelectedIndex(), 0);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(label("ProdNameLabel")->text(), "Apples");
    EXPECT_EQ(edit("edPTi")->text(), "20.0");
    EXPECT_EQ(edit("edPLoad")->text(), "500");
    EXPECT_EQ(edit("edPTotalMass")->text(), "1000");
    EXPECT_EQ(edit("edPBulkDensity")->text(), "480");
    EXPECT_EQ(page->ContentsText(), "Product: 1.9% Vol");

    // A double click anywhere on the list adds too; a cancelled choice adds nothing.
    chooseType.clear();
    emit list()->ListDblClick();
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(project->Products.size(), 1u);
    EXPECT_EQ(modified, 1);
}

TEST_F(ProductPageTest, ProductMissingFromTheDatabaseIsAddedAllTheSame)
{
    chooseGroup = "Nuts";
    chooseType = QString(300, 'w');
    page->AddBtnClick();
    ASSERT_EQ(project->Products.size(), 1u);
    const TProductLoad& p = project->Products[0];
    EXPECT_EQ(p.Name.size(), 255u);
    EXPECT_EQ(p.FreezePoint, 0);
    EXPECT_EQ(p.Water, 0);
    EXPECT_EQ(p.Category, 0);
    EXPECT_EQ(p.BulkDensity, context->settings.OtherBulkDensity);
    EXPECT_EQ(list()->count(), 1);
}

TEST_F(ProductPageTest, PropertyLabelsInTheDisplayUnits)
{
    chooseGroup = "Fruit";
    chooseType = "Apples";
    page->AddBtnClick();
    chooseGroup = "Beef";
    chooseType = "Carcass";
    page->AddBtnClick();
    chooseGroup = "Fruit";
    chooseType = "Pears";
    page->AddBtnClick();
    struct Case
    {
        int product, airTemp, specHeat, respir;
        const char* freeze;
        const char* water;
        const char* cpAbove;
        const char* respiration; // nullptr: the line is hidden
    };
    const Case cases[] = {
        {0, 0, 0, 0, "-1.50 °C", "84 %", "3.65 kJ/kg·K", "1.10 kJ/kg/day"},
        {0, 1, 1, 2, "29.3 °F", "84 %", "0.872 Btu/lb°F", "0.473 Btu/lb/day"},
        {1, 0, 0, 0, "-1.70 °C", "74 %", "3.32 kJ/kg·K", nullptr},
        {2, 0, 0, 0, "-1.60 °C", "83 %", "3.62 kJ/kg·K", "0.670 kJ/kg/day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeze);
        page->SelectProduct(c.product);
        page->SetDisplayUnits(c.airTemp, c.specHeat, c.respir);
        EXPECT_EQ(label("FreezePntLabel")->text(), QString::fromUtf8(c.freeze));
        EXPECT_EQ(label("PercWaterLabel")->text(), c.water);
        EXPECT_EQ(label("CpAboveLabel")->text(), QString::fromUtf8(c.cpAbove));
        // Only a product that does not respire hides the line, caption and all; a value whose
        // text begins with "0" (0.670 kJ/kg/day, 0.473 Btu/lb/day) is shown.
        const bool shown = c.respiration != nullptr;
        EXPECT_EQ(!label("HeatOfRespirLabel")->isHidden(), shown);
        EXPECT_EQ(!label("HeatOfRespirCaption")->isHidden(), shown);
        if (c.respiration) {
            EXPECT_EQ(label("HeatOfRespirLabel")->text(), QString::fromUtf8(c.respiration));
        }
    }
}

TEST_F(ProductPageTest, DeleteSelectsTheSamePositionOrTheLast)
{
    setProducts({{100, 600}, {200, 600}, {300, 600}, {400, 600}});
    page->SelectProduct(1);
    page->DeleteItemClick();
    EXPECT_EQ(names(), QStringList({"P0", "P2", "P3"}));
    EXPECT_EQ(page->SelectedIndex(), 1);
    EXPECT_EQ(modified, 1);

    page->SelectProduct(2); // the last one: the new last is selected
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(names(), QStringList({"P0", "P2"}));
    EXPECT_EQ(page->SelectedIndex(), 1);

    QAction* del = find<QMenu>("ProdPopup")->findChild<QAction*>("DeleteItem");
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->text(), "&Delete");
    del->trigger();
    del->trigger();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(page->ContentsText(), "Product: 0.0% Vol");

    const int before = modified;
    page->DeleteItemClick(); // nothing selected: nothing happens
    EXPECT_EQ(modified, before);
}

TEST_F(ProductPageTest, MoveProductShiftsTheOthers)
{
    struct Case
    {
        int from, to;
        QStringList order;
        bool modifies;
    };
    const Case cases[] = {
        {0, 2, {"P1", "P2", "P0"}, true},
        {2, 0, {"P2", "P0", "P1"}, true},
        {1, 1, {"P0", "P1", "P2"}, false},
        {1, 9, {"P0", "P2", "P1"}, true}, // past the end: last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.join(",").toStdString());
        project->Products.clear();
        setProducts({{100, 600}, {200, 600}, {300, 600}});
        modified = 0;
        page->MoveProduct(c.from, c.to);
        EXPECT_EQ(names(), c.order);
        EXPECT_EQ(list()->item(0)->text(), c.order[0]);
        EXPECT_EQ(page->SelectedIndex(), std::min(c.to, 2));
        EXPECT_EQ(modified, c.modifies ? 1 : 0);
    }
}

TEST_F(ProductPageTest, LastProductDraggedToTheTopBecomesTheFirst)
{
    setProducts({{100, 600}, {200, 600}, {300, 600}});
    page->resize(452, 320);
    page->show();
    QApplication::processEvents();
    const QRect first = list()->visualItemRect(list()->item(0));
    QMimeData data;
    data.setData(ProductIconList::kRowMimeType, "2");
    const QPoint top = first.topLeft() + QPoint(2, 2);
    QDragEnterEvent enter(top, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(top, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &move);
    QDropEvent drop(QPointF(top), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(names(), QStringList({"P2", "P0", "P1"}));
    EXPECT_EQ(list()->item(0)->text(), "P2");
    EXPECT_EQ(page->SelectedIndex(), 0);

    // Dropped right of the last icon: the dragged one goes to the end.
    const QRect last = list()->visualItemRect(list()->item(2));
    EXPECT_EQ(list()->DropIndexAt(last.center() + QPoint(last.width(), 0), 0), 2);
    EXPECT_EQ(list()->DropIndexAt(QPoint(1, 1), 2), 0);
    page->hide();
}

TEST_F(ProductPageTest, EditsWriteIntoTheSelectedProduct)
{
    setProducts({{30000, 600}, {1000, 600}});
    page->SelectProduct(0);
    type("edPTotalMass", "60000");
    EXPECT_EQ(project->Products[0].StoredMass, 60000);
    EXPECT_EQ(page->ContentsText(), "Product: 94.1% Vol");
    EXPECT_EQ(modified, 1);

    type("edPBulkDensity", "1200");
    EXPECT_EQ(project->Products[0].BulkDensity, 1200);
    EXPECT_EQ(page->ContentsText(), "Product: 47.8% Vol");
    type("edPTi", "-2.5");
    EXPECT_EQ(project->Products[0].EnterTemp, -2.5);
    type("edPLoad", "1500");
    EXPECT_EQ(project->Products[0].DailyRate, 1500);
    EXPECT_EQ(modified, 4);

    // Leaving a field that was not changed, or only shown in another unit, changes nothing.
    TxCustomEdit::CommitEdit(edit("edPTi"));
    edit("edPTi")->SetUnitsValue(1);
    EXPECT_EQ(edit("edPTi")->text(), "27.5");
    TxCustomEdit::CommitEdit(edit("edPTi"));
    EXPECT_EQ(modified, 4);
    EXPECT_EQ(project->Products[0].EnterTemp, -2.5);
    type("edPTi", "32");
    EXPECT_NEAR(project->Products[0].EnterTemp, 0, 1e-12);

    // The other product was never touched.
    EXPECT_EQ(project->Products[1].StoredMass, 1000);
    EXPECT_EQ(project->Products[1].BulkDensity, 600);
}

TEST_F(ProductPageTest, PullDownTime)
{
    type("edPDTime", "12");
    EXPECT_EQ(project->PullDownTime, 12);
    EXPECT_EQ(project->PullDownSecs, 12 * 3600);
    EXPECT_EQ(modified, 1);
    TxCustomEdit::CommitEdit(edit("edPDTime"));
    EXPECT_EQ(modified, 1);
}

TEST_F(ProductPageTest, ClickThatLeavesNoSelectionHidesThePanel)
{
    setProducts({{100, 600}});
    page->resize(452, 320);
    page->show();
    QApplication::processEvents();
    EXPECT_TRUE(panelShown());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      QPoint(list()->viewport()->width() - 5, list()->viewport()->height() - 5));
    EXPECT_EQ(page->SelectedIndex(), -1);
    EXPECT_FALSE(panelShown());
    page->hide();
}

TEST_F(ProductPageTest, AnotherProjectIsShown)
{
    setProducts({{100, 600}, {200, 600}});
    // The owner replaces its project: the page shows the new one, and never the one it replaced.
    auto other = std::make_unique<TKelvista>(*context, "1.0");
    other->PullDownTime = 8;
    std::swap(project, other);
    other.reset();
    page->ShowPage();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(edit("edPDTime")->text(), "8");
    page->SetProjectSource([this] { return project.get(); });
    setProducts({{100, 600}, {200, 600}});
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(page->SelectedIndex(), 0);
}

TEST_F(ProductPageTest, WithoutAProjectThePageIsEmptyAndDisabled)
{
    TProductPage empty;
    EXPECT_FALSE(empty.HasProject());
    EXPECT_FALSE(empty.isEnabled());
    empty.AddBtnClick();
    empty.LoadLimitBtnClick();
    empty.MoveProduct(0, 1);
    EXPECT_EQ(empty.SelectedIndex(), -1);
    empty.SetProjectSource([this] { return project.get(); });
    EXPECT_TRUE(empty.isEnabled());
    EXPECT_EQ(empty.ContentsText(), "Product: 0.0% Vol");
}

TEST_F(ProductPageTest, MainWindowHoldsThePageOnItsProductSheet)
{
    TMainForm form;
    TProductPage* inForm = form.ProductPage();
    ASSERT_NE(inForm, nullptr);
    EXPECT_EQ(inForm->parentWidget()->objectName(), "ProductSheet");
    inForm->SetProjectSource([this] { return project.get(); });
    inForm->SetChooseFunc([](QString& group, QString& type) {
        group = "Beef";
        type = "Carcass";
        return true;
    });
    inForm->AddBtnClick();
    ASSERT_EQ(project->Products.size(), 1u);
    EXPECT_EQ(form.StatusFileText(), "* noname.kvd"); // the window's MarkModified
}

TEST_F(ProductPageTest, MainWindowChoosesAnIdealTemperature)
{
    TMainForm form;
    double t = 99;
    bool sawDialog = false;
    QTimer::singleShot(0, [&sawDialog] {
        QWidget* modal = QApplication::activeModalWidget();
        sawDialog = modal != nullptr;
        if (modal) QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_TRUE(form.ChooseIdealTemperature(1, t));
    EXPECT_TRUE(sawDialog);
    EXPECT_NE(t, 99);
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) QTest::keyClick(modal, Qt::Key_Escape);
    });
    t = 99;
    EXPECT_FALSE(form.ChooseIdealTemperature(0, t));
    EXPECT_EQ(t, 99);
}

} // namespace
