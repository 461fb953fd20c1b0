// One allocation failing anywhere inside a Run, Data, a tool or the utility
// board's Calculate: the action either completes as it does with memory
// enough, or is undone whole (the dial's state, the drawing, its title, every
// box and tick as before the user's click) with one message saying why.
#include "WholeProgram.h"
#include "common/Failure.h"
#include "forms/Host.h"
#include "geo/Geo.h"
#include "inputs/PanelRules.h"
#include "plot/RecordingDevice.h"
#include "support/FailingAllocation.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Boxes = std::vector<std::pair<const char*, std::string>>;

const Boxes kPlanePanel = {{"txtLAT", "40"}, {"txtDecl", "20"},  {"TxtStilo", "0.1"}, {"txtLON", "0"},
                           {"TxtFuso", "0"}, {"txtReclinZ", "30"}, {"txtAO", "30"},   {"txtDelta", "10"},
                           {"x1txt", "-1"},  {"x2txt", "1"},      {"y1txt", "1"},     {"y2txt", "-1"}};
const Boxes kMirrorPanel = {{"txtLAT", "45.7438"}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"},   {"txtLON", "0"},
                            {"TxtFuso", "0"},      {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"},
                            {"x1txt", "-6"},       {"x2txt", "6"},         {"y1txt", "6"},      {"y2txt", "-6"},
                            {"txtReclinZ", "30"},  {"TextAzimut", "120"},  {"txt_R2", "-180"},  {"TxtRayon", "180"},
                            {"txtV1", ""},         {"txtAO", "20"},        {"txtDelta", "12"},
                            // The light spot the board's survey starts from.
                            {"Text_x", "0.4"},     {"Text_z", "-0.3"}};

enum class Dial { Vertical, Flat, Mirror };

// Everything a user action may change: the drawing and its title, the dial's
// state, every box, tick and option of the panel, the board's boxes, the
// messages shown.
struct State {
    std::vector<std::string> drawn;
    std::string title;
    std::vector<double> dialValues;
    std::vector<std::string> boxes;
    std::vector<int> ticks;
    std::vector<std::string> board;
    std::vector<std::string> messages;
    bool operator==(const State&) const = default;
};

struct Program {
    RecordingBackend screen; // the picture on screen, where a test shows it
    WholeProgram p;
    std::unique_ptr<frmDeclin> board;
};

State stateOf(Program& prog) {
    WholeProgram& p = prog.p;
    State s;
    s.drawn = records(*p.zire);
    s.title = p.zire->message();
    const DialState& d = dial();
    s.dialValues = {d.gHemisphere, double(d.gEastSign), d.gDeclDeg, d.gDeclRad, d.gDeclSign, d.gReclination,
                    d.gInclCompl, d.gLatRad, d.gStyle, d.gReclinationRad, d.gHorizonY, d.gRadius, d.gSunDecl,
                    d.gHourAngle};
    for (const auto& c : p.window.controls()) {
        if (c->kind() == ControlKind::TextBox) s.boxes.push_back(c->name() + "=" + p.window.txt(c->name()).Text());
        if (c->kind() == ControlKind::CheckBox) s.ticks.push_back(p.window.chk(c->name()).Value());
        if (c->kind() == ControlKind::OptionButton) s.ticks.push_back(p.window.opt(c->name()).Value());
    }
    if (prog.board)
        for (const auto& c : prog.board->controls())
            if (c->kind() == ControlKind::TextBox)
                s.board.push_back(c->name() + "=" + prog.board->txt(c->name()).Text());
    s.messages = p.host.messages;
    return s;
}

// Where two states differ, for the failure's text.
std::string difference(const State& a, const State& b) {
    std::string out;
    if (!sameRecords(a.drawn, b.drawn)) out += " drawing;";
    if (a.title != b.title) out += " title \"" + a.title + "\" / \"" + b.title + "\";";
    if (a.dialValues != b.dialValues) out += " dial state;";
    for (size_t k = 0; k < std::min(a.boxes.size(), b.boxes.size()); ++k)
        if (a.boxes[k] != b.boxes[k]) out += " " + a.boxes[k] + " / " + b.boxes[k] + ";";
    if (a.ticks != b.ticks) out += " ticks;";
    for (size_t k = 0; k < std::min(a.board.size(), b.board.size()); ++k)
        if (a.board[k] != b.board[k]) out += " board " + a.board[k].substr(0, 60) + " / " + b.board[k].substr(0, 60) + ";";
    if (a.messages != b.messages) {
        out += " messages:";
        for (const std::string& m : a.messages) out += " [" + m + "]";
        out += " /";
        for (const std::string& m : b.messages) out += " [" + m + "]";
    }
    return out;
}

struct Row {
    const char* label;
    Dial dial;
    std::function<void(Program&)> action;
    bool board = false;              // the utility board is open over the panel
    const char* tickedBefore = nullptr; // a box the user ticks before the action
    bool map = false;                   // the map is loaded first
    // The click itself changes its group of options (P clears the dial's
    // option beside it), whatever becomes of the action.
    bool clickChangesOptions = false;
};

// A program with the dial accepted (and the map loaded, the board open) and
// nothing shown yet.
std::unique_ptr<Program> ready(const Row& r) {
    auto prog = std::make_unique<Program>();
    WholeProgram& p = prog->p;
    if (r.dial == Dial::Flat) {
        p.window.mnu("O_PIANI").click();
        p.window.mnu("mnuUni").click();
    }
    if (r.dial == Dial::Mirror) p.window.mnu("mnuMirror").click();
    if (r.dial != Dial::Vertical)
        for (const auto& [n, v] : r.dial == Dial::Flat ? kPlanePanel : kMirrorPanel) p.window.txt(n).setText(v);
    p.window.cmd("cmdRun").click();
    if (r.map) p.window.cmd("cmdStati").click();
    if (r.tickedBefore) p.window.chk(r.tickedBefore).setValue(1);
    if (r.board) {
        prog->board = std::make_unique<frmDeclin>();
        prog->board->Form_Load();
    }
    EXPECT_TRUE(p.host.messages.empty()) << r.label << ": " << p.host.messages[0];
    return prog;
}

// The allocations to fail: each one when there are few, else a spread that
// takes the first and last ones.
std::vector<uint64_t> trials(uint64_t count) {
    std::vector<uint64_t> n;
    const uint64_t kMost = 24;
    if (count <= kMost) {
        for (uint64_t k = 1; k <= count; ++k) n.push_back(k);
        return n;
    }
    for (uint64_t k = 1; k <= 4; ++k) n.push_back(k);
    for (uint64_t k = 1; k < kMost - 8; ++k) n.push_back(4 + k * (count - 8) / (kMost - 8));
    for (uint64_t k = count - 3; k <= count; ++k) n.push_back(k);
    return n;
}

void tool(Program& prog, Tool t) { use(prog.p, t); }

const std::string kOutOfMemory = "The action was abandoned: there is not enough memory for it.";

const std::vector<Row>& allRows() {
    static const std::vector<Row> rows = {
        {"Run, vertical dial", Dial::Vertical, [](Program& g) { g.p.window.cmd("cmdRun").click(); }},
        {"Run, reflection dial", Dial::Mirror, [](Program& g) { g.p.window.cmd("cmdRun").click(); }},
        {"Data", Dial::Flat, [](Program& g) { tool(g, Tool::Data); }},
        {"P with F", Dial::Flat, [](Program& g) { g.p.window.opt("Option_P").click(); }, false, "ckFunction", false,
         true},
        {"P without F", Dial::Flat, [](Program& g) { g.p.window.opt("Option_P").click(); }, false, nullptr, false,
         true},
        {"map Plot", Dial::Flat, [](Program& g) { g.p.window.cmd("cmdPlot").click(); }, false, nullptr, true},
        {"Frame", Dial::Flat, [](Program& g) { tool(g, Tool::Frame); }},
        {"map Plot, reflection dial", Dial::Mirror, [](Program& g) { g.p.window.cmd("cmdPlot").click(); }, false,
         nullptr, true},
        {"Az", Dial::Mirror, [](Program& g) { tool(g, Tool::Azimuth); }},
        {"Base", Dial::Mirror, [](Program& g) { tool(g, Tool::Base); }},
        {"Mirror Star", Dial::Mirror, [](Program& g) { tool(g, Tool::MirrorStar); }},
        {"Calculate", Dial::Mirror, [](Program& g) { g.board->cmd("cmdCalcola").click(); }, true},
    };
    return rows;
}

// One action, each of its allocations made to fail in turn (or a sample of
// them). Plain tests, one an action, so that they run side by side: the
// sanitizer build's checked standard library cannot share a parameterized
// registry with the prebuilt test library.
// The row of an action and what it does with memory enough: the state before
// and after it, and how many allocations it makes.
struct WithMemoryEnough {
    const Row* row = nullptr;
    State before, done;
    uint64_t count = 0;
};
void withMemoryEnough(const std::string& label, std::unique_ptr<Program>& prog, WithMemoryEnough& out) {
    const auto& rows = allRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.label == label; });
    ASSERT_NE(it, rows.end()) << label;
    out.row = &*it;
    prog = ready(*out.row);
    out.before = stateOf(*prog);
    failing_allocation::arm(0);
    out.row->action(*prog);
    out.count = failing_allocation::disarm();
    out.done = stateOf(*prog);
    ASSERT_TRUE(out.done.messages.empty()) << out.done.messages[0];
}

