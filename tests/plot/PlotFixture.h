#pragma once
// A plot control with recording devices and a known view: a 2 m x 1 m area,
// origin 0.5 m from the left and 0.25 m from the top, scale 1:4.
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "plot/RecordingDevice.h"
#include "plot/daZire.h"

#include <gtest/gtest.h>

struct PlotFixture : ::testing::Test {
    ScriptedHost host;
    RecordingBackend screen, printer;
    daZire z;

    PlotFixture() {
        dial() = DialState();
        setHost(&host);
        z.setScreenBackend(&screen);
        z.setPrinterBackend(&printer);
        z.QuadranteL(2);
        z.QuadranteH(1);
        z.ShiftX(0.5);
        z.ShiftY(0.25);
        screen.calls.clear();
    }
    ~PlotFixture() override { setHost(nullptr); }
    double sf() const { return z.ScaleFactor(); }
    double dx(double x) const { return (x + z.ShiftX()) * z.ScaleFactor(); }
    double dy(double y) const { return (y + z.ShiftY()) * z.ScaleFactor(); }
};
