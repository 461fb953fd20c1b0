/*
 * Tests for the defaults file tolvarine.dat, which SalvaParametri writes from the panel and
 * CaricaParametri or a Parametri object reads back. Each record is a quoted key and a quoted value
 * ending in CRLF, and rows are kept in the order they were read. The tests check the golden first
 * save, unknown keys and their positions, values that are refused, character encoding, the size
 * limit, one read per use, the frame being drawn during a load, and saves that fail without
 * touching the old file.
 */
#include "PersistFixture.h"

#include "app/MainWindow.h"
#include "persist/Parametri.h"

namespace {

using DefaultsTest = PersistTest;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Builds one record as the program writes it. The value is not escaped, so a quote or comma inside
// it stays raw between the outer quotes.
std::string record(const std::string& k, const std::string& v) {
    return "\"" + k + "\",\"" + v + "\"\r\n";
}

// With no file yet, the first save writes the built-in defaults. A load followed by a second save
// must give the same bytes, with no message shown.
TEST_F(DefaultsTest, FirstSaveWritesTheGoldenFileAndReloadsToTheSameBytes) {
    EXPECT_EQ(Parametri().NomeFile(), "tolvarine.dat");
    SalvaParametri();
    const std::string golden = testData("defaults_initial.dat");
    EXPECT_EQ(readBytes("tolvarine.dat"), golden);

    CaricaParametri();
    EXPECT_EQ(prog.txt("txtLAT").Text(), "45.7438");
    EXPECT_EQ(prog.chk("chkOreAstronomiche").Value(), 1);
    SalvaParametri();
    EXPECT_EQ(readBytes("tolvarine.dat"), golden);
    EXPECT_TRUE(prog.host.messages.empty());
}

TEST_F(DefaultsTest, UnknownAndCaseVariantKeysStayInPlace) {
    // The file holds an unknown key, a lowercase copy of LAT and RADIUS. After a save, all five
    // must stay at their positions.
    writeBytes("tolvarine.dat", record("LAT", "10") + record("Extra", "x, y") + record("lat", "99") +
                                    record("RADIUS", "3") + record("ORE", "0"));
    CaricaParametri();
    // The later "lat" record with 99 leaves the box at the value of "LAT".
    EXPECT_EQ(prog.txt("txtLAT").Text(), "10");
    EXPECT_EQ(prog.txt("TxtRadius").Text(), ".5"); // RADIUS is read and ignored
    // ORE set to "0" unticks a box that the built-in defaults leave ticked.
    EXPECT_EQ(prog.chk("chkOreAstronomiche").Value(), 0);

    prog.txt("txtLAT").setText("11");
    SalvaParametri();
    const Rows rows = parseDefaults(readBytes("tolvarine.dat"));
    // The five rows read keep their places and the 24 save keys absent from the file are appended.
    // RADIUS does not count among these keys.
    ASSERT_EQ(rows.size(), 5u + 24u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"LAT", "11"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Extra", "x, y"}));
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"lat", "99"}));
    EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"RADIUS", "3"}));
    EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"ORE", "0"}));
    // The keys missing from the file follow in save order.
    EXPECT_EQ(rows[5].first, "DEC");
    EXPECT_EQ(rows[6].first, "ORTO");
    EXPECT_EQ(rows[7].first, "DIURNE");
    EXPECT_EQ(rows.back().first, "r2");
}

// Only 0, 1 and 2 are accepted, with blanks around them allowed. Every other value leaves the box
// untouched, so it stays at the 0 set before each case.
TEST_F(DefaultsTest, ValuesThatLeaveTheirControlAlone) {
    struct Case {
        const char* value;
        int expected; // ck_Equinoziale starts unticked
    };
    const Case cases[] = {{"1", 1},  {"2", 2},   {" 1 ", 1}, {"0", 0},    {"7", 0},
                          {"-1", 0}, {"1.5", 0}, {"abc", 0}, {"1e999", 0}};
    for (const Case& c : cases) {
        // Reset before each case so that an ignored value reads as 0 and not as the previous
        // case's result.
        prog.chk("ck_Equinoziale").setValue(0);
        writeBytes("tolvarine.dat", record("EQUINOX", c.value) + record("LAT", "") + record("DEC", "12"));
        CaricaParametri();
        EXPECT_EQ(prog.chk("ck_Equinoziale").Value(), c.expected) << c.value;
        EXPECT_EQ(prog.txt("txtLAT").Text(), "45.7438") << "an empty value keeps the box";
        EXPECT_EQ(prog.txt("txtDecl").Text(), "12") << "the next key still loads";
    }
}

