#include "AppFixture.h"
#include "app/KeyFilter.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Types keys into a box as the desktop does: the caret stands at the end of
// the text (or the whole text is selected), each key passes the box's
// key-press handler with the caret noted, and what comes back (0: nothing)
// replaces the selection or, for Backspace, takes the character before the caret.
void type(TextBox& box, const std::string& keys, bool selected = false) {
    box.noteSelection(selected ? 0 : int(box.Text().size()), selected ? int(box.Text().size()) : 0);
    for (char k : keys) {
        int code = box.pressKey((unsigned char)k);
        if (code == 0) continue;
        std::string t = box.Text();
        size_t at = size_t(box.SelStart()), len = size_t(box.SelLength());
        if (code == 8) {
            if (len == 0 && at > 0) --at, len = 1;
            t.erase(at, len);
        } else {
            t.replace(at, len, 1, char(code));
            ++at;
        }
        box.setText(t);
        box.noteSelection(int(at), 0);
    }
}

TEST(KeyFilter, PassesNumberCharactersAndRefusesTheRest) {
    AppProgram p;
    struct Case {
        int key, result;
    };
    const Case cases[] = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {'-', '-'}, {'.', '.'}, {',', '.'}, {8, 8},  {'+', 0},
        {'a', 0},   {'E', 0},   {'e', 0},   {' ', 0},   {13, 0},    {9, 0},     {127, 0}, {0, 0},
        {-1, 0},    {224, 0},   {25, 0}, {2, 0}, // Ctrl+Y, Ctrl+B
        // The clipboard and undo shortcuts pass to the box: Ctrl+A, C, V, X, Z.
        {1, 1},     {3, 3},     {22, 22},   {24, 24},   {26, 26},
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
        "txtV1",          "Filtertxt",
        // The ten that once took any character.
        "TxtFuso", "TxtHour", "TxtInizio", "TxtFine", "TextAzimut", "txtmirror_dec", "Txtinc_mirror",
        "txtSid_h", "txtSid_m", "txtSid_s",
        "TxtRayon",
        // The light spot the board's mirror survey reads.
        "Text_x", "Text_z"};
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
        {"txtLAT", "-12,5", "-12.5"},    {"txtLAT", "1.2.3", "1.23"}, {"txtLAT", "--5", "-5"},
        {"txtLAT", "45.743841.9", "45.7438419"}, {"txtLAT", "4-5", "45"}, {"txtLAT", "1,2,3", "1.23"},
        {"txtLAT", "4a5+\b6", "46"},     {"TxtFuso", "1,5", "1.5"}, // every number box: the comma is a point
        {"TxtFuso", "1.2.3", "1.23"},    {"txtmirror_dec", "12,5", "12.5"}, {"TextAzimut", "--5", "-5"},
        {"txtSid_s", "abc", ""},         {"txtLocation", "Roma", "Roma"},
    };
    for (const auto& c : cases) {
        AppProgram p;
        p.txt(c.box).setText("");
        type(p.txt(c.box), c.keys);
        EXPECT_EQ(p.txt(c.box).Text(), c.text) << c.box << " " << c.keys;
    }
}

// The key against the text around the caret: one decimal point, a minus only
// in first place, nothing typed before a leading minus.
TEST(KeyFilter, OneNumberPerBox) {
    AppProgram p;
    struct Case {
        const char* text;
        int selStart, selLength, key, result;
    };
    const Case cases[] = {
        {"45.7", 4, 0, '.', 0},   {"45.7", 4, 0, ',', 0},   {"45.7", 0, 0, '.', 0},  {"45.7", 2, 1, '.', '.'},
        {"45.7", 2, 2, ',', '.'}, {"45.7", 0, 4, '-', '-'}, {"45", 0, 0, '-', '-'},  {"", 0, 0, '-', '-'},
        {"45", 2, 0, '-', 0},     {"45", 1, 0, '-', 0},     {"-45", 0, 0, '-', 0},   {"-45", 1, 0, '-', 0},
        {"-45", 0, 0, '5', 0},    {"-45", 0, 0, '.', 0},    {"-45", 0, 1, '5', '5'}, {"-45", 1, 0, '5', '5'},
        {"-45", 3, 0, '.', '.'},  {"45.7", 1, 0, 8, 8},     {"45.7", 4, 0, 22, 22},  {"-4.5", 0, 4, 3, 3},
        // A text that came from elsewhere does not lock the box.
        {"1-2.3.4", 7, 0, '5', '5'},
        // Caret and selection beyond the text are clipped to it.
        {"45", 9, 9, '-', 0},     {"45", 9, 9, '.', '.'},   {"45", -3, -1, '-', '-'},
    };
    int refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(FiltroNumerico(int16_t(c.key), c.text, c.selStart, c.selLength), c.result)
            << c.text << " " << c.selStart << "+" << c.selLength << " key " << c.key;
        refused += c.result == 0;
    }
    EXPECT_EQ(p.host.beeps, refused);
    // The panel's boxes use it with their own caret.
    TextBox& lat = p.txt("txtLAT");
    lat.setText("45.7");
    lat.noteSelection(2, 0);
    EXPECT_EQ(lat.pressKey('.'), 0);
    lat.noteSelection(2, 2);
    EXPECT_EQ(lat.pressKey('.'), '.');
}

