/*
 * Keeps one translation dictionary for the whole process, in store(): CaricaDizionario reads
 * "DB<tag>.txt", takes its first field and splits it into key|translation lines. Lookups go
 * through an upper-cased index that gives each key's first entry. Traduci answers a text from that
 * index. TraduciControlli reloads the dictionary only when the tag differs from
 * dial().gDictLoadedTag, then rewrites control captions and tooltips. ScriviModello writes the
 * reverse: a template file listing a form's captions, in the quoted layout that firstField reads
 * back. Each load and lookup also leaves an index in dial().gCounter.
 */
#include "persist/Dictionary.h"
#include "persist/Persist.h"

#include "common/DialState.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "forms/Host.h"

#include <string_view>
#include <unordered_map>

namespace {

// Entry 0 is an empty placeholder, and the empty key is mapped to it from the start. A bar-less
// line, whose key is empty, therefore never takes over an empty lookup. Traduci("") lands on entry
// 0 and returns the text unchanged.
struct DictionaryStore {
    std::vector<DictEntry> entries{DictEntry{}};
    // Upper-cased key -> index of its first entry; the lookup gives the same
    // answer as a scan from element 0 and stops at the first match.
    std::unordered_map<std::string, size_t> firstByKey{{std::string(), 0}};
};

DictionaryStore& store() {
    static DictionaryStore s;
    return s;
}

// Writes one to three bytes. Here only code points up to 0x178 arrive, so at most two: 0x178 gives
// 0xC5 0xB8.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80)
        out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Upper case of the letters the dictionaries use (ASCII and the Western
// European letters); other characters are kept byte for byte.
std::string upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out += (c >= 'a' && c <= 'z') ? char(c - 32) : char(c);
            ++i;
            continue;
        }
        // Decodes a two-byte sequence and shifts lower-case letters up. For example, 'é' (C3 A9)
        // is cp 0xE9, which becomes 0xC9 and is written as C3 89. 0xF7 is left out of the range
        // shift, and 0xFF maps to 0x178.
        if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            uint32_t cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            uint32_t up = cp;
            if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
                up = cp - 0x20;
            else if (cp == 0xFF)
                up = 0x178;
            else if (cp == 0x153 || cp == 0x161 || cp == 0x17E)
                up = cp - 1;
            // Unchanged letters, longer sequences and stray bytes all fall through and are copied
            // one byte at a time, continuation bytes included.
            if (up != cp) {
                appendUtf8(out, up);
                i += 2;
                continue;
            }
        }
        out += char(c);
        ++i;
    }
    return out;
}

// The first field of a sequential file: a quoted text runs from the first to
// the last double quote (so a stray quote inside cannot cut it short); an
// unquoted file gives its first item.
std::string firstField(std::string_view bytes) {
    // A translator's editor may have put a UTF-8 byte order mark in front.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    size_t p = 0;
    while (p < bytes.size() && (bytes[p] == ' ' || bytes[p] == '\t' || bytes[p] == '\r' || bytes[p] == '\n'))
        ++p;
    if (p < bytes.size() && bytes[p] == '"') {
        size_t last = bytes.find_last_of('"');
        // With a single quote there is no closing one, so everything after it is kept.
        if (last == p) return std::string(bytes.substr(p + 1));
        return std::string(bytes.substr(p + 1, last - p - 1));
    }
    size_t pos = p;
    auto rec = records::readRecord(bytes, pos);
    if (!rec || rec->empty()) return {};
    return (*rec)[0];
}

} // namespace

const std::vector<DictEntry>& gDictionary() {
    return store().entries;
}

void ResetDictionary() {
    store() = DictionaryStore();
    dial().gDictLoadedTag.clear();
}

