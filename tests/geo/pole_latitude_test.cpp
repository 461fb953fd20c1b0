// A pole typed exactly: through the stored pi its radians come out a hair
// past the pole, where every reader would work as at the latitude over it.
// Every engine, the report, the tools and the board take the pole on its own
// side, as the latitudes beside it, its only neighbours, do.
#include "WholeProgram.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using Boxes = std::vector<std::pair<const char*, const char*>>;

struct Dial {
    const char* name;
    const char* menu;
    const char* option; // nullptr: none
    Boxes boxes;
};

const Dial kVertical{"vertical", "mnuVertSph", nullptr,
                     {{"txtDecl", "-14.57"}, {"TxtStilo", "0.1"}, {"txtLON", "7"}, {"TxtFuso", "1"}, {"x1txt", "-1"},
                      {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"TxtHour", "1"}, {"txtReclinZ", "0"},
                      {"txtAO", "30"}, {"txtDelta", "10"}}};
const Dial kFlat{"flat", "mnuUni", "OptZenital",
                 {{"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "7"}, {"TxtFuso", "1"}, {"x1txt", "-1"},
                  {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"TxtHour", "1"}, {"txtReclinZ", "30"}}};
const Dial kStereo{"diagram", "mnuDia", "OptZenital",
                   {{"txtDecl", "20"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"TxtRadius", "0.5"}, {"txtReclinZ", "30"},
                    {"TxtHour", "1"}}};
const Dial kMirror{"reflection", "mnuMirror", "OptZenital",
                   {{"txtDecl", "-14.57"}, {"TxtStilo", "1"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"x1txt", "-4"},
                    {"x2txt", "4"}, {"y1txt", "4"}, {"y2txt", "-4"}, {"txtReclinZ", "0"}, {"TxtHour", "1"},
                    {"txtmirror_dec", "20"}, {"Txtinc_mirror", "50"}, {"txtAO", "30"}, {"txtDelta", "10"},
                    {"TextAzimut", "15"}, {"Text_x", "0.3"}, {"Text_z", "0.5"}}};
const Dial kColumn{"column", "mnuCCs", "OptConvex",
                   {{"txtDecl", "30"}, {"TxtStilo", "0.2"}, {"TxtRadius", "0.5"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                    {"TxtHour", "1"}}};

// The whole program on a dial's panel at latitude `lat`, "F" ticked.
void setUp(WholeProgram& p, const Dial& d, const char* lat) {
    p.window.mnu(d.menu).click();
    if (d.option) p.window.opt(d.option).click();
    for (const auto& [box, text] : d.boxes) p.window.txt(box).setText(text);
    p.window.txt("txtLAT").setText(lat);
    p.window.chk("ckFunction").setValue(1);
}

enum class Action { Run, Data, Tool, Board };

// The latitude's radians an action leaves to the next: a Run's, Data's (its
// hour tables), a tool's, or those of the board's own copy of the dial.
double latitudeLeft(const Dial& d, const char* lat, Action a, Tool tool = Tool::None) {
    WholeProgram p;
    setUp(p, d, lat);
    if (a == Action::Board) {
        // The board reads the panel as it stands, Run or no Run.
        frmDeclin board;
        board.Form_Load();
        board.cmd("cmdCalcola").click();
        EXPECT_TRUE(p.host.messages.empty()) << p.host.messages.front();
        return board.mDial.gLatRad;
    }
    p.window.cmd("cmdRun").click();
    EXPECT_TRUE(p.host.messages.empty()) << p.host.messages.front();
    if (a == Action::Data) p.window.cmd("cmdData").click();
    if (a == Action::Tool) use(p, tool);
    return dial().gLatRad;
}

// Each reader of the latitude at each pole (where a dial refuses a southern
// latitude, at the north one): what it leaves is within a hair of the pole
// and on its own side of it, as the latitudes beside the pole are (on the
// column, 1e-4 degrees off: there the hair leaves a sun straight behind a
// wall facing a hair off north to rounding).
TEST(PoleLatitude, EveryReaderTakesThePoleOnItsOwnSide) {
    struct Case {
        const Dial* dial;
        const char* lat;
        Action action;
        Tool tool;
    };
    const Case cases[] = {
        {&kVertical, "90", Action::Run, Tool::None},       {&kFlat, "90", Action::Run, Tool::None},
        {&kStereo, "90", Action::Run, Tool::None},         {&kMirror, "90", Action::Run, Tool::None},
        {&kMirror, "-90", Action::Run, Tool::None},        {&kColumn, "90", Action::Run, Tool::None},
        // The hour tables ("F" on a vertical dial).
        {&kVertical, "90", Action::Data, Tool::None},
        // The places and the point P on the plane dials.
        {&kVertical, "90", Action::Tool, Tool::PlacesF},   {&kVertical, "90", Action::Tool, Tool::PointNoF},
        {&kFlat, "90", Action::Tool, Tool::PlacesF},
        // The reflection dial's tools.
        {&kMirror, "90", Action::Tool, Tool::Base},        {&kMirror, "-90", Action::Tool, Tool::Base},
        {&kMirror, "90", Action::Tool, Tool::MirrorStar},  {&kMirror, "-90", Action::Tool, Tool::Azimuth},
        // The board: its observation alone (the diagram shows no gnomon), and
        // with the survey of the plane and its mirror.
        {&kStereo, "90", Action::Board, Tool::None},       {&kStereo, "-90", Action::Board, Tool::None},
        {&kVertical, "90", Action::Board, Tool::None},     {&kVertical, "-90", Action::Board, Tool::None},
        {&kMirror, "90", Action::Board, Tool::None},       {&kMirror, "-90", Action::Board, Tool::None},
    };
    constexpr double kHalfPi = std::numbers::pi / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dial->name) + " at " + c.lat + ", " +
                     (c.action == Action::Run    ? "Run"
                      : c.action == Action::Data ? "Data"
                      : c.action == Action::Board ? "the board"
                                                  : name(c.tool)));
        const double r = latitudeLeft(*c.dial, c.lat, c.action, c.tool);
        EXPECT_GT(std::cos(r), 0) << r;
        // The column takes a pole typed exactly as the latitude the panel
        // types beside it (1e-4 degrees off), as its lines are drawn there.
        const double hair = c.dial == &kColumn ? 1e-4 * std::numbers::pi / 180 * (1 + 1e-6) : 1e-9;
        EXPECT_LT(std::fabs(std::fabs(r) - kHalfPi), hair) << r;
    }
}

// The places P draws at a pole (those of the world map) are those it draws a
// hair below it: over the pole the place standing on it falls behind the
// plane.
TEST(PoleLatitude, PlacesAtThePoleAreThoseOfTheLatitudeBelow) {
    ScratchDir dir("tolv-pole-places");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    auto places = [](const char* lat) {
        WholeProgram p;
        setUp(p, kVertical, lat);
        p.window.cmd("cmdRun").click();
        use(p, Tool::MapPlot);
        p.zire->Clear();
        use(p, Tool::PlacesF);
        std::set<std::string> names;
        for (const TextRecord& t : p.zire->TextRecords())
            names.insert(t.Text.substr(0, t.Text.find_last_not_of(' ') + 1));
        return names;
    };
    const std::set<std::string> below = places("89.9999"), at = places("90");
    EXPECT_GT(below.size(), 10u);
    EXPECT_EQ(at, below);
    EXPECT_EQ(at.count("North Pole"), 1u);
}

} // namespace
