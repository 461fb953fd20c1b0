#pragma once
// The world map and the built-in places drawn on a dial: the map file and its
// loader, the projection of a place onto a plane dial, the map, the places
// and the optional point.
#include "common/Loop.h"
#include "engines/mirror/MirrorGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

// Panel-started routines (the numbers passed in are not read).
void LoadWorldMap();
void DrawWorldMapPlane(double unused);
void MarkCitiesPlane(double unused);
void MarkOptionalPosition();
void DrawWorldMapMirror(double unused);
void MarkCitiesMirror(double unused);

// The text with every digit removed.
std::string StripDigits(const std::string& text);

namespace geo {

// The map file's name; a copy in the current folder takes precedence over the
// one shipped beside the program.
inline constexpr const char* kMapFile = "mondo.csv";
// A larger file is refused (the shipped map is under 1.5 MB).
inline constexpr uint64_t kMaxMapBytes = 32ull << 20;
// Points a load keeps at most; points of one outline drawn at most; country
// entries kept and listed at most.
inline constexpr int32_t kMaxMapPoints = 1000000;
inline constexpr int kMaxPolygonPoints = 100000;
inline constexpr int kMaxCountries = 1000;
// What reading the map costs the user action's work budget: each entry as
// much as recording a primitive, and an entry that starts a new outline (whose
// identifier and country are kept) as much again. A load stops, with its own
// message, before it would run the budget out or keep more than the points cap.
inline constexpr int64_t kMapEntryCost = kRecordCost;
inline constexpr int64_t kMapOutlineCost = kRecordCost;

// One map point: H, the hour angle (degrees, west positive) at the site of a
// sun in the point's zenith; D, minus the latitude. The identifier and its
// country are kept once per run of equal identifiers.
struct MapPoint {
    uint32_t run;
    double H, D;
};
struct MapRun {
    std::string Id, Country;
};
struct WorldMap {
    std::vector<MapPoint> points; // gMapPoints, in file order
    std::vector<MapRun> runs;
    std::vector<std::string> countries; // gMapCountries, each country once, in file order
    const std::string& id(const MapPoint& p) const { return runs[p.run].Id; }
    const std::string& country(const MapPoint& p) const { return runs[p.run].Country; }
};
WorldMap& gMapPoints();

// Where the loader looks for the map: the current folder, else beside the program.
std::string mapFilePath();

// The built-in places.
struct CityRow {
    const char* name;
    double lon; // degrees, west positive
    double D;   // minus the latitude
};
inline constexpr int kCityCount = 166;
extern const CityRow CityList[kCityCount];
struct CityEntry {
    double H = 0, D = 0;
};
// gCityTable: rows 0 to 165 filled by each marking of the places.
CityEntry* gCityTable();

// The plane of the last Run as the overlays see it.
struct PlaneView {
    double phi, D, i, L; // radians but L (metres); D is 0 on a horizontal plane
    static PlaneView read();
};
// The sun of hour angle H and declination delta (radians) lights the face.
bool SunFacesPlane(const PlaneView& v, double H, double delta);
// The shadow of the gnomon's tip (dial metres, y up). False when it has no
// place (the sun in the plane) or cannot be computed.
bool PlaceShadowPoint(const PlaneView& v, double H, double delta, double& X, double& Y);

// The reflection dial as the overlays see it: the panel read afresh, the
// plane's reclination from the last Run, and the engine's light spot of the
// sun in a place's zenith.
class MirrorOverlay {
  public:
    MirrorOverlay();
    MirrorOverlay(const MirrorOverlay&) = delete;
    MirrorOverlay& operator=(const MirrorOverlay&) = delete;

    // Before each place: a level mirror's declination is set to 0 from the
    // first place on.
    void nextPlace();
    // How the spot's azimuth around the foot (gScratchAngle) is found.
    enum class Theta { FullCircle, Corrected };
    // The plane is a floor, whose ordinate runs south.
    bool floor() const;

    mirror::MirrorSetup setup;
    mirror::LightSpot spot;
    bool levelled = false;

  private:
    void placeMirror();
};

// The spot of the sun of hour angle H and declination delta (radians) on the
// reflection dial, in the dial's coordinates (y up the plane). A ray parallel
// to the plane repeats the previous spot; gIncidence holds the sun's angle of
// incidence on the mirror. False when the spot has no finite coordinates.
bool MirrorPlaceSpot(MirrorOverlay& o, double H, double delta, MirrorOverlay::Theta form, double& X,
                     double& Y);

// The dotted line where the mirror's plane meets the dial plane.
void MirrorTraceLine(const MirrorOverlay& o);

} // namespace geo
