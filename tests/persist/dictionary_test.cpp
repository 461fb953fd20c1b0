/*
 * Tests for the dictionary DB<tag>.txt, which holds one quoted text of "English|translation"
 * lines. CaricaDizionario loads it, Traduci looks up a text and sets dial().gCounter to the index
 * found, and TraduciForm loads per tag and translates a form's captions and tool tips. Element 0
 * is always the empty text, and a miss sets the counter to the dictionary's size. A tag starting
 * with "_DB" instead writes a template of the form's texts.
 */
#include "PersistFixture.h"

#include "common/DialState.h"

namespace {

using DictionaryTest = PersistTest;

// A dictionary in the form the program writes it: one quoted text.
std::string dictionaryFile(const std::string& eol) {
    // One line for each parsing rule: a plain pair, a blank kept after the bar, a blank or empty
    // translation, two bars, a duplicated key, no bar, an empty line, an accented key, and a last
    // line with no line end.
    const char* lines[] = {"Run|Esegui", "Hour lines| Linee orarie",
                           "Blank|   ",  "Empty|",
                           "Two|a|b",    "Dup|first",
                           "Dup|second", "No bar line",
                           "",           "Citt\xC3\xA0|City",
                           "Last|Ultimo"};
    std::string text;
    for (size_t i = 0; i < std::size(lines); ++i) {
        text += lines[i];
        // The final entry must be parsed up to the closing quote, since no line end follows it.
        if (i + 1 < std::size(lines)) text += eol; // the last line has no line end
    }
    // The whole text is one quoted field followed by CRLF.
    return "\"" + text + "\"\r\n";
}

TEST_F(DictionaryTest, LookupFollowsTheFileLineByLineWithCrLfOrLf) {
    struct Case {
        const char* text;
        const char* expected;
        double counter;
    };
    // Entries: Run 1, Hour lines 2, Two 3, Dup 4, Dup 5, (no bar) 6, Città 7, Last 8; a miss gives 9.
    const Case cases[] = {
        {"Run", "Esegui", 1},
        {"RUN", "Esegui", 1},
        {"run", "Esegui", 1},
        {"Run ", "Run ", 9},                // every character counts
        {"Hour lines", " Linee orarie", 2}, // blank after "|" kept
        {"Blank", "Blank", 9},              // blank translation: line skipped
        {"Empty", "Empty", 9},
        {"Two", "a|b", 3},                 // only the first "|" separates
        {"Dup", "first", 4},               // first of two equal keys wins
        {"No bar line", "No bar line", 9}, // a line without "|" has no effect
        {"", "", 0},                       // element 0
        {"CITT\xC3\x80", "City", 7},       // accented capitals match
        {"Last", "Ultimo", 8},             // last line without a line end
    };
    for (const char* eol : {"\r\n", "\n"}) {
        writeBytes("DBQuorx.txt", dictionaryFile(eol));
        CaricaDizionario("Quorx");
        // Nine elements: element 0 plus the eight entries listed above. "No bar line" takes index
        // 6 even though it never matches.
        ASSERT_EQ(gDictionary().size(), 9u);
        // After loading, the counter holds the last entry's index.
        EXPECT_EQ(dial().gCounter, 8);
        for (const Case& c : cases) {
            // Set to -1 so that every lookup has to write the counter itself.
            dial().gCounter = -1;
            EXPECT_EQ(Traduci(c.text), c.expected) << c.text;
            EXPECT_EQ(dial().gCounter, c.counter) << c.text;
        }
    }
    // The tag is recorded even though CaricaDizionario was called directly.
    EXPECT_EQ(dial().gDictLoadedTag, "Quorx");
}

TEST_F(DictionaryTest, FileVariants) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;
        const char* expected;
    };
    // An unquoted file yields only its first line up to the first comma. A quoted text keeps its
    // inner quotes and ends at the quote before the final CRLF. Windows-1252 bytes become UTF-8, a
    // byte order mark is skipped, and blanks alone give no entry.
    const Case cases[] = {
        {"unquoted: first line up to the first comma", "Run|Esegui,Exit|Esci\r\nData|Dati\r\n", "Run",
         "Esegui"},
        {"unquoted: the rest is not read", "Run|Esegui,Exit|Esci\r\nData|Dati\r\n", "Data", "Data"},
        {"a quote inside a text", "\"Say|Dire \"ciao\"\r\nRun|Esegui\"\r\n", "Say", "Dire \"ciao\""},
        {"a quote inside a text, later lines", "\"Say|Dire \"ciao\"\r\nRun|Esegui\"\r\n", "Run", "Esegui"},
        {"Windows-1252 bytes", "\"Degree|Grado \xB0\"\r\n", "Degree", "Grado \xC2\xB0"},
        {"UTF-8 bytes", "\"Degree|Grado \xC2\xB0\"\r\n", "Degree", "Grado \xC2\xB0"},
        {"byte order mark", "\xEF\xBB\xBF\"Run|Esegui\"\r\n", "Run", "Esegui"},
        {"only blanks", "\"   \"\r\n", "Run", "Run"},
    };
    for (const Case& c : cases) {
        writeBytes("DBQuorx.txt", c.bytes);
        CaricaDizionario("Quorx");
        EXPECT_EQ(Traduci(c.text), c.expected) << c.name;
    }
}

