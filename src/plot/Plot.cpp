/*
 * Hands out the plot control through the installed factory, else one static fallback control.
 */
#include "plot/Plot.h"

#include <memory>

namespace {
std::function<daZire&()> gFactory;
}

daZire& plot() {
    if (!gFactory) {
        static daZire fallback;
        return fallback;
    }
    return gFactory();
}

void setPlotFactory(std::function<daZire&()> factory) {
    gFactory = std::move(factory);
}
