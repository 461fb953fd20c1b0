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

// What the edge asks before a user's edit of any route reaches the box: the
// box's own rule when it has one, else its key filter on each new character.
TEST(Controls, AnEditIsJudgedByTheBoxsRuleOrItsKeyFilter) {
    ScriptedHost h;
    HostScope scope(h);
    Form f("f");
    int afterEvents = 0;
    f.AfterEvent = [&] { ++afterEvents; };
    auto& digits = f.add<TextBox>("txtQH");
    digits.KeyPress = [](int& k) { k = (k >= '0' && k <= '9') || k == '.' || k == 8 ? k : 0; };
    digits.setText("12.5");
    afterEvents = 0;
    struct Case {
        const char* after;
        bool taken;
    };
    const Case cases[] = {{"12.57", true}, {"912.5", true},  {"1.5", true},          {"", true},
                          {"12.5a", false}, {"12,5", false}, {"12.5\xc3\xa9", false}, {"12.5\b", false}};
    for (const auto& c : cases) EXPECT_EQ(digits.acceptsEdit(c.after), c.taken) << c.after;
    EXPECT_EQ(digits.Text(), "12.5");
    EXPECT_EQ(afterEvents, 0) << "the edge is in the middle of its own change";
    // A rule of its own decides alone; a rule that fails refuses.
    auto& ruled = f.add<TextBox>("txtLAT");
    ruled.KeyPress = digits.KeyPress;
    ruled.EditRule = [](const std::string& before, const std::string& after) {
        if (after == "boom") fail(FailKind::DivisionByZero, "division by zero");
        return after.size() >= before.size();
    };
    EXPECT_TRUE(ruled.acceptsEdit("x"));
    ruled.setText("ab");
    EXPECT_FALSE(ruled.acceptsEdit("a"));
    EXPECT_FALSE(ruled.acceptsEdit("boom"));
    // A box without filter or rule takes anything.
    EXPECT_TRUE(f.add<TextBox>("txtLocation").acceptsEdit("Roma, 1.2.3"));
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

namespace {
// A small form with two boxes and a button, recording its focus events in order.
struct FocusForm {
    Form f{"f"};
    std::vector<std::string> events;
    TextBox& a = f.add<TextBox>("txtA");
    TextBox& b = f.add<TextBox>("txtB");
    CommandButton& go = f.add<CommandButton>("cmdGo");
    Label& l = f.add<Label>("lbl");
    FocusForm() {
        a.TabIndex = 1, b.TabIndex = 0, go.TabIndex = 2, l.TabIndex = 3;
        for (Control* c : std::initializer_list<Control*>{&a, &b, &go}) {
            c->GotFocus = [this, c] { events.push_back("got " + c->name()); };
            c->LostFocus = [this, c] { events.push_back("lost " + c->name()); };
        }
        go.Click = [this] { events.push_back("click"); };
        f.Visible = true;
    }
};

TEST(Focus, LostFocusRunsBeforeGotFocusAndBeforeTheClick) {
    FocusForm t;
    t.f.focusFirst(); // tab order: txtB first
    t.a.SetFocus();
    t.go.press();      // a mouse press: the button takes the focus, then clicks
    t.go.press();      // already the owner: only the click
    t.f.moveFocus(&t.a); // the edge's report of a focus change
    t.f.moveFocus(nullptr);
    EXPECT_EQ(t.events, (std::vector<std::string>{"got txtB", "lost txtB", "got txtA", "lost txtA", "got cmdGo",
                                                  "click", "click", "lost cmdGo", "got txtA", "lost txtA"}));
    // A program click does not move the focus.
    t.events.clear();
    t.a.SetFocus();
    t.go.click();
    EXPECT_EQ(t.events, (std::vector<std::string>{"got txtA", "click"}));
    EXPECT_EQ(t.f.ActiveControl(), &t.a);
}

TEST(Focus, SetFocusFailsWhereTheToolkitRefusesIt) {
    FocusForm t;
    t.f.Visible = false;
    EXPECT_THROW(t.a.SetFocus(), StepFailure); // hidden form
    t.f.Visible = true;
    t.b.Enabled = false;
    EXPECT_THROW(t.b.SetFocus(), StepFailure); // disabled box
    EXPECT_THROW(t.l.SetFocus(), StepFailure); // a label never takes it
    auto& frame = t.f.add<FrameBox>("fra");
    t.a.Container = "fra";
    frame.Enabled = false;
    EXPECT_THROW(t.a.SetFocus(), StepFailure); // inside a disabled frame
    EXPECT_TRUE(t.events.empty());
    // Tab skips what cannot take the focus and wraps around.
    frame.Enabled = true;
    t.f.focusFirst();
    EXPECT_EQ(t.f.ActiveControl(), &t.a);
    t.f.tabNext();
    EXPECT_EQ(t.f.ActiveControl(), &t.go);
    t.f.tabNext();
    EXPECT_EQ(t.f.ActiveControl(), &t.a);
    t.f.tabNext(true);
    EXPECT_EQ(t.f.ActiveControl(), &t.go);
}

TEST(Focus, ControlArrayCancelButtonAndSelection) {
    Form f("f");
    f.Visible = true;
    std::vector<int> pressed;
    for (int i = 0; i < 2; ++i) {
        auto& b = f.addElement<CommandButton>("cmdSign", i);
        b.ArrayClick = [&](int index) { pressed.push_back(index); };
    }
    EXPECT_TRUE(f.has("cmdSign(1)"));
    f.cmd("cmdSign(1)").click();
    f.cmd("cmdSign(0)").press();
    EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
    // Esc presses the enabled cancel button and leaves the focus where it was.
    auto& exit = f.add<CommandButton>("cmdExit");
    int exits = 0;
    exit.Click = [&] { ++exits; };
    f.pressEscape();
    EXPECT_EQ(exits, 0); // not a cancel button yet
    exit.Cancel = true;
    auto& t = f.add<TextBox>("txt");
    t.SetFocus();
    f.pressEscape();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f.ActiveControl(), &t);
    exit.Enabled = false;
    f.pressEscape();
    EXPECT_EQ(exits, 1);
    // The selection stays within the text.
    t.setText("12.5");
    t.setSelStart(1);
    t.setSelLength(10);
    EXPECT_EQ(t.SelLength(), 3);
    t.setSelStart(9);
    EXPECT_EQ(t.SelStart(), 4);
    EXPECT_EQ(t.SelLength(), 0);
}

TEST(Focus, AFailingFocusHandlerIsAbandonedAndTheMoveHolds) {
    ScriptedHost h;
    HostScope scope(h);
    FocusForm t;
    t.a.LostFocus = [] { cdiv(1, 0); };
    t.a.SetFocus();
    t.b.SetFocus();
    EXPECT_EQ(t.f.ActiveControl(), &t.b);
    EXPECT_EQ(t.events.back(), "got txtB");
}
} // namespace