void allOrNothing(const std::string& label) {
    ScratchDir dir("tolv-memory");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    SCOPED_TRACE(label);
    std::unique_ptr<Program> prog;
    WithMemoryEnough m;
    withMemoryEnough(label, prog, m);
    if (::testing::Test::HasFatalFailure()) return;
    const Row& r = *m.row;
    const State& before = m.before;
    const State& done = m.done;
    const uint64_t count = m.count;
    ASSERT_NE(difference(done, before), "") << "the action changed nothing";
    ASSERT_GT(count, 0u);

    int undone = 0;
    for (uint64_t n : trials(count)) {
        SCOPED_TRACE(::testing::Message() << "allocation " << n << " of " << count << " fails");
        prog.reset(); // one program at a time: each installs itself
        prog = ready(r);
        failing_allocation::arm(n);
        r.action(*prog);
        failing_allocation::disarm();
        State after = stateOf(*prog);
        if (after == done) continue; // that allocation's failure was absorbed on the way
        State expected = before;
        if (r.clickChangesOptions) expected.ticks = done.ticks;
        expected.messages.push_back(kOutOfMemory);
        EXPECT_TRUE(after == expected) << "neither done nor undone:" << difference(after, expected);
        if (after != expected) break;
        ++undone;
        // The program goes on: the action done again completes, and its
        // title is the one it sets with memory enough.
        prog->p.host.messages.clear();
        r.action(*prog);
        State again = stateOf(*prog);
        EXPECT_TRUE(again == done) << "done again after the failure:" << difference(again, done);
    }
    EXPECT_GT(undone, 0) << "no failure reached the action";
}

