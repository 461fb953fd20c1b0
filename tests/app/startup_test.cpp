#include "AppFixture.h"
#include "app/Startup.h"
#include "engines/common/SweepCache.h"
#include "plot/RecordList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
// Records the host's steps into the same log as the stand-ins.
class LoggingHost : public ScriptedHost {
  public:
    std::vector<std::string>* log = nullptr;
    void sleepFor(std::chrono::milliseconds d) override {
        ScriptedHost::sleepFor(d);
        log->push_back("sleep " + std::to_string(d.count()));
    }
    void processEvents() override { log->push_back("events"); }
};

struct StartupRun {
    AppProgram p;
    LoggingHost host;
    frmSplash splash;
    std::vector<std::string>& log = p.calls;

    explicit StartupRun(double pageH, double pageL) {
        host.log = &log;
        setHost(&host);
        setMainForm(nullptr);
        p.window.Visible = false;
        p.zire = std::make_unique<daZire>();
        // The area the plot control took from the printer page.
        p.zire->QuadranteH(pageH);
        p.zire->QuadranteL(pageL);
        dial().gPi = 0;
        dial().gDictTag.clear();
        AppLinks& l = links();
        l.showWindow = [this](Form& f) {
            f.Visible = true;
            log.push_back("show " + f.name());
        };
        l.closeWindow = [this](Form& f) {
            f.Visible = false;
            log.push_back("close " + f.name());
        };
        l.TraduciForm = [this](Form& f, const std::string& tag) {
            log.push_back("translate " + f.name() + " " + tag);
            f.Caption = "Tolvarine tradotto";
        };
        auto load = l.plotWindow.load;
        l.plotWindow.load = [this, load] {
            log.push_back("plot window");
            load();
        };
        Main(p.window, splash);
    }
};

TEST(Startup, RunsItsStepsInOrderWithATwoSecondWait) {
    StartupRun s(0.28, 0.199);
    const std::vector<std::string> expected = {
        "show frmSplash",           "events",        "sleep 2000",      "close frmSplash",
        "translate MDIForm1 Quorx", "show MDIForm1", "CaricaParametri", "plot window"};
    EXPECT_EQ(s.log, expected);
    EXPECT_EQ(s.host.steady.time_since_epoch(), std::chrono::seconds(2));
    EXPECT_EQ(dial().gDictTag, "Quorx");
    EXPECT_EQ(dial().gPi, 3.141592654);
    EXPECT_EQ(&mainForm(), &s.p.window);
    // The title is set after the translation of the load step.
    EXPECT_EQ(s.p.window.Caption, "Tolvarine Mirror");
    EXPECT_EQ(s.p.window.pic("PicScroll").Top, 690);
    EXPECT_EQ(s.splash.Caption, "Tolvarine Mirror");
    EXPECT_EQ(s.splash.lbl("lblVersion").Caption, "Release 2016.0.35");
    EXPECT_EQ(s.splash.lbl("lblProductName").Caption, "Tolvarine Mirror");
    EXPECT_FALSE(s.splash.loaded());
    EXPECT_TRUE(gOptions().IXMultiColor());
    EXPECT_EQ(gOptions().IXBackColor(), 0);
}

// Behind the splash, start-up puts in memory the display-list blocks and the
// stores of sweep terms the default dial's first Run takes (tests/engines
// checks that Run takes no other). Counted in a process of its own, as CTest
// runs each test.
TEST(Startup, PreparesTheFirstRunsStorageBehindTheSplash) {
    StartupRun s(0.28, 0.199);
    const size_t lineBlocks =
        (daZire::kPreparedLines + RecordList<LineRecord>::kPerBlock - 1) / RecordList<LineRecord>::kPerBlock;
    EXPECT_GE(RecordStorage::blocksAllocated, lineBlocks + 2);
    EXPECT_GE(engine::SweepStorage::storesAllocated, 4u);
}

// Once the window shows, the storage thread puts a dense dial's display-list
// blocks in memory; the blocks it made wait in the pool for the first Run.
TEST(Startup, PreparesADenseDialsStorageOnAThreadOnceTheWindowShows) {
    StartupRun s(0.28, 0.199);
    while (!daZire::storagePrepared()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t lineBlocks =
        (daZire::kBackgroundLines + RecordList<LineRecord>::kPerBlock - 1) / RecordList<LineRecord>::kPerBlock;
    // The axes took one block of the pool.
    EXPECT_GE(RecordList<LineRecord>::spareBlocks() + s.p.zire->LineRecords().size() / 1024 + 1, lineBlocks);
    EXPECT_GE(RecordStorage::blocksAllocated, lineBlocks + 2);
    daZire::finishStorage();
}

TEST(Startup, DrawingAreaIsTenTimesThePageWithinFifteenMetres) {
    struct Case {
        double pageH, pageL;
        double savedH, savedL, areaH, areaL;
    };
    const Case cases[] = {
        {0.28, 0.199, 2.8, 1.99, 2.8, 1.99},
        {1.6, 1.2, 16, 12, 15, 12}, // the height is limited, the saved value is not
        {1.1, 1.7, 11, 17, 11, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageH);
        StartupRun s(c.pageH, c.pageL);
        EXPECT_DOUBLE_EQ(dial().gQuadHSaved, c.savedH);
        EXPECT_DOUBLE_EQ(dial().gQuadLSaved, c.savedL);
        EXPECT_DOUBLE_EQ(s.p.zire->QuadranteH(), c.areaH);
        EXPECT_DOUBLE_EQ(s.p.zire->QuadranteL(), c.areaL);
        EXPECT_DOUBLE_EQ(s.p.zire->ShiftX(), c.areaL / 2);
        EXPECT_DOUBLE_EQ(s.p.zire->ShiftY(), c.areaH / 3.333333);
        // The axes are drawn last, across the limited area from the new origin.
        const auto& lines = s.p.zire->LineRecords();
        ASSERT_EQ(lines.size(), 2u);
        const double sx = c.areaL / 2, sy = c.areaH / 3.333333;
        EXPECT_DOUBLE_EQ(lines[0].X1, -sx);
        EXPECT_DOUBLE_EQ(lines[0].X2, c.areaL - sx);
        EXPECT_EQ(lines[0].Y1, 0);
        EXPECT_EQ(lines[0].Y2, 0);
        EXPECT_EQ(lines[1].X1, 0);
        EXPECT_DOUBLE_EQ(lines[1].Y1, -sy);
        EXPECT_DOUBLE_EQ(lines[1].Y2, c.areaH - sy);
    }
}

TEST(Startup, SplashClosesOnceWhateverClosesIt) {
    AppProgram p;
    std::vector<std::string> log;
    links().closeWindow = [&](Form& f) { log.push_back(f.name()); };
    frmSplash s;
    s.Form_Load();
    s.Form_KeyPress();
    s.imgLogo_Click();
    s.Frame1_Click();
    EXPECT_EQ(log, std::vector<std::string>{"frmSplash"});
}
} // namespace
