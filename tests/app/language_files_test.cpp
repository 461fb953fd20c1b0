// The shipped language files against every text the program passes through
// the dictionary.
#include "AppFixture.h"
#include "TextCatalog.h"
#include "persist/Dictionary.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {
// The three shipped language files checked by every loop below; kFiles[0], the Italian one, also
// feeds the blocked-dictionary check.
const char* const kFiles[] = {"DBItalianoQuorx.txt", "DBFranceseQuorx.txt", "DBSpagnoloQuorx.txt"};

// Reads from the data folder of the source tree. A missing or unreadable file gives an empty
// string, which the first test's ASSERT_FALSE turns into a failure rather than parsing nothing.
std::string shipped(const char* name) {
    return records::readFile((fs::path(TOLV_SOURCE_DIR) / "data" / name).string()).value_or("");
}

// The catalog is collected once, on the first call, into a function-local static, and every test
// then shares the same vector. The scratch folder it needs exists only for the lambda's run.
const std::vector<CatalogText>& catalog() {
    static const std::vector<CatalogText> c = [] {
        ScratchDir scratch("tolv-catalog");
        return collectCatalog(TOLV_SOURCE_DIR, scratch.path().string());
    }();
    return c;
}

TEST(LanguageFiles, EachFileIsCompleteAndWrittenInTheProgramsOwnForm) {
    // A floor on the catalog's size. Without it, a collector that silently returned a short or
    // empty list would make the missing-translation check below pass with nothing to check.
    ASSERT_GT(catalog().size(), 150u);
    ScratchDir scratch("tolv-langfiles");
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        const std::string bytes = shipped(name);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        // Failure is reported through the error string, so an empty string is the only success the
        // next assertion accepts.
        const auto lines = parseDictionaryFile(bytes, &error);
        ASSERT_EQ(error, "");
        // Written back line for line, it is the same file: Windows-1252, CR LF, one quoted text.
        EXPECT_TRUE(writeDictionaryFile(lines) == bytes);
        // This fails only when both hold: the bytes are valid UTF-8 and they contain 0xC3, the
        // lead byte UTF-8 uses for accented Latin letters.
        EXPECT_FALSE(records::isValidUtf8(bytes) && bytes.find('\xC3') != std::string::npos)
            << "accented letters are stored as Windows-1252";
        std::set<std::string> keys;
        for (const auto& l : lines) {
            // Duplicates are judged on DictionaryKey(l.key), not on the raw key, and set::insert
            // returns false in .second on a repeat.
            EXPECT_TRUE(keys.insert(DictionaryKey(l.key)).second) << "a second line for " << l.key;
            EXPECT_FALSE(Trim(l.translation).empty()) << "no translation for " << l.key;
        }
        // Each missing text is reported as its own failure with the place it came from, so one run
        // lists them all instead of stopping at the first.
        const auto missing = missingTranslations(catalog(), bytes, scratch.path().string());
        for (const auto& m : missing) ADD_FAILURE() << "missing: \"" << m.text << "\" (" << m.where << ")";
    }
}

// A file the check cannot write is a failure, not a quietly shorter list: a
// folder in the way of a form's template, or of the scratch dictionary.
TEST(LanguageFiles, AFileTheCheckCannotWriteIsReported) {
    // Saved so the loop can check that the tag comes back after each throw.
    const std::string tag = dial().gDictTag;
    for (const char* form : {"MDIForm1", "frmDeclin"}) {
        ScratchDir scratch("tolv-catalog-blocked");
        // For the form "MDIForm1" this creates a folder named DB_MDIForm1.txt, so the collector
        // cannot write that form's template there.
        fs::create_directory(scratch / ("DB_" + std::string(form) + ".txt"));
        try {
            // The collector must throw here; reaching the next line means the blocked template was
            // silently skipped.
            collectCatalog(TOLV_SOURCE_DIR, scratch.path().string());
            ADD_FAILURE() << form << ": the lost template went unnoticed";
        } catch (const std::runtime_error& e) {
            // The error text must name the form whose template was lost.
            EXPECT_NE(std::string(e.what()).find(form), std::string::npos) << e.what();
        }
        EXPECT_EQ(dial().gDictTag, tag); // the tag comes back after the failure too
    }
    ScratchDir scratch("tolv-langfiles-blocked");
    // A folder at the scratch dictionary's name, so missingTranslations cannot write its scratch
    // copy and must throw.
    fs::create_directory(scratch / "DBQuorx.txt");
    EXPECT_THROW(missingTranslations(catalog(), shipped(kFiles[0]), scratch.path().string()),
                 std::runtime_error);
}

