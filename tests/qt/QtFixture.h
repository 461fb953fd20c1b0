#pragma once
// The desktop program under test, offscreen: the real main window model shown
// through the binder, with a scripted host for its dialogs.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "app/qt/Desktop.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include "support/QtTestApp.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class QtProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        testApp();
        dial() = DialState();
        gOptions() = clsOptions();
        resetLinks();
        setHost(&host);
        desktop = std::make_unique<Desktop>();
        model = &desktop->mainModel;
        view = &desktop->mainView;
        view->show();
    }
    void TearDown() override {
        desktop.reset();
        setHost(nullptr);
    }
    template <class W> W* find(const char* name) { return view->findChild<W*>(QString::fromLatin1(name)); }

    ScriptedHost host;
    std::unique_ptr<Desktop> desktop;
    MDIForm1* model = nullptr;
    MainWindowView* view = nullptr;
};
