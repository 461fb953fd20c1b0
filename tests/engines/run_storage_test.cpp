// The storage start-up prepares (daZire::prepareStorage, PrepareVerticalStorage,
// and the storage thread's daZire::prepareStorageInBackground) is what the
// default dial's and the dense dial's first Runs take: that Run takes no display-list
// block and no store of sweep terms from the system. Counts, not times: a Run
// that took fresh memory would pay its page faults.
#include "engines/vertical_dial_support.h"

#include "engines/common/SweepCache.h"
#include "plot/RecordList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vt;

namespace {

// Draws the default dial (the nine families the benchmarks tick) on a new
// plot after start-up's preparation, as the program's first Run.
TEST(RunStorage, TheDefaultDialsFirstRunTakesOnlyWhatStartUpPrepared) {
    daZire::prepareStorage();
    PrepareVerticalStorage();
    TestProgram t;
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves", "ck_Italiche", "ck_babiloniche",
             "ckTemp", "ck_Equinoziale", "ck_Sustilare"});
    setWall(t, 45.7438, -14.57, 0.2, -1.5, 1.5, 0.5, -2);
    t.txt("txt_Definition").setText("5");
    t.txt("TxtHour").setText("2");
    const size_t blocks = RecordStorage::blocksAllocated, stores = engine::SweepStorage::storesAllocated;
    EXPECT_GT(blocks, 0u) << "start-up prepares display-list blocks";
    EXPECT_GT(stores, 0u) << "start-up prepares stores of sweep terms";
    setRunValues(t);
    DrawVerticalDial();
    EXPECT_GT(t.zire->LineRecords().size(), 30000u);
    EXPECT_EQ(RecordStorage::blocksAllocated, blocks) << t.zire->LineRecords().size() << " lines";
    EXPECT_EQ(engine::SweepStorage::storesAllocated, stores);
}

// The dense dial (a tenth of the resolution, twelfth-hour lines: 292,410
// lines) drawn after the storage thread start-up starts once the window
// shows: its first Run takes no display-list block and no store of sweep
// terms from the system. Whatever ran before in the same process, the
// preparation only tops the pools up, so the count holds in any order.
TEST(RunStorage, TheDenseDialsFirstRunTakesOnlyWhatTheStorageThreadPrepared) {
    daZire::prepareStorage();
    PrepareVerticalStorage();
    TestProgram t;
    daZire::prepareStorageInBackground([](const std::atomic<bool>& stop) { PrepareVerticalStorage(stop); });
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves", "ck_Italiche", "ck_babiloniche",
             "ckTemp", "ck_Equinoziale", "ck_Sustilare"});
    setWall(t, 45.7438, -14.57, 0.2, -0.5, 0.5, 0.2, -1); // the panel's own frame
    t.txt("txt_Definition").setText("0.5");
    t.txt("TxtHour").setText("12");
    while (!daZire::storagePrepared()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t blocks = RecordStorage::blocksAllocated, stores = engine::SweepStorage::storesAllocated;
    setRunValues(t);
    DrawVerticalDial();
    EXPECT_GT(t.zire->LineRecords().size(), 250000u);
    EXPECT_LE(t.zire->LineRecords().size(), daZire::kBackgroundLines);
    EXPECT_EQ(RecordStorage::blocksAllocated, blocks) << t.zire->LineRecords().size() << " lines";
    EXPECT_EQ(engine::SweepStorage::storesAllocated, stores);
}

} // namespace