// Memory exhausted from one allocation of the action on, with only the
// reserve kept back from the start to give room: the action is undone with
// the reserve given back and its message shown; the next action takes the
// reserve again, so a second action in the same shortage goes the same way,
// and once memory is to be had again the action does what it does with
// memory enough.
void twoShortages(const std::string& label) {
    ScratchDir dir("tolv-memory-twice");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    SCOPED_TRACE(label);
    std::unique_ptr<Program> prog;
    WithMemoryEnough m;
    withMemoryEnough(label, prog, m);
    if (::testing::Test::HasFatalFailure()) return;
    const Row& r = *m.row;
    const State& before = m.before;
    const State& done = m.done;
    const uint64_t count = m.count;

    for (const uint64_t from : {uint64_t(1), count / 2}) {
        SCOPED_TRACE(::testing::Message() << "memory exhausted from allocation " << from << " of " << count);
        prog.reset();
        prog = ready(r);
        State expected = before;
        if (r.clickChangesOptions) expected.ticks = done.ticks;
        for (int shortage = 1; shortage <= 2; ++shortage) {
            // The second time memory is short from the action's start.
            failing_allocation::arm(shortage == 1 ? from : 1, true);
            failing_allocation::failOnlyWhile(memoryReserveHeld);
            r.action(*prog);
            failing_allocation::disarm();
            const State after = stateOf(*prog);
            expected.messages.push_back(kOutOfMemory);
            EXPECT_TRUE(after == expected) << "shortage " << shortage << ":" << difference(after, expected);
        }
        prog->p.host.messages.clear();
        r.action(*prog);
        const State again = stateOf(*prog);
        EXPECT_TRUE(again == done) << "with memory again:" << difference(again, done);
    }
}

TEST(OutOfMemoryTwice, RunVerticalDial) { twoShortages("Run, vertical dial"); }
TEST(OutOfMemoryTwice, RunReflectionDial) { twoShortages("Run, reflection dial"); }
TEST(OutOfMemoryTwice, Frame) { twoShortages("Frame"); }
TEST(OutOfMemoryTwice, Az) { twoShortages("Az"); }
TEST(OutOfMemoryTwice, Calculate) { twoShortages("Calculate"); }

