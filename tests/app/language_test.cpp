/*
 * Tests the Language menu. Choosing Italian, French or Spanish copies that language's shipped file
 * over the active DBQuorx.txt in the current folder. It sets gLangCode, shows a restart message in
 * that language and disables the Language menu, while English deletes the active file. Italian
 * also relabels the main window at once. Each test runs in its own scratch folder, which SetUp
 * enters before the body runs. Later tests cover a missing or blocked source, how the dictionary
 * file is written, and how a project loaded under the Spanish dictionary leaves the panel's
 * language as it was.
 */
#include "AppFixture.h"
#include "inputs/PanelRules.h"
#include "persist/Dictionary.h"
#include "persist/Project.h"
#include "common/Records.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// Runs each case in a fresh current folder, as the program reads its files there.
class LanguageTest : public ::testing::Test {
  protected:
    // A fresh scratch folder per test object; SetUp enters it so every relative file name below
    // resolves there.
    ScratchDir dir{"tolv-lang"};
    void SetUp() override { dir.enter(); }
    // Binary mode keeps the CR LF pairs exactly as written, so the comparisons are byte for byte.
    static void write(const char* name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }
    static std::string read(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LanguageTest, ItalianCopiesRelabelsAndAsksForARestart) {
    AppProgram p;
    // This dictionary holds only the Run line. The captions checked below change anyway, which
    // shows that Italian relabelling does not come from this file.
    write("DBItalianoQuorx.txt", "\"Run|Esegui\r\n\"\r\n");
    write("DBQuorx.txt", "old");
    p.mnu("mnuItalian").click();
    // The source replaces "old" byte for byte.
    EXPECT_EQ(read("DBQuorx.txt"), "\"Run|Esegui\r\n\"\r\n");
    // Italian sets code 2; the next test expects 3 for French and 4 for Spanish.
    EXPECT_EQ(dial().gLangCode, 2);
    EXPECT_EQ(p.host.messages, std::vector<std::string>{"Riavviare Tolvarine2011!!"});
    // The menu is disabled only after a successful choice; the failure test below shows it stays
    // enabled when the copy cannot happen.
    EXPECT_FALSE(p.mnu("mnuLang").Enabled);
    struct Caption {
        const char *name, *text;
    };
    const Caption captions[] = {
        {"cmdData", "Dati"},
        {"Label2", "Lista degli input"},
        {"cmdRun", "Esegui"},
        {"mnuLang", "Lingua"},
        {"M_Quadranti", "Tipo di quadrante"},
        {"lblLatitudine", "Latitudine"},
        {"lblDeclinazione", "Declinazione W+/E-"},
        {"lblLongitudine", "Longitudine  W+/E-"},
        {"p_Stilo", "Ortostilo"},
        {"Ck_DayLightCurves", "Linee diurne"},
        {"ck_Equinoziale", "Equinozi"},
        {"chkOreAstronomiche", "Ore astronomiche"},
        {"LblHour", "Frazione d'ora"},
        {"ck_Sustilare", "Sustilare"},
        {"ck_Lemniscate", "Lemniscata"},
        {"ck_Orizzonte", "Orizzonte"},
        {"ck_Triangolo", "Triangolo dello stilo"},
        {"ck_Italiche", "Ore italiche"},
        {"ck_babiloniche", "Ore babiloniche"},
        {"ckTemp", "Ore temporarie"},
        {"lblFuso", "Fuso Orario CEM = -1"},
        {"ck_Etna", "Ora del fuso orario"},
        {"CkConic", "Stilo conico"},
        {"lblInclinazione", "Inclinazione"},
        {"lblQuadroAusiliario", "QS cilindrici, conici, bifilari"},
        {"lbl_Altri", "Altri parametri"},
        {"ckRomani", "Cifre Romane"},
        {"ckArabi", "Numeri Arabi"},
        {"lblLineofdeclination", "Linea di declinazione"},
        {"lbl_Definizione", "Definizione"},
        {"ckAlt", "Altezza"},
        {"ckZodiaco", "Zodiaco"},
        {"ckFrame", "Cornice"},
        {"ckSiderali", "Ore siderali"},
        {"Optconcave", "22D-21G"},
        {"OptConvex", "22G-21D"},
        {"Label_Mirror", "Specchio"},
    };
    // Checked straight after the click, with no restart, so these captions are set at once.
    for (const auto& c : captions) EXPECT_EQ(p.window.get(c.name).Caption, c.text) << c.name;
    // Only captions change.
    EXPECT_FALSE(p.window.cmd("cmdData").Visible);
    EXPECT_EQ(p.window.get("lblLatitudine").ToolTipText, "use decimals");
    EXPECT_EQ(p.chk("chkOreAstronomiche").Value(), 1);
    EXPECT_FALSE(p.window.get("Label_Mirror").Visible);
    EXPECT_EQ(p.window.get("lblEast").Caption, "West");
}

TEST_F(LanguageTest, FrenchAndSpanishCopyWithoutRelabelling) {
    struct Case {
        const char *item, *source, *message;
        int code;
    };
    const Case cases[] = {
        {"mnuFrancais", "DBFranceseQuorx.txt", "Il faut sortir avant d'exécuter Tolvarine2011!!", 3},
        {"mnuEspanol", "DBSpagnoloQuorx.txt", "Reiniciar Tolvarine 2011!!", 4},
    };
    for (const auto& c : cases) {
        AppProgram p;
        // Removing the active file keeps one case's copy from satisfying the next case's read.
        fs::remove("DBQuorx.txt");
        // Each source holds its own file name, so the read proves which file was copied.
        write(c.source, c.source);
        p.mnu(c.item).click();
        EXPECT_EQ(read("DBQuorx.txt"), c.source);
        EXPECT_EQ(dial().gLangCode, c.code);
        EXPECT_EQ(p.host.messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(p.mnu("mnuLang").Enabled);
        // French and Spanish do not relabel: Run keeps its English caption until the next start.
        EXPECT_EQ(p.window.cmd("cmdRun").Caption, "Run");
    }
}

TEST_F(LanguageTest, EnglishDeletesTheDictionaryEvenWhenThereIsNone) {
    for (bool present : {true, false}) {
        AppProgram p;
        // Set to 7 to show that English leaves the language code untouched.
        dial().gLangCode = 7;
        // English is run with and without a dictionary present; the result and the message are the
        // same either way.
        if (present) write("DBQuorx.txt", "x");
        p.mnu("mnuInglese").click();
        EXPECT_FALSE(fs::exists("DBQuorx.txt"));
        EXPECT_EQ(p.host.messages, std::vector<std::string>{"You must restart Tolvarine2011!!"});
        EXPECT_FALSE(p.mnu("mnuLang").Enabled);
        EXPECT_EQ(dial().gLangCode, 7);
    }
}

TEST_F(LanguageTest, MissingOrUncopyableSourceIsReportedAndTheMenuStays) {
    AppProgram p;
    // The existing dictionary must survive a choice whose source is missing.
    write("DBQuorx.txt", "kept");
    p.mnu("mnuItalian").click();
    // Exactly one message, and it must name the missing source.
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_NE(p.host.messages[0].find("DBItalianoQuorx.txt"), std::string::npos);
    EXPECT_TRUE(p.mnu("mnuLang").Enabled);
    EXPECT_EQ(dial().gLangCode, 0);
    EXPECT_EQ(p.window.cmd("cmdRun").Caption, "Run");
    EXPECT_EQ(read("DBQuorx.txt"), "kept");

    // The active name taken by a folder: the copy cannot land.
    fs::remove("DBQuorx.txt");
    // A non-empty folder at the active name, so the copy cannot replace it. The last check also
    // requires that no leftover named DBQuorx.txt.new remains beside it.
    fs::create_directories("DBQuorx.txt/inside");
    write("DBSpagnoloQuorx.txt", "es");
    p.mnu("mnuEspanol").click();
    ASSERT_EQ(p.host.messages.size(), 2u);
    EXPECT_NE(p.host.messages[1].find("DBSpagnoloQuorx.txt"), std::string::npos);
    EXPECT_TRUE(p.mnu("mnuLang").Enabled);
    EXPECT_EQ(dial().gLangCode, 0);
    EXPECT_TRUE(fs::exists("DBQuorx.txt/inside"));
    EXPECT_FALSE(fs::exists("DBQuorx.txt.new"));
}

// The dictionary is written as every file of the program: a link under its
// name is followed and stays, a dictionary there keeps its mode (not the
// source's) and a new one gets the mode a plain create gives; the leftover of
// a killed write beside it goes, and nothing else is left behind.
TEST_F(LanguageTest, TheDictionaryIsWrittenAsEveryFileIs) {
    // oldMode sets up the existing target; mode is the permission the written file must end with.
    struct Case {
        const char* what;
        bool link;
        int oldMode; // -1: no dictionary yet
        mode_t mode;
    };
    const Case cases[] = {
        {"a dictionary there", false, 0640, 0640},
        {"no dictionary yet", false, -1, 0644},
        {"a link to the dictionary", true, 0604, 0604},
        {"a link to a dictionary not there yet", true, -1, 0644},
    };
    // The umask is fixed at 022 so a new file's mode is predictable: 0666 & ~022 = 0644. It is
    // restored after the loop.
    const mode_t umaskWas = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir here("tolv-lang-writer");
        here.enter();
        // real is where the content must land: the link's target when DBQuorx.txt is a link,
        // otherwise DBQuorx.txt itself.
        const char* real = c.link ? "elsewhere.txt" : "DBQuorx.txt";
        if (c.oldMode >= 0) {
            write(real, "old");
            fs::permissions(real, fs::perms(c.oldMode));
        }
        // When oldMode is -1, the link points to a file that does not exist yet.
        if (c.link) fs::create_symlink(here / "elsewhere.txt", "DBQuorx.txt");
        write("DBFranceseQuorx.txt", "fr");
        // The source is given 0600, so a writer that copied the source's mode would show up as
        // 0600 instead of the expected mode.
        fs::permissions("DBFranceseQuorx.txt", fs::perms(0600));
        // A leftover in the name pattern of an interrupted save, which the write must remove.
        write(".~tolvarine-save-AbC123.tmp", "partial");
        AppProgram p;
        p.mnu("mnuFrancais").click();
        EXPECT_EQ(p.host.messages,
                  std::vector<std::string>{"Il faut sortir avant d'exécuter Tolvarine2011!!"});
        EXPECT_EQ(fs::is_symlink("DBQuorx.txt"), c.link);
        EXPECT_EQ(read(real), "fr");
        // An existing target keeps its mode (0640 or 0604); a new one gets 0644 from the umask
        // above.
        EXPECT_EQ(fs::status(real).permissions(), fs::perms(c.mode));
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(here.path())) names.insert(e.path().filename().string());
        // When there is no link, real equals DBQuorx.txt, so the set has two names. In every case
        // the .tmp leftover must be gone.
        std::set<std::string> want = {"DBQuorx.txt", "DBFranceseQuorx.txt", real};
        EXPECT_EQ(names, want);
        // Steps out of the folder before its ScratchDir goes out of scope at the end of the
        // iteration.
        here.leave();
    }
    ::umask(umaskWas);
}

