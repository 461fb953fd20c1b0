#pragma once
// Every English text that reaches the dictionary lookup: the captions and tool
// tips of the forms that translate themselves (taken from the program's own
// template mode, plus the texts as the lookup sees them, blanks included), the
// captions the dial-type layouts translate, and every literal passed to
// Traduci in the sources. The language files are checked against it.
#include <string>
#include <vector>

struct CatalogText {
    std::string text;  // UTF-8, exactly as looked up
    std::string where; // form, layout or source file it comes from
};

// `sourceDir` is the project's root (its src/ is scanned); `scratchDir` an
// existing empty folder where the forms write their template files.
// Texts come in first-seen order, each once (compared as the lookup compares).
// A template that cannot be written or read back throws std::runtime_error.
std::vector<CatalogText> collectCatalog(const std::string& sourceDir, const std::string& scratchDir);

// The literal texts passed to Traduci, or to one of `wrappers`, in one C++
// source text.
std::vector<std::string> traduciLiterals(const std::string& source, const std::vector<std::string>& wrappers = {});
// Names of the one-line functions of a source that hand their text straight
// to Traduci (such as `std::string tr(const char* s) { return Traduci(s); }`).
std::vector<std::string> translatorWrappers(const std::string& source);

// A dictionary file's lines, parsed as the program parses them (key, translation).
struct DictionaryLine {
    std::string key, translation;
};
// Only the form the program writes is accepted (a quoted text spanning the
// file, CR LF line ends); anything else gives `error`.
std::vector<DictionaryLine> parseDictionaryFile(const std::string& bytes, std::string* error = nullptr);
// The file bytes the program writes for these lines: one quoted text of
// "key|translation" lines ended by CR LF, in the file encoding.
std::string writeDictionaryFile(const std::vector<DictionaryLine>& lines);

// The texts of the catalog that a dictionary file leaves untranslated, found
// by loading the file as the active dictionary (in `scratchDir`) and looking
// every text up as the program does. Throws std::runtime_error when the file
// cannot be written there.
std::vector<CatalogText> missingTranslations(const std::vector<CatalogText>& catalog, const std::string& fileBytes,
                                             const std::string& scratchDir);