TEST(OutOfMemory, RunVerticalDial) { allOrNothing("Run, vertical dial"); }
TEST(OutOfMemory, RunReflectionDial) { allOrNothing("Run, reflection dial"); }
TEST(OutOfMemory, Data) { allOrNothing("Data"); }
TEST(OutOfMemory, PwithF) { allOrNothing("P with F"); }
TEST(OutOfMemory, PwithoutF) { allOrNothing("P without F"); }
TEST(OutOfMemory, MapPlot) { allOrNothing("map Plot"); }
TEST(OutOfMemory, Frame) { allOrNothing("Frame"); }
TEST(OutOfMemory, MapPlotReflectionDial) { allOrNothing("map Plot, reflection dial"); }
TEST(OutOfMemory, Az) { allOrNothing("Az"); }
TEST(OutOfMemory, Base) { allOrNothing("Base"); }
TEST(OutOfMemory, MirrorStar) { allOrNothing("Mirror Star"); }
TEST(OutOfMemory, Calculate) { allOrNothing("Calculate"); }

// A tick whose tool checks the boxes it reads before drawing: an allocation
// failing in that check abandons the tick whole (the tick cleared, nothing
// drawn, one message), and the next tick does what it does with memory
// enough. Each allocation of the check alone is failed in turn; nothing
// allocates between the click and the check. An Az value beyond the number
// range makes the check build its refusal, which always allocates.
TEST(OutOfMemory, TickCheck) {
    struct Case {
        const char* label;
        inputs::Reader reader;
        const char* azimuth; // typed into the Az box before the tick, if any
    };
    const Case cases[] = {
        {"Frame", inputs::Reader::Frame, nullptr},
        {"Az", inputs::Reader::MirrorAzimuth, nullptr},
        {"Az", inputs::Reader::MirrorAzimuth, "1e999"},
    };
    ScratchDir dir("tolv-memory-tick");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.label << " " << (c.azimuth ? c.azimuth : ""));
        const auto& rows = allRows();
        const Row& r = *std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.label == c.label; });
        std::unique_ptr<Program> prog;
        auto prepare = [&] {
            prog.reset(); // one program at a time: each installs itself
            prog = ready(r);
            if (c.azimuth) prog->p.window.txt("TextAzimut").setText(c.azimuth);
        };
        prepare();
        const State before = stateOf(*prog);
        r.action(*prog);
        const State done = stateOf(*prog);
        ASSERT_EQ(done.messages.size(), c.azimuth ? 1u : 0u);

        prepare();
        uint64_t count;
        {
            inputs::ToolScope scope(c.reader); // as the tick's own check runs
            failing_allocation::arm(0);
            inputs::panelRefused(c.reader);
            count = failing_allocation::disarm();
        }
        if (c.azimuth) {
            ASSERT_GT(count, 0u);
        }
        for (uint64_t n = 1; n <= count; ++n) {
            SCOPED_TRACE(::testing::Message() << "allocation " << n << " of the check's " << count << " fails");
            prepare();
            failing_allocation::arm(n);
            r.action(*prog);
            failing_allocation::disarm();
            ASSERT_TRUE(failing_allocation::failed());
            State expected = before;
            expected.messages.push_back(kOutOfMemory);
            const State after = stateOf(*prog);
            EXPECT_TRUE(after == expected) << "not undone:" << difference(after, expected);
            prog->p.host.messages.clear();
            r.action(*prog);
            const State again = stateOf(*prog);
            EXPECT_TRUE(again == done) << "the next tick:" << difference(again, done);
        }
    }
}

// What the screen shows from its last clearing on, one line a painted call.
std::vector<std::string> picture(const RecordingBackend& screen) {
    const auto& calls = screen.calls;
    auto from = calls.end();
    while (from != calls.begin() && (from - 1)->op != 'K') --from;
    std::vector<std::string> out;
    char b[256];
    for (auto c = from; c != calls.end(); ++c) {
        std::snprintf(b, sizeof b, "%c %a %a %a %a %d %d ", c->op, c->x1, c->y1, c->x2, c->y2, int(c->color), c->width);
        out.push_back(b + c->text);
    }
    return out;
}

