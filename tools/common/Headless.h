#pragma once
// A program without a display for the picture tools: the real input panel on
// a main form, a scripted host and a plot control covering the given area.
#include "support/TestPanel.h"

#include <QGuiApplication>

struct HeadlessProgram : TestProgram {
    // Plot area in metres: width, height and where the origin sits in it.
    HeadlessProgram(double width, double height, double shiftX, double shiftY) {
        zire->QuadranteL(width);
        zire->QuadranteH(height);
        zire->ShiftX(shiftX);
        zire->ShiftY(shiftY);
    }
    daZire& plot() { return *zire; }
    // The dial menus the vertical dial reads, the spherical one chosen.
    void addDialMenus() {
        for (const char* n : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"})
            if (!form.has(n)) form.add<MenuItem>(n);
        form.mnu("mnuVertSph").Checked = true;
    }
};
