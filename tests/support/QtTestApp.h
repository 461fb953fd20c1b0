#pragma once
// The one QApplication of a Qt test binary (offscreen platform, set by CTest).
#include <QApplication>

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "tolvarine-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