// A Run abandoned in a shortage, with only the reserve kept back from the
// start: undoing its drawing paints the earlier dial again on a cleared
// screen, and that painting has the reserve's room, so the screen shows the
// whole dial the display list holds, not a blank picture.
TEST(OutOfMemory, UndoneDrawingPaintedWhole) {
    ScratchDir dir("tolv-memory-paint");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    for (const char* label : {"Run, vertical dial", "Run, reflection dial"}) {
        SCOPED_TRACE(label);
        std::unique_ptr<Program> prog;
        WithMemoryEnough m;
        withMemoryEnough(label, prog, m);
        if (::testing::Test::HasFatalFailure()) return;
        int repainted = 0;
        for (const uint64_t from : trials(m.count)) {
            SCOPED_TRACE(::testing::Message() << "memory exhausted from allocation " << from << " of " << m.count);
            prog.reset();
            prog = ready(*m.row);
            daZire& z = *prog->p.zire;
            z.setScreenBackend(&prog->screen);
            failing_allocation::arm(from, true);
            failing_allocation::failOnlyWhile(memoryReserveHeld);
            m.row->action(*prog);
            failing_allocation::disarm();
            ASSERT_EQ(prog->p.host.messages, std::vector<std::string>{kOutOfMemory});
            const bool cleared = !prog->screen.only('K').empty();
            // The list painted afresh with memory enough.
            RecordingBackend fresh;
            z.setScreenBackend(&fresh);
            z.Refresh();
            z.setScreenBackend(nullptr);
            if (!cleared) continue; // the abandoned Run painted nothing over the dial
            ++repainted;
            const std::vector<std::string> shown = picture(prog->screen), whole = picture(fresh);
            EXPECT_TRUE(shown == whole) << "the screen shows " << shown.size() << " painted calls of " << whole.size();
        }
        EXPECT_GT(repainted, 0) << "no shortage came after the Run painted";
    }
}

// The map read again, one allocation of the read failing in turn: the read
// is undone whole, its message said once, and the map that was there stays
// whole (every point, outline and country, and the dial's count of them), so
// that a Plot after it draws the whole world.
TEST(OutOfMemory, MapLoadKeepsTheMapThatWasThere) {
    ScratchDir dir("tolv-memory-map");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    std::unique_ptr<Program> prog;
    WithMemoryEnough plotted; // the map loaded, then Plot
    withMemoryEnough("map Plot", prog, plotted);
    if (::testing::Test::HasFatalFailure()) return;
    auto mapNow = [] {
        const geo::WorldMap& m = geo::gMapPoints();
        return std::make_tuple(m.points.size(), m.runs.size(), m.countries, dial().gMapPointCount);
    };
    prog.reset();
    prog = ready(*plotted.row);
    const auto whole = mapNow();
    ASSERT_GT(std::get<0>(whole), 10000u);
    const State before = stateOf(*prog);
    failing_allocation::arm(0);
    prog->p.window.cmd("cmdStati").click();
    const uint64_t count = failing_allocation::disarm();
    ASSERT_TRUE(mapNow() == whole);
    int undone = 0;
    for (uint64_t n : trials(count)) {
        SCOPED_TRACE(::testing::Message() << "allocation " << n << " of " << count << " fails");
        prog->p.host.messages.clear();
        failing_allocation::arm(n);
        prog->p.window.cmd("cmdStati").click();
        failing_allocation::disarm();
        EXPECT_TRUE(mapNow() == whole) << std::get<0>(mapNow()) << " points of " << std::get<0>(whole);
        if (prog->p.host.messages.empty()) continue;
        ++undone;
        State expected = before;
        expected.messages = {kOutOfMemory};
        const State after = stateOf(*prog);
        EXPECT_TRUE(after == expected) << "not undone:" << difference(after, expected);
    }
    EXPECT_GT(undone, 0) << "no failure reached the read";
    prog->p.host.messages.clear();
    plotted.row->action(*prog);
    const State again = stateOf(*prog);
    EXPECT_TRUE(sameRecords(again.drawn, plotted.done.drawn)) << "the Plot after the failed reads";
}

// Between actions the room kept back for undoing one is free: once an action
// has returned, nothing of that reserve is held, and a repaint of the screen
// in a shortage that only the reserve's room relieves paints the whole dial
// without a message.
TEST(OutOfMemory, ReserveGivenBackWhenAnActionEnds) {
    ScratchDir dir("tolv-memory-between");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    for (const char* label : {"Run, reflection dial", "Data", "Calculate"}) {
        SCOPED_TRACE(label);
        std::unique_ptr<Program> prog;
        WithMemoryEnough m;
        withMemoryEnough(label, prog, m);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_FALSE(memoryReserveHeld());
        daZire& z = *prog->p.zire;
        RecordingBackend whole;
        z.setScreenBackend(&whole);
        z.Refresh();
        RecordingBackend shown;
        z.setScreenBackend(&shown);
        failing_allocation::arm(1, true);
        failing_allocation::failOnlyWhile(memoryReserveHeld);
        const bool painted = runUpdate([&] { z.Refresh(); });
        failing_allocation::disarm();
        z.setScreenBackend(nullptr);
        EXPECT_TRUE(painted);
        EXPECT_TRUE(prog->p.host.messages.empty());
        EXPECT_TRUE(picture(shown) == picture(whole)) << "painted " << shown.calls.size() << " calls of " << whole.calls.size();
    }
}

TEST(OutOfMemory, EveryActionHasItsTest) { EXPECT_EQ(allRows().size(), 12u); }

} // namespace
