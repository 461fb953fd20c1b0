#pragma once
// The one plot control of the program (the plot window's daZire1). The
// accessor creates the plot window on first use, also after the user closed it.
#include "plot/daZire.h"

#include <functional>

daZire& plot();
// The application installs how the plot window is made; tests install their own.
void setPlotFactory(std::function<daZire&()> factory);