// A value holding a quote and a comma is written raw. Reading must therefore take the value up to
// the quote that closes the record, not the first quote.
TEST_F(DefaultsTest, QuoteInsideAValueAndLfLineEndsReadBack) {
    prog.txt("txtLAT").setText("a\"b,c");
    prog.txt("txtDelta").setText("\"");
    prog.txt("txtDecl").setText("12\xC2\xB0");
    SalvaParametri();
    std::string bytes = readBytes("tolvarine.dat");
    EXPECT_NE(bytes.find("\"LAT\",\"a\"b,c\"\r\n"), std::string::npos);
    // UTF-8 text that fits Windows-1252 is stored as its single-byte form and turned back into
    // UTF-8 when read.
    EXPECT_NE(bytes.find("\"DEC\",\"12\xB0\"\r\n"), std::string::npos) << "Windows-1252 when it fits";

    prog.txt("txtLAT").setText("0");
    prog.txt("txtDelta").setText("0");
    prog.txt("txtDecl").setText("0");
    CaricaParametri();
    EXPECT_EQ(prog.txt("txtLAT").Text(), "a\"b,c");
    EXPECT_EQ(prog.txt("txtDelta").Text(), "\"");
    EXPECT_EQ(prog.txt("txtDecl").Text(), "12\xC2\xB0");

    std::string lf;
    // Dropping every CR gives an LF-only file, which must parse to the same rows.
    for (char ch : bytes)
        if (ch != '\r') lf += ch;
    writeBytes("tolvarine.dat", lf);
    EXPECT_EQ(parseDefaults(lf), parseDefaults(bytes));
}

TEST_F(DefaultsTest, NoLimitOnTheNumberOfRecords) {
    std::string bytes;
    // 150 unknown keys with LAT inserted before key120. The record count has no cap, so a key late
    // in the file is still found.
    for (int i = 0; i < 150; ++i) {
        if (i == 120) bytes += record("LAT", "33.5");
        bytes += record("key" + std::to_string(i), std::to_string(i));
    }
    writeBytes("tolvarine.dat", bytes);
    CaricaParametri();
    EXPECT_EQ(prog.txt("txtLAT").Text(), "33.5");
    SalvaParametri();
    const Rows rows = parseDefaults(readBytes("tolvarine.dat"));
    // 150 unknown rows plus LAT read, followed by the 25 save keys other than LAT. Because LAT
    // sits at index 120, key148 lands at index 149.
    ASSERT_EQ(rows.size(), 151u + 25u);
    EXPECT_EQ(rows[149], (std::pair<std::string, std::string>{"key148", "148"}));
    EXPECT_EQ(rows[150], (std::pair<std::string, std::string>{"key149", "149"}));
}

// A file of exactly kMaxDefaultsBytes is read. One byte more is refused with a message naming its
// full path, and the box keeps 45.7438.
TEST_F(DefaultsTest, AnOversizedFileIsNotReadAndTheBuiltInDefaultsHold) {
    struct Case {
        size_t bytes;
        const char* latitude;
        std::vector<std::string> messages;
    } cases[] = {
        {kMaxDefaultsBytes, "12", {}},
        {kMaxDefaultsBytes + 1, "45.7438",
         {"The defaults file " + (fs::current_path() / "tolvarine.dat").string() +
          " is larger than 1 MiB and was not read."}},
    };
    for (const Case& c : cases) {
        std::string bytes = record("LAT", "12") + record("DEC", "5");
        // The blanks are padding after the last CRLF and form no record.
        bytes.resize(c.bytes, ' '); // a last line of blanks
        writeBytes("tolvarine.dat", bytes);
        prog.txt("txtLAT").setText("45.7438");
        prog.host.messages.clear();
        CaricaParametri();
        EXPECT_EQ(prog.txt("txtLAT").Text(), c.latitude) << c.bytes;
        EXPECT_EQ(prog.host.messages, c.messages) << c.bytes;
    }
    // Only the first case read the file. The refused second file leaves txtDecl at that case's 5.
    EXPECT_EQ(prog.txt("txtDecl").Text(), "5"); // from the file that was read
}