// Each file, made the active dictionary and loaded at a start, translates the
// main window: the Italian one into the captions of the Italian relabelling.
TEST(LanguageFiles, TheNextStartShowsTheMainWindowInTheChosenLanguage) {
    struct Case {
        const char* file;
        const char* control;
        const char* caption;
    };
    const Case cases[] = {
        {"DBItalianoQuorx.txt", "cmdRun", "Esegui"},
        {"DBItalianoQuorx.txt", "cmdData", "Dati"},
        {"DBItalianoQuorx.txt", "Label2", "Lista degli input"},
        {"DBItalianoQuorx.txt", "mnuLang", "Lingua"},
        {"DBItalianoQuorx.txt", "M_Quadranti", "Tipo di quadrante"},
        {"DBItalianoQuorx.txt", "lblLatitudine", "Latitudine"},
        {"DBItalianoQuorx.txt", "lblDeclinazione", "Declinazione W+/E-"},
        {"DBItalianoQuorx.txt", "lblLongitudine", "Longitudine  W+/E-"},
        {"DBItalianoQuorx.txt", "p_Stilo", "Ortostilo"},
        {"DBItalianoQuorx.txt", "Ck_DayLightCurves", "Linee diurne"},
        {"DBItalianoQuorx.txt", "ck_Equinoziale", "Equinozi"},
        {"DBItalianoQuorx.txt", "chkOreAstronomiche", "Ore astronomiche"},
        {"DBItalianoQuorx.txt", "LblHour", "Frazione d'ora"},
        {"DBItalianoQuorx.txt", "ck_Sustilare", "Sustilare"},
        {"DBItalianoQuorx.txt", "ck_Lemniscate", "Lemniscata"},
        {"DBItalianoQuorx.txt", "ck_Orizzonte", "Orizzonte"},
        {"DBItalianoQuorx.txt", "ck_Triangolo", "Triangolo dello stilo"},
        {"DBItalianoQuorx.txt", "ck_Italiche", "Ore italiche"},
        {"DBItalianoQuorx.txt", "ck_babiloniche", "Ore babiloniche"},
        {"DBItalianoQuorx.txt", "ckTemp", "Ore temporarie"},
        {"DBItalianoQuorx.txt", "lblFuso", "Fuso Orario CEM = -1"},
        {"DBItalianoQuorx.txt", "ck_Etna", "Ora del fuso orario"},
        {"DBItalianoQuorx.txt", "CkConic", "Stilo conico"},
        {"DBItalianoQuorx.txt", "lblInclinazione", "Inclinazione"},
        {"DBItalianoQuorx.txt", "lblQuadroAusiliario", "QS cilindrici, conici, bifilari"},
        {"DBItalianoQuorx.txt", "lbl_Altri", "Altri parametri"},
        {"DBItalianoQuorx.txt", "ckRomani", "Cifre Romane"},
        {"DBItalianoQuorx.txt", "ckArabi", "Numeri Arabi"},
        {"DBItalianoQuorx.txt", "lblLineofdeclination", "Linea di declinazione"},
        {"DBItalianoQuorx.txt", "lbl_Definizione", "Definizione"},
        {"DBItalianoQuorx.txt", "ckAlt", "Altezza"},
        {"DBItalianoQuorx.txt", "ckZodiaco", "Zodiaco"},
        {"DBItalianoQuorx.txt", "ckFrame", "Cornice"},
        {"DBItalianoQuorx.txt", "ckSiderali", "Ore siderali"},
        {"DBItalianoQuorx.txt", "Optconcave", "22D-21G"},
        {"DBItalianoQuorx.txt", "OptConvex", "22G-21D"},
        {"DBItalianoQuorx.txt", "Label_Mirror", "Specchio"},
        {"DBFranceseQuorx.txt", "cmdRun", "Exécuter"},
        {"DBFranceseQuorx.txt", "chkOreAstronomiche", "Lignes horaires"},
        {"DBFranceseQuorx.txt", "mnuLang", "Langue"},
        {"DBSpagnoloQuorx.txt", "cmdRun", "Ejecutar"},
        {"DBSpagnoloQuorx.txt", "chkOreAstronomiche", "Líneas horarias"},
        {"DBSpagnoloQuorx.txt", "mnuLang", "Idioma"},
    };
    // The program reads DBQuorx.txt from the current folder, so the test enters a scratch folder
    // first.
    ScratchDir dir("tolv-restart");
    dir.enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.control);
        // Each case copies its shipped file under the active name before a fresh start.
        ASSERT_TRUE(records::writeFileAtomic("DBQuorx.txt", shipped(c.file)));
        // Reset before every start, so a case begins from ResetDictionary's state rather than from
        // the dictionary the previous case loaded.
        ResetDictionary();
        AppProgram p;
        // The same tag as in the file name DBQuorx.txt written above; it is set before
        // MDIForm_Load runs.
        dial().gDictTag = "Quorx";
        p.window.MDIForm_Load();
        // A caption keeps the English caption's trailing blank, which the report's lines need.
        EXPECT_EQ(Trim(p.window.get(c.control).Caption), c.caption);
    }
    // Reset after the loop, so later tests do not start with the last language still loaded.
    ResetDictionary();
}

