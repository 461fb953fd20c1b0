# Reads a DXF of the stereographic diagram strictly with ezdxf, audits it and
# checks its families against a model of the projection by 3D vectors.
# Arguments: file latitude declination reclination radius [wall]. With "wall"
# the plane is a wall facing due east or west, drawn as one meridian line
# instead of its circle's arc and dots. Prints "OK" or the problems found.
import math
import sys

import ezdxf

path, lat, decl, recl, R = sys.argv[1], *map(float, sys.argv[2:6])
wall = len(sys.argv) > 6 and sys.argv[6] == "wall"
problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


f, d, i = (math.radians(v) for v in (lat, decl, recl))
p = (0, math.cos(f), math.sin(f))
q = (0, -math.sin(f), math.cos(f))
w = (-1, 0, 0)
up = (0, 0, 1)
n = (-math.sin(d) * math.cos(i), -math.cos(d) * math.cos(i), math.sin(i))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def project(v):
    k = 1000 * R / (1 + dot(v, p) / math.sqrt(dot(v, v)))
    s = math.sqrt(dot(v, v))
    return (k * dot(v, w) / s, k * dot(v, q) / s)


def unproject(x, y):
    a, b = x / (1000 * R), y / (1000 * R)
    m = a * a + b * b
    k = 2 / (1 + m)
    cp = (1 - m) / (1 + m)
    return tuple(k * a * w[j] + k * b * q[j] + cp * p[j] for j in range(3))


def altitude(x, y):
    return math.degrees(math.asin(max(-1, min(1, unproject(x, y)[2]))))


def sun(delta, h):
    dl, hh = math.radians(delta), math.radians(h)
    return tuple(math.cos(dl) * math.sin(hh) * w[j] + math.cos(dl) * math.cos(hh) * q[j] + math.sin(dl) * p[j]
                 for j in range(3))


def fit(a, b, c):
    dd = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]))
    a2, b2, c2 = (v[0] ** 2 + v[1] ** 2 for v in (a, b, c))
    ux = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / dd
    uy = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / dd
    return ux, uy, math.hypot(a[0] - ux, a[1] - uy)


def great_circle(nv):
    e1 = (nv[1] * 0.9 - nv[2] * 0.2, nv[2] * 0.3 - nv[0] * 0.9, nv[0] * 0.2 - nv[1] * 0.3)
    e2 = (nv[1] * e1[2] - nv[2] * e1[1], nv[2] * e1[0] - nv[0] * e1[2], nv[0] * e1[1] - nv[1] * e1[0])
    pts = [tuple(math.cos(t) * e1[j] / math.sqrt(dot(e1, e1)) + math.sin(t) * e2[j] / math.sqrt(dot(e2, e2))
                 for j in range(3)) for t in (0.3, 2.1, 4.0)]
    return fit(*(project(v) for v in pts))


def parallel(delta):
    return fit(*(project(sun(delta, h)) for h in (10, 100, 230)))


def near(a, b, tol=1e-3):
    return abs(a - b) <= tol


def arc_checks(e, what):
    c = e.dxf.center
    sa, ea = e.dxf.start_angle, e.dxf.end_angle
    sweep = (ea - sa) % 360
    mid = math.radians(sa + sweep / 2)
    for ang in (sa, ea):
        x, y = c.x + e.dxf.radius * math.cos(math.radians(ang)), c.y + e.dxf.radius * math.sin(math.radians(ang))
        check(abs(altitude(x, y)) < 1e-4, f"{what}: end at altitude {altitude(x, y)}")
    x, y = c.x + e.dxf.radius * math.cos(mid), c.y + e.dxf.radius * math.sin(mid)
    check(altitude(x, y) > 0, f"{what}: middle below the horizon")


doc = ezdxf.readfile(path)
auditor = doc.audit()
check(len(auditor.errors) == 0, f"audit errors {len(auditor.errors)}")
msp = list(doc.modelspace())
for e in msp:
    check(e.dxf.layer in ("Line", "Point", "Circle"), f"layer {e.dxf.layer}")


def entities(kind, colour):
    return [e for e in msp if e.dxftype() == kind and e.dxf.color == colour]


# Equator: three half circles about the pole.
eq = entities("ARC", 5)
check(len(eq) == 3, f"equator arcs {len(eq)}")
for e, k in zip(eq, (1.00275, 1, 0.99775)):
    check(near(e.dxf.radius, 1000 * R * k) and near(e.dxf.center.x, 0) and near(e.dxf.center.y, 0), "equator")
    check(near(e.dxf.start_angle, 0, 1e-6) and near(e.dxf.end_angle, 180, 1e-4), "equator angles")
# Solstices: the daylight arcs of the parallels of 23.445.
sol = [e for e in entities("ARC", 1) if near(e.dxf.center.x, 0) and near(e.dxf.center.y, 0)]
check(len(sol) >= 2, f"solstice arcs {len(sol)}")
for e, delta in zip(sol, (-23.445, 23.445)):
    check(near(e.dxf.radius, parallel(delta)[2]), f"solstice radius {delta}")
    arc_checks(e, f"solstice {delta}")
