// Families of the reflection dial that are not drawn yet.
#include "engines/mirror/Mirror.h"

void DrawMirrorHorizon() {}
void MirrorTriangle() {}
void DrawMirrorAnalemma() {}
void DrawMirrorHourAnalemmas() {}
void DrawMirrorSubstyleHour() {}
void DrawMirrorItalicHours() {}
void DrawMirrorBabylonianHours() {}
void DrawMirrorTemporaryHours() {}
