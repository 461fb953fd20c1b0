#include "QtFixture.h"

#include "app/Dialogs.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {
TEST_F(QtProgram, StartUpShowsThePlotWindowWithItsEnlargedAreaAndAxes) {
    desktop->start();
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    EXPECT_EQ(view->mdiArea()->subWindowList().size(), 1);
    daZire& z = plot();
    // Ten times the printer's A4 page (as the printer rounds it), each side within 15 m.
    EXPECT_NEAR(z.QuadranteH(), (16838.0 / 56700 - 0.017) * 10, 2e-3);
    EXPECT_NEAR(z.QuadranteL(), (11906.0 / 56700 - 0.011) * 10, 2e-3);
    EXPECT_NEAR(z.ShiftX(), z.QuadranteL() / 2, 1e-12);
    EXPECT_GT(z.LineRecords().size(), 0u); // the axes
    EXPECT_EQ(host.sleeps.size(), 1u);     // the splash wait
}

TEST_F(QtProgram, ClosingThePlotWindowAndPressingRunMakesItAgain) {
    desktop->start();
    QMdiSubWindow* first = desktop->plotWindows.window();
    ASSERT_NE(first, nullptr);
    first->close();
    QApplication::processEvents();
    EXPECT_EQ(desktop->plotWindows.window(), nullptr);
    QTest::mouseClick(find<QPushButton>("cmdRun"), Qt::LeftButton);
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    EXPECT_EQ(view->mdiArea()->subWindowList().size(), 1);
    daZire& z = plot();
    bool hourLines = false;
    for (const auto& r : z.LineRecords()) hourLines |= z.layerName(r.layer) == "oreastro";
    EXPECT_TRUE(hourLines);
}

TEST_F(QtProgram, OptionsSwitchThePlotBackground) {
    desktop->start();
    OptionsDialog options;
    options.Form_Load();
    EXPECT_TRUE(options.opt("optBlack").Value());
    options.opt("optWhite").click();
    options.cmd("cmdApply").click();
    EXPECT_EQ(plot().BackColor(), kWhite);
    EXPECT_EQ(gOptions().IXBackColor(), kWhite);
    QImage picture = desktop->plotWindows.window()->widget()->grab().toImage();
    // A corner of the picture away from the axes and the toolbar is white now.
    QColor c = picture.pixelColor(picture.width() / 8, picture.height() * 7 / 8);
    EXPECT_EQ(c, QColor(Qt::white));
}
} // namespace