TEST_F(DictionaryTest, MissingOrOversizedFileLeavesTextsEnglish) {
    // With no DBQuorx.txt the tag is still recorded, captions stay English and no message is
    // shown. The miss gives 1, the size of a dictionary holding only element 0.
    TraduciForm(prog.form, "Quorx");
    EXPECT_EQ(dial().gDictLoadedTag, "Quorx");
    EXPECT_EQ(prog.form.chk("ckFrame").Caption, "Frame");
    EXPECT_EQ(Traduci("Run"), "Run");
    EXPECT_EQ(dial().gCounter, 1);
    EXPECT_TRUE(prog.host.messages.empty());

    // The quoted text never closes and is padded with 'x' to one byte over the limit. The file is
    // refused as a whole with a message naming its full path.
    std::string big = "\"Run|Esegui\r\n";
    big.resize(kMaxDictionaryBytes + 1, 'x');
    writeBytes("DBBig.txt", big);
    CaricaDizionario("Big");
    EXPECT_EQ(Traduci("Run"), "Run");
    ASSERT_EQ(prog.host.messages.size(), 1u);
    EXPECT_EQ(prog.host.messages[0], "The dictionary " + (fs::current_path() / "DBBig.txt").string() +
                                         " is larger than 16 MiB and was not loaded.");
}

TEST_F(DictionaryTest, TraduciFormTranslatesByKindAndLoadsOnce) {
    writeBytes("DBQuorx.txt",
               "\"Frame|Cornice\r\nheight of the character|altezza\r\nRoman Numerals|Cifre Romane\r\n"
               "use the line of declination to position the number|usa la linea\r\nLoad...|Apri...\r\n"
               "0.03|zero\r\n         Analemma |Lemniscata\r\nLoad..|Carica\r\nLatitude|Latitudine\"\r\n");
    Form& f = prog.form;
    // " Quorx " finds DBQuorx.txt, yet the tag is stored untrimmed.
    TraduciForm(f, " Quorx "); // the file name trims the tag
    EXPECT_EQ(dial().gDictLoadedTag, " Quorx ");
    EXPECT_EQ(f.chk("ckFrame").Caption, "Cornice");
    EXPECT_EQ(f.chk("ckRomani").Caption, "Cifre Romane");
    EXPECT_EQ(f.chk("ckRomani").ToolTipText, "usa la linea");
    // Captions are looked up as they stand, blanks included. That is how "         Analemma "
    // matches, while "Latitude " misses "Latitude".
    EXPECT_EQ(f.chk("ck_Lemniscate").Caption, "Lemniscata");  // key with the caption's blanks
    EXPECT_EQ(f.lbl("lblLatitudine").Caption, "Latitude ");   // trailing blank: no match
    EXPECT_EQ(f.txt("txtNumbersize").ToolTipText, "altezza"); // a text box's tool tip
    // "0.03" is a dictionary key, yet a text box's Text is never translated; only its tool tip is.
    EXPECT_EQ(f.txt("txtNumbersize").Text(), "0.03");         // but never its text
    EXPECT_EQ(f.mnu("mnuLoad").Caption, "Apri...");
    // "Load..." and "Load.." are distinct keys, each matched exactly.
    EXPECT_EQ(f.cmd("cmdStati").Caption, "Carica");

    // The same tag again: the kept dictionary, not the changed file.
    writeBytes("DBQuorx.txt", "\"Frame|Telaio\"\r\n");
    Form other("frmOptions");
    other.add<CheckBox>("ck").Caption = "Frame";
    // The same tag reuses the dictionary already loaded, so the rewritten file is ignored.
    TraduciForm(other, " Quorx ");
    EXPECT_EQ(other.chk("ck").Caption, "Cornice");
    // An empty tag switches translation off.
    other.chk("ck").Caption = "Frame";
    // An empty tag leaves captions as they are.
    TraduciForm(other, "");
    EXPECT_EQ(other.chk("ck").Caption, "Frame");
}

TEST_F(DictionaryTest, TemplateModeWritesTheFormsTextsAndTranslatesNothing) {
    writeBytes("DBQuorx.txt", "\"Run|Esegui\"\r\n");
    Form f("MDIForm1");
    f.add<CheckBox>("ck").Caption = " Frame ";
    f.chk("ck").ToolTipText = "not listed";
    f.add<Label>("lbl").Caption = "Latitude";
    f.lbl("lbl").ToolTipText = " use decimals ";
    f.add<Label>("lbl2").Caption = "Degrees \xC2\xB0";
    f.lbl("lbl2").ToolTipText = "   ";
    f.add<TextBox>("txt").ToolTipText = "not listed";
    f.add<MenuItem>("mnu").Caption = "Run";
    f.add<CommandButton>("cmd").Caption = "Data";
    f.add<OptionButton>("opt").Caption = "H";
    f.add<FrameBox>("fra").Caption = "";
    f.add<ComboBox>("cmb").Caption = "not listed";
    // In template mode, DB_<form name>.txt lists texts in control order, trimmed, each followed by
    // "|". Blank tool tips are skipped, and so are the tool tips of text boxes and check boxes and
    // the texts of combo boxes. An empty frame caption still gives "|", and UTF-8 is stored in
    // Windows-1252.
    TraduciForm(f, "_DBanything");
    EXPECT_EQ(readBytes("DB_MDIForm1.txt"), "\"Frame|\r\nLatitude|\r\nuse decimals|\r\nDegrees \xB0|\r\n"
                                            "Run|\r\nData|\r\nH|\r\n|\r\n\"\r\n");
    // Template mode translates nothing, and the dictionary keeps only element 0.
    EXPECT_EQ(f.mnu("mnu").Caption, "Run");
    EXPECT_EQ(gDictionary().size(), 1u);
    // A template file read as a dictionary has nothing to translate.
    writeBytes("DBQuorx.txt", readBytes("DB_MDIForm1.txt"));
    CaricaDizionario("Quorx");
    // Every template line has an empty translation, so it is skipped and no entry is added.
    EXPECT_EQ(gDictionary().size(), 1u);
}

} // namespace
