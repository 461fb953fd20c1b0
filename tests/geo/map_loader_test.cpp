// The map file's reader: items, fields a line lacks, the country list, the limits.
#include "GeoFixture.h"

#include "common/Loop.h"
#include "forms/Host.h"
#include "persist/Dictionary.h"

#include <cmath>
#include <set>

using namespace geo;

namespace {
struct Rec {
    std::string country, id;
    double H, D;
};
// Every message names the file with its folder.
std::string shown() { return (fs::current_path() / kMapFile).string(); }
std::string tooLarge() { return shown() + " is too large to read as a world map"; }
// The one message of a map read in part: its clauses in order.
std::string readInPart(std::initializer_list<std::string> clauses) {
    std::string text = "World map " + shown() + ": ";
    for (const std::string& c : clauses) text += (&c == clauses.begin() ? "" : "; ") + c;
    return text + ".";
}
std::string stoppedAt(int64_t item, bool budget) {
    return "read only up to point " + std::to_string(item) + ", " +
           (budget ? "where the work allowed for one action ran out" : "the most points a world map may hold");
}
std::string leftOut(int k, int of) {
    return std::to_string(k) + " of " + std::to_string(of) +
           " points left out: a latitude or longitude beyond the range of numbers";
}
const std::string kCountriesCapped =
    "the country list shows the first 1000 countries; the others are drawn in the World view";

std::vector<Rec> records() {
    std::vector<Rec> out;
    const WorldMap& m = gMapPoints();
    for (const MapPoint& p : m.points) out.push_back({m.country(p), m.id(p), p.H, p.D});
    return out;
}

TEST_F(GeoTest, ItemsFieldsAndCountries) {
    writeMap("Italy1;45.5;7.2\nItaly1;45.6;7.3\r\nFrance1;46;2\nItaly2;40;15\n\"Spain1;40.4;-3.7\"\n"
             "Greece1,38;23\nMalta1;35.9\n;10;10\n12;1;1\n");
    set({{"txtLON", "-7.5"}});
    LoadWorldMap();
    const std::vector<Rec> want = {
        {"Italy", "Italy1", 0.3, -45.5}, {"Italy", "Italy1", 0.2, -45.6}, {"France", "France1", 5.5, -46},
        {"Italy", "Italy2", -7.5, -40},  {"Spain", "Spain1", 11.2, -40.4}, {"Spain", "Spain1", 7.5, -40.4},
        {"", "38", -15.5, -40.4},        {"Malta", "Malta1", -28.4, -40.4}, {"", "", -2.5, -10},
        {"", "12", 6.5, -1},
    };
    const auto got = records();
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].country, want[k].country) << k;
        EXPECT_EQ(got[k].id, want[k].id) << k;
        EXPECT_NEAR(got[k].H, want[k].H, 1e-12) << k;
        EXPECT_EQ(got[k].D, want[k].D) << k;
    }
    EXPECT_EQ(dial().gMapPointCount, 10);
    // Each country once, in the order the file first names it.
    EXPECT_EQ(countryList(), (std::vector<std::string>{" World", "Italy", "France", "Spain", "", "Malta"}));
    EXPECT_EQ(prog.form.cmb("cmbStati").Text(), " World");
    EXPECT_TRUE(prog.txt("Filtertxt").Visible);
    EXPECT_EQ(dial().gLonDeg, -7.5);
    // One identifier string per run of points, not per point.
    EXPECT_EQ(gMapPoints().runs.size(), 8u);
}

TEST_F(GeoTest, LineEndsBlankLinesAndOddNumbers) {
    struct Case {
        const char* bytes;
        int records;
    } cases[] = {
        {"A1;1;1\nA1;2;2", 2},             // no final line end
        {"A1;1;1\n\n\r\nA1;2;2\n\n", 2},   // blank lines make no item
        {"A1;nan;1\n", 1},                 // a word reads as 0
        {"A1;1e999;1\nA1;2;2\n", 1},       // beyond the double range: no record, and a message
        {"A1;1;1\n\"A1;2;2\n", 2},         // unterminated quote ends at the end
        {"", 0},
    };
    for (const Case& c : cases) {
        writeMap(c.bytes);
        LoadWorldMap();
        EXPECT_EQ(dial().gMapPointCount, c.records) << c.bytes;
        for (const MapPoint& p : gMapPoints().points) EXPECT_TRUE(std::isfinite(p.H) && std::isfinite(p.D));
    }
    // An hour angle beyond the double range (site and point far out) gives
    // no record, and the load goes on.
    prog.host.messages.clear();
    set({{"txtLON", "-1.7e308"}});
    writeMap("A1;1;-1.7e308\nA1;2;2\n");
    LoadWorldMap();
    EXPECT_EQ(dial().gMapPointCount, 1);
    EXPECT_EQ(prog.host.messages, std::vector<std::string>{readInPart({leftOut(1, 2)})});
    // No file: an empty map and " World" alone; a later load finds it again.
    fs::remove(kMapFile);
    LoadWorldMap();
    EXPECT_EQ(dial().gMapPointCount, 0);
    EXPECT_EQ(countryList(), std::vector<std::string>{" World"});
}