# Horizon.
hz = entities("CIRCLE", 2)
check(len(hz) == 1, f"horizon circles {len(hz)}")
hc = great_circle(up)
check(near(hz[0].dxf.center.x, hc[0]) and near(hz[0].dxf.center.y, hc[1]) and near(hz[0].dxf.radius, hc[2]),
      "horizon circle")
# Dial plane: the meridian line from the north to the south point of the
# horizon for an east or west wall, otherwise its arc and dots.
if wall:
    meridian = [e for e in entities("LINE", 1) if math.dist(e.dxf.start, e.dxf.end) > 100]
    check(len(meridian) == 1, f"meridian lines {len(meridian)}")
    north, south = project((0, 1, 0)), project((0, -1, 0))
    for end, want in zip((meridian[0].dxf.start, meridian[0].dxf.end) if meridian else (), (north, south)):
        check(near(end.x, want[0]) and near(end.y, want[1]), f"meridian end {end} against {want}")
    check(not entities("ARC", 7), "a dial-plane arc")
else:
    pa = [e for e in entities("ARC", 7)]
    check(len(pa) == 1, f"dial-plane arcs {len(pa)}")
    pc = great_circle(n)
    check(near(pa[0].dxf.center.x, pc[0]) and near(pa[0].dxf.center.y, pc[1]) and near(pa[0].dxf.radius, pc[2]),
          f"dial-plane circle {pa[0].dxf.center} {pa[0].dxf.radius} against {pc}")
    arc_checks(pa[0], "dial plane")
    dots = [e for colour in (4, 6) for e in entities("POINT", colour)
            if e.dxf.location.x != 0 or not near(e.dxf.location.y, hc[1])]
    check(len(dots) > 100, f"dots: {len(dots)}")
    for e in dots:
        if True:
            colour = e.dxf.color
            x, y = e.dxf.location.x, e.dxf.location.y
            check(near(math.hypot(x - pc[0], y - pc[1]), pc[2]), f"dot {colour} off the plane's circle")
            check(altitude(x, y) > -1e-6, f"dot {colour} below the horizon")
# Hour ring and ticks.
rs = parallel(23.445)[2]
ring = [e for e in entities("CIRCLE", 6) if near(e.dxf.center.x, 0) and near(e.dxf.center.y, 0) and e.dxf.radius > 10]
check(sorted(round(e.dxf.radius, 3) for e in ring) == sorted([round(0.72 * rs, 3), round(0.855 * rs, 3)]),
      f"ring {[e.dxf.radius for e in ring]}")
ticks = [e for e in entities("LINE", 6) if near(math.hypot(e.dxf.start.x, e.dxf.start.y), 0.72 * rs)]
check(len(ticks) == 29 + 97, f"ticks {len(ticks)}")
for e in ticks:
    a, b = e.dxf.start, e.dxf.end
    check(near(a.x * b.y - a.y * b.x, 0, 1e-6), "tick not radial")
    check(near(math.hypot(a.x, a.y), 0.72 * rs), "tick start")
# Grey arcs: daylight arcs of parallels every 2 degrees.
grey = entities("ARC", 8)
check(len(grey) == 22, f"grey arcs {len(grey)}")
for e, delta in zip(grey, [-2 * k for k in range(1, 12)] + [24 - 2 * k for k in range(1, 12)]):
    check(near(e.dxf.radius, parallel(delta)[2]), f"grey radius {delta}")
    arc_checks(e, f"grey {delta}")
# Substyle: the long white line through the pole along the normal's hour angle.
s = math.atan2(dot(n, w), dot(n, q))
sub = [e for e in entities("LINE", 7) if math.dist(e.dxf.start, e.dxf.end) > 1000]
check(len(sub) == 1, f"substyle lines {len(sub)}")
a, b = sub[0].dxf.start, sub[0].dxf.end
check(near(((b.x - a.x) * math.cos(s) - (b.y - a.y) * math.sin(s)) / math.dist(a, b), 0, 1e-9), "substyle direction")
check(near(a.x * b.y - a.y * b.x, 0, 1e-3), "substyle through the pole")
# Arc of s: dots at R tan 60 between noon and the substyle direction.
arc_s = [e for e in entities("POINT", 8)]
check(len(arc_s) > 10, f"arc of s {len(arc_s)}")
for e in arc_s:
    x, y = e.dxf.location.x, e.dxf.location.y
    check(near(math.hypot(x, y), 1000 * R * math.tan(math.radians(60))), "arc of s radius")
    h = math.atan2(x, y)  # hour angle of the dot's direction from noon
    check(min(0, s) - 0.006 <= h <= max(0, s) + 0.006, f"arc of s dot at {math.degrees(h)}")
print("OK" if not problems else "\n".join(problems[:20]))
