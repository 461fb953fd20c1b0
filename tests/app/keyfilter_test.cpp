#include "AppFixture.h"
#include "app/KeyFilter.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Types keys into a box as the desktop does: each key passes the box's
// key-press handler, and what comes back (0: nothing) edits the text. With
// the text selected, the first character replaces it.
void type(TextBox& box, const std::string& keys, bool selected = false) {
    for (char k : keys) {
        int code = box.pressKey((unsigned char)k);
        if (code == 0) continue;
        std::string t = selected ? std::string() : box.Text();
        selected = false;
        if (code == 8) {
            if (!t.empty()) t.pop_back();
        } else {
            t += char(code);
        }
        box.setText(t);
    }
}

TEST(KeyFilter, PassesNumberCharactersAndRefusesTheRest) {
    AppProgram p;
    struct Case {
        int key, result;
    };
    const Case cases[] = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {'-', '-'}, {'.', '.'}, {',', '.'}, {8, 8},  {'+', 0},
        {'a', 0},   {'E', 0},   {'e', 0},   {' ', 0},   {13, 0},    {9, 0},     {22, 0}, {3, 0},
        {24, 0},    {127, 0},   {0, 0},     {-1, 0},    {224, 0}, // Ctrl+V, Ctrl+C, Ctrl+X
    };
    int refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(FiltroNumerico(int16_t(c.key)), c.result) << c.key;
        refused += c.result == 0;
    }
    EXPECT_EQ(p.host.beeps, refused);
}

TEST(KeyFilter, FilteredBoxesAreExactlyTheNumericOnes) {
    AppProgram p;
    const std::set<std::string> expected = {
        "txtLAT",         "txtLON",   "txtDecl",       "txtReclinZ",    "TxtStilo",
        "TxtRadius",      "x1txt",    "x2txt",         "y1txt",         "y2txt",
        "txt_Definition", "txtArabi", "txtNumbersize", "txtZodiacsize", "txtLineofdeclination",
        "txtAO",          "txtDelta", "txtQlat",       "txtQlon",       "txt_R2",
        "txtV1",          "Filtertxt"};
    std::set<std::string> filtered;
    for (auto& c : p.window.controls()) {
        if (c->kind() != ControlKind::TextBox) continue;
        auto& box = static_cast<TextBox&>(*c);
        if (box.pressKey('a') == 0) filtered.insert(box.name());
    }
    EXPECT_EQ(filtered, expected);
}

TEST(KeyFilter, TypingIntoBoxes) {
    struct Case {
        const char* box;
        const char* keys;
        const char* text;
    };
    const Case cases[] = {
        {"txtLAT", "-12,5", "-12.5"},    {"txtLAT", "1.2.3", "1.2.3"}, {"txtLAT", "--5", "--5"},
        {"txtLAT", "4a5+\b6", "46"},     {"TxtFuso", "1,5", "1,5"}, // not filtered: the comma stays
        {"txtLocation", "Roma", "Roma"},
    };
    for (const auto& c : cases) {
        AppProgram p;
        p.txt(c.box).setText("");
        type(p.txt(c.box), c.keys);
        EXPECT_EQ(p.txt(c.box).Text(), c.text) << c.box << " " << c.keys;
    }
}

TEST(KeyFilter, HourSubdivisionNeverStaysZero) {
    struct Case {
        const char* set;
        const char* text;
    };
    const Case cases[] = {{"0", "1"}, {"", "1"},  {"abc", "1"}, {"0.0", "1"},
                          {"2", "2"}, {"4", "4"}, {".5", ".5"}};
    for (const auto& c : cases) {
        AppProgram p;
        p.txt("TxtHour").setText(c.set);
        EXPECT_EQ(p.txt("TxtHour").Text(), c.text) << c.set;
    }
    // Typing character by character: the leading zero becomes 1 at once.
    AppProgram p;
    p.txt("TxtHour").setText("2");
    type(p.txt("TxtHour"), "\b");
    EXPECT_EQ(p.txt("TxtHour").Text(), "1");
    type(p.txt("TxtHour"), "0", true);
    EXPECT_EQ(p.txt("TxtHour").Text(), "1");
    type(p.txt("TxtHour"), "0.5", true);
    EXPECT_EQ(p.txt("TxtHour").Text(), "1.5");
}
} // namespace
