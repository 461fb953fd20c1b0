// Construction marks of the cylindrical dial.
#include "engines/cylinder/Cylinder.h"

// Not drawn yet.
void CylinderNoonGenerator() {}
void CylinderHorizon() {}
void CylinderFootMark() {}
void CylinderStyleTriangle() {}
void DrawCylinderSection() {}
