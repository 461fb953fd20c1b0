#pragma once
// The plot window in an MDI area of its own, on the offscreen platform.
#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"
#include "plot/qt/PlotPrinter.h"
#include "plot/qt/PlotWindow.h"

#include "support/QtTestApp.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>

struct PlotWindowTest : ::testing::Test {
    ScriptedHost host;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<PlotWindows> windows;

    PlotWindowTest() {
        testApp();
        dial() = DialState();
        gOptions() = clsOptions();
        gOptions().IXBackColor(0xFFFFFF);
        setHost(&host);
        area = std::make_unique<QMdiArea>();
        area->resize(1100, 800);
        area->show();
        windows = std::make_unique<PlotWindows>(area.get());
    }
    ~PlotWindowTest() override {
        windows.reset();
        area.reset();
        setHost(nullptr);
        gOptions() = clsOptions();
    }
    PlotWindowWidget& widget() {
        plot();
        return windows->window()->plotWidget();
    }
    QWidget* w(const char* name) { return widget().binder().widget(name); }
    QImage picture() { return widget().picture().image().copy(); }
    // A known view: 2.8 m x 2.0 m at 1:5, origin 1.4 m from the left, 0.6 m from the top.
    daZire& knownView() {
        daZire& z = plot();
        z.QuadranteH(2.0);
        z.QuadranteL(2.8);
        z.ShiftX(1.4);
        z.ShiftY(0.6);
        z.Refresh();
        widget().sync();
        return z;
    }
    // Pixel column and row of a world point at the current view.
    static int col(daZire& z, double x) {
        return int(std::floor((x + z.ShiftX()) * z.ScaleFactor() / 15 + 0.5));
    }
    static int row(daZire& z, double y) {
        return int(std::floor((y + z.ShiftY()) * z.ScaleFactor() / 15 + 0.5));
    }
};
