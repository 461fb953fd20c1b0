#include "glyphs/Glyphs.h"
