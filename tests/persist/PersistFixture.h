#pragma once
// A test program for the file formats: the real panel plus the menu items and
// buttons of the main window that the files touch, a fresh current folder and
// the hooks the main window would install.
#include "app/AppLinks.h"
#include "persist/Dictionary.h"
#include "persist/Persist.h"
#include "support/TestPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}
inline std::string testData(const std::string& name) {
    return readBytes(fs::path(TOLV_SOURCE_DIR) / "tests/persist/data" / name);
}

class PersistTest : public ::testing::Test {
  protected:
    TestProgram prog;
    fs::path dir, oldDir;
    int runs = 0;
    int frameDraws = 0;
    std::string frameX1AtDraw;

    void SetUp() override {
        oldDir = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "tolv-persist-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        ResetDictionary();
        persistHooks() = PersistHooks{};
        persistHooks().programPath = [this] { return (dir / "tolvarine").string(); };
        persistHooks().runDial = [this] { ++runs; };
        resetLinks();
        links().programFolder = dir.string();
        addMainWindowItems(prog.form);
    }
    void TearDown() override {
        persistHooks() = PersistHooks{};
        resetLinks();
        ResetDictionary();
        fs::current_path(oldDir);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The parts of the main window beyond the panel, with the two handlers the
    // file tests rely on: the frame box draws at once and clears itself, and
    // the Italic hours box resets the first and last hour.
    void addMainWindowItems(Form& f) {
        f.add<CommandButton>("cmdRun").Caption = "Run";
        f.add<CommandButton>("cmdSave").Caption = "!";
        f.add<Label>("Label2").Caption = "List of inputs";
        const char* menus[][2] = {
            {"nome", "File"},
            {"mnuLoad", "Load..."},
            {"MnuSalva", "Save..."},
            {"M_Quadranti", "Types of sundials"},
            {"mnuVertSph", "1) Vertical : spherical trigonometry"},
            {"mnuUni", "2) Declining - reclining or inclining : spherical trigonometry"},
            {"mnuDia", "Diagramme"},
            {"mnuMirror", "Mirror"},
            {"mnuCCs", "Cylindrical"}};
        for (auto& m : menus) f.add<MenuItem>(m[0]).Caption = m[1];
        f.mnu("mnuVertSph").Checked = true;
        f.chk("ckFrame").Click = [&f, this] {
            if (f.chk("ckFrame").Value() == 0) return;
            ++frameDraws;
            frameX1AtDraw = f.txt("x1txt").Text();
            f.chk("ckFrame").setValue(0);
        };
        f.chk("ck_Italiche").Click = [&f] {
            f.txt("TxtInizio").setText("13");
            f.txt("TxtFine").setText("23");
        };
    }
};