// A project keeps a dial, not a language. Saved from the English panel and
// loaded into the panel the Spanish dictionary translated, every label reads
// as that panel reads after choosing the same dial from the menu (the dial's
// own words in Spanish too), and a box refused after the load is named in
// Spanish.
TEST_F(LanguageTest, ALoadedProjectNeverChangesThePanelsLanguage) {
    const auto spanish = records::readFile((fs::path(TOLV_SOURCE_DIR) / "data" / "DBSpagnoloQuorx.txt").string());
    ASSERT_TRUE(spanish);
    // Maps every Label control's name to its caption; other kinds are skipped.
    auto labels = [](Form& f) {
        std::map<std::string, std::string> out;
        for (const auto& c : f.controls())
            if (c->kind() == ControlKind::Label) out[c->name()] = c->Caption;
        return out;
    };
    // The same start as a real launch: reset the dictionary, set the tag, then run MDIForm_Load.
    auto openProgram = [](AppProgram& p) {
        ResetDictionary();
        dial().gDictTag = "Quorx";
        p.window.MDIForm_Load();
    };
    // Types an invalid value into TxtHour, reads it through boxValue inside runEvent, and returns
    // only the messages that produced.
    auto refusal = [](AppProgram& p) {
        p.host.messages.clear();
        p.txt("TxtHour").setText("abc");
        runEvent([] { inputs::boxValue("TxtHour"); });
        return p.host.messages;
    };
    for (const char* type : {"mnuVertSph", "mnuMirror", "mnuCCs"}) {
        SCOPED_TRACE(type);
        // Both Spanish panels showed another dial first.
        const char* before = std::string(type) == "mnuMirror" ? "mnuVertSph" : "mnuMirror";
        // No dictionary here, so the saving program runs in English.
        fs::remove("DBQuorx.txt");
        {
            AppProgram english;
            openProgram(english);
            english.mnu(type).click();
            EXPECT_EQ(english.window.lbl("LblHour").Caption, "Hour fraction");
            ::SalvaFile("english.sun");
            ASSERT_TRUE(english.host.messages.empty());
        }
        // From now on every start loads the Spanish dictionary.
        write("DBQuorx.txt", *spanish);
        std::map<std::string, std::string> chosen;
        std::vector<std::string> named;
        {
            // The reference panel: Spanish, with the dial chosen from the menu.
            AppProgram menu;
            openProgram(menu);
            menu.mnu(before).click();
            menu.mnu(type).click();
            chosen = labels(menu.window);
            named = refusal(menu);
        }
        // These preconditions make sure the reference really is translated and has exactly one
        // refusal, so the final comparisons cannot pass on English text.
        ASSERT_NE(chosen.at("LblHour"), "Hour fraction");
        ASSERT_NE(chosen.at("lbl_Altri"), "Other parameters");
        ASSERT_EQ(named.size(), 1u);
        AppProgram loaded;
        openProgram(loaded);
        // The loaded program starts on the other dial, so the project itself must select the type.
        loaded.mnu(before).click();
        ::ApriFile("english.sun");
        EXPECT_TRUE(loaded.mnu(type).Checked);
        const auto after = labels(loaded.window);
        // Every label the menu-chosen panel had must read the same after the load.
        for (const auto& [name, caption] : chosen) EXPECT_EQ(after.at(name), caption) << name;
        EXPECT_EQ(refusal(loaded), named);
    }
    ResetDictionary();
}
} // namespace