void CaricaDizionario(const std::string& tag) {
    DictionaryStore& s = store();
    // The store is emptied before reading. A missing or refused file, or a read failure other than
    // the two reported, leaves only entry 0.
    s = DictionaryStore();
    DialState& d = dial();
    const std::string name = "DB" + Trim(tag) + ".txt";

    std::string content;
    records::FileError err;
    if (auto bytes = records::readFile(name, &err, kMaxDictionaryBytes)) {
        content = firstField(*bytes);
        records::decodeInPlace(content);
    } else if (err.read == records::FileError::Read::TooLarge) {
        host().message("The dictionary " + absolutePath(name) + " is larger than 16 MiB and was not loaded.");
    } else if (err.read == records::FileError::Read::NotRegular) {
        host().message("The dictionary " + absolutePath(name) + " is not a regular file and was not loaded.");
    }

    if (!Trim(content).empty()) {
        std::string_view rest(content);
        // When text was read, gCounter ends as the index of the last entry added, which is the
        // number of lines loaded.
        d.gCounter = 0;
        while (!rest.empty()) {
            std::string_view line;
            size_t lf = rest.find('\n');
            if (lf == std::string_view::npos) {
                line = rest;
                rest = {};
            } else {
                line = rest.substr(0, lf);
                rest.remove_prefix(lf + 1);
                // CR LF is the file's line end; a lone LF is accepted as well.
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            }
            // Splits at the first bar, so later bars stay in the translation. A bar-less line is
            // all translation with an empty key. Lines with a blank translation, such as the
            // "Key|" template lines, add nothing.
            size_t bar = line.find('|');
            std::string_view translation = bar == std::string_view::npos ? line : line.substr(bar + 1);
            if (Trim(translation).empty()) continue;
            std::string_view key = bar == std::string_view::npos ? std::string_view() : line.substr(0, bar);
            s.entries.push_back(DictEntry{std::string(key), std::string(translation)});
            d.gCounter = double(s.entries.size() - 1);
            // try_emplace keeps the first index when keys repeat, including keys that differ only
            // in case.
            s.firstByKey.try_emplace(upper(key), s.entries.size() - 1);
        }
    }
    // The tag is recorded even when nothing loaded, so a missing file is not read again on every
    // call with that tag.
    d.gDictLoadedTag = tag;
}

std::string DictionaryKey(const std::string& text) {
    return upper(text);
}

std::string Traduci(const std::string& text) {
    const DictionaryStore& s = store();
    auto it = s.firstByKey.find(upper(text));
    if (it == s.firstByKey.end()) {
        // A miss sets gCounter to the entry count: for three loaded lines the size is 4, so it
        // becomes 4.
        dial().gCounter = double(s.entries.size()); // N + 1
        return text;
    }
    dial().gCounter = double(it->second);
    const DictEntry& e = s.entries[it->second];
    // Loading skips blank translations, so only entry 0 can reach this return.
    if (Trim(e.Translation).empty()) return text;
    return e.Translation;
}

void TraduciForm(Form& frm, const std::string& tag) {
    if (tag.empty()) return;
    // A tag starting with "_DB" writes the form's template instead of translating it.
    if (tag.compare(0, 3, "_DB") == 0) {
        ScriviModello(frm);
        return;
    }
    TraduciControlli(tag, frm);
}

void TraduciControlli(const std::string& tag, Form& frm) {
    if (tag != dial().gDictLoadedTag) CaricaDizionario(tag);
    // With only the placeholder loaded, captions are left as they stand.
    if (store().entries.size() <= 1) return;
    for (const auto& c : frm.controls()) {
        switch (c->kind()) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Label:
        case ControlKind::CommandButton:
        case ControlKind::Frame:
            c->Caption = Traduci(c->Caption);
            c->ToolTipText = Traduci(c->ToolTipText);
            break;
        case ControlKind::MenuItem:
            c->Caption = Traduci(c->Caption);
            break;
        case ControlKind::TextBox:
            c->ToolTipText = Traduci(c->ToolTipText);
            break;
        default:
            // Other kinds skip touch(), since nothing of theirs changed.
            continue;
        }
        c->touch();
    }
}

std::string ElencoTesti(const Form& frm) {
    std::string out;
    for (const auto& c : frm.controls()) {
        switch (c->kind()) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::MenuItem:
        case ControlKind::CommandButton:
        case ControlKind::Frame:
            out += Trim(c->Caption) + "|\r\n";
            break;
        case ControlKind::Label:
            out += Trim(c->Caption) + "|\r\n";
            if (!Trim(c->ToolTipText).empty()) out += Trim(c->ToolTipText) + "|\r\n";
            break;
        default:
            break;
        }
    }
    return out;
}

void ScriviModello(const Form& frm) {
    const std::string name = "DB_" + Trim(frm.name()) + ".txt";
    // The whole list sits inside one pair of quotes, which firstField reads back from the first
    // quote to the last.
    records::writeFileAtomic(name, records::encode("\"" + ElencoTesti(frm) + "\"\r\n"));
}
