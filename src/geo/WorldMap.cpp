// The world map file: one item per point, "<identifier>;<latitude>;<longitude>",
// read with the program's sequential record reader.
#include "geo/Geo.h"

#include "persist/Dictionary.h"
#include "persist/Persist.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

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
// What a load left out of the file, for the one message that names it.
struct LoadNotes {
    enum class Stop { None, PointsCap, Budget } stop = Stop::None;
    int64_t items = 0;            // items read, with or without a point
    int64_t leftOut = 0;          // items that gave no point
    bool countriesCapped = false; // a country beyond the list's capacity
};

// The message of a map read in part, or "" when it was read whole.
std::string loadMessage(const std::string& shown, const LoadNotes& n) {
    std::vector<std::string> parts;
    if (n.stop != LoadNotes::Stop::None)
        parts.push_back(Traduci("read only up to point") + " " + std::to_string(n.items) + ", " +
                        Traduci(n.stop == LoadNotes::Stop::Budget ? "where the work allowed for one action ran out"
                                                                  : "the most points a world map may hold"));
    if (n.leftOut > 0)
        parts.push_back(std::to_string(n.leftOut) + " " + Traduci("of") + " " + std::to_string(n.items) + " " +
                        Traduci("points left out: a latitude or longitude beyond the range of numbers"));
    if (n.countriesCapped)
        parts.push_back(Traduci("the country list shows the first") + " " + std::to_string(kMaxCountries) + " " +
                        Traduci("countries; the others are drawn in the World view"));
    if (parts.empty()) return {};
    std::string text = Traduci("World map") + " " + shown + ": " + parts[0];
    for (size_t k = 1; k < parts.size(); ++k) text += "; " + parts[k];
    return text + ".";
}

// Reads the entries of the map file's text into the map, each charged to the
// user action's work budget, and notes what it left out.
void readEntries(const std::string& data, WorldMap& map, double siteLonDeg, LoadNotes& notes) {
    DialState& d = dial();
    std::string id, country, prevCountry;
    // Each country is listed once, however often the file comes back to it.
    std::unordered_set<std::string> listed;
    // A field an item lacks keeps the value of the item before. A kept field
    // is worked on once, when its text arrives: its latitude is parsed then,
    // and its identifier compared with the last outline's and its country
    // with the last one seen then, so an item that brings no field of its
    // own costs no more than its own bytes, however long the kept texts.
    double lat = 0;
    bool latFails = false;   // the kept latitude is beyond the double range
    bool newRun = true;      // the kept identifier differs from the last outline's
    bool newCountry = false; // the kept country differs from the last one seen
    size_t pos = 0;
    // Item by item: a line of a million items is never held whole.
    while (records::startRecord(data, pos)) {
        for (bool last = false; !last;) {
            const std::string item = records::readItem(data, pos, last);
            const std::string_view whole(item);
            const size_t p1 = whole.find(';');
            std::string_view rest = whole;
            if (p1 != std::string_view::npos) {
                id.assign(whole.substr(0, p1));
                country = StripDigits(id);
                rest = whole.substr(p1 + 1);
                newRun = map.runs.empty() || map.runs.back().Id != id || map.runs.back().Country != country;
                newCountry = country != prevCountry;
            }
            const int64_t cost = kMapEntryCost + (newRun ? kMapOutlineCost : 0);
            if (map.points.size() >= size_t(kMaxMapPoints)) {
                notes.stop = LoadNotes::Stop::PointsCap;
                return;
            }
            if (WorkBudget::left() < cost) {
                notes.stop = LoadNotes::Stop::Budget;
                return;
            }
            WorkBudget::spend(cost);
            ++notes.items;
            if (newCountry) {
                newCountry = false;
                prevCountry = country;
                if (!listed.count(country)) {
                    if (map.countries.size() < size_t(kMaxCountries)) {
                        listed.insert(country);
                        map.countries.push_back(country);
                    } else {
                        notes.countriesCapped = true;
                    }
                }
            }
            const size_t p2 = rest.find(';');
            std::string_view lonText = rest;
            if (p2 != std::string_view::npos) {
                // A number beyond the double range gives no record.
                latFails = !skipStep([&] { lat = Val(rest.substr(0, p2)); });
                lonText = rest.substr(p2 + 1);
            }
            double H = 0;
            if (latFails || !skipStep([&] { H = fin(-Val(lonText) - siteLonDeg); })) {
                ++notes.leftOut;
                continue;
            }
            if (newRun) {
                map.runs.push_back({id, country});
                newRun = false;
            }
            map.points.push_back({uint32_t(map.runs.size() - 1), H, -lat});
            d.gMapPointCount = int32_t(map.points.size());
        }
    }
}
} // namespace

void LoadWorldMap() {
    DialState& d = dial();
    // The longitude first: a refused one ends the action before anything
    // changes. The title line is the Plot's: a Plot refused after loading
    // leaves the title of the drawing the screen shows.
    d.gLonDeg = engine::panelValue("txtLON");
    // Read into a map of its own and put in place once read: a read that
    // runs out of memory half way gives back all it took and leaves the map
    // that was there (the dial's count of its points included) as it was.
    WorldMap map;
    map.points.reserve(100000);

    // A missing or unreadable file leaves the map empty silently; one that is
    // not read, or not read whole, says so by name, in one message.
    const std::string path = mapFilePath();
    const std::string shown = absolutePath(path); // a message names the file with its folder
    records::FileError err;
    std::string refusal;
    if (auto bytes = records::readFile(path, &err, kMaxMapBytes)) {
        records::decodeInPlace(*bytes);
        LoadNotes notes;
        skipStep([&] { readEntries(*bytes, map, d.gLonDeg, notes); });
        refusal = loadMessage(shown, notes);
    } else if (err.read == records::FileError::Read::TooLarge) {
        refusal = shown + " " + Traduci("is too large to read as a world map");
    } else if (err.read == records::FileError::Read::NotRegular) {
        refusal = shown + " " + Traduci("is not a regular file, not read as a world map");
    }
    if (!refusal.empty()) {
        skipStep([&] { plot().Messaggio(refusal); });
        host().message(refusal);
    }

    // The country list: " World" first. Made whole before the map and the
    // list shown are replaced, so that memory running out leaves both as
    // they were.
    std::vector<std::string> items;
    items.reserve(std::min(map.countries.size(), size_t(kMaxCountries)) + 1);
    items.push_back(" World");
    int listed = 0;
    for (const std::string& c : map.countries) {
        if (++listed > kMaxCountries) break;
        d.gCounter = listed;
        items.push_back(c);
    }
    gMapPoints() = std::move(map);
    d.gMapPointCount = int32_t(gMapPoints().points.size());
    Form& f = mainForm();
    ComboBox& list = f.cmb("cmbStati");
    list.Clear();
    list.items = std::move(items);
    list.touch();
    f.txt("Filtertxt").Visible = true;
    f.txt("Filtertxt").touch();
    list.setListIndex(0);
}
