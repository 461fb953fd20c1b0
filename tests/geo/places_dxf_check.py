# Reads the DXF of a dial with the map and the places strictly with ezdxf,
# audits it and checks the layers, the markers' radius and that every marker
# stands at one of the expected points (millimetres, one "x y" a line).
# A plane dial also has the optional point's circle; a reflection dial
# ("mirror" as third argument) the dotted trace of the mirror's plane.
# Prints "OK" or the problems found.
import math
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
expected = [tuple(map(float, l.split())) for l in open(sys.argv[2]) if l.strip()]
problems = []
auditor = doc.audit()
if auditor.errors:
    problems.append(f"audit errors {len(auditor.errors)}")
lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
circles = [e for e in doc.modelspace() if e.dxftype() == "CIRCLE"]
if len(lines) < 1000:
    problems.append(f"only {len(lines)} map segments")
problems += [f"LINE on {e.dxf.layer}" for e in lines if e.dxf.layer != "Line"][:5]
problems += [f"CIRCLE on {e.dxf.layer}" for e in circles if e.dxf.layer != "Circle"][:5]
markers = [e for e in circles if abs(e.dxf.radius - 0.9) < 1e-9]
if len(markers) != len(expected):
    problems.append(f"{len(markers)} markers for {len(expected)} places")
for e in markers:
    c = e.dxf.center
    if min(math.hypot(c.x - x, c.y - y) for x, y in expected) > 1e-3:
        problems.append(f"marker at {c.x:.3f} {c.y:.3f} is no place's point")
others = [e for e in circles if abs(e.dxf.radius - 0.9) >= 1e-9]
mirror = len(sys.argv) > 3 and sys.argv[3] == "mirror"
if mirror:
    points = [e for e in doc.modelspace() if e.dxftype() == "POINT"]
    if not points:
        problems.append("no trace dots")
    problems += [f"POINT on {e.dxf.layer}" for e in points if e.dxf.layer != "Point"][:5]
    if others:
        problems.append(f"unexpected circles {[e.dxf.radius for e in others]}")
elif len(others) != 1 or abs(others[0].dxf.radius - 3.8197) > 1e-3:
    problems.append(f"optional point circles {[e.dxf.radius for e in others]}")
print("OK" if not problems else "\n".join(problems[:20]))
