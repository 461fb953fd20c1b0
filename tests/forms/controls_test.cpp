#include "common/Failure.h"
#include "forms/Controls.h"
#include "forms/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {
TEST(Controls, ProgramChangeRaisesHandlerOnceAndOnlyOnChange) {
    Form f("f");
    auto& ck = f.add<CheckBox>("ckFrame");
    int frames = 0;
    // The frame box draws once and clears itself: the clear re-enters the handler,
    // which then does nothing.
    ck.Click = [&] {
        if (ck.Value() == 1) {
            ++frames;
            ck.setValue(0);
        }
    };
    ck.setValue(1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(ck.Value(), 0);
    ck.setValue(0); // unchanged: no event
    EXPECT_EQ(frames, 1);
    ck.click();
    EXPECT_EQ(frames, 2);
}

TEST(Controls, OptionGroupsByContainer) {
    Form f("f");
    auto& a = f.add<OptionButton>("Optconcave");
    auto& b = f.add<OptionButton>("OptConvex");
    auto& p = f.add<OptionButton>("Option_P");
    auto& h = f.add<OptionButton>("OptHorizontal");
    h.Container = "FrameInclination";
    int clicks = 0;
    a.Click = [&] { ++clicks; };
    a.setValue(true);
    h.setValue(true);
    EXPECT_TRUE(a.Value());
    EXPECT_TRUE(h.Value()); // other group untouched
    p.Click = [&] { p.setValue(false); };
    p.click();
    EXPECT_FALSE(a.Value());
    EXPECT_FALSE(b.Value());
    EXPECT_FALSE(p.Value()); // a group may be left with nothing selected
    EXPECT_EQ(clicks, 1);    // deselecting raised nothing
}

TEST(Controls, TextChangeAndKeyFilter) {
    Form f("f");
    auto& t = f.add<TextBox>("txtLAT");
    int changes = 0;
    t.Change = [&] { ++changes; };
    t.setText("1");
    t.setText("1");
    EXPECT_EQ(changes, 1);
    t.KeyPress = [](int& k) { if (k == ',') k = '.'; else if (k == 'x') k = 0; };
    EXPECT_EQ(t.pressKey(','), '.');
    EXPECT_EQ(t.pressKey('x'), 0);
    EXPECT_THROW(f.chk("txtLAT"), std::logic_error);
    EXPECT_THROW(f.get("nothing"), std::logic_error);
}

TEST(Controls, BoundaryAbandonsFailingHandlerAndRestoresPointer) {
    ScriptedHost h;
    HostScope scope(h);
    Form f("f");
    auto& b = f.add<CommandButton>("cmdRun");
    bool after = false;
    b.Click = [&] {
        BusyCursor busy;
        cdiv(1, 0);
        after = true;
    };
    b.click();
    EXPECT_FALSE(after);
    EXPECT_FALSE(h.busy);
    EXPECT_EQ(busyDepth(), 0);
    b.Click = [&] { throw std::bad_alloc(); };
    EXPECT_NO_THROW(b.click());
    EXPECT_EQ(lastEventFailure(), "out of memory");
}
} // namespace

#include "common/Loop.h"

namespace {
TEST(WorkBudget, OneUserActionCannotHangTheProgram) {
    ScriptedHost h;
    HostScope scope(h);
    Form f("f");
    auto& run = f.add<CommandButton>("cmdRun");
    auto& inner = f.add<CheckBox>("ckInner");
    int64_t passes = 0;
    // Each loop stays under its own cap, together they exceed one action's work.
    inner.Click = [&] {
        for (int k = 0; k < 40; ++k) skipStep([&] { forStep(1, 900000, [&](double&) { ++passes; }); });
    };
    run.Click = [&] { inner.setValue(1 - inner.Value()); };
    run.click();
    EXPECT_LE(passes, kEventWorkBudget);
    EXPECT_GT(passes, kEventWorkBudget - 900000);
    ASSERT_EQ(h.messages.size(), 1u); // said once, by the outermost handler
    EXPECT_EQ(h.messages[0], kDrawingCutShort);
    // The next action has a fresh budget and says nothing when it fits.
    inner.Click = [&] { forStep(1, 10, [](double&) {}); };
    run.click();
    EXPECT_EQ(h.messages.size(), 1u);
    // Outside any user action (an engine called directly) only the per-loop cap applies.
    int64_t direct = 0;
    for (int k = 0; k < 20; ++k) forStep(1, 900000, [&](double&) { ++direct; });
    EXPECT_EQ(direct, 20 * 900000);
}
} // namespace

namespace {
TEST(Controls, ComboPickRaisesClickEvenForTheShownEntry) {
    Form f("f");
    auto& c = f.add<ComboBox>("cmbScala");
    int clicks = 0;
    c.Click = [&] { ++clicks; };
    c.AddItem("1:5");
    c.AddItem("1:10");
    c.setListIndex(0);
    c.setListIndex(0); // the program setting the same entry: nothing
    EXPECT_EQ(clicks, 1);
    c.pick(0); // the user picking it again
    EXPECT_EQ(clicks, 2);
    c.pick(1);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(c.Text(), "1:10");
}
} // namespace
