#include "engines/cylinder/Cylinder.h"

// The analemma of mean time on the unrolled cylinder; not drawn yet.
void CylinderAnalemma() {}
