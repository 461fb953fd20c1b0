#pragma once
// Routines of other modules that the main window starts, as the main window
// calls them (same names, same arguments as each module's own header).
#include "forms/Controls.h"

#include <string>

// Dial engines (the vertical one is declared in engines/vertical/Vertical.h).
void DrawInclinedDial();
void StereographicDiagram();
void DrawMirrorDial();
void DrawCylindricalDial();

// Reflection dial tools: each clears its own check box at its end.
void DrawMirrorAzimuthLine();
void MirrorStarTool();

// Technical data report of the current dial.
void cmdData_Click();

// Geographic overlays. The numbers passed in are not read by the routines.
void LoadWorldMap();
void DrawWorldMapMirror(double unused);
void DrawWorldMapPlane(double unused);
void MarkCitiesPlane(double unused);
void MarkCitiesMirror(double unused);
void MarkOptionalPosition();

// Modal window of the Tools menu.
void ShowUtilityBoard();

// Dictionary, defaults file and project files.
std::string Traduci(const std::string& text);
void TraduciForm(Form& frm, const std::string& tag);
void CaricaParametri();
void SalvaParametri();
void SalvaFile(const std::string& fileName);
void ApriFile(const std::string& fileName);
