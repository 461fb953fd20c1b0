// The world map file: one item per point, "<identifier>;<latitude>;<longitude>",
// read with the program's sequential record reader.
#include "geo/Geo.h"

#include "app/persist/Dictionary.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string StripDigits(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c < '0' || c > '9') out += c;
    return out;
}

namespace geo {

WorldMap& gMapPoints() {
    static WorldMap map;
    return map;
}

std::string mapFilePath() {
    std::error_code ec;
    if (fs::exists(kMapFile, ec)) return kMapFile;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / kMapFile;
        if (fs::exists(beside, ec)) return beside.string();
    }
    return kMapFile;
}

} // namespace geo

using namespace geo;

void LoadWorldMap() {
    DialState& d = dial();
    skipStep([] { plot().Messaggio(Traduci("Map")); });
    skipStep([&] { d.gLonDeg = Val(mainForm().txt("txtLON").Text()); });
    WorldMap& map = gMapPoints();
    map = WorldMap{};
    map.points.reserve(100000);
    d.gMapPointCount = 0;

    const std::string path = mapFilePath();
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::optional<std::string> bytes;
    if (!ec && size > kMaxMapBytes)
        skipStep([&] { plot().Messaggio("Map file too large, not read: " + path); });
    else
        bytes = records::readFile(path);

    if (bytes) {
        const std::string data = records::decode(*bytes);
        std::string id, country, prevCountry, latText;
        bool haveRun = false;
        size_t pos = 0;
        try {
            while (auto items = records::readRecord(data, pos)) {
                for (const std::string& item : *items) {
                    WorkBudget::spend();
                    // A field the item lacks keeps the text of the item before.
                    const size_t p1 = item.find(';');
                    std::string rest = item;
                    if (p1 != std::string::npos) {
                        id = item.substr(0, p1);
                        country = StripDigits(id);
                        rest = item.substr(p1 + 1);
                    }
                    if (country != prevCountry) {
                        prevCountry = country;
                        map.countries.push_back(country);
                    }
                    const size_t p2 = rest.find(';');
                    std::string lonText = rest;
                    if (p2 != std::string::npos) {
                        latText = rest.substr(0, p2);
                        lonText = rest.substr(p2 + 1);
                    }
                    // A number beyond the double range gives no record.
                    double lat = 0, lon = 0;
                    if (!skipStep([&] { lat = Val(latText), lon = Val(lonText); })) continue;
                    if (!haveRun || map.runs.back().Id != id || map.runs.back().Country != country) {
                        map.runs.push_back({id, country});
                        haveRun = true;
                    }
                    map.points.push_back({uint32_t(map.runs.size() - 1), fin(-lon - d.gLonDeg), -lat});
                    d.gMapPointCount = int32_t(map.points.size());
                }
            }
        } catch (const StepFailure&) {
            // The user action's work ran out: keep what was read.
        }
    }

    // The country list: " World" first.
    Form& f = mainForm();
    ComboBox& list = f.cmb("cmbStati");
    list.Clear();
    list.AddItem(" World");
    int listed = 0;
    for (const std::string& c : map.countries) {
        if (++listed > kMaxCountries) break;
        d.gCounter = listed;
        list.AddItem(c);
    }
    f.txt("Filtertxt").Visible = true;
    f.txt("Filtertxt").touch();
    list.setListIndex(0);
}
