// Stand-ins for routines whose modules have not landed yet. They are weak, and
// live in a library linked after every real module, so a real definition
// always wins; each one is deleted when its module arrives.
#include "app/PendingModules.h"
#include "engines/vertical/Vertical.h"

#define TOLV_PENDING __attribute__((weak))

// The Options dialog and the About box are modal windows of the desktop,
// which installs them in links().
TOLV_PENDING void ShowOptionsDialog() {}
TOLV_PENDING void ShowAboutBox() {}
