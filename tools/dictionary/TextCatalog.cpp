/*
 * Builds the catalog of English texts and checks language files against it. Each self-translating
 * form is run through the program's template mode and its template is read back; its captions and
 * tool tips are then added as the lookup sees them, followed by the plot window's captions, the
 * dial layouts' translated captions, and every literal passed to Traduci or a one-line wrapper of
 * it under src/. A Collector keeps each text once, with the first place it was seen. The
 * dictionary routines work in the current folder, so inFolder moves to the scratch folder around
 * them and restores the old folder afterwards.
 */
#include "TextCatalog.h"

#include "app/Dialogs.h"
#include "app/Layouts.h"
#include "app/MainWindow.h"
#include "plot/PlotWindow.h"
#include "persist/Dictionary.h"
#include "utility/Board.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "common/Records.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Runs `f` with `dir` as the current folder, where the dictionary routines
// read and write their files.
template <class F> auto inFolder(const std::string& dir, F&& f) {
    // Back restores the previous folder in its destructor, so the folder comes back even when f
    // throws; the error_code form keeps that destructor from throwing if the old folder has gone.
    struct Back {
        fs::path was = fs::current_path();
        ~Back() {
            std::error_code ec;
            fs::current_path(was, ec);
        }
    } back;
    // Throws before f runs when dir does not exist.
    fs::current_path(dir);
    return f();
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Binary read, so CR LF and encoded bytes arrive untouched; a file that cannot be opened gives
    // an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Collector {
    std::vector<CatalogText> out;
    std::set<std::string> seen;
    void add(const std::string& text, const std::string& where) {
        if (Trim(text).empty()) return; // a blank text needs no line: it comes back as it is
        // Texts whose keys compare equal keep only the first `where`; later sightings are dropped.
        if (seen.insert(DictionaryKey(text)).second) out.push_back({text, where});
    }
};

// The forms that translate themselves when they load. A new form that calls
// TraduciForm joins this list.
struct FormMaker {
    const char* name;
    std::function<std::unique_ptr<Form>()> make;
};
const std::vector<FormMaker>& translatedForms() {
    // Built once, on the first call.
    static const std::vector<FormMaker> forms = {
        {"MDIForm1", [] { return std::unique_ptr<Form>(new MDIForm1()); }},
        {"frmOptions", [] { return std::unique_ptr<Form>(new OptionsDialog()); }},
        {"frmDeclin", [] { return std::unique_ptr<Form>(new frmDeclin()); }},
    };
    return forms;
}

void addForm(Collector& c, Form& form, const std::string& scratchDir) {
    // The program's own template of the form first, in its order.
    const std::string name = "DB_" + Trim(form.name()) + ".txt";
    // After this call the template is expected as DB_<trimmed form name>.txt in the scratch
    // folder, which is the path read back below.
    inFolder(scratchDir, [&] {
        ResetDictionary();
        TraduciForm(form, "_DB");
        return 0;
    });
    // The program itself says nothing when it cannot write a template; here a
    // lost template would quietly lose the form's texts.
    const std::string path = (fs::path(scratchDir) / name).string();
    const auto bytes = records::readFile(path);
    if (!bytes)
        throw std::runtime_error("the template of " + form.name() + " could not be written to " + path);
    std::string error;
    const auto lines = parseDictionaryFile(*bytes, &error);
    if (!error.empty())
        throw std::runtime_error("the template of " + form.name() + " does not read back: " + error);
    // Template keys go in before the control texts, so they keep the template's order and its
    // "(template)" label.
    for (const auto& line : lines) c.add(line.key, form.name() + " (template)");
    std::error_code ec;
    // Removing the file keeps the scratch folder clear for the next form; a failure to remove it
    // is ignored.
    fs::remove(path, ec);
    // Then the texts as the lookup sees them: untrimmed captions, and the tool
    // tips the template leaves out.
    for (const auto& ctl : form.controls()) {
        const std::string where = form.name() + "." + ctl->name();
        switch (ctl->kind()) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Label:
        case ControlKind::CommandButton:
        case ControlKind::Frame:
            // Menu items give only their caption, text boxes only their tool tip, and every other
            // kind gives nothing here.
            c.add(ctl->Caption, where);
            c.add(ctl->ToolTipText, where);
            break;
        case ControlKind::MenuItem:
            c.add(ctl->Caption, where);
            break;
        case ControlKind::TextBox:
            c.add(ctl->ToolTipText, where);
            break;
        default:
            break;
        }
    }
}

