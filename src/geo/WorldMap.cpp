// The world map file: one item per point, "<identifier>;<latitude>;<longitude>",
// read with the program's sequential record reader.
#include "geo/Geo.h"

#include "persist/Dictionary.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <filesystem>
#include <string_view>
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

namespace {
// The message of a map not read, or not read whole, because of its size.
std::string mapTooLarge(const std::string& path) { return path + " is too large to read as a world map"; }

// Reads the entries of the map file's text into the map, each charged to the
// user action's work budget. Returns false when it stopped before the end
// because the points cap or the work budget was reached.
bool readEntries(const std::string& data, WorldMap& map, double siteLonDeg) {
    DialState& d = dial();
    std::string id, country, prevCountry, latText;
    size_t pos = 0;
    // Item by item: a line of a million items is never held whole.
    while (records::startRecord(data, pos)) {
        for (bool last = false; !last;) {
            const std::string item = records::readItem(data, pos, last);
            // A field the item lacks keeps the text of the item before.
            const std::string_view whole(item);
            const size_t p1 = whole.find(';');
            std::string_view rest = whole;
            if (p1 != std::string_view::npos) {
                id.assign(whole.substr(0, p1));
                country = StripDigits(id);
                rest = whole.substr(p1 + 1);
            }
            const bool newRun = map.runs.empty() || map.runs.back().Id != id || map.runs.back().Country != country;
            const int64_t cost = kMapEntryCost + (newRun ? kMapOutlineCost : 0);
            if (map.points.size() >= size_t(kMaxMapPoints) || WorkBudget::left() < cost) return false;
            WorkBudget::spend(cost);
            if (country != prevCountry) {
                prevCountry = country;
                if (map.countries.size() < size_t(kMaxCountries)) map.countries.push_back(country);
            }
            const size_t p2 = rest.find(';');
            std::string_view lonText = rest;
            if (p2 != std::string_view::npos) {
                latText.assign(rest.substr(0, p2));
                lonText = rest.substr(p2 + 1);
            }
            // A number beyond the double range gives no record.
            double lat = 0, H = 0;
            if (!skipStep([&] { lat = Val(latText), H = fin(-Val(lonText) - siteLonDeg); })) continue;
            if (newRun) map.runs.push_back({id, country});
            map.points.push_back({uint32_t(map.runs.size() - 1), H, -lat});
            d.gMapPointCount = int32_t(map.points.size());
        }
    }
    return true;
}
} // namespace

void LoadWorldMap() {
    DialState& d = dial();
    skipStep([] { plot().Messaggio(Traduci("Map")); });
    skipStep([&] { d.gLonDeg = Val(mainForm().txt("txtLON").Text()); });
    WorldMap& map = gMapPoints();
    map = WorldMap{};
    map.points.reserve(100000);
    d.gMapPointCount = 0;

    // A missing or unreadable file leaves the map empty silently; one that is
    // not read, or not read whole, says so by name.
    const std::string path = mapFilePath();
    records::FileError err;
    std::string refusal;
    if (auto bytes = records::readFile(path, &err, kMaxMapBytes)) {
        records::decodeInPlace(*bytes);
        bool whole = false;
        skipStep([&] { whole = readEntries(*bytes, map, d.gLonDeg); });
        if (!whole) refusal = mapTooLarge(path);
    } else if (err.read == records::FileError::Read::TooLarge) {
        refusal = mapTooLarge(path);
    } else if (err.read == records::FileError::Read::NotRegular) {
        refusal = path + " is not a regular file, not read as a world map";
    }
    if (!refusal.empty()) {
        skipStep([&] { plot().Messaggio(refusal); });
        host().message(refusal);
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
