#pragma once
// What the loader targets share: the real main window on a silent host, a
// plot control, and a private current folder for the files they load.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "persist/Persist.h"
#include "common/DialState.h"
#include "common/Records.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

struct FuzzProgram {
    ScriptedHost host;
    std::unique_ptr<MDIForm1> window;
    std::unique_ptr<daZire> zire;
    std::string folder;

    FuzzProgram() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tolv-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        folder = tmpl;
        if (::chdir(folder.c_str()) != 0) std::abort();
        static std::string made;
        made = folder;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        setHost(&host);
        zire = std::make_unique<daZire>();
        setPlotFactory([this]() -> daZire& { return *zire; });
        window = std::make_unique<MDIForm1>();
        setMainForm(window.get());
        persistHooks().programPath = [this] { return folder + "/tolvarine"; };
    }
    // The input as a file of this name in the private folder.
    void place(const std::string& name, const uint8_t* data, size_t size) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        if (!out) std::abort();
    }
    // Forget what earlier inputs left in the host and on the plot.
    void quiet() {
        host = ScriptedHost();
        zire->Clear();
    }
};
