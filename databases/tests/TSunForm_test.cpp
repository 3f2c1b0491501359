// The sun dialog: the increment in the status line, the hints, the enabling,
// and Cancel putting back the structure's values.
#include "databases/TSunForm.h"

#include "core/CoreContext.h"
#include "core/TBox.h"
#include "databases/tests/DatabaseTestKit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

// Members are built in declaration order: the context on the test folder, the box on the context
// and the roof on the box. Reordering them would hand an unbuilt object to the next one.
class SunFormTest : public DatabaseFormTest
{
protected:
    SunFormTest() : context(dir().toStdString()), box(context), roof(box) {}

    template <typename T> T* child(const char* name) { return form->findChild<T*>(name); }
    // The tests set the roof's fields before calling this and read the form's controls straight
    // after showing.
    void open()
    {
        form->SetStructure(&roof);
        form->show();
    }

    CoreContext context;
    TBox box;
    TRoof roof;
    std::unique_ptr<TSunForm> form = std::make_unique<TSunForm>();
};

TEST_F(SunFormTest, IncrementOfEveryOrientationAndSurface)
{
    roof.SunLit = true;
    open();
    EXPECT_EQ(form->windowTitle(), "Sun");
    // Expected increments, with rows by orientation index and columns by surface index, as the
    // loops set the combos. For example, orientation 2 with surface 0 gives 11, which the next
    // test also expects.
    const int increments[3][3] = {{3, 3, 2}, {5, 4, 3}, {11, 9, 5}};
    for (int o = 0; o < 3; ++o)
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(testing::Message() << o << " " << s);
            child<QComboBox>("cbOrientation")->setCurrentIndex(o);
            child<QComboBox>("cbSurface")->setCurrentIndex(s);
            // Each combo change updates the status line and the roof at once, without accepting.
            EXPECT_EQ(form->StatusText(),
                      QStringLiteral("%1 \u00b0C added to wall dT").arg(increments[o][s]));
            // Written to the structure at once.
            EXPECT_EQ(roof.Orientation, o);
            EXPECT_EQ(roof.Surface, s);
        }
}

TEST_F(SunFormTest, HorizontalDarkSurfaceAndUntickingSunlit)
{
    roof.SunLit = true;
    roof.Orientation = 2;
    roof.Surface = 0;
    open();
    EXPECT_EQ(form->StatusText(), "11 \u00b0C added to wall dT");
    EXPECT_EQ(child<QLabel>("lbOrientationHint")->text(), "eg. flat roof");
    EXPECT_EQ(child<QLabel>("lbSurfaceHint")->text(), "Slate or tar roofing, black paint");
    EXPECT_TRUE(child<QComboBox>("cbOrientation")->isEnabled());

    // Unticking Sunlit brings the increment to 0 and disables both combos and the surface hint.
    // Accepting then keeps SunLit false.
    child<QCheckBox>("cbSunLit")->click();
    EXPECT_EQ(form->StatusText(), "0 \u00b0C added to wall dT");
    EXPECT_FALSE(child<QComboBox>("cbOrientation")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("cbSurface")->isEnabled());
    EXPECT_FALSE(child<QLabel>("lbSurfaceHint")->isEnabled());
    form->findChild<QAction*>("AcceptBtn")->trigger();
    EXPECT_FALSE(roof.SunLit);
}

TEST_F(SunFormTest, HintsOfEachChoice)
{
    roof.SunLit = true;
    open();
    // The middle orientation has no hint.
    const char* orientationHints[] = {"wall facing the sun", "", "eg. flat roof"};
    const char* surfaceHints[] = {"Slate or tar roofing, black paint",
                                  "Brick; Dark cement; Unpainted wood; Red, gray or green paint",
                                  "White stone, Light cement, White paint"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        child<QComboBox>("cbOrientation")->setCurrentIndex(i);
        child<QComboBox>("cbSurface")->setCurrentIndex(i);
        EXPECT_EQ(child<QLabel>("lbOrientationHint")->text(), orientationHints[i]);
        EXPECT_EQ(child<QLabel>("lbSurfaceHint")->text(), surfaceHints[i]);
    }
}

TEST_F(SunFormTest, CancelPutsBackTheStartingValuesAndAcceptKeepsTheNewOnes)
{
    // Both passes start from the same values on the one form. The combos write to the roof while
    // the dialog is open, so Cancel must put back all three starting values, SunLit included,
    // while Accept keeps the changed ones.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        roof.SunLit = true;
        roof.Orientation = 0;
        roof.Surface = 1;
        open();
        child<QComboBox>("cbOrientation")->setCurrentIndex(1);
        child<QComboBox>("cbSurface")->setCurrentIndex(2);
        EXPECT_EQ(roof.Orientation, 1) << "written while the dialog is open";
        child<QCheckBox>("cbSunLit")->click();
        form->findChild<QAction*>(accept ? "AcceptBtn" : "CancelBtn")->trigger();
        EXPECT_EQ(roof.SunLit, !accept);
        EXPECT_EQ(roof.Orientation, accept ? 1 : 0);
        EXPECT_EQ(roof.Surface, accept ? 2 : 1);
    }
}

} // namespace
