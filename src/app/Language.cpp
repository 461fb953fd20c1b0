/*
 * Handles the Language menu. Each handler changes the active dictionary file in the current
 * folder, asks for a restart and disables the menu. replaceDictionary reads the chosen source and
 * writes it atomically under the active name, reporting any failure; English instead deletes the
 * active file. The Italian, French and Spanish choices also store a language code in the dial
 * state. Italian additionally relabels controls of the main form at once from a fixed table, while
 * French and Spanish share chooseCopy.
 */
#include "app/Language.h"

#include "app/AppLinks.h"
#include "app/Dialogs.h"
#include "common/DialState.h"
#include "common/Records.h"
#include "forms/Controls.h"
#include "forms/Host.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr const char* kActiveDictionary = "DBQuorx.txt";

// Replaces the active dictionary by a copy of the source, written as every
// file of the program is: a failed copy leaves the old dictionary in place,
// a link under the dictionary's name is followed and kept, a dictionary there
// keeps its mode. Tells the user and returns false when it cannot.
bool replaceDictionary(const char* source) {
    std::error_code ec;
    // With an error_code, is_regular_file returns false instead of throwing. A missing source and
    // a path that is not a plain file therefore get the same message.
    if (!fs::is_regular_file(source, ec)) {
        host().message(std::string("The language file ") + source + " was not found.", kAppTitle);
        return false;
    }
    records::FileError err;
    const auto bytes = records::readFile(source, &err);
    // err is filled by whichever step fails, the read or the write, so the message carries that
    // step's reason.
    if (!bytes || !records::writeFileAtomic(kActiveDictionary, *bytes, &err)) {
        host().message(std::string("The language file ") + source + " could not be copied to " +
                           kActiveDictionary + ": " + err.reason + ".",
                       kAppTitle);
        return false;
    }
    return true;
}

// Disabling the menu item ends the choice for this run, since the new dictionary is read only at
// the next start.
void disableLanguageMenu() {
    MenuItem& m = mainForm().mnu("mnuLang");
    m.Enabled = false;
    m.touch();
}

void relabelItalian() {
    // No has() check precedes get() in the loop below, so each name here is expected to be a
    // control of the main form.
    static const std::pair<const char*, const char*> labels[] = {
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
    };
    Form& f = mainForm();
    for (const auto& [name, caption] : labels) {
        Control& c = f.get(name);
        c.Caption = caption;
        c.touch();
    }
}

void chooseCopy(int langCode, const char* source, const char* restartMessage) {
    // The code is stored only after the copy succeeds. A failed copy leaves gLangCode unchanged
    // and the menu enabled, so the user can try again.
    if (!replaceDictionary(source)) return;
    dial().gLangCode = langCode;
    host().message(restartMessage, kAppTitle);
    disableLanguageMenu();
}
} // namespace

void mnuInglese_Click() {
    std::error_code ec;
    // A missing file is what English means; only a file that stays is a failure.
    if (fs::remove(kActiveDictionary, ec); ec) {
        host().message(std::string("The file ") + kActiveDictionary + " could not be deleted.", kAppTitle);
        return;
    }
    // Unlike the other three choices, English leaves gLangCode as it was.
    host().message("You must restart Tolvarine2011!!", kAppTitle);
    disableLanguageMenu();
}

void mnuItalian_Click() {
    if (!replaceDictionary("DBItalianoQuorx.txt")) return;
    dial().gLangCode = 2;
    relabelItalian();
    host().message("Riavviare Tolvarine2011!!", kAppTitle);
    // Label_Mirror is relabelled here rather than through the table above.
    Control& mirror = mainForm().get("Label_Mirror");
    mirror.Caption = "Specchio";
    mirror.touch();
    disableLanguageMenu();
}

void mnuFrancais_Click() {
    // French (3) and Spanish (4) follow the Italian steps without relabelling any control.
    chooseCopy(3, "DBFranceseQuorx.txt", "Il faut sortir avant d'exécuter Tolvarine2011!!");
}

void mnuEspanol_Click() {
    chooseCopy(4, "DBSpagnoloQuorx.txt", "Reiniciar Tolvarine 2011!!");
}
