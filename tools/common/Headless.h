#pragma once
// A program without a display for the picture tools: the real input panel on
// a main form, a scripted host and a plot control covering the given area.
#include "support/TestPanel.h"

#include "app/Layouts.h"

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
    // The dial menus, wired as the main window wires them, the spherical one chosen.
    void addDialMenus() {
        const struct {
            const char* name;
            void (*click)();
        } items[] = {{"O_PIANI", O_PIANI_Click},     {"mnuVertSph", mnuVertSph_Click}, {"mnuUni", mnuUni_Click},
                     {"mnuStereo", mnuStereo_Click}, {"mnuDia", mnuDia_Click},         {"mnuMirror", mnuMirror_Click},
                     {"mnuCCs", mnuCCs_Click}};
        for (const auto& m : items) {
            if (!form.has(m.name)) form.add<MenuItem>(m.name);
            form.mnu(m.name).Click = m.click;
        }
        form.mnu("mnuVertSph").Checked = true;
    }
    // Chooses a dial type as a user does: opens its sub-menu, then clicks its
    // item, whose layout shows the boxes that type reads (and types its defaults).
    void chooseDial(const char* item) {
        const std::string name = item;
        if (name == "mnuVertSph" || name == "mnuUni") form.mnu("O_PIANI").click();
        if (name == "mnuDia") form.mnu("mnuStereo").click();
        form.mnu(item).click();
    }
};
