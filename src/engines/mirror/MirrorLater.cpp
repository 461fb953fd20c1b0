// Families of the reflection dial that are not drawn yet.
#include "engines/mirror/Mirror.h"

void DrawMirrorAnalemma() {}
void DrawMirrorHourAnalemmas() {}