// A field an item lacks keeps the value the item before gave it, also when
// that value gave no record (a latitude beyond the double range), and also
// across an item that gave none: the outline starts with its first record.
TEST_F(GeoTest, KeptFieldsAcrossRefusedItems) {
    writeMap("A1;1e999;5,6\nB2;3;4,5,C3;7\nC3;1e999;1\nC3;8;9,10\n");
    set({{"txtLON", "0"}});
    LoadWorldMap();
    const std::vector<Rec> want = {
        {"B", "B2", -4, -3}, {"B", "B2", -5, -3}, {"C", "C3", -7, -3}, {"C", "C3", -9, -8}, {"C", "C3", -10, -8},
    };
    const std::vector<Rec> got = records();
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].id, want[k].id) << k;
        EXPECT_EQ(got[k].country, want[k].country) << k;
        EXPECT_EQ(got[k].H, want[k].H) << k;
        EXPECT_EQ(got[k].D, want[k].D) << k;
    }
    EXPECT_EQ(gMapPoints().runs.size(), 2u); // B2, C3: A1 gave no record
    EXPECT_EQ(countryList(), (std::vector<std::string>{" World", "A", "B", "C"}));
    EXPECT_EQ(prog.host.messages, std::vector<std::string>{readInPart({leftOut(3, 8)})});
}

TEST_F(GeoTest, LimitsAreCountersAndTheBudgetEndsALoad) {
    // 100,001 points of one outline and 1,001 countries.
    std::string big;
    for (int k = 0; k < 100001; ++k) big += "Big1;1;1\n";
    // 1,001 countries, each a name of its own (a digit is not part of a country).
    for (int k = 0; k < 1001; ++k)
        big += "C" + std::string(1, char('a' + k % 26)) + std::string(1, char('a' + k / 26)) + std::to_string(k % 7) +
               ";0;0\n";
    writeMap(big);
    LoadWorldMap();
    EXPECT_EQ(dial().gMapPointCount, 101002);
    EXPECT_EQ(countryList().size(), 1u + 1000u);
    EXPECT_EQ(prog.host.messages, std::vector<std::string>{readInPart({kCountriesCapped})});
    prog.host.messages.clear();
    // A budget smaller than the file ends the load with what was paid for,
    // before the budget runs out, and says so by the file's name: not as a
    // file too large, which it is not.
    {
        WorkBudget budget(kMapEntryCost + kMapOutlineCost + 49 * kMapEntryCost); // the first starts the outline
        LoadWorldMap();
        EXPECT_FALSE(budget.exhausted());
        EXPECT_EQ(WorkBudget::left(), 0);
    }
    EXPECT_EQ(dial().gMapPointCount, 50);
    EXPECT_EQ(prog.host.messages, std::vector<std::string>{readInPart({stoppedAt(50, true)})});
}

// Maps that only a fault would ship, loaded as the "Load.." button does (one
// user action): what each entry is charged, and what is kept.
TEST_F(GeoTest, GeneratedHugeMapsAreChargedAndCapped) {
    // A name of letters only, new for every k (digits are not part of a country).
    auto name = [](int k) {
        std::string s = "C";
        for (int i = 0; i < 5; ++i, k /= 26) s += char('a' + k % 26);
        return s;
    };
    struct Case {
        const char* what;
        bool newCountries;
        size_t kept, runs, countries;
        int64_t work;
        std::string message;
    } cases[] = {
        // 1,000,001 tiny entries of one outline: the points cap keeps a million.
        {"tiny entries", false, size_t(kMaxMapPoints), 1, 1,
         kMaxMapPoints * kMapEntryCost + kMapOutlineCost, readInPart({stoppedAt(kMaxMapPoints, false)})},
        // A million entries that each name a new country: the action's budget
        // ends the load; the country list keeps its first thousand.
        {"country names", true, size_t(kEventWorkBudget / (kMapEntryCost + kMapOutlineCost)),
         size_t(kEventWorkBudget / (kMapEntryCost + kMapOutlineCost)), size_t(kMaxCountries),
         kEventWorkBudget / (kMapEntryCost + kMapOutlineCost) * (kMapEntryCost + kMapOutlineCost),
         readInPart({stoppedAt(kEventWorkBudget / (kMapEntryCost + kMapOutlineCost), true), kCountriesCapped})},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int k = 0; k <= kMaxMapPoints; ++k) text += (c.newCountries ? name(k) : std::string("A")) + ";1;2\n";
        writeMap(text);
        text.clear();
        prog.host.messages.clear();
        runEvent(LoadWorldMap);
        const WorldMap& m = gMapPoints();
        EXPECT_EQ(m.points.size(), c.kept) << c.what;
        EXPECT_EQ(size_t(dial().gMapPointCount), c.kept) << c.what;
        EXPECT_EQ(m.runs.size(), c.runs) << c.what;
        EXPECT_EQ(m.countries.size(), c.countries) << c.what;
        EXPECT_EQ(countryList().size(), 1 + c.countries) << c.what;
        EXPECT_EQ(lastEventWork(), c.work) << c.what;
        EXPECT_LE(lastEventWork(), kEventWorkBudget) << c.what;
        // The map's own message, not the advice for a drawing cut short.
        EXPECT_EQ(prog.host.messages, std::vector<std::string>{c.message}) << c.what;
    }
}

