#!/usr/bin/env python3
"""Builds data/mondo.csv, the world map the program ships, from the Natural
Earth country outlines as the npm package world-atlas 2.0.2 redistributes
them (TopoJSON, file countries-50m.json).

    npm pack world-atlas@2.0.2 && tar xzf world-atlas-2.0.2.tgz
    python3 tools/mapdata/mondo.py package/countries-50m.json data/mondo.csv

One line per point, "<Name><n>;<latitude>;<longitude>", one identifier per
outline (Name1, Name2 ...), every outline of a country together, countries
sorted by name ignoring case. Standard library only.
"""
import json
import sys
import unicodedata

TOLERANCE = 0.02  # degrees, Douglas-Peucker


def decode_arcs(topo):
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)
    return arcs


def ring_points(arcs, indices):
    ring = []
    for k in indices:
        pts = arcs[k] if k >= 0 else list(reversed(arcs[~k]))
        ring.extend(pts if not ring else pts[1:])
    return ring


def on_cut(a, b):
    # An edge that runs along the data's cut at longitude +-180.
    return abs(abs(a[0]) - 180) < 1e-9 and abs(a[0] - b[0]) < 1e-9


def split_at_cut(ring):
    pieces, cur = [], [ring[0]]
    for a, b in zip(ring, ring[1:]):
        if on_cut(a, b):
            if len(cur) > 1:
                pieces.append(cur)
            cur = [b]
        else:
            cur.append(b)
    if len(cur) > 1:
        pieces.append(cur)
    return pieces


def distance(p, a, b):
    # From p to the line through a and b (to a itself when they coincide, as
    # the two ends of a closed outline do).
    (x, y), (x1, y1), (x2, y2) = p, a, b
    dx, dy = x2 - x1, y2 - y1
    length = (dx * dx + dy * dy) ** 0.5
    if length == 0:
        return ((x - x1) ** 2 + (y - y1) ** 2) ** 0.5
    return abs(dy * x - dx * y + x2 * y1 - y2 * x1) / length


def simplify(pts):
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        i, j = stack.pop()
        best, at = -1.0, -1
        for k in range(i + 1, j):
            d = distance(pts[k], pts[i], pts[j])
            if d > best:
                best, at = d, k
        if at >= 0 and best > TOLERANCE:
            keep[at] = True
            stack.append((i, at))
            stack.append((at, j))
    return [p for p, k in zip(pts, keep) if k]


def ascii_name(name):
    folded = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode("ascii")
    return "".join(c for c in folded if c not in ',;"0123456789')


def main(src, dst):
    topo = json.load(open(src, encoding="utf-8"))
    arcs = decode_arcs(topo)
    countries = {}
    for g in topo["objects"]["countries"]["geometries"]:
        name = ascii_name(g["properties"]["name"])
        polys = [g["arcs"]] if g["type"] == "Polygon" else g["arcs"] if g["type"] == "MultiPolygon" else []
        for poly in polys:
            for ring in poly:
                for piece in split_at_cut(ring_points(arcs, ring)):
                    countries.setdefault(name, []).append(simplify(piece))
    lines = []
    for name in sorted(countries, key=str.lower):
        for n, ring in enumerate(countries[name], 1):
            lines.extend(f"{name}{n};{lat:.4f};{lon:.4f}\n" for lon, lat in ring)
    with open(dst, "w", encoding="ascii", newline="\n") as out:
        out.writelines(lines)
    rings = sum(len(r) for r in countries.values())
    print(f"{len(lines)} points, {rings} outlines, {len(countries)} countries", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
