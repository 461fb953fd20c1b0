// dictcheck: the complete dictionary template of the program and the texts
// each shipped language file still lacks.
//
//   dictcheck [--template FILE] [--data DIR]
//
// --template writes every text that passes through the dictionary as a
// template file ("text|" lines, the format the program reads). The language
// files "DBItalianoQuorx.txt", "DBFranceseQuorx.txt" and "DBSpagnoloQuorx.txt"
// in DIR (default: the project's data/) are checked: each missing text is
// listed with where it comes from, and lines that no text uses any more are
// named. Exits 1 when a file is missing, malformed or incomplete, and when a
// file cannot be written (the template, or the scratch files of the check).
#include "TextCatalog.h"

#include "persist/Dictionary.h"
#include "common/Records.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const char* const kLanguageFiles[] = {"DBItalianoQuorx.txt", "DBFranceseQuorx.txt", "DBSpagnoloQuorx.txt"};

struct ScratchDir {
    fs::path path;
    ScratchDir() {
        path = fs::temp_directory_path() / ("tolv_dictcheck_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int run(int argc, char** argv) {
    std::string templateFile, dataDir = std::string(TOLV_SOURCE_DIR) + "/data";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--template" && i + 1 < argc)
            templateFile = argv[++i];
        else if (a == "--data" && i + 1 < argc)
            dataDir = argv[++i];
        else {
            std::cerr << "usage: dictcheck [--template FILE] [--data DIR]\n";
            return 2;
        }
    }
    ScratchDir scratch;
    const auto catalog = collectCatalog(TOLV_SOURCE_DIR, scratch.path.string());
    std::cout << catalog.size() << " texts pass through the dictionary.\n";

    if (!templateFile.empty()) {
        std::vector<DictionaryLine> lines;
        for (const auto& t : catalog) lines.push_back({t.text, ""});
        records::FileError err;
        if (!records::writeFileAtomic(templateFile, writeDictionaryFile(lines), &err)) {
            std::cerr << "Could not write " << templateFile << ": " << err.reason << "\n";
            return 1;
        }
        std::cout << "Template written to " << templateFile << "\n";
    }

    std::set<std::string> used;
    for (const auto& t : catalog) used.insert(DictionaryKey(t.text));
    bool ok = true;
    for (const char* name : kLanguageFiles) {
        const fs::path p = fs::path(dataDir) / name;
        auto bytes = records::readFile(p.string());
        if (!bytes) {
            std::cout << name << ": not found in " << dataDir << "\n";
            ok = false;
            continue;
        }
        std::string error;
        const auto lines = parseDictionaryFile(*bytes, &error);
        if (!error.empty()) {
            std::cout << name << ": " << error << "\n";
            ok = false;
            continue;
        }
        const auto missing = missingTranslations(catalog, *bytes, scratch.path.string());
        std::cout << name << ": " << lines.size() << " lines, " << missing.size() << " texts missing\n";
        for (const auto& m : missing) std::cout << "  missing: " << m.text << "|    (" << m.where << ")\n";
        for (const auto& l : lines)
            if (!used.count(DictionaryKey(l.key))) std::cout << "  unused: " << l.key << "\n";
        ok = ok && missing.empty();
    }
    return ok ? 0 : 1;
}
} // namespace

// Any failure to make the scratch folder or to write a file in it is reported
// and fails the check: a template or a check that lost texts is worse than none.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "dictcheck: " << e.what() << "\n";
        return 1;
    }
}