// The file is read once per use, whatever it held: a file of blank lines
// (no record) is not read again for the next key, so a record written after
// the first read is not seen by that use, and is by the next start.
TEST_F(DefaultsTest, TheFileIsReadOncePerUseEvenWhenItHoldsNoRecord) {
    // 1000 bare line ends hold no record. p reads the file once, so the LAT record written next is
    // not seen.
    writeBytes("tolvarine.dat", std::string(1000, '\n'));
    Parametri p;
    EXPECT_EQ(p.Leggi("LAT"), "");
    writeBytes("tolvarine.dat", record("LAT", "12"));
    EXPECT_EQ(p.Leggi("LAT"), "");
    EXPECT_TRUE(p.rows().empty());
    // Missing at the first read: a save of this use writes its own key alone.
    fs::remove("tolvarine.dat");
    // q found no file at its first read. Scrivi writes q's rows plus DEC, which drops the LAT
    // record written in between.
    Parametri q;
    EXPECT_EQ(q.Leggi("DEC"), "");
    writeBytes("tolvarine.dat", record("LAT", "12"));
    ASSERT_TRUE(q.Scrivi("DEC", "5"));
    EXPECT_EQ(readBytes("tolvarine.dat"), record("DEC", "5"));
    // The next start reads the file again.
    CaricaParametri();
    EXPECT_EQ(prog.txt("txtDecl").Text(), "5");
}

TEST_F(DefaultsTest, FrameTickedFromTheFileDrawsWithTheBoxesBeforeTheDefaults) {
    // The Cornice record ticks ckFrame. The fixture's handler records x1txt when it draws.
    writeBytes("tolvarine.dat", record("Cornice", "1") + record("x1txt", "-0.7"));
    CaricaParametri();
    EXPECT_EQ(frameDraws, 1);
    // The frame was drawn while x1txt still held its built-in "-.5", which is before the file's
    // "-0.7" was applied.
    EXPECT_EQ(frameX1AtDraw, "-.5");
    EXPECT_EQ(prog.chk("ckFrame").Value(), 0);
    EXPECT_EQ(prog.txt("x1txt").Text(), "-0.7");
}

TEST_F(DefaultsTest, AFailedSaveIsReportedAndChangesNothing) {
    // A directory in place of the file makes the save fail. The message must name the file, the
    // directory must survive, and the folder must hold only that directory.
    fs::create_directory("tolvarine.dat"); // cannot be replaced by a file
    cmdSave_Click();                       // the "!" button
    ASSERT_EQ(prog.host.messages.size(), 1u);
    EXPECT_NE(prog.host.messages[0].find("tolvarine.dat"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("tolvarine.dat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(DefaultsTest, AValueWithALineBreakIsRefusedNotCut) {
    SalvaParametri();
    const std::string before = readBytes("tolvarine.dat");
    // Each of CRLF, LF and CR inside a value makes the save refuse, naming x1txt, and leaves the
    // file byte for byte as before.
    for (const char* brk : {"\r\n", "\n", "\r"}) {
        prog.host.messages.clear();
        prog.txt("x1txt").setText(std::string("-0.5") + brk + "7");
        cmdSave_Click();
        ASSERT_EQ(prog.host.messages.size(), 1u);
        EXPECT_NE(prog.host.messages[0].find("x1txt holds a line break"), std::string::npos) << prog.host.messages[0];
        EXPECT_EQ(readBytes("tolvarine.dat"), before);
    }
    prog.txt("x1txt").setText("-0.5");
}

TEST_F(DefaultsTest, AReadOnlyFileIsNotReplaced) {
    SalvaParametri();
    const std::string before = readBytes("tolvarine.dat");
    // Owner read-only. The message carries the system's "Permission denied" text, and the old
    // bytes stay.
    fs::permissions("tolvarine.dat", fs::perms::owner_read);
    prog.txt("txtLAT").setText("12");
    cmdSave_Click();
    ASSERT_EQ(prog.host.messages.size(), 1u);
    EXPECT_NE(prog.host.messages[0].find("Permission denied"), std::string::npos) << prog.host.messages[0];
    EXPECT_EQ(readBytes("tolvarine.dat"), before);
}

} // namespace