// One C++ string literal starting at s[i] == '"'; advances i past it.
bool readLiteral(const std::string& s, size_t& i, std::string& out) {
    if (i >= s.size() || s[i] != '"') return false;
    for (++i; i < s.size(); ++i) {
        char ch = s[i];
        if (ch == '"') {
            ++i;
            return true;
        }
        // A raw line break, or reaching the end of s, means the literal is unterminated, and false
        // is returned.
        if (ch == '\n') return false;
        if (ch == '\\' && i + 1 < s.size()) {
            char e = s[++i];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: out += e; break;
            }
            continue;
        }
        out += ch;
    }
    return false;
}

void skipBlanks(const std::string& s, size_t& i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
}

} // namespace

std::vector<std::string> translatorWrappers(const std::string& source) {
    // Captures the function name, its parameter and the argument passed to Traduci; the body must
    // be exactly `return Traduci(x);`.
    static const std::regex wrapper(
        R"((\w+)\s*\(\s*const\s+(?:char\s*\*|std::string\s*&)\s*(\w+)\s*\)\s*\{\s*return\s+Traduci\s*\(\s*(\w+)\s*\)\s*;\s*\})");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), wrapper); it != std::sregex_iterator(); ++it)
        if ((*it)[2] == (*it)[3]) out.push_back((*it)[1]);
    return out;
}

std::vector<std::string> traduciLiterals(const std::string& source, const std::vector<std::string>& wrappers) {
    std::vector<std::string> out;
    std::vector<std::string> names = wrappers;
    names.insert(names.begin(), "Traduci");
    for (const std::string& name : names) {
    const std::string call = name + "(";
    // Searching again from at + 1 visits every occurrence of the call text.
    for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        // Only the routine itself, not a longer name that ends in it.
        if (at > 0) {
            char before = source[at - 1];
            // For example, `MyTraduci(` is skipped when the name is Traduci.
            if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
        }
        size_t i = at + call.size();
        skipBlanks(source, i);
        std::string text;
        bool any = false;
        // Adjacent literals join into one text.
        while (i < source.size() && source[i] == '"') {
            if (!readLiteral(source, i, text)) break;
            any = true;
            skipBlanks(source, i);
        }
        // Only calls whose whole argument is literals followed by ')' count: `Traduci("a" + s)`,
        // `Traduci(name)` or a literal followed by a comma give nothing.
        if (any && i < source.size() && source[i] == ')') out.push_back(text);
    }
    }
    return out;
}