// The rule judged on the text an edit leaves, whatever its route: an input
// method's text, a key carrying several characters, a drop, Delete.
TEST(KeyFilter, EveryEditKeepsOneNumber) {
    struct Fault {
        const char* text;
        int faults;
    };
    const Fault faults[] = {{"", 0},   {"-", 0},        {".", 0},   {"-12.5", 0}, {"-.5", 0}, {"1-2.3.4", 2},
                            {"--", 1}, {"1,5", 1},      {"4a5", 1}, {"1..", 1},   {"Loc.", 3}, {"\xc3\xa9", 2}};
    for (const auto& f : faults) EXPECT_EQ(numberFaults(f.text), f.faults) << f.text;
    struct Case {
        const char* before;
        const char* after;
        bool taken;
    };
    const Case cases[] = {
        {"12.53", "12.53.7.-8", false}, // an input method's commit ".7.-8" at the end
        {"12.53", "12.537", true},      {"12.53", "-12.53", true}, {"12.53", "12.5-3", false},
        {"12.53", "1,2.53", false},     {"45", "4\xc3\xa9" "5", false}, {"", "-.5", true},
        // Delete and Backspace, anywhere: a box that holds one number keeps holding one.
        {"-45.7", "45.7", true},        {"-45.7", "-457", true},   {"-45.7", "", true},
        // A text from elsewhere does not lock the box, but no edit adds to its faults.
        {"1-2.3.4", "1-2.3.45", true},  {"1-2.3.4", "12.3.4", true}, {"1-2.3.4", "1-2.3.4.", false},
        {"1-2.3.4", "-1-2.3.4", true},  {"1-2.3.4", "a1-2.3.4", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OneNumberEdit(c.before, c.after), c.taken) << c.before << " -> " << c.after;

    // The panel's 22 boxes ask it for every edit and beep when it refuses;
    // the other boxes take any edit.
    AppProgram p;
    for (auto name : filteredBoxes()) {
        TextBox& box = p.txt(std::string(name).c_str());
        box.setText("12.53");
        EXPECT_FALSE(box.acceptsEdit("12.53.7.-8")) << name;
        EXPECT_TRUE(box.acceptsEdit("12.5")) << name;
        EXPECT_EQ(box.Text(), "12.53") << name << ": judging changes nothing";
    }
    EXPECT_EQ(p.host.beeps, int(filteredBoxes().size()));
    EXPECT_TRUE(p.txt("TxtDate").acceptsEdit("1,5.5.-"));
    EXPECT_TRUE(p.txt("txtLocation").acceptsEdit("Roma"));
}

// A paste is typed character by character into the selection, each through
// the filter: what it refuses is left out, the caret ends after the rest.
TEST(KeyFilter, PasteIsFilteredLikeTyping) {
    struct Case {
        const char* box;
        const char* text;
        int selStart, selLength;
        const char* clip;
        const char* result;
        int caret, beeps;
        int selected = 0; // what stays selected: all refused, nothing changes
    };
    const Case cases[] = {
        {"txtLAT", "", 0, 0, "45.743841.9", "45.7438419", 10, 1},
        {"txtLAT", "", 0, 0, "-12,5", "-12.5", 5, 0},
        {"txtLAT", "45.7", 0, 4, "-7.6438", "-7.6438", 7, 0},
        {"txtLAT", "12", 2, 0, "-3", "123", 3, 1},
        {"txtLAT", "45.7", 0, 0, "1", "145.7", 1, 0},
        {"txtLAT", "45.7", 2, 0, ".5", "455.7", 3, 1},
        {"txtLAT", "-5", 0, 0, "3", "-5", 0, 1},
        {"txtLAT", "9", 1, 0, " 4 5\r\n", "945", 3, 4},
        {"txtLAT", "", 0, 0, "\xef\xbc\x94\xc3\xa9\xf0\x9f\x98\x80" "7", "7", 1, 3}, // full-width 4, e acute, an emoji
        {"TxtStilo", ".2", 0, 2, "abc", ".2", 0, 3, 2},
        {"TxtFuso", "-1", 0, 2, "1,5x", "1.5", 3, 1},
        // A box without a filter takes the text as it is.
        {"txtLocation", "-1", 0, 2, "1,5x", "1,5x", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text + " <- " + c.clip);
        AppProgram p;
        TextBox& box = p.txt(c.box);
        box.setText(c.text);
        box.noteSelection(c.selStart, c.selLength);
        const uint64_t revision = box.selectionRevision();
        box.paste(c.clip);
        EXPECT_EQ(box.Text(), c.result);
        EXPECT_EQ(box.SelStart(), c.caret);
        EXPECT_EQ(box.SelLength(), c.selected);
        EXPECT_NE(box.selectionRevision(), revision); // the edge puts its caret there
        EXPECT_EQ(p.host.beeps, c.beeps);
    }
}

// The hour fraction is not refilled while the user edits it: emptied, it
// stays empty, and a "0" typed first stays to be followed by more.
TEST(KeyFilter, HourFractionIsNotRefilledWhileEdited) {
    AppProgram p;
    TextBox& hours = p.txt("TxtHour");
    for (const char* set : {"0", "", "0.0"}) {
        hours.setText(set);
        EXPECT_EQ(hours.Text(), set);
    }
    hours.setText("2");
    type(hours, "\b");
    EXPECT_EQ(hours.Text(), "");
    type(hours, "0.5", true);
    EXPECT_EQ(hours.Text(), "0.5");
    EXPECT_EQ(p.host.beeps, 0);
}
} // namespace