// The collector finds what the lookup sees: captions with their blanks, tool
// tips the template leaves out, the layouts' captions and Traduci literals.
TEST(LanguageFiles, TheCatalogHoldsTheTextsAsTheLookupSeesThem) {
    std::set<std::string> texts;
    for (const auto& t : catalog()) texts.insert(t.text);
    // "Latitude " and "Latitude" must both be present, and "         Analemma " with all its
    // blanks, because the catalog holds each text exactly as the lookup receives it.
    for (const char* t : {"Run", "Latitude ", "Latitude", "         Analemma ", "use decimals",
                          "use degrees even with decimals", "Attention! do you wish to close the file ", "Object Color"})
        EXPECT_TRUE(texts.count(t)) << '"' << t << '"';

    struct Source {
        const char* code;
        std::vector<std::string> literals;
    };
    // Each snippet is paired with the literals expected from it. Adjacent literals join into one,
    // giving "Attention! close ". Escapes are decoded into a real quote and newline. A non-literal
    // argument, a differently named function such as MyTraduci and a wrapped std::string("no") all
    // yield nothing.
    const Source sources[] = {
        {R"(x = Traduci("Hour lines");)", {"Hour lines"}},
        {R"(q = Traduci( "Attention! " "close ") + name;)", {"Attention! close "}},
        {R"(Traduci("say \"hi\"\n"))", {"say \"hi\"\n"}},
        {R"(c.Caption = Traduci(a.text); MyTraduci("no"); Traduci(std::string("no")))", {}},
    };
    for (const Source& s : sources) EXPECT_EQ(traduciLiterals(s.code), s.literals) << s.code;

    // Texts handed to a routine that only passes them on to Traduci.
    const std::string wrapped = R"(std::string tr(const char* english) { return Traduci(english); }
                                   line(tr("Latitude ") + x); str("no");)";
    // tr counts as a wrapper because its body only hands its argument to Traduci.
    const auto names = translatorWrappers(wrapped);
    EXPECT_EQ(names, std::vector<std::string>{"tr"});
    // Given the wrapper names, tr("Latitude ") counts. str("no") does not, since only the exact
    // name tr matches.
    EXPECT_EQ(traduciLiterals(wrapped, names), std::vector<std::string>{"Latitude "});
}
} // namespace