std::vector<CatalogText> collectCatalog(const std::string& sourceDir, const std::string& scratchDir) {
    Collector c;
    // The dictionary and its tag come back as they were, also on a failure.
    struct Restore {
        // The tag is captured before any form runs, so the one restored is the caller's.
        std::string tag = dial().gDictTag;
        ~Restore() {
            ResetDictionary();
            dial().gDictTag = tag;
        }
    } restore;
    for (const auto& f : translatedForms()) {
        std::unique_ptr<Form> form = f.make();
        addForm(c, *form, scratchDir);
    }
    {
        // The plot window's toolbar and panels, translated when the window is made.
        frmIX plotWindow;
        // The window lives only in this block and is destroyed once its captions are taken.
        for (const auto& text : plotWindow.daZire1.captionTexts()) c.add(text, "daZire1");
    }
    // The five dial types, 0 to 4, are each walked for their translated captions.
    for (int t = 0; t < 5; ++t)
        for (const auto& a : layoutOf(DialType(t)))
            if (a.prop == LayoutProp::TranslatedCaption && a.text) c.add(a.text, std::string("layout ") + a.control);

    std::vector<fs::path> files;
    // Throws if sourceDir has no src folder.
    for (const auto& e : fs::recursive_directory_iterator(fs::path(sourceDir) / "src")) {
        const auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    // Sorting makes the order of texts and wrappers independent of the directory listing.
    std::sort(files.begin(), files.end());
    std::vector<std::string> wrappers;
    // Wrappers are gathered from every file first, so a wrapper defined in one file is recognised
    // at its calls in any other.
    for (const auto& p : files)
        for (auto& w : translatorWrappers(readAll(p))) wrappers.push_back(w);
    for (const auto& p : files) {
        // Wrappers found in these two files still count above; only their literals are left out.
        if (p.filename() == "Dictionary.cpp" || p.filename() == "Dictionary.h") continue;
        for (const auto& text : traduciLiterals(readAll(p), wrappers))
            c.add(text, fs::relative(p, sourceDir).string());
    }
    return c.out;
}

std::vector<DictionaryLine> parseDictionaryFile(const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::vector<DictionaryLine>{};
    };
    // The smallest accepted file is `""` followed by CR LF, which yields no lines.
    if (bytes.size() < 3 || bytes.front() != '"' || bytes.compare(bytes.size() - 3, 3, "\"\r\n") != 0)
        return fail("the file is not one quoted text followed by CR LF");
    // Strips the opening quote and the closing quote with its CR LF, then decodes the rest from
    // the file encoding.
    const std::string body = records::decode(std::string_view(bytes).substr(1, bytes.size() - 4));
    if (body.find('"') != std::string::npos) return fail("a double quote inside the text");
    std::vector<DictionaryLine> out;
    size_t pos = 0;
    int number = 0;
    while (pos < body.size()) {
        ++number;
        size_t end = body.find("\r\n", pos);
        if (end == std::string::npos) return fail("line " + std::to_string(number) + " does not end with CR LF");
        std::string line = body.substr(pos, end - pos);
        pos = end + 2;
        // A CR or LF that is not part of a CR LF pair rejects the whole file.
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
            return fail("line " + std::to_string(number) + " holds a lone line break");
        // The first bar splits the line, so "a|b|c" gives key "a" and translation "b|c".
        size_t bar = line.find('|');
        if (bar == std::string::npos) return fail("line " + std::to_string(number) + " has no \"|\"");
        out.push_back({line.substr(0, bar), line.substr(bar + 1)});
    }
    // Cleared on success, so an empty error tells the caller the parse succeeded.
    if (error) error->clear();
    return out;
}

std::string writeDictionaryFile(const std::vector<DictionaryLine>& lines) {
    std::string text;
    // Lines only read back unchanged through parseDictionaryFile when the keys hold no bar and no
    // text holds a quote or a line break.
    for (const auto& l : lines) text += l.key + "|" + l.translation + "\r\n";
    return records::encode("\"" + text + "\"\r\n");
}

std::vector<CatalogText> missingTranslations(const std::vector<CatalogText>& catalog, const std::string& fileBytes,
                                             const std::string& scratchDir) {
    std::vector<CatalogText> missing;
    inFolder(scratchDir, [&] {
        records::FileError err;
        // The bytes are saved under a fixed name and loaded below as the language "Quorx".
        if (!records::writeFileAtomic("DBQuorx.txt", fileBytes, &err))
            throw std::runtime_error("could not write DBQuorx.txt to " + scratchDir + ": " + err.reason);
        ResetDictionary();
        CaricaDizionario("Quorx");
        // n is the highest index counted as a hit. A text is missing when gCounter after its
        // lookup is 0, is above n, or points to a blank translation.
        const size_t n = gDictionary().size() - 1;
        for (const auto& t : catalog) {
            Traduci(t.text);
            const size_t hit = size_t(dial().gCounter);
            if (hit == 0 || hit > n || Trim(gDictionary()[hit].Translation).empty()) missing.push_back(t);
        }
        // The test dictionary is cleared and its file removed, so neither outlasts this check.
        ResetDictionary();
        std::error_code ec;
        fs::remove("DBQuorx.txt", ec);
        return 0;
    });
    return missing;
}
