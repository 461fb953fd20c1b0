# Reads a DXF file strictly with ezdxf, audits it and prints its entities, one
# per line: type|layer|colour|numbers...; then the audit and header extents.
import sys

sys.stdout.reconfigure(encoding="utf-8")

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
for e in msp:
    t = e.dxftype()
    d = e.dxf
    if t == "LINE":
        nums = [d.start.x, d.start.y, d.start.z, d.end.x, d.end.y, d.end.z]
    elif t == "POINT":
        nums = [d.location.x, d.location.y, d.location.z]
    elif t == "CIRCLE":
        nums = [d.center.x, d.center.y, d.radius]
    elif t == "ARC":
        nums = [d.center.x, d.center.y, d.radius, d.start_angle, d.end_angle]
    elif t == "POLYLINE":
        nums = [c for v in e.vertices for c in (v.dxf.location.x, v.dxf.location.y)]
    else:
        nums = []
    print("|".join([t, d.layer, str(d.color)] + [repr(float(n)) for n in nums]))
print("AUDIT|%d" % len(auditor.errors))
h = doc.header
print("EXT|%r|%r|%r|%r" % (h["$EXTMIN"][0], h["$EXTMIN"][1], h["$EXTMAX"][0], h["$EXTMAX"][1]))