// What a load leaves out is said in one message naming the file; a map
// read whole says nothing.
TEST_F(GeoTest, WhatALoadLeavesOutIsSaidOnce) {
    // A name of letters only, new for every k.
    auto name = [](int k) {
        std::string s = "N";
        for (int i = 0; i < 3; ++i, k /= 26) s += char('a' + k % 26);
        return s;
    };
    std::string manyCountries;
    for (int k = 0; k < 1001; ++k) manyCountries += name(k) + ";1;2\n";
    std::string repeated; // 1000 countries named twice each: nothing beyond the list
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 1000; ++k) repeated += name(k) + std::to_string(round) + ";1;2\n";
    struct Case {
        const char* what;
        std::string bytes;
        int points;
        size_t listed;
        std::vector<std::string> messages;
    } cases[] = {
        {"every latitude overflows", "A1;1e999;1\nA1;-2e400;2\nB1;1e309;3\n", 0, 2, {readInPart({leftOut(3, 3)})}},
        {"a map read whole", "A1;1;1\nB1;2;2\nA2;3;3\n", 3, 2, {}},
        {"1,001 countries", manyCountries + "Zz1;1e999;1\n", 1001, 1000,
         {readInPart({leftOut(1, 1002), kCountriesCapped})}},
        {"1,000 countries, each twice", repeated, 2000, 1000, {}},
    };
    for (const Case& c : cases) {
        writeMap(c.bytes);
        prog.host.messages.clear();
        runEvent(LoadWorldMap);
        EXPECT_EQ(dial().gMapPointCount, c.points) << c.what;
        EXPECT_EQ(prog.host.messages, c.messages) << c.what;
        if (!c.messages.empty()) {
            EXPECT_EQ(prog.zire->message(), c.messages[0]) << c.what;
        }
        const auto list = countryList();
        EXPECT_EQ(list.size(), 1 + c.listed) << c.what;
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size()) << c.what; // no repeats
    }
}

// The message reads in the chosen language.
TEST_F(GeoTest, TheLoadMessageIsTranslated) {
    fs::copy_file(fs::path(TOLV_SOURCE_DIR) / "data" / "DBItalianoQuorx.txt", "DBItalianoQuorx.txt");
    CaricaDizionario("ItalianoQuorx");
    writeMap("A1;1e999;1\nA1;2;2\n");
    LoadWorldMap();
    ResetDictionary();
    ASSERT_EQ(prog.host.messages.size(), 1u);
    const std::string& m = prog.host.messages[0];
    EXPECT_EQ(m.rfind("Mappa del mondo " + shown() + ": 1 di 2 punti esclusi", 0), 0u) << m;
}

TEST_F(GeoTest, AnOversizedFileIsRefusedByName) {
    writeMap("A1;1;1\n");
    fs::resize_file(kMapFile, kMaxMapBytes + 1); // sparse: nothing is written
    LoadWorldMap();
    EXPECT_EQ(dial().gMapPointCount, 0);
    EXPECT_NE(prog.zire->message().find("mondo.csv"), std::string::npos) << prog.zire->message();
    EXPECT_EQ(prog.host.messages, std::vector<std::string>{tooLarge()});
    EXPECT_EQ(countryList(), std::vector<std::string>{" World"});
}

TEST_F(GeoTest, TheShippedMap) {
    fs::copy_file(fs::path(TOLV_SOURCE_DIR) / "data" / kMapFile, kMapFile);
    set({{"txtLON", "0"}});
    LoadWorldMap();
    const WorldMap& m = gMapPoints();
    EXPECT_EQ(dial().gMapPointCount, 52169);
    for (const MapPoint& p : m.points) {
        ASSERT_TRUE(std::fabs(p.D) <= 90 && std::fabs(p.H) <= 180);
    }
    auto list = countryList();
    ASSERT_EQ(list.size(), 242u);
    EXPECT_EQ(list[0], " World");
    EXPECT_EQ(list[1], "Afghanistan");
    EXPECT_EQ(list[2], "Aland");
    EXPECT_EQ(list.back(), "Zimbabwe");
    std::set<std::string> once(list.begin(), list.end());
    EXPECT_EQ(once.size(), list.size());
    EXPECT_TRUE(once.count("Italy") && once.count("United States of America"));
}

TEST(StripDigits, RemovesEveryDigit) {
    EXPECT_EQ(StripDigits("Italy12"), "Italy");
    EXPECT_EQ(StripDigits("9a8b7"), "ab");
    EXPECT_EQ(StripDigits("123"), "");
}
} // namespace
