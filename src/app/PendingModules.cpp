// Stand-ins for routines whose modules have not landed yet. They are weak, and
// live in a library linked after every real module, so a real definition
// always wins; each one is deleted when its module arrives.
#include "app/PendingModules.h"
#include "engines/vertical/Vertical.h"

#define TOLV_PENDING __attribute__((weak))

// Until the vertical engine lands.
TOLV_PENDING void DrawVerticalDial() {}
TOLV_PENDING void DrawFrame() {}

// Until the other engines land.
TOLV_PENDING void DrawInclinedDial() {}
TOLV_PENDING void StereographicDiagram() {}
TOLV_PENDING void DrawMirrorDial() {}
TOLV_PENDING void DrawCylindricalDial() {}
TOLV_PENDING void DrawMirrorAzimuthLine() {}
TOLV_PENDING void MirrorStarTool() {}

// Until the report lands.
TOLV_PENDING void cmdData_Click() {}

// Until the map and city tools land.
TOLV_PENDING void LoadWorldMap() {}
TOLV_PENDING void DrawWorldMapMirror(double) {}
TOLV_PENDING void DrawWorldMapPlane(double) {}
TOLV_PENDING void MarkCitiesPlane(double) {}
TOLV_PENDING void MarkCitiesMirror(double) {}
TOLV_PENDING void MarkOptionalPosition() {}

// Until the utility board, the options dialog and the About box land.
TOLV_PENDING void ShowUtilityBoard() {}
TOLV_PENDING void ShowOptionsDialog() {}
TOLV_PENDING void ShowAboutBox() {}

// Until the files module lands: no dictionary (texts stay English), no
// defaults file, no project files.
TOLV_PENDING std::string Traduci(const std::string& text) {
    return text;
}
TOLV_PENDING void TraduciForm(Form&, const std::string&) {}
TOLV_PENDING void CaricaParametri() {}
TOLV_PENDING void SalvaParametri() {}
TOLV_PENDING void SalvaFile(const std::string&) {}
TOLV_PENDING void ApriFile(const std::string&) {}
