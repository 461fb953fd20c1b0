#pragma once
// Routines of other modules that the main window starts. Each module declares
// them again in its own header when it lands; the declarations here are the
// ones the main window was written against (same names, same arguments).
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

// Modal windows of the Tools and "?" menus.
void ShowUtilityBoard();
void ShowOptionsDialog();
void ShowAboutBox();

// Dictionary, defaults file and project files.
std::string Traduci(const std::string& text);
void TraduciForm(Form& frm, const std::string& tag);
void CaricaParametri();
void SalvaParametri();
void SalvaFile(const std::string& fileName);
void ApriFile(const std::string& fileName);
