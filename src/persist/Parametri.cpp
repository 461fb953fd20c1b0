#include "persist/Parametri.h"

#include "persist/Persist.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "forms/Controls.h"
#include "forms/Host.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace {

enum class Target { Text, Check, Ignored };

struct Key {
    const char* key;
    const char* control;
    Target target;
};

// Load order.
const Key kLoadKeys[] = {
    {"LAT", "txtLAT", Target::Text},
    {"DEC", "txtDecl", Target::Text},
    {"ORTO", "TxtStilo", Target::Text},
    {"LONG", "txtLON", Target::Text},
    {"FRAZIONE", "TxtHour", Target::Text},
    {"RADIUS", nullptr, Target::Ignored},
    {"DIURNE", "Ck_DayLightCurves", Target::Check},
    {"EQUINOX", "ck_Equinoziale", Target::Check},
    {"ORE", "chkOreAstronomiche", Target::Check},
    {"LEMNISCATA", "ck_Lemniscate", Target::Check},
    {"HORIZON", "ck_Orizzonte", Target::Check},
    {"ITALICHE", "ck_Italiche", Target::Check},
    {"BABILONICHE", "ck_babiloniche", Target::Check},
    {"TEMPORARIE", "ckTemp", Target::Check},
    {"TRIANGOLO", "ck_Triangolo", Target::Check},
    {"SUSTILARE", "ck_Sustilare", Target::Check},
    {"FUNZIONE", "ckFunction", Target::Check},
    {"Cornice", "ckFrame", Target::Check},
    {"x1txt", "x1txt", Target::Text},
    {"x2txt", "x2txt", Target::Text},
    {"y1txt", "y1txt", Target::Text},
    {"y2txt", "y2txt", Target::Text},
    {"Romani", "ckRomani", Target::Check},
    {"Arabi", "ckArabi", Target::Check},
    {"ORARIO", "txtAO", Target::Text},
    {"DELTA", "txtDelta", Target::Text},
    {"r2", "txt_R2", Target::Text},
};

// Save order (the record order of a newly created file), by key.
const char* const kSaveOrder[] = {
    "LAT", "DEC", "ORTO", "DIURNE", "EQUINOX", "ORE", "LEMNISCATA", "HORIZON", "ITALICHE", "BABILONICHE",
    "TEMPORARIE", "TRIANGOLO", "SUSTILARE", "FUNZIONE", "FRAZIONE", "LONG", "Cornice", "x1txt", "x2txt",
    "y1txt", "y2txt", "Romani", "Arabi", "DELTA", "ORARIO", "r2",
};

const Key& keyNamed(std::string_view name) {
    for (const Key& k : kLoadKeys)
        if (name == k.key) return k;
    throw std::logic_error("unknown defaults key");
}

// A check-box state from its text: a whole number from 0 to 2, else nothing.
bool checkState(const std::string& text, int& state) {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    if (v != std::floor(v) || v < 0 || v > 2) return false;
    state = int(v);
    return true;
}

} // namespace

std::vector<std::pair<std::string, std::string>> parseDefaults(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& raw : records::splitLines(records::decode(bytes))) {
        std::string_view line(raw);
        size_t p = line.find_first_not_of(" \t");
        if (p == std::string_view::npos) continue;
        if (line[p] == '"') {
            // Key: the first quoted item. Value: from after the "," that follows
            // it to the line's last quote, so a quote inside a value survives.
            size_t keyEnd = line.find('"', p + 1);
            if (keyEnd != std::string_view::npos && line.compare(keyEnd, 3, "\",\"") == 0) {
                size_t valStart = keyEnd + 3;
                size_t last = line.find_last_of('"');
                std::string value = last >= valStart ? std::string(line.substr(valStart, last - valStart))
                                                     : std::string(line.substr(valStart));
                rows.emplace_back(std::string(line.substr(p + 1, keyEnd - p - 1)), std::move(value));
                continue;
            }
        }
        // Any other record: the plain sequential items.
        size_t pos = 0;
        auto items = records::readRecord(line, pos);
        if (!items || items->empty()) continue;
        rows.emplace_back((*items)[0], items->size() > 1 ? (*items)[1] : std::string());
    }
    return rows;
}

std::string formatDefaults(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string text;
    for (const auto& [k, v] : rows) text += records::writeRecord({records::text(k), records::text(v)});
    return records::encode(text);
}

Parametri::Parametri() : fileName_(programBaseName() + ".dat") {}

void Parametri::LeggiFile() {
    records::FileError err;
    auto bytes = records::readFile(fileName_, &err, kMaxDefaultsBytes);
    if (!bytes) {
        using Read = records::FileError::Read;
        // Named with its folder: the file lies in the working folder, which
        // the user may not know.
        if (err.read == Read::TooLarge)
            refusal_ = "The defaults file " + absolutePath(fileName_) + " is larger than 1 MiB and was not read.";
        if (err.read == Read::NotRegular)
            refusal_ = "The defaults file " + absolutePath(fileName_) + " is not a regular file and was not read.";
        return;
    }
    pairs_ = parseDefaults(*bytes);
}

void Parametri::readIfEmpty() {
    // One read per instance, whatever the file held: a file of blank lines
    // gives no record, and reading it again for every key would cost the
    // whole file each time.
    if (read_) return;
    read_ = true;
    LeggiFile();
}

std::string Parametri::Leggi(const std::string& NomeParametro) {
    readIfEmpty();
    for (const auto& [k, v] : pairs_)
        if (k == NomeParametro) return v;
    return {};
}

void Parametri::Imposta(const std::string& NomeParametro, const std::string& Valore) {
    readIfEmpty();
    for (auto& [k, v] : pairs_) {
        if (k == NomeParametro) {
            v = Valore;
            return;
        }
    }
    pairs_.emplace_back(NomeParametro, Valore);
}

bool Parametri::Scrivi(const std::string& NomeParametro, const std::string& Valore) {
    Imposta(NomeParametro, Valore);
    return ScriviFile();
}

bool Parametri::ScriviFile() {
    // A record is one line: a value holding a line break would come back cut
    // at the break, so such a table is not written at all.
    for (const auto& [k, v] : pairs_)
        if (v.find_first_of("\r\n") != std::string::npos || k.find_first_of("\r\n") != std::string::npos) {
            host().message("The defaults could not be saved in " + fileName_ + ": the value of " + k +
                           " holds a line break");
            return false;
        }
    records::FileError err;
    if (records::writeFileAtomic(fileName_, formatDefaults(pairs_), &err)) return true;
    host().message("The defaults could not be saved in " + fileName_ + ": " + err.reason);
    return false;
}

void CaricaParametri() {
    Form& f = mainForm();
    Parametri p;
    for (const Key& k : kLoadKeys) {
        std::string value = p.Leggi(k.key);
        if (value.empty() || k.target == Target::Ignored || !f.has(k.control)) continue;
        if (k.target == Target::Text) {
            f.txt(k.control).setText(value);
        } else {
            int state = 0;
            if (checkState(value, state)) f.chk(k.control).setValue(state);
        }
    }
    // A missing or unreadable file leaves the built-in defaults silently; one
    // not read on purpose says so (once).
    if (!p.refusal().empty()) host().message(p.refusal());
}

void SalvaParametri() {
    Form& f = mainForm();
    Parametri p;
    for (const char* name : kSaveOrder) {
        const Key& k = keyNamed(name);
        if (!f.has(k.control)) continue;
        if (k.target == Target::Text)
            p.Imposta(k.key, f.txt(k.control).Text());
        else
            p.Imposta(k.key, std::to_string(f.chk(k.control).Value()));
    }
    p.ScriviFile();
}
