#pragma once
// The translation dictionary: English user texts looked up in "DB<tag>.txt"
// in the current folder, loaded once and kept for the life of the program.
#include "forms/Controls.h"

#include <string>
#include <vector>

struct DictEntry {
    std::string Key;         // the English text before the first "|", as it stands
    std::string Translation; // everything after the first "|", unchanged
};

// Element 0 is an empty entry that stands for no line of the file; the file's
// usable lines follow as elements 1 to N in file order.
const std::vector<DictEntry>& gDictionary();

// A dictionary file larger than this is refused with a message.
constexpr size_t kMaxDictionaryBytes = 16u << 20;

// Loads "DB" + trimmed tag + ".txt"; a missing file leaves the dictionary empty.
// Sets gDictLoadedTag to the tag as passed. Overwrites gCounter.
void CaricaDizionario(const std::string& tag);
// Translation of an English text, or the text itself. gCounter is left at the
// index of the matching entry, or at N + 1 when nothing matched.
std::string Traduci(const std::string& text);
// A text as the lookup compares it (upper case of the Western European letters).
std::string DictionaryKey(const std::string& text);
// Translates a form's captions and tool tips (or writes its template in
// "_DB" mode). Callers pass gDictTag.
void TraduciForm(Form& frm, const std::string& tag);
void TraduciControlli(const std::string& tag, Form& frm);
// The template text of a form and its file "DB_<form>.txt".
std::string ElencoTesti(const Form& frm);
void ScriviModello(const Form& frm);

// Back to the state before any load (for a fresh start of the program model).
void ResetDictionary();
