// Exact typed values answer as their neighbours do. Each row types a panel
// with one or two of its values exactly special (a declination of 0, 90 or
// 180, a tilt of 270, latitude 0, a mirror facing a celestial pole, an hour
// angle of exactly 0), runs the whole program (Run, Data with its tables, the
// tools) and draws it again with those values 1e-4 degrees either side.
//
// Every family (kind, layer and colour of what is drawn, and every text line)
// of the exact drawing must answer as both neighbours, for it lies midway:
// its element count within one sampling step per line end, each of its
// points no farther from a neighbour's family than three quarters of what
// the two neighbours themselves lie apart there (plus 1e-6 m), its texts word
// for word with their numbers as near (plus a unit of the printed digits).
// A value with one side only (latitude 0: a southern one is refused) is
// judged against that side, the next neighbour beyond it giving the motion.
// A row may name the families of a true discontinuity at the value: there
// the two neighbours must disagree and the exact value must answer as one of
// them, family by family, within what that side moves over a further 1e-4
// degrees. A rule of the program that gives the exact value a construction
// of its own names the families it changes; every other family is compared.
//
// The rules are one table (the rules' table below), an entry each.
//
// A seeded sweep of random panels, many of their values exact, does the same
// on every dial type (a smaller one in the sanitizer build); its later seed
// sets tick all the families, one alone or a few.
#include "SameLine.h"
#include "WholeProgram.h"
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "forms/ScriptedHost.h"
#include "geo/Geo.h"
#include "plot/Plot.h"
#include "support/ScratchDir.h"
#include "support/SunGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kE = 1e-4; // degrees
// Below this a difference is rounding alone.
constexpr double kSlack = 1e-6; // metres

// ------------------------------------------------------------ what is drawn

// A drawn element: a segment, or an arc of a circle.
struct Elem {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // segment
    double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0; // arc, counter-clockwise from a0
};

struct Text {
    double x, y;
    std::string text;
    bool cut = false; // below the area
    // How far the label may stand from where its neighbours put it (a label
    // of a drawing seen from its other face, below).
    double around = 0;
};

// One drawing: its elements by family (kind, layer and colour) and its texts in order.
struct Drawing {
    std::map<std::string, std::vector<Elem>> families;
    std::vector<Text> texts;
    size_t messages = 0;
    double frame[4] = {0, 0, 0, 0}; // x1, x2, y1, y2 typed (y up)
    // How far rounding alone may move its points, besides kSlack (metres).
    double noise = 0;
};

Elem segment(double x1, double y1, double x2, double y2) {
    Elem e;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
}

// What the user sees is the plot's area (15 m square about the origin):
// drawings are compared there.
constexpr double kArea = 7.5;
// A circle of a radius beyond this is seen across the area as a line.
constexpr double kLineLike = 1e4;
bool inArea(double x, double y) {
    return std::fabs(x) <= kArea && std::fabs(y) <= kArea;
}

// The part of a segment inside the area (Liang-Barsky); false when none.
bool clipToArea(Elem& e) {
    double t0 = 0, t1 = 1;
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {e.x1 + kArea, kArea - e.x1, e.y1 + kArea, kArea - e.y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    e = segment(e.x1 + t0 * dx, e.y1 + t0 * dy, e.x1 + t1 * dx, e.y1 + t1 * dy);
    return true;
}

Drawing capture(const daZire& z, size_t messages) {
    Drawing d;
    d.messages = messages;
    auto key = [&](char kind, uint32_t layer, int32_t color) {
        std::string name = z.layerName(layer);
        // The chosen declination line is on a layer named by its declination:
        // one family whatever the number.
        static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
        if (std::regex_match(name, number)) name = "declination line";
        return std::string(1, kind) + " " + name + " " + std::to_string(color);
    };
    for (const LineRecord& r : z.LineRecords())
        if (Elem e = segment(r.X1, r.Y1, r.X2, r.Y2); clipToArea(e)) d.families[key('L', r.layer, r.Color)].push_back(e);
    for (const PointRecord& r : z.PointRecords())
        if (inArea(r.X1, r.Y1)) d.families[key('P', r.layer, r.Color)].push_back(segment(r.X1, r.Y1, r.X1, r.Y1));
    for (const ShapeRecord& r : z.ShapeRecords()) {
        std::vector<Elem> f;
        const std::string k = key(r.Kind, r.layer, r.Color);
        auto keep = [&] {
            for (Elem e : f)
                if (e.arc || clipToArea(e)) d.families[k].push_back(e);
        };
        if (r.Kind == 'B') {
            f.push_back(segment(r.X1, r.Y1, r.X2, r.Y1));
            f.push_back(segment(r.X2, r.Y1, r.X2, r.Y2));
            f.push_back(segment(r.X2, r.Y2, r.X1, r.Y2));
            f.push_back(segment(r.X1, r.Y2, r.X1, r.Y1));
            keep();
            continue;
        }
        const double twoPi = 2 * std::numbers::pi;
        double a0 = std::fabs(r.Extra1.number), a1 = std::fabs(r.Extra2.number);
        double sweep = a1 - a0;
        if (a0 == 0 && a1 == 0) sweep = twoPi;
        sweep -= twoPi * std::floor(sweep / twoPi);
        if (sweep == 0) sweep = twoPi;
        // A negative aspect is round, as the device draws it.
        const double aspect = r.Y2 < 0 ? 1 : r.Y2;
        // A circle wholly beyond the plot's area is not seen.
        if (std::fabs(r.X1) - r.X2 > kArea || std::fabs(r.Y1) - r.X2 > kArea) continue;
        // An arc too short to be seen (the angle of a vanishing turn) is no
        // mark, nor a sector a few steps of 1e-4 degrees wide.
        // (On a circle seen as a line such a sector is metres long.)
        if (r.X2 * sweep < 1e-6 || (sweep < 1e-5 && r.X2 <= kLineLike)) continue;
        // A circle so large that across the area its arc cannot be told from
        // a line (a circle through a point at infinity drawn as the line it
        // becomes) is compared as that line: the chord of each piece of it
        // inside the area, of its layer.
        if ((aspect == 1 || aspect == 0) && r.X2 > kLineLike) {
            const double cx = r.X1, cy = r.Y1, rr = r.X2;
            auto inside = [&](double t) { return inArea(cx + rr * std::cos(t), cy - rr * std::sin(t)); };
            // The boundary between an angle inside the area and one outside.
            auto edge = [&](double in, double out) {
                for (int k = 0; k < 80; ++k) {
                    const double mid = (in + out) / 2;
                    (inside(mid) ? in : out) = mid;
                }
                return in;
            };
            auto chord = [&](double u, double v) {
                d.families[key('L', r.layer, r.Color)].push_back(segment(
                    cx + rr * std::cos(u), cy - rr * std::sin(u), cx + rr * std::cos(v), cy - rr * std::sin(v)));
            };
            // The angles near the point nearest the area's centre, within
            // the arc's own.
            const double near = std::atan2(cy, -cx), half = 4 * kArea / rr;
            const double from = near - half - a0, off = from - twoPi * std::floor(from / twoPi);
            std::vector<std::pair<double, double>> pieces;
            if (off <= sweep) pieces.push_back({a0 + off, a0 + std::min(off + 2 * half, sweep)});
            if (off + 2 * half > twoPi) pieces.push_back({a0, a0 + std::min(off + 2 * half - twoPi, sweep)});
            for (const auto& [u, v] : pieces) {
                constexpr int n = 4000;
                bool was = inside(u);
                double start = u, prev = u;
                for (int k = 1; k <= n; ++k) {
                    const double t = u + (v - u) * k / n;
                    const bool is = inside(t);
                    if (is && !was) start = edge(t, prev);
                    if (!is && was) chord(start, edge(prev, t));
                    was = is, prev = t;
                }
                if (was) chord(start, v);
            }
            continue;
        }
        if (aspect == 1 || aspect == 0) {
            Elem e;
            e.arc = true, e.cx = r.X1, e.cy = r.Y1, e.r = r.X2, e.a0 = a0, e.sweep = sweep;
            f.push_back(e);
        } else {
            // An ellipse: as fine chords (its radius is the larger half-axis).
            const double rx = aspect < 1 ? r.X2 : r.X2 / aspect, ry = aspect < 1 ? r.X2 * aspect : r.X2;
            const int n = 720;
            for (int k = 0; k < n; ++k) {
                const double u = a0 + sweep * k / n, v = a0 + sweep * (k + 1) / n;
                f.push_back(segment(r.X1 + rx * std::cos(u), r.Y1 - ry * std::sin(u), r.X1 + rx * std::cos(v),
                                    r.Y1 - ry * std::sin(v)));
            }
        }
        keep();
    }
    for (const TextRecord& r : z.TextRecords()) {
        std::string s = r.Text;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        // A blank line only spaces a listing. The lines of a listing (at the
        // plot's left edge) below the area are kept as cut off: a blank line
        // more above pushes one more of them past the bottom edge.
        if (!s.empty() && inArea(r.X1, r.Y1))
            d.texts.push_back({r.X1, r.Y1, s});
        else if (!s.empty() && r.X1 == -kArea)
            d.texts.push_back({r.X1, r.Y1, s, true});
    }
    return d;
}

struct Pt {
    double x, y;
};

// The point of an element nearest to p.
Pt closest(const Elem& e, Pt p) {
    if (e.arc) {
        const double dx = p.x - e.cx, dy = p.y - e.cy;
        double a = std::atan2(-dy, dx) - e.a0; // the plot's y grows downwards
        const double twoPi = 2 * std::numbers::pi;
        a -= twoPi * std::floor(a / twoPi);
        auto at = [&](double t) { return Pt{e.cx + e.r * std::cos(t), e.cy - e.r * std::sin(t)}; };
        if (a <= e.sweep) return at(e.a0 + a);
        const Pt s = at(e.a0), f = at(e.a0 + e.sweep);
        return std::hypot(p.x - s.x, p.y - s.y) <= std::hypot(p.x - f.x, p.y - f.y) ? s : f;
    }
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
    const double t = len2 == 0 ? 0 : std::clamp(((p.x - e.x1) * dx + (p.y - e.y1) * dy) / len2, 0.0, 1.0);
    return {e.x1 + t * dx, e.y1 + t * dy};
}

double distance(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A point of an element that its match must come near, and how far it may
// lie off for the sampling alone: the free end of a sampled line may move by
// one sampling step (the segment it ends).
struct Probe {
    Pt p;
    double slide = 0;
};

// Where a segment ends and no other segment of its family goes on.
using Ends = std::map<std::pair<double, double>, int>;
Ends endsOf(const std::vector<Elem>& elems) {
    Ends ends;
    // A segment drawn again over itself is one stroke (a tool whose box,
    // cleared at its end, runs it a second time draws its line twice): its
    // ends count once, so that the line's last end stays a free one.
    std::set<std::array<double, 4>> seen;
    for (const Elem& e : elems)
        if (!e.arc && (e.x1 != e.x2 || e.y1 != e.y2) && seen.insert({e.x1, e.y1, e.x2, e.y2}).second)
            ++ends[{e.x1, e.y1}], ++ends[{e.x2, e.y2}];
    // The free end of a sampled line (its other end goes on) is marked -1.
    for (const Elem& e : elems) {
        if (e.arc || (e.x1 == e.x2 && e.y1 == e.y2)) continue;
        int &a = ends[{e.x1, e.y1}], &b = ends[{e.x2, e.y2}];
        if (a == 1 && b > 1) a = -1;
        if (b == 1 && a > 1) b = -1;
    }
    return ends;
}

std::vector<Probe> probes(const Elem& e, const Ends& ends) {
    if (e.arc) {
        std::vector<Probe> out;
        for (int k = 0; k <= 32; ++k) {
            const double t = e.a0 + e.sweep * k / 32;
            out.push_back({{e.cx + e.r * std::cos(t), e.cy - e.r * std::sin(t)}});
        }
        return out;
    }
    const double len = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    auto free = [&](double x, double y) {
        auto it = ends.find({x, y});
        return it != ends.end() && (it->second == 1 || it->second == -1);
    };
    const bool f1 = free(e.x1, e.y1), f2 = free(e.x2, e.y2);
    // A lone segment is a line of its own, not a sample: its ends are judged.
    const bool sampled = f1 != f2;
    const double s1 = sampled && f1 ? len : 0, s2 = sampled && f2 ? len : 0;
    return {{{e.x1, e.y1}, s1}, {{(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2}, std::max(s1, s2) / 2}, {{e.x2, e.y2}, s2}};
}

// Elements of one family on a coarse grid, so that a point looks at the few
// near it first.
class Index {
  public:
    explicit Index(const std::vector<Elem>* elems) : elems_(*elems) {
        double lo = 1e300, hi = -1e300;
        for (const Elem& e : elems_)
            for (Pt p : {Pt{e.x1, e.y1}, Pt{e.x2, e.y2}, Pt{e.cx, e.cy}})
                if (inArea(p.x, p.y)) lo = std::min({lo, p.x, p.y}), hi = std::max({hi, p.x, p.y});
        cell_ = std::max((hi - lo) / std::max(128.0, 2 * std::sqrt(double(elems_.size()))), 1e-4);
        for (size_t k = 0; k < elems_.size(); ++k) {
            const Elem& e = elems_[k];
            if (e.arc) {
                // A small circle (a city's mark) sits in the cells of its box;
                // a large one is looked at by every point.
                if (e.r > 4 * cell_) {
                    arcs_.push_back(k);
                    continue;
                }
                const auto [x0, y0] = cellOf({e.cx - e.r, e.cy - e.r});
                const auto [x1, y1] = cellOf({e.cx + e.r, e.cy + e.r});
                for (long x = x0; x <= x1; ++x)
                    for (long y = y0; y <= y1; ++y) cells_[{x, y}].push_back(k);
                continue;
            }
            const double len = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
            const int n = std::min(100000, int(len / (cell_ / 4)) + 1);
            for (int s = 0; s <= n; ++s) {
                const double t = double(s) / n;
                auto& cell = cells_[cellOf({e.x1 + t * (e.x2 - e.x1), e.y1 + t * (e.y2 - e.y1)})];
                if (cell.empty() || cell.back() != k) cell.push_back(k);
            }
        }
    }
    bool empty() const { return elems_.empty(); }
    // The point of the family nearest to p (far away when the family is
    // empty), and whether it is the free end of a line (where the sampling
    // or a cut at the frame may leave out the next segment).
    struct Near {
        Pt q;
        bool freeEnd = false;
    };
    Near nearestOf(Pt p, const Ends& ends) const {
        const Pt q = nearest(p);
        auto it = ends.find({q.x, q.y});
        return {q, it != ends.end() && it->second == -1};
    }
    Pt nearest(Pt p) const {
        Pt best{1e300, 1e300};
        double bestD = 1e300;
        auto look = [&](size_t k) {
            const Pt q = closest(elems_[k], p);
            if (const double d = distance(p, q); d < bestD) bestD = d, best = q;
        };
        for (size_t k : arcs_) look(k);
        const auto [cx, cy] = cellOf(p);
        // Rings of cells outwards until the nearest found lies within them.
        for (long r = 0; r <= 8; ++r) {
            for (long dx = -r; dx <= r; ++dx)
                for (long dy = -r; dy <= r; ++dy) {
                    if (std::max(std::labs(dx), std::labs(dy)) != r) continue;
                    if (auto it = cells_.find({cx + dx, cy + dy}); it != cells_.end())
                        for (size_t k : it->second) look(k);
                }
            if (bestD <= r * cell_) return best;
        }
        for (size_t k = 0; k < elems_.size(); ++k) look(k);
        return best;
    }
    double distanceTo(Pt p) const { return distance(p, nearest(p)); }

  private:
    std::pair<long, long> cellOf(Pt p) const {
        return {long(std::floor(std::clamp(p.x / cell_, -1e15, 1e15))),
                long(std::floor(std::clamp(p.y / cell_, -1e15, 1e15)))};
    }
    const std::vector<Elem>& elems_;
    double cell_ = 1;
    struct CellHash {
        size_t operator()(const std::pair<long, long>& c) const {
            // Unsigned: a far cell would overflow a signed product.
            return size_t(c.first) * 1000003u ^ size_t(c.second);
        }
    };
    std::unordered_map<std::pair<long, long>, std::vector<size_t>, CellHash> cells_;
    std::vector<size_t> arcs_;
};

// ------------------------------------------------------------------- texts

// A text cut into its words and its numbers, each number with the unit of
// its last printed digit.
struct Tokens {
    std::string words;
    std::vector<double> numbers, units;
};

Tokens tokens(const std::string& text) {
    // "= inf" is the limit of a number growing without bound; blanks only align.
    static const std::regex number(R"(inf|[-+]?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
    std::string s = std::regex_replace(text, std::regex("=\\s*inf"), "=inf");
    // A table's "none" is a line parallel to the one it would cross: the
    // crossing's limit as the lines turn parallel, a number growing without bound.
    s = std::regex_replace(s, std::regex("\\bnone\\b"), "inf");
    // "infinite" and "at infinity" likewise.
    s = std::regex_replace(s, std::regex("at infinity|infinite"), "inf");
    // A time "11h 59' 59 ''" as its hours, so that it is near "12h 0' 0 ''".
    static const std::regex hms(R"(([0-9]+)h\s*([0-9]+)'\s*([0-9]+)\s*'')");
    for (std::smatch m; std::regex_search(s, m, hms);)
        s = m.prefix().str() + NumToText(std::stod(m[1]) + std::stod(m[2]) / 60 + std::stod(m[3]) / 3600) + "h\x01" +
            m.suffix().str();
    // "11:59:59" likewise, and "at 6 57" (a time in hours and minutes).
    static const std::regex colons(R"(\b([0-9]+):([0-9]+):([0-9]+)\b)");
    for (std::smatch m; std::regex_search(s, m, colons);)
        s = m.prefix().str() + NumToText(std::stod(m[1]) + std::stod(m[2]) / 60 + std::stod(m[3]) / 3600) + "h\x01" +
            m.suffix().str();
    static const std::regex at(R"(\bat ([0-9]+) ([0-9]+)$)");
    for (std::smatch m; std::regex_search(s, m, at);)
        s = m.prefix().str() + "at " + NumToText(std::stod(m[1]) + std::stod(m[2]) / 60) + "h\x02" + m.suffix().str();
    // "11h  59" (hours and minutes) likewise.
    static const std::regex hm(R"(([0-9]+)h\s+([0-9]+)\b)");
    for (std::smatch m; std::regex_search(s, m, hm);)
        s = m.prefix().str() + NumToText(std::stod(m[1]) + std::stod(m[2]) / 60) + "h\x02" + m.suffix().str();
    Tokens t;
    std::string rest;
    auto from = s.cbegin();
    for (std::sregex_iterator it(s.begin(), s.end(), number), end; it != end; ++it) {
        rest.append(from, (*it)[0].first);
        rest += '#';
        const std::string n = it->str();
        t.numbers.push_back(n == "inf" ? INFINITY : std::stod(n));
        // A time's unit is its last field: a second or a minute, in hours.
        const std::string after = it->suffix().str();
        double unit = 1;
        if (after.rfind("h\x01", 0) == 0)
            unit = 1.0 / 3600;
        else if (after.rfind("h\x02", 0) == 0)
            unit = 1.0 / 60;
        else if (const auto point = n.find('.'); point != std::string::npos) {
            const auto digits = n.find_first_of("eE", point);
            unit = std::pow(10.0, -double((digits == std::string::npos ? n.size() : digits) - point - 1));
            if (digits != std::string::npos) unit *= std::pow(10.0, std::stod(n.substr(digits + 1)));
        }
        t.units.push_back(unit);
        from = (*it)[0].second;
    }
    rest.append(from, s.cend());
    for (char c : rest)
        if (c != ' ') t.words += c;
    return t;
}

// Whether the exact value's number e answers as a side's s, the side moving
// by |s - t| on a further step: within factor times that motion and a unit
// of the printed digits. "inf" answers as a number beyond 1e6, or one that
// grows as 1 / x towards the value.
bool nearNumber(double e, double s, double t, double factor, double unit) {
    auto big = [](double x) { return std::fabs(x) >= 1e6; };
    // A number that doubles as its step halves grows without bound there.
    // One that changes sign across the value as well, far from 0, passes
    // through infinity there (the other side is t).
    if (std::isinf(e) && !std::isinf(s))
        return big(s) || (std::fabs(s) > 1e3 && (std::fabs(s) >= 1.8 * std::fabs(t) || s * t < 0));
    if (std::isinf(e) || std::isinf(s)) return big(e) && big(s);
    // An hour of the day: 0 h and 23.99999 h are one time.
    if (e >= 0 && s >= 0 && e <= 24 && s <= 24 && std::fabs(e - s) > 23.9) s += e > s ? 24 : -24;
    if (t >= 0 && s >= 0 && t <= 24 && s <= 24 && std::fabs(t - s) > 23.9) t += s > t ? 24 : -24;
    return std::fabs(e - s) <= factor * std::fabs(s - t) + unit * 1.0001 + 1e-12 * std::fabs(s);
}

// Whether the n-th number of a text's words is followed by a unit.
bool unitAt(const std::string& words, size_t n, const std::string& unit) {
    size_t at = std::string::npos;
    for (size_t k = 0; k <= n; ++k)
        if ((at = words.find('#', at + 1)) == std::string::npos) return false;
    return words.compare(at + 1, unit.size(), unit) == 0;
}

// Whether the n-th number of a text's words is printed in hours.
bool hoursAt(const std::string& words, size_t n) {
    return unitAt(words, n, "h");
}

// The words with each run of numbers as one.
std::string collapsed(const std::string& words) {
    std::string out;
    for (char c : words)
        if (c != '#' || out.empty() || out.back() != '#') out += c;
    return out;
}

// -------------------------------------------------------------- comparison

// Which families a comparison looks at: those named (only) or all others.
// A name is a part of a family's key ("L limite" takes every colour of the
// layer), or "text:" and the beginning of the text lines it takes.
struct Pick {
    std::vector<std::string> names;
    bool only = false;
    // A name is "[step|]part": a part of a family's key ("L limite" takes
    // every colour of the layer), "text:" and the beginning of the text
    // lines it takes, or "re:" and a pattern of whole text lines; with a
    // step ("Data|...") only in that step's drawing.
    bool named(const std::string& step, const std::string& key) const {
        const bool text = key.rfind("text:", 0) == 0;
        for (std::string n : names) {
            if (const auto bar = n.find('|'); bar != std::string::npos) {
                if (n.compare(0, bar, step) != 0) continue;
                n = n.substr(bar + 1);
            }
            if (n.rfind("re:", 0) == 0) {
                if (text && std::regex_match(key.substr(5), std::regex(n.substr(3)))) return true;
            } else if (n.rfind("text:", 0) == 0) {
                if (text && key.compare(5, n.size() - 5, n, 5) == 0) return true;
            } else if (!text && key.find(n) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool takes(const std::string& step, const std::string& key) const { return named(step, key) == only; }
};

const std::vector<Elem> kNone;

const std::vector<Elem>& family(const Drawing& d, const std::string& key) {
    auto it = d.families.find(key);
    return it == d.families.end() ? kNone : it->second;
}

// A lone end of a sampled line: one sampling step either way.
size_t sampledEnds(const std::vector<Elem>& elems, const Ends& ends) {
    size_t n = 0;
    for (const Elem& e : elems)
        for (Probe p : probes(e, ends))
            if (p.slide > 0 && p.slide == std::hypot(e.x2 - e.x1, e.y2 - e.y1)) ++n;
    return n;
}

// The length a family's lines cover (an arc along its circle).
double covered(const std::vector<Elem>& elems) {
    double out = 0;
    for (const Elem& e : elems) out += e.arc ? e.r * e.sweep : std::hypot(e.x2 - e.x1, e.y2 - e.y1);
    return out;
}

// The length of the sampling steps at the lone ends of sampled lines: each
// such end may move by its step.
double sampledEndsLength(const std::vector<Elem>& elems, const Ends& ends) {
    double out = 0;
    for (const Elem& e : elems)
        for (Probe p : probes(e, ends))
            if (p.slide > 0 && p.slide == std::hypot(e.x2 - e.x1, e.y2 - e.y1)) out += p.slide;
    return out;
}

// Whether the exact value's drawing e answers as a side's s, in the families
// `pick` takes. t is where s moves on a further step (the other side, or the
// same side's next neighbour): each point of either may lie off the other by
// `factor` times the distance that s moves there, the sampling's slide and
// kSlack; counts and numbers likewise. Returns the differences in words.
// How far two elements lie apart, end by end (an arc by its centre and radius).
double apart(const Elem& a, const Elem& b) {
    if (a.arc != b.arc) return 1e300;
    if (a.arc)
        return distance({a.cx, a.cy}, {b.cx, b.cy}) + std::fabs(a.r - b.r) +
               (std::fabs(a.a0 - b.a0) + std::fabs(a.sweep - b.sweep)) * a.r;
    return std::max(distance({a.x1, a.y1}, {b.x1, b.y1}), distance({a.x2, a.y2}, {b.x2, b.y2}));
}

// Pairs the elements of two lists drawn in the same order, passing over an
// element one of them leaves out; -1 where an element has no partner.
std::vector<long> pairs(const std::vector<Elem>& p, const std::vector<Elem>& q, double near) {
    std::vector<long> out(p.size(), -1);
    size_t i = 0, j = 0;
    while (i < p.size() && j < q.size()) {
        if (apart(p[i], q[j]) <= near) {
            out[i++] = long(j++);
            continue;
        }
        bool found = false;
        for (size_t k = 1; k <= 3 && !found; ++k) {
            if (j + k < q.size() && apart(p[i], q[j + k]) <= near) j += k, found = true;
            else if (i + k < p.size() && apart(p[i + k], q[j]) <= near) i += k, found = true;
        }
        if (!found) ++i, ++j;
    }
    return out;
}

// Whether e answers as s element by element: each pair within factor times
// what s moves to t, and no more left out than the sampling allows.
bool aligned(const std::vector<Elem>& fe, const std::vector<Elem>& fs, const std::vector<Elem>& ft, double factor,
             double steps, double slack) {
    const double near = 1e-3; // far above any motion a 1e-4 degree step gives a sane drawing
    const std::vector<long> es = pairs(fe, fs, near), st = pairs(fs, ft, near);
    size_t lone = 0;
    for (size_t i = 0; i < fe.size(); ++i) {
        if (es[i] < 0) {
            ++lone;
            continue;
        }
        const Elem& s = fs[size_t(es[i])];
        const long l = st[size_t(es[i])];
        // A segment the further neighbour leaves out (a line's end, a cut at
        // the frame) gives no motion: it counts as a step left out.
        if (l < 0) {
            ++lone;
            continue;
        }
        if (apart(fe[i], s) > factor * apart(s, ft[size_t(l)]) + slack) return false;
    }
    lone += fs.size() - size_t(std::count_if(es.begin(), es.end(), [](long k) { return k >= 0; }));
    return double(lone) <= steps + std::fabs(double(fs.size()) - double(ft.size())) * factor;
}

using Verdicts = std::map<std::string, std::string>; // what differs, by family

Verdicts compare(const std::string& step, const Drawing& e, const Drawing& s, const Drawing& t, double factor,
                 const Pick& pick) {
    Verdicts out;
    const double slack = kSlack + e.noise + s.noise;
    if (!pick.only && e.messages != s.messages)
        out["messages"] = std::to_string(e.messages) + " messages against " + std::to_string(s.messages);
    std::set<std::string> keys;
    for (const Drawing* d : {&e, &s, &t})
        for (const auto& f : d->families)
            if (pick.takes(step, f.first)) keys.insert(f.first);
    for (const std::string& key : keys) {
        std::ostringstream why;
        const auto &fe = family(e, key), &fs = family(s, key), &ft = family(t, key);
        const Ends endsE = endsOf(fe), endsS = endsOf(fs);
        const bool dots = key[0] == 'P';
        // One sampling step at each end of each line (a dotted line's two ends).
        const double steps = dots ? 2 : double(sampledEnds(fs, endsS));
        const double count = std::fabs(double(fe.size()) - double(fs.size()));
        if (count > factor * std::fabs(double(fs.size()) - double(ft.size())) + steps)
            why << "family " << key << ": " << fe.size() << " elements against " << fs.size() << " (next "
                << ft.size() << "); ";
        // The chosen declination line covers as much: a line drawn in dashes
        // has about as many segments as the whole line, not its length.
        std::ostringstream length;
        if (!dots && key.find(" declination line ") != std::string::npos) {
            const double le = covered(fe), ls = covered(fs), lt = covered(ft);
            const double allowed = factor * std::fabs(ls - lt) + sampledEndsLength(fs, endsS) + slack * double(fs.size() + 1);
            if (std::fabs(le - ls) > allowed)
                length << "family " << key << ": covers " << le << " m against " << ls << " (next " << lt << "); ";
        }
        why << length.str();
        // Drawn in the same order: each element against its counterpart,
        // which needs no search; a segment that one of them leaves out
        // (a line's end, a cut at the frame) is passed over.
        if (aligned(fe, fs, ft, factor, steps, slack)) {
            if (!length.str().empty()) out[step + " " + key] = length.str();
            continue;
        }
        const Index ie(&fe), is(&fs), it(&ft);
        // A dot of a dotted line may move along it by one dot.
        auto spacing = [&](const Index& own, Pt p) {
            if (!dots) return 0.0;
            double best = 1e300;
            for (const Elem& x : own.empty() ? kNone : (&own == &ie ? fe : fs))
                if (const double d = std::hypot(x.x1 - p.x, x.y1 - p.y); d > 0) best = std::min(best, d);
            return best;
        };
        // A dot within one dot of the area's edge may be the last one kept
        // where the other drawing's counterpart has crossed the edge and was
        // cut: it may lie a whole dot from the other's last one.
        auto dotSlide = [&](const Index& own, Pt p, double motion) {
            const double sp = spacing(own, p);
            if (kArea - std::max(std::fabs(p.x), std::fabs(p.y)) < sp) return sp;
            return std::min(sp, motion + 1e-3);
        };
        // What the side moves by near a point: the most any of its points
        // within a cell or two moves, so that a line of the other drawing
        // crossing close by does not pass for the line's own motion.
        std::unordered_map<long long, double> moves;
        const double cell = 2e-3;
        auto cellKey = [&](Pt p, long dx, long dy) {
            const long long cx = (long long)std::floor(std::clamp(p.x / cell, -1e9, 1e9)) + dx;
            const long long cy = (long long)std::floor(std::clamp(p.y / cell, -1e9, 1e9)) + dy;
            return cx * 4000000007LL + cy;
        };
        for (const Elem& x : fs)
            for (Probe p : probes(x, endsS)) {
                double& m = moves[cellKey(p.p, 0, 0)];
                m = std::max(m, it.distanceTo(p.p));
            }
        // Both ways: at a corner, the point of one side may lie within the
        // other side's corner, close to its lines however far it moved.
        const Ends endsT = endsOf(ft);
        for (const Elem& x : ft)
            for (Probe p : probes(x, endsT)) {
                double& m = moves[cellKey(p.p, 0, 0)];
                m = std::max(m, is.distanceTo(p.p));
            }
        auto motionNear = [&](Pt p) {
            double m = 0;
            for (long dx = -1; dx <= 1; ++dx)
                for (long dy = -1; dy <= 1; ++dy)
                    if (auto f = moves.find(cellKey(p, dx, dy)); f != moves.end()) m = std::max(m, f->second);
            return m;
        };
        size_t far = 0;
        double worst = -1;
        Pt worstAt{0, 0};
        double worstOff = 0, worstTol = 0;
        auto judge = [&](Pt at, double off, double tol) {
            if (off <= tol) return;
            ++far;
            if (off - tol > worst) worst = off - tol, worstAt = at, worstOff = off, worstTol = tol;
        };
        // Dots are few enough to be looked at one by one only in small
        // families; a large dotted family is judged on every tenth dot.
        const size_t every = dots && fs.size() + fe.size() > 4000 ? 10 : 1;
        size_t n = 0;
        // Enough far points tell that the family differs: stop there.
        constexpr size_t kEnough = 100;
        for (const Elem& x : fs) {
            if (far >= kEnough) break;
            if (n++ % every) continue;
            const double len = std::hypot(x.x2 - x.x1, x.y2 - x.y1);
            for (Probe p : probes(x, endsS)) {
                const double motion = motionNear(p.p);
                const auto [q, freeEnd] = ie.nearestOf(p.p, endsE);
                // Where the other line stops, this segment is the step it left out.
                const double slide = dots ? dotSlide(is, p.p, motion) : freeEnd ? len : p.slide;
                judge(p.p, distance(p.p, q), factor * motion + slide + slack);
            }
        }
        n = 0;
        for (const Elem& x : fe) {
            if (far >= kEnough) break;
            if (n++ % every) continue;
            const double len = std::hypot(x.x2 - x.x1, x.y2 - x.y1);
            for (Probe p : probes(x, endsE)) {
                const auto [q, freeEnd] = is.nearestOf(p.p, endsS);
                // An arc is probed at a few points only, where the side's
                // motion is known: elsewhere on it (a large circle moving by
                // more than a cell) it is what the side moves at q itself.
                // Where the point itself stands counts too: a dot at the end
                // of a dotted arc that one neighbour draws and the other not
                // (its end sampled on either side of a crossing) lies a dot
                // away from the other's last one, farther than a cell.
                const double motion = std::max(x.arc ? std::max(motionNear(q), it.distanceTo(q)) : motionNear(q),
                                               motionNear(p.p));
                const double slide = dots ? dotSlide(ie, p.p, motion) : freeEnd ? len : p.slide;
                judge(p.p, distance(p.p, q), factor * motion + slide + slack);
            }
        }
        if (far)
            why << "family " << key << " (" << fe.size() << " against " << fs.size() << "): " << (far >= kEnough ? "at least " : "") << far
                << " points off, worst (" << worstAt.x << ", " << -worstAt.y << ") by " << worstOff
                << " m where the sides allow " << worstTol << "; ";
        if (!why.str().empty()) out[step + " " + key] = why.str();
    }
    // The texts in order, those the pick takes.
    // Whether a drawing's listing goes on below the area.
    auto goesOn = [&](const Drawing& d) {
        return std::any_of(d.texts.begin(), d.texts.end(),
                           [&](const Text& x) { return x.cut && pick.takes(step, "text:" + x.text); });
    };
    auto lines = [&](const Drawing& d) {
        std::vector<const Text*> out;
        for (const Text& x : d.texts)
            if (!x.cut && pick.takes(step, "text:" + x.text)) out.push_back(&x);
        return out;
    };
    auto te = lines(e), ts = lines(s), tt = lines(t);
    // A listing runs on past the area's foot: a line written or left out
    // above moves the lines below it across that edge. The longer listing's
    // last lines (at most two) are not compared when a shift by as many
    // lines takes them out of the area.
    auto listed = [](const std::vector<const Text*>& v) {
        return size_t(std::count_if(v.begin(), v.end(), [](const Text* x) { return x->x == -kArea; }));
    };
    auto trimFoot = [&](std::vector<const Text*>& v, size_t keep) {
        const size_t have = listed(v);
        if (have <= keep || have - keep > 2 || have < 2) return;
        std::vector<double> ys;
        for (const Text* x : v)
            if (x->x == -kArea) ys.push_back(x->y);
        const double step = ys[ys.size() - 1] - ys[ys.size() - 2];
        const size_t n = have - keep;
        for (size_t k = 0; k < n; ++k)
            if (!(ys[ys.size() - 1 - k] > kArea - double(n) * step)) return;
        size_t gone = 0;
        for (size_t at = v.size(); at-- > 0 && gone < n;)
            if (v[at]->x == -kArea) v.erase(v.begin() + long(at)), ++gone;
    };
    trimFoot(te, listed(ts));
    trimFoot(ts, listed(te));
    trimFoot(tt, listed(ts));
    // A label of a drawing seen from its other face stands on the other
    // side of its point (flipY): one whose point lies within that of the
    // area's edge may be inside the area on the one face and beyond it on
    // the other. Such a label, on one side only, is not compared (its point
    // is, with the drawing).
    double turned = 0;
    for (const Text* x : te) turned = std::max(turned, x->around);
    if (turned > 0) {
        auto prune = [&](std::vector<const Text*>& v, const std::vector<const Text*>& other) {
            std::erase_if(v, [&](const Text* x) {
                const bool nearEdge =
                    x->x != -kArea && kArea - std::max(std::fabs(x->x), std::fabs(x->y)) <= turned;
                return nearEdge && std::none_of(other.begin(), other.end(),
                                                [&](const Text* y) { return y->text == x->text; });
            });
        };
        prune(ts, te);
        prune(tt, te);
        prune(te, ts);
    }
    if (te.size() != ts.size() && !goesOn(te.size() < ts.size() ? e : s))
        out[step + " text lines"] = std::to_string(te.size()) + " text lines against " + std::to_string(ts.size());
    for (size_t k = 0; k < std::min(te.size(), ts.size()); ++k) {
        const Tokens a = tokens(te[k]->text), b = tokens(ts[k]->text);
        Tokens c = b;
        Pt next{ts[k]->x, ts[k]->y};
        if (k < tt.size()) {
            Tokens x = tokens(tt[k]->text);
            if (x.words == b.words && x.numbers.size() == b.numbers.size()) c = x, next = {tt[k]->x, tt[k]->y};
        }
        bool same = a.words == b.words && a.numbers.size() == b.numbers.size();
        for (size_t n = 0; same && n < a.numbers.size(); ++n) {
            // A time in hours ("# h") is one time 24 h apart, past 24 too (a
            // time corrected for the longitude).
            double bn = b.numbers[n], cn = c.numbers[n];
            if (hoursAt(a.words, n)) {
                bn += 24 * std::round((a.numbers[n] - bn) / 24);
                cn += 24 * std::round((bn - cn) / 24);
            }
            // An angle printed at its wrap: 180° and -180° are one.
            if (unitAt(a.words, n, "\xC2\xB0") && (std::fabs(a.numbers[n]) == 180 || std::fabs(bn) == 180)) {
                bn += 360 * std::round((a.numbers[n] - bn) / 360);
                cn += 360 * std::round((bn - cn) / 360);
            }
            same = nearNumber(a.numbers[n], bn, cn, factor, std::max({a.units[n], b.units[n], c.units[n]}));
        }
        // A point at infinity is named once for its coordinates: it answers
        // as a side whose coordinates grow without bound.
        if (!same && a.numbers.size() == 1 && std::isinf(a.numbers[0]) && b.numbers.size() > 1 &&
            b.numbers.size() == c.numbers.size() && collapsed(a.words) == collapsed(b.words))
            for (size_t n = 0; !same && n < b.numbers.size(); ++n)
                same = nearNumber(a.numbers[0], b.numbers[n], c.numbers[n], factor, 0);
        const Pt pe{te[k]->x, te[k]->y}, ps{ts[k]->x, ts[k]->y};
        // A listing's line may move with the lines above it; a label moves with the drawing.
        const bool placed =
            pe.x == -kArea || distance(pe, ps) <= factor * distance(ps, next) + slack + te[k]->around;
        if (!same || !placed) {
            std::ostringstream why;
            why << "text \"" << te[k]->text << "\" at (" << pe.x << ", " << -pe.y << ") against \"" << ts[k]->text
                << "\" at (" << ps.x << ", " << -ps.y << ") (next \"" << (k < tt.size() ? tt[k]->text : "") << "\")";
            char line[32];
            std::snprintf(line, sizeof line, " line %03zu", k);
            out[step + line] = why.str();
        }
    }
    return out;
}

// ------------------------------------------------------------------- rows

struct Box {
    std::string name;
    std::string text;
};

// A value typed exactly. A one-sided value (a latitude of 0: a southern one
// is refused) is left towards its side only.
struct Knob {
    std::string box;
    double value;
    int sides = 0; // 0 both, +1 above only, -1 below only
};

// A true discontinuity at the value: the families that jump, and why.
struct Jump {
    std::vector<std::string> families;
    std::string why;
};

// A rule of the program that gives the exact value a construction of its
// own: the families it changes, the boxes its neighbours take to stand for
// it (a horizontal plate drawn with D 0), and whether it shows the plane
// from the other face (y mirrored).
struct Convention {
    std::vector<std::string> families;
    std::string rule;
    std::vector<Box> sidesAs;
    bool flipY = false;
    // The value the neighbours are taken about, when the rule makes the
    // exact value another (the flat plate facing down drawn as facing up).
    std::optional<double> knobAs{};
};

struct Row {
    std::string label;
    std::vector<Box> boxes;  // typed over the dial type's panel
    std::vector<Knob> knobs; // moved together, each 1e-4 degrees either side
    Jump jump{};
    Convention convention{};
};

// The numerals on the line of declination 0: at the equinox the sun of 6 h
// and 18 h stands on the horizon. A hair north it is up at 18 h and lights
// the face (or at 6 h, on a face turned east); a hair south it is down at
// 6 h behind the face, its shadow the same point. Both sides write the one
// numeral at the shadow of the sun a hair up, a fold rather than a jump: the
// equinox is judged against the north side, the next step north giving the
// motion.
const Knob kEquinoxNumerals{"txtLineofdeclination", 0, 1};

// A dial type: its menu item, options, the panel it starts from, the boxes
// ticked and the tools it is looked at with.
struct DialType {
    std::string menu;
    std::vector<std::string> options;
    std::vector<Box> panel;
    std::vector<std::string> ticks;
    std::vector<Tool> tools;
};

using Drawings = std::vector<std::pair<std::string, Drawing>>;

// What rounding alone moves the points of a panel's drawing by. The
// reflection dial's ordinate on a plane facing the ground is the spot's
// height over the cosine of its reclination: typed exactly -90 (or 270),
// that cosine is only the stored pi's residue (2e-10), which magnifies a few
// units in the last place of the mirror's distance to microns, at every
// latitude alike.
double roundingNoise(const DialType& type, const std::vector<Box>& boxes) {
    if (type.menu != "mnuMirror") return 0;
    double tilt = 0, gnomon = 0;
    for (const std::vector<Box>* list : {&type.panel, &boxes})
        for (const Box& b : *list) {
            if (b.name == "txtReclinZ") tilt = Val(b.text);
            if (b.name == "TxtStilo") gnomon = Val(b.text);
        }
    const double r = std::fmod(tilt, 360);
    if (r != -90 && r != 270) return 0;
    // The Run takes the plane reduced into (-180, 180].
    const double cosR = std::fabs(std::cos(-90 * 3.141592654 / 180));
    return 4 * std::ldexp(1.0, -53) * std::max(std::fabs(gnomon), 1.0) / cosR;
}

// The unrolled niche is cut along the generator opposite the foot, x = +-pi R:
// its two edges are one line on the wall. A line along the seam (the noon
// line of a niche facing north, the shadow of a sun straight behind the
// niche) is drawn at the one edge or the other as the sun stands a hair east
// or west of it, micrometres apart on the wall: it is compared at the left
// edge, moved by the whole turn. So is a line a hair beside the seam (the
// substyle's midnight half near the equator, a declination of 1e-4 degrees
// putting it some 1e-4 m to the one side or the other).
void foldSeam(const DialType& type, const std::vector<Box>& boxes, Drawings& all) {
    if (type.menu != "mnuCCs" || type.options.empty() || type.options[0] != "Optconcave") return;
    double radius = 0;
    for (const std::vector<Box>* list : {&type.panel, &boxes})
        for (const Box& b : *list)
            if (b.name == "TxtRadius") radius = Val(b.text);
    const double edge = std::numbers::pi * radius;
    constexpr double kOnSeam = 1e-3; // metres
    for (auto& [what, d] : all)
        for (auto& [key, elems] : d.families)
            for (Elem& e : elems)
                if (!e.arc && std::fabs(e.x1 - edge) <= kOnSeam && std::fabs(e.x2 - edge) <= kOnSeam)
                    e.x1 -= 2 * edge, e.x2 -= 2 * edge;
}

// Every segment a dial's family draws joins two points of one of its
// lines: the suns whose shadows its ends are name one hour, altitude,
// declination, unequal hour, sidereal time or azimuth (SameLine.h). A stroke
// between two lines fails wherever a Run of the sweep draws one.
// The reflection dial likewise, by the sun whose ray its mirror turns onto
// the spot; not on a plane tilted exactly +-90 degrees, which the dial shows
// by its own convention (a floor seen from below).
template <class Dial> void expectOneLinePerSegment(const Dial& dial, const WholeProgram& p);
void expectOneLinePerSegment(const DialType& type, const WholeProgram& p) {
    const Form& w = p.window;
    auto value = [&](const char* box) { return Val(w.txt(box).Text()); };
    const bool flat = type.menu == "mnuUni";
    if (type.menu == "mnuMirror") {
        const sameline::MirrorDial mirror{value("txtLAT"),        sameline::reduce180(value("txtDecl")),
                                          sameline::reduce180(value("txtReclinZ")), value("TxtStilo"),
                                          value("txtmirror_dec"), value("Txtinc_mirror")};
        if (std::fabs(mirror.Z) != 90) expectOneLinePerSegment(mirror, p);
        return;
    }
    if (!flat && type.menu != "mnuVertSph") return;
    expectOneLinePerSegment(sameline::PlaneDial::of(flat, value("txtLAT"), value("txtDecl"), value("txtReclinZ"),
                                                    flat && w.opt("OptHorizontal").Value(), value("TxtStilo")),
                            p);
}
template <class Dial> void expectOneLinePerSegment(const Dial& dial, const WholeProgram& p) {
    size_t strokes = 0;
    for (const LineRecord& r : p.zire->LineRecords()) {
        const auto kind = sameline::kindOf(p.zire->layerName(r.layer));
        if (!kind || sameline::oneLine(*kind, dial, r.X1, -r.Y1, r.X2, -r.Y2)) continue;
        if (++strokes <= 3)
            ADD_FAILURE() << "a " << std::hypot(r.X2 - r.X1, r.Y2 - r.Y1) * 1000 << " mm stroke of "
                          << p.zire->layerName(r.layer) << " from (" << r.X2 << ", " << -r.Y2 << ") to (" << r.X1
                          << ", " << -r.Y1 << ") joins two lines";
    }
    if (strokes > 3) ADD_FAILURE() << strokes << " strokes between two lines in all";
}

// The whole program on the panel: Run, Data on a cleared plot, then each tool on a cleared plot.
// "opt:NAME" selects an option, "chk:NAME" ticks a box besides the type's, "unchk:NAME" clears one.
Drawings draw(const DialType& type, const std::vector<Box>& boxes) {
    WholeProgram p;
    p.window.mnu(type.menu.c_str()).click();
    for (const Box& b : type.panel) p.window.txt(b.name.c_str()).setText(b.text);
    std::set<std::string> ticks(type.ticks.begin(), type.ticks.end());
    for (const std::string& o : type.options) p.window.opt(o.c_str()).click();
    for (const Box& b : boxes) {
        if (b.name.rfind("opt:", 0) == 0)
            p.window.opt(b.name.substr(4).c_str()).click();
        else if (b.name.rfind("chk:", 0) == 0)
            ticks.insert(b.name.substr(4));
        else if (b.name.rfind("unchk:", 0) == 0)
            ticks.erase(b.name.substr(6));
        else
            p.window.txt(b.name.c_str()).setText(b.text);
    }
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(*c);
            auto click = box.Click;
            box.Click = nullptr; // the tool boxes act on their click: none now
            box.setValue(ticks.count(box.name()) ? 1 : 0);
            box.Click = click;
        }
    Drawings out;
    const double noise = roundingNoise(type, boxes);
    auto take = [&](const std::string& what) {
        Drawing d = capture(*p.zire, p.host.messages.size());
        d.noise = noise;
        int k = 0;
        for (const char* box : {"x1txt", "x2txt", "y1txt", "y2txt"}) d.frame[k++] = Val(p.window.txt(box).Text());
        out.push_back({what, std::move(d)});
        p.zire->Clear();
    };
    p.window.cmd("cmdRun").click();
    expectOneLinePerSegment(type, p);
    take("Run");
    p.window.cmd("cmdData").click();
    take("Data");
    for (Tool t : type.tools) {
        // A tool ticked on the panel is started afresh.
        if (t == Tool::Azimuth) p.window.chk("ckAz").setValue(0);
        if (t == Tool::Base) p.window.chk("ckBase").setValue(0);
        use(p, t);
        take(name(t));
    }
    foldSeam(type, boxes, out);
    return out;
}

Verdicts compare(const Drawings& e, const Drawings& s, const Drawings& t, double factor, const Pick& pick) {
    Verdicts out;
    for (size_t k = 0; k < e.size(); ++k) out.merge(compare(e[k].first, e[k].second, s[k].second, t[k].second, factor, pick));
    return out;
}

// The differences in words, a few per family.
std::string told(const Verdicts& v) {
    std::string out;
    int lines = 0;
    for (const auto& [key, why] : v) {
        if (++lines > 12) {
            out += "  ... and " + std::to_string(v.size() - 12) + " more\n";
            break;
        }
        out += "  " + key + ": " + why.substr(0, 600) + "\n";
    }
    return out;
}

// The panel's boxes with the knobs moved by `steps` times 1e-4 degrees, each
// towards its side (-1 the lower, +1 the upper).
std::vector<Box> panel(const Row& row, int steps, int side, bool convention) {
    std::vector<Box> boxes = row.boxes;
    if (convention)
        for (const Box& b : row.convention.sidesAs) boxes.push_back(b);
    for (const Knob& k : row.knobs) {
        const int sign = k.sides != 0 ? k.sides : side;
        const double about = convention && row.convention.knobAs ? *row.convention.knobAs : k.value;
        boxes.push_back({k.box, NumToText(about + sign * steps * kE)});
    }
    return boxes;
}

// The plane seen from its other face: every drawing mirrored in y.
void flipY(Drawings& all) {
    for (auto& [what, d] : all) {
        for (auto& [key, elems] : d.families)
            for (Elem& e : elems) {
                e.y1 = -e.y1, e.y2 = -e.y2, e.cy = -e.cy;
                if (e.arc) e.a0 = -e.a0 - e.sweep;
            }
        // The listing at the plot's left edge and a heading at its top or
        // bottom stay where they are. A label
        // sits a few centimetres above or below its point on the plot,
        // whichever face is shown: mirroring it puts it twice that off.
        constexpr double kLabelOffset = 0.03;
        for (Text& x : d.texts)
            if (x.x != -kArea && std::fabs(x.y) != kArea) x.y = -x.y, x.around = 2 * kLabelOffset;
    }
}

// Drops the named families and text lines of a convention from every drawing.
void drop(Drawings& all, const Pick& named) {
    for (auto& [what, d] : all) {
        std::erase_if(d.families, [&](const auto& f) { return named.named(what, f.first); });
        // "pair:" names a line and the number on the line after it, when
        // that is the listing's next line (it may lie beyond the area, where
        // the next text kept is a label of the drawing).
        for (const std::string& n : named.names)
            if (n.rfind("pair:", 0) == 0)
                for (size_t k = 0; k < d.texts.size(); ++k)
                    if (d.texts[k].text.rfind(n.substr(5), 0) == 0) {
                        const bool number = k + 1 < d.texts.size() && d.texts[k + 1].x == d.texts[k].x;
                        d.texts.erase(d.texts.begin() + long(k), d.texts.begin() + long(k) + (number ? 2 : 1));
                        break;
                    }
        std::erase_if(d.texts, [&](const Text& x) { return named.named(what, "text:" + x.text); });
    }
}

void rulesAt(const DialType& type, Row& row);

// Judges a row; returns what fails, empty when it holds.
std::string examine(const DialType& type, const Row& row) {
    const bool oneSided = std::any_of(row.knobs.begin(), row.knobs.end(), [](const Knob& k) { return k.sides != 0; });
    const bool jumps = !row.jump.families.empty();
    const Pick conventional{row.convention.families, true};
    Drawings at = draw(type, panel(row, 0, 0, false));
    if (row.convention.flipY) flipY(at);
    auto side = [&](int steps, int sign) {
        Drawings d = draw(type, panel(row, steps, sign, true));
        drop(d, conventional);
        return d;
    };
    drop(at, conventional);
    std::ostringstream report;
    const Pick others{row.jump.families, false}, jumping{row.jump.families, true};
    if (oneSided) {
        // One neighbour, and the next one beyond it for its motion.
        const Drawings a = side(1, 0), a2 = side(2, 0);
        if (const Verdicts d = compare(at, a, a2, 1.5, Pick{}); !d.empty()) report << "exact against its side:\n" << told(d);
        return report.str();
    }
    const Drawings a = side(1, -1), b = side(1, 1);
    // Continuity: the exact drawing lies between its neighbours, nearer to
    // each than they lie to each other.
    if (const Verdicts d = compare(at, a, b, 0.75, others); !d.empty())
        report << "exact against the side below:\n" << told(d);
    if (const Verdicts d = compare(at, b, a, 0.75, others); !d.empty())
        report << "exact against the side above:\n" << told(d);
    if (!jumps) return report.str();
    // A jump: the sides disagree, and the exact value answers as one of
    // them, family by family.
    const Drawings a2 = side(2, -1), b2 = side(2, 1);
    Verdicts da = compare(at, a, a2, 1.5, jumping), db = compare(at, b, b2, 1.5, jumping);
    Verdicts neither;
    for (const auto& [key, why] : da)
        if (db.count(key)) neither[key] = "below: " + why + " | above: " + db[key];
    if (!neither.empty()) report << "the jump's families match neither side:\n" << told(neither);
    if (compare(b, a, a2, 3, jumping).empty() && compare(a, b, b2, 3, jumping).empty()) {
        // A panel that leaves some families unticked may not draw what
        // jumps: there the named families are no excuse, and the exact value
        // answers as its neighbours in them too. With every family drawn, a
        // jump named where there is none is a rule too wide.
        const bool everyFamily = std::none_of(row.boxes.begin(), row.boxes.end(),
                                              [](const Box& x) { return x.name.rfind("unchk:", 0) == 0; });
        if (everyFamily)
            report << "the named jump (" << row.jump.why << ") is not there: the sides agree\n";
        else if (const Verdicts d = compare(at, a, b, 0.75, jumping); !d.empty())
            report << "the named jump (" << row.jump.why << ") is not drawn, and the exact value differs there:\n"
                   << told(d);
        else if (const Verdicts d = compare(at, b, a, 0.75, jumping); !d.empty())
            report << "the named jump (" << row.jump.why << ") is not drawn, and the exact value differs there:\n"
                   << told(d);
    }
    return report.str();
}

void checkRows(const DialType& type, const std::vector<Row>& rows) {
    ScratchDir dir("tolv-exact");
    dir.copyShipped(geo::kMapFile);
    dir.enter(); // "Load.." reads the map from the current folder
    for (Row row : rows) {
        SCOPED_TRACE(row.label);
        if (row.jump.families.empty() && row.convention.rule.empty()) rulesAt(type, row);
        const auto started = std::chrono::steady_clock::now();
        const std::string fails = examine(type, row);
        std::cout << "[ row      ] " << row.label << ": " << (fails.empty() ? "answers as its neighbours" : "DIFFERS")
                  << " (" << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
                  << " s)\n";
        if (!row.jump.why.empty()) std::cout << "[ jump     ] " << row.jump.why << "\n";
        if (!row.convention.rule.empty()) std::cout << "[ rule     ] " << row.convention.rule << "\n";
        EXPECT_TRUE(fails.empty()) << fails;
    }
}

// ------------------------------------------------------------------ tables

const std::vector<Box> kPlanePanel{{"txtLAT", "45"},  {"txtDecl", "20"},   {"TxtStilo", "0.1"}, {"txtLON", "0"},
                                   {"TxtFuso", "0"},  {"x1txt", "-1"},     {"x2txt", "1"},      {"y1txt", "1"},
                                   {"y2txt", "-1"},   {"txtReclinZ", "0"}, {"TxtHour", "1"},    {"txt_Definition", "5"},
                                   {"txtAO", "30"},   {"txtDelta", "10"},  {"txtLineofdeclination", "16"}};
// Every family, overlay and report of a plane dial; the chosen declination
// line draws only without numerals.
const std::vector<std::string> kPlaneTicks{
    "chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte", "ck_Italiche", "ck_babiloniche",
    "ckTemp",             "ck_Sustilare",      "ck_Triangolo",   "ckAlt",        "ckAz",        "CkQibla",
    "ckAsr",              "ckSiderali",        "CkConic",        "ckFunction"};

const DialType kVertical{"mnuVertSph", {}, kPlanePanel, kPlaneTicks, {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF}};
const DialType kFlat{"mnuUni", {"OptZenital"}, kPlanePanel, kPlaneTicks, {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF}};

// A panel on the equator with nothing ticked but `only`.
std::vector<Box> only(std::initializer_list<Box> boxes, const std::string& tick) {
    std::vector<Box> out(boxes);
    for (const std::string& t : kPlaneTicks) out.push_back({"unchk:" + t, ""});
    if (!tick.empty()) out.push_back({"chk:" + tick, ""});
    return out;
}

std::vector<Row> verticalRows() {
    std::vector<Row> rows{
        {"D 0", {}, {{"txtDecl", 0}}},
        {"D 90", {}, {{"txtDecl", 90}}},
        {"D 180", {}, {{"txtDecl", 180}}},
        {"D -180", {}, {{"txtDecl", -180}}},
        {"D 540", {}, {{"txtDecl", 540}}},
        {"latitude 0", {}, {{"txtLAT", 0, 1}}},
        {"latitude 0, D 0", {}, {{"txtLAT", 0, 1}, {"txtDecl", 0}}},
        {"latitude 0, west wall", {{"txtDecl", "90"}}, {{"txtLAT", 0, 1}}},
        // The same walls turned a hair either way, on the equator.
        {"equator, D 90", {{"txtLAT", "0"}}, {{"txtDecl", 90}}},
        {"equator, D -90", {{"txtLAT", "0"}}, {{"txtDecl", -90}}},
        {"HA 0 (P)", {}, {{"txtAO", 0}}},
        {"north wall in the tropics, H 0",
         {{"txtLAT", "4.3202"}, {"txtDecl", "170.656"}, {"TxtStilo", "0.342"}, {"y1txt", "0.5"}, {"y2txt", "-1.8"},
          {"chk:ck_Etna", ""}},
         {{"txtLON", 0}}},
        // The equator's sidereal hours.
        {"equator, sidereal hours",
         only({{"txtDecl", "30"}, {"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "0.5"},
               {"y2txt", "-2"}},
              "ckSiderali"),
         {{"txtLAT", 0, 1}}},
    };
    // On the equator the centre lies on the foot's level (c = 0): the
    // triangle takes the side the latitudes a hair north give it, where on a
    // wall facing a little west of north no hypotenuse starts beside the frame.
    rows.push_back({"equator, D 96.9345, style triangle",
                    only({{"txtDecl", "96.9345"}, {"TxtStilo", "0.1551"}, {"txtLineofdeclination", "-16"}},
                         "ck_Triangolo"),
                    {{"txtLAT", 0, 1}}});
    // The equator's hour tables in Data (F ticked).
    for (const char* d : {"21.05", "-29.168", "-121.04", "-140.517", "0"})
        rows.push_back({std::string("equator, Data at D ") + d,
                        {{"txtDecl", d}, {"TxtStilo", "0.184"}, {"chk:ckFunction", ""}},
                        {{"txtLAT", 0, 1}}});
    // A north wall's chosen declination line, both signs, away from the
    // equator and on it.
    for (double decl : {180.0, -180.0, 540.0})
        for (const char* line : {"16", "-16"}) {
            const std::vector<Box> panel = only({{"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "0.5"},
                                                 {"y2txt", "-2"}, {"txtLineofdeclination", line}},
                                                "Ck_DayLightCurves");
            rows.push_back({"north wall D " + NumToText(decl) + ", declination line " + line, panel, {{"txtDecl", decl}}});
            std::vector<Box> equator = panel;
            equator.push_back({"txtDecl", NumToText(decl)});
            rows.push_back({"equator, north wall D " + NumToText(decl) + ", declination line " + line, equator,
                            {{"txtLAT", 0, 1}}});
        }
    // The chosen line at the equinox is the equinoctial itself, and at the
    // solstices the sun's last declination; its numerals likewise (at the
    // equinox the sun of 6 h and 18 h stands on the horizon).
    const std::vector<std::pair<std::string, std::vector<Box>>> lines{
        {"latitude 40, D 30",
         {{"txtLAT", "40"}, {"txtDecl", "30"}, {"TxtStilo", "0.2"}, {"txtLON", "0"}, {"TxtFuso", "0"}}},
        {"latitude 11.0094, D 200",
         {{"txtLAT", "11.0094"}, {"txtDecl", "200"}, {"TxtStilo", "0.2"}, {"x1txt", "-5"}, {"x2txt", "5"},
          {"y1txt", "5"}, {"y2txt", "-5"}}},
    };
    for (const auto& [label, boxes] : lines) {
        for (double line : {0.0, 23.445, -23.445}) {
            std::vector<Box> panel = only({}, "Ck_DayLightCurves");
            panel.insert(panel.end(), boxes.begin(), boxes.end());
            rows.push_back({label + ", declination line " + NumToText(line), panel, {{"txtLineofdeclination", line}}});
        }
        for (const char* numerals : {"chk:ckRomani", "chk:ckArabi"}) {
            std::vector<Box> panel = only({{numerals, ""}, {"chk:ck_Orizzonte", ""}}, "chkOreAstronomiche");
            panel.insert(panel.end(), boxes.begin(), boxes.end());
            rows.push_back({label + ", numerals on declination 0 (" + numerals + ")", panel,
                            {kEquinoxNumerals}});
        }
    }
    return rows;
}

TEST(ExactValues, VerticalDial) {
    checkRows(kVertical, verticalRows());
}

// The construction of the mirror's place stops at its bars on a plane typed
// exactly upright.
const Convention kConstructionStops{
    {"limite", "ortostilo", "10cm", "mirrorordinate", "P Point 8421631", "text:Mirror", "text:Angle", "text:Pole",
     "text:Distance", "text:Orthostyle", "Run|C Circle 16776960", "Run|C Circle 255", "Run|P Point 255",
     "Run|re:^ ?-?[0-9.]+$"},
    "the construction of the mirror's place stops at its bars on an upright plane",
    {},
    false,
    std::nullopt};
// A floor typed exactly 90 is shown from below.
// The spot's and the mirror pole's dial coordinates it lists are then those
// seen from below; the construction's bars stay at the frame's foot and its
// triangle folds to the other side of G - pole, the face shown turned over.
const Convention kFromBelow{{"text:xg, yg", "text:Mirror Pole 2D", "Run|L 10cm", "Run|L ortostilo", "Run|C Circle 255",
                             "Run|P Point 255"},
                            "a plane reclined exactly 90 is shown from below",
                            {},
                            true,
                            std::nullopt};

// ------------------------------------------------------- rules at a value

// The style triangle folded into the plane (and its circles, the polar
// line and the generators of the conical gnomon drawn from it).
const std::vector<std::string> kTriangle{"Run|C Circle 255", "Run|L Line 16777215", "generator", "generatrice",
                                         "genoriz", "ortostilo", "polar", "Run|L Line 65280"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The angle of a knob's exact value, reduced into (-180, 180].
double reduced(double v) {
    double r = std::fmod(v, 360);
    if (r <= -180) r += 360;
    if (r > 180) r -= 360;
    return r;
}

// The conical gnomon of a wall: nothing at latitude 0 (its own test), no
// horizontal generatrix at D exactly +-90.
const std::vector<std::string> kConicAtEquator{"stiloconico", "generator", "generatrice", "genoriz", "polar",
                                               "Run|L Line 65280", "text:ecc"};

// Whether the light spot's line of an upright mirror on the equator, declined
// md, drawn at the hour angle of 6 h (+90) ends elsewhere than drawn at -90,
// on a plane of declination D and reclination Z at distance L within the
// frame (x1, x2, y1, y2; y up). The sun's directions at -90 are those at +90
// of the opposite declination reversed, so both hour angles light the same
// spots in opposite order, half a step apart. A line is drawn from each spot
// inside the frame back to the one before, wherever that lies: only the end
// where it reaches in from beyond the frame differs, and only by more than
// the step a free end may slide when the spot between the two sampled ones
// lies outside the frame too.
// Vector optics in the dial's frame: x east, y up, z south.
bool equatorSubstyleCrossesFrame(double D, double Z, double md, double L, const std::array<double, 4>& frame) {
    const double r = std::numbers::pi / 180, z = reduced(Z);
    const double N[3] = {-std::cos(z * r) * std::sin(D * r), std::sin(z * r), std::cos(z * r) * std::cos(D * r)};
    const double n[3] = {-std::sin(md * r), 0, std::cos(md * r)};
    const double across[3] = {std::cos(D * r), 0, std::sin(D * r)};
    // Up the plane; a floor typed exactly 90 is shown from below: southwards.
    const double up[3] = {z == 90 ? 0 : std::sin(z * r) * std::sin(D * r), z == 90 ? 0 : std::cos(z * r),
                          z == 90 ? 1 : -std::sin(z * r) * std::cos(D * r)};
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    // The spot of the sun at 6 h (+90) and declination delta.
    auto spot = [&](double delta) {
        const double s[3] = {-std::cos(delta * r), 0, -std::sin(delta * r)};
        const double c = dot(n, s);
        const double b[3] = {2 * c * n[0] - s[0], 2 * c * n[1] - s[1], 2 * c * n[2] - s[2]};
        const double t = -L / dot(b, N); // from M = L N to the plane
        const double P[3] = {L * N[0] + t * b[0], L * N[1] + t * b[1], L * N[2] + t * b[2]};
        return Pt{dot(P, across), dot(P, up)};
    };
    auto inside = [&](Pt p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && frame[0] < p.x && p.x < frame[1] && frame[3] < p.y &&
               p.y < frame[2];
    };
    // The segments each hour angle draws (-90: the spots of -delta).
    auto drawn = [&](double sign) {
        std::vector<std::pair<Pt, Pt>> segs;
        Pt last{0, 0};
        int k = 0;
        for (double delta = -23.445; delta <= 23.45; delta += 0.02, ++k) {
            const Pt p = spot(sign * delta);
            if (k > 0 && inside(p) && std::isfinite(last.x) && std::isfinite(last.y)) segs.push_back({last, p});
            last = p;
        }
        return segs;
    };
    const auto east = drawn(1), west = drawn(-1);
    auto toSegment = [](Pt p, Pt a, Pt b) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
    };
    // A free end of one line farther from the other line than its own step.
    auto endsOff = [&](const std::vector<std::pair<Pt, Pt>>& own, const std::vector<std::pair<Pt, Pt>>& other) {
        for (size_t k = 0; k < own.size(); ++k)
            for (int e = 0; e < 2; ++e) {
                const Pt p = e ? own[k].second : own[k].first;
                const bool joined = e ? k + 1 < own.size() && own[k + 1].first.x == p.x && own[k + 1].first.y == p.y
                                      : k > 0 && own[k - 1].second.x == p.x && own[k - 1].second.y == p.y;
                if (joined) continue;
                double near = 1e300;
                for (const auto& [a, b] : other) near = std::min(near, toSegment(p, a, b));
                if (near > std::hypot(own[k].second.x - own[k].first.x, own[k].second.y - own[k].first.y) + kSlack)
                    return true;
            }
        return false;
    };
    return endsOff(east, west) || endsOff(west, east);
}

// The flat dial's rows; the rules at an exact value (a plate typed exactly
// horizontal, a plane typed exactly vertical) are those of rulesAt.


std::vector<Row> flatRows() {
    std::vector<Row> rows{
        {"Z 0", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 0}}},
        {"Z 90", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 90}}},
        {"Z -90", {{"opt:OptZenital", ""}}, {{"txtReclinZ", -90}}},
        {"Z 270", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 270}}},
        {"Z 180", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 180}}},
        {"H 0", {{"opt:OptHorizontal", ""}}, {{"txtReclinZ", 0}}},
        {"H 90", {{"opt:OptHorizontal", ""}}, {{"txtReclinZ", 90}}},
        {"H 180", {{"opt:OptHorizontal", ""}}, {{"txtReclinZ", 180}}},
        {"Z 90, D 0", {{"txtDecl", "0"}}, {{"txtReclinZ", 90}}},
        {"Z 30, D 0", {{"txtReclinZ", "30"}}, {{"txtDecl", 0}}},
        {"Z 30, D 180", {{"txtReclinZ", "30"}}, {{"txtDecl", 180}}},
        {"latitude 0", {}, {{"txtLAT", 0, 1}}},
        {"latitude 0, Z 30", {{"txtReclinZ", "30"}}, {{"txtLAT", 0, 1}}},
        // An upright plate facing due south or north on the equator, its style
        // square to it, tilted a hair either way.
        {"equator, D 0, Z 0", {{"txtLAT", "0"}, {"txtDecl", "0"}}, {{"txtReclinZ", 0}}},
        {"equator, D 180, Z 0", {{"txtLAT", "0"}, {"txtDecl", "180"}}, {{"txtReclinZ", 0}}},
        {"HA 0 (P)", {{"txtReclinZ", "30"}}, {{"txtAO", 0}}},
        // The north-facing plate's chosen declination line, on the equator.
        {"equator, D 180, declination line 16",
         only({{"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "0.5"}, {"y2txt", "-2"},
               {"txtDecl", "180"}},
              "Ck_DayLightCurves"),
         {{"txtLAT", 0, 1}}},
        {"equator, D 180, declination line -16",
         only({{"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "0.5"}, {"y2txt", "-2"},
               {"txtDecl", "180"}, {"txtLineofdeclination", "-16"}},
              "Ck_DayLightCurves"),
         {{"txtLAT", 0, 1}}},
        // On the equator a plate facing due east or west puts its sunrise
        // and sunset lines (the temporary hours' day boundaries) on the
        // horizon line itself, lit by the sun's side of the plate, not by
        // rounding.
        {"equator, D -90, Z 8.2823, temporary hours: D",
         only({{"txtLAT", "0"}, {"txtReclinZ", "8.2823"}, {"TxtStilo", "0.2212"}, {"txtAO", "-50.461"},
               {"txtLineofdeclination", "3.6616"}, {"chk:ckArabi", ""}},
              "ckTemp"),
         {{"txtDecl", -90}}},
        // A plate turned a half turn facing due west holds the polar axis:
        // its style is parallel to it.
        {"Z 180, D -90", {{"txtLAT", "31.5293"}, {"txtReclinZ", "180"}}, {{"txtDecl", -90}}},
        {"Z 180, D -90: Z", {{"txtLAT", "31.5293"}, {"txtDecl", "-90"}}, {{"txtReclinZ", 180}}},
        {"D 180, declination line 16",
         only({{"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "0.5"}, {"y2txt", "-2"}},
              "Ck_DayLightCurves"),
         {{"txtDecl", 180}}},
        {"D 180, declination line -16",
         only({{"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "0.5"}, {"y2txt", "-2"},
               {"txtLineofdeclination", "-16"}},
              "Ck_DayLightCurves"),
         {{"txtDecl", 180}}},
        // The chosen line at the equinox is the equinoctial itself; at the
        // solstices the sun's last declination.
        {"equinox line, latitude 54.9026, D 121.515, Z 98.544",
         only({{"txtLAT", "54.9026"}, {"txtDecl", "121.515"}, {"txtReclinZ", "98.544"}, {"TxtStilo", "0.406"},
               {"txtLON", "-17.9101"}, {"TxtFuso", "-2"}, {"x1txt", "-1.748"}, {"x2txt", "4.143"},
               {"y1txt", "2.307"}, {"y2txt", "-0.708"}},
              "Ck_DayLightCurves"),
         {{"txtLineofdeclination", 0}}},
        {"solstice line, latitude 54.9026, D 121.515, Z 98.544",
         only({{"txtLAT", "54.9026"}, {"txtDecl", "121.515"}, {"txtReclinZ", "98.544"}, {"TxtStilo", "0.406"},
               {"txtLON", "-17.9101"}, {"TxtFuso", "-2"}, {"x1txt", "-1.748"}, {"x2txt", "4.143"},
               {"y1txt", "2.307"}, {"y2txt", "-0.708"}},
              "Ck_DayLightCurves"),
         {{"txtLineofdeclination", 23.445}}},
        {"winter solstice line, D 20", only({}, "Ck_DayLightCurves"), {{"txtLineofdeclination", -23.445}}},
        // At the equinox the sun of 6 h and 18 h stands on the horizon: its
        // numeral is written as on the days beside it.
        {"equinox numerals, latitude 64.3139, D -90, tilt 217.298 from the horizontal",
         only({{"opt:OptHorizontal", ""}, {"txtLAT", "64.3139"}, {"txtDecl", "-90"}, {"txtReclinZ", "217.298"},
               {"TxtStilo", "0.309"}, {"x1txt", "-3.002"}, {"x2txt", "3.304"}, {"y1txt", "1.233"},
               {"y2txt", "-2.871"}, {"chk:ckRomani", ""}},
              "ck_Orizzonte"),
         {kEquinoxNumerals}},
        {"equinox numerals, D 20", only({{"chk:ckArabi", ""}}, "chkOreAstronomiche"), {kEquinoxNumerals}},
    };
    // The vertical equivalent dial of the report at D 0 and 180, and its
    // whole report near a half turn of the plane.
    const std::vector<std::pair<std::vector<Box>, double>> reports{
        {{{"txtLAT", "40"}, {"txtReclinZ", "80"}}, 0},
        {{{"txtLAT", "40"}, {"txtReclinZ", "80"}}, 180},
        {{{"txtLAT", "4.0031"}, {"txtReclinZ", "87.676"}}, 0},
        {{{"txtLAT", "51.8767"}, {"txtReclinZ", "300"}}, 0},
        {{{"txtLAT", "61.6151"}, {"txtReclinZ", "81.852"}}, 0},
        {{{"txtLAT", "33.8721"}, {"opt:OptHorizontal", ""}, {"txtReclinZ", "222.809"}}, 180},
        {{{"txtLAT", "45"}, {"txtReclinZ", "180"}}, 0},
        {{{"txtLAT", "45"}, {"txtReclinZ", "-180"}}, 0},
        {{{"txtLAT", "45"}, {"opt:OptHorizontal", ""}, {"txtReclinZ", "270"}}, 0},
    };
    for (const auto& [boxes, decl] : reports) {
        std::string label = "report, D " + NumToText(decl);
        for (const Box& b : boxes)
            if (b.name[0] == 't') label += ", " + b.name + " " + b.text;
        rows.push_back({label, boxes, {{"txtDecl", decl}}});
    }
    return rows;
}

TEST(ExactValues, FlatDial) {
    checkRows(kFlat, flatRows());
}

const DialType kStereo{"mnuDia",
                       {"OptZenital"},
                       {{"txtLAT", "45"}, {"txtDecl", "20"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"TxtRadius", "0.5"},
                        {"txtReclinZ", "30"}, {"TxtHour", "1"}, {"txtLineofdeclination", "23.445"}},
                       {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte", "ckFunction"},
                       {}};

// The arc of the substyle hour angle s, its letter S and the lines that
// print s.
const std::vector<std::string> kStereoS{"Run|P Point 8421504", "Run|L Line 12632256", "Run|L Line 128",
                                        "Run|L Line 16711680", "Run|L Line 32896",    "Run|L Line 65280",
                                        "Run|L Line 8388736",  "Run|L Line 8421504",  "text:s,",
                                        "text:substyle hour",  "text:Longitude"};

// ------------------------------------------------------- the rules' table
//
// Every true discontinuity at an exact value, and every rule of the program
// that gives the exact value a construction of its own, is one entry below:
// the dial types and the knobs it holds for, the condition on the panel,
// whether it names a jump or a convention, the families and why. An entry
// either sets the row's jump or convention, replacing what an entry above
// set, or adds its families to it; the entries are taken in order. Only the
// families an entry names are spared the comparison, and only where its
// condition holds.

enum class Acts { SetsJump, AddsToJump, SetsConvention, AddsToConvention };

// Which knobs an entry looks at: each knob of the row; each knob moved both
// ways; the row's one knob, moved both ways (a row of one knob); or the row
// whole (knob unset).
enum class Scope { EachKnob, EachMovedKnob, LoneKnob, WholeRow };

// The panel of a row as an entry sees it.
struct At {
    const DialType& type;
    const Row& row; // as the entries above left it
    const Knob* k = nullptr;
    double v = 0; // the knob's exact value, reduced into (-180, 180]

    At(const DialType& t, const Row& r, const Knob* knob) : type(t), row(r), k(knob), v(knob ? reduced(knob->value) : 0) {}

    bool knob(const char* box) const { return k && k->box == box; }
    // A box as typed: the row's boxes over the dial type's panel (the knob's
    // own box as the panel has it), `otherwise` where neither has it.
    double typed(const std::string& box, double otherwise) const {
        double out = otherwise;
        for (const Box& b : type.panel)
            if (b.name == box) out = Val(b.text);
        for (const Box& b : row.boxes)
            if (b.name == box) out = Val(b.text);
        return out;
    }
    // A box at the row's exact values: a knob's value, else as typed (0 where
    // nothing is).
    double exact(const std::string& box) const {
        for (const Knob& n : row.knobs)
            if (n.box == box) return n.value;
        return typed(box, 0);
    }
    // The flat dial's reclination typed from the horizontal.
    bool fromHorizontal() const {
        return std::any_of(row.boxes.begin(), row.boxes.end(),
                           [](const Box& b) { return b.name == "opt:OptHorizontal"; });
    }
    // The knob's exact value as a reclination from the vertical, reduced.
    double zenithal() const { return fromHorizontal() ? reduced(90 - k->value) : v; }
    // The flat plate's reclination from the vertical, reduced.
    double plateTilt() const {
        const double tilt = typed("txtReclinZ", 0);
        return fromHorizontal() ? reduced(90 - tilt) : reduced(tilt);
    }
    // A flat plate typed exactly horizontal (drawn with D 0).
    bool flatLevel() const { return type.menu == "mnuUni" && std::fabs(plateTilt()) == 90; }
    bool convex() const { return type.options[0] == "OptConvex"; }

    // --- the reflection dial, the knob at its exact value
    double md() const { return typed("txtmirror_dec", 0); }
    double mdV() const { return knob("txtmirror_dec") ? k->value : md(); }
    double DV() const { return knob("txtDecl") ? k->value : typed("txtDecl", 0); }
    double lat() const { return knob("txtLAT") ? k->value : typed("txtLAT", 0); }
    double mi() const { return knob("Txtinc_mirror") ? k->value : typed("Txtinc_mirror", 0); }
    double Z() const { return knob("txtReclinZ") ? k->value : typed("txtReclinZ", 0); }
    // A horizontal dial plane takes D 0 whatever was typed.
    double Deff() const { return std::fabs(reduced(Z())) == 90 ? 0 : DV(); }
    // The cosine of the angle between the mirror's and the plane's normals,
    // the knob at kv.
    double cpAt(double kv) const {
        const double r = std::numbers::pi / 180;
        const double z = knob("txtReclinZ") ? kv : Z(), i = knob("Txtinc_mirror") ? kv : mi();
        const double dd = (knob("txtDecl") ? kv : DV()) - (knob("txtmirror_dec") ? kv : mdV());
        return std::cos(z * r) * std::cos(i * r) * std::cos(dd * r) + std::sin(z * r) * std::sin(i * r);
    }
    double cp() const { return cpAt(k->value); }
    // The mirror's normal along the dial plane: its pole at infinity, where
    // the construction goes on to it.
    bool poleAtInfinity() const {
        const bool moves = knob("txtReclinZ") || knob("Txtinc_mirror") || knob("txtmirror_dec") || knob("txtDecl");
        // (A level mirror's neighbours are level mirrors too: md 0.)
        const bool stops = (knob("txtReclinZ") && v == 0) ||
                           (knob("Txtinc_mirror") && std::fabs(reduced(k->value)) == 90);
        // On an upright plane it stops at its bars and has no pole (an
        // upright mirror too, whose trace is a vertical line), unless it faces
        // due south: q = tan r sin d - tan i sin D is then 0 for every mirror,
        // and the construction goes on to the pole.
        const bool stopsAtBars = !knob("txtReclinZ") && reduced(Z()) == 0 && reduced(DV()) != 0;
        return std::fabs(cp()) < 1e-12 && moves && !stops && !stopsAtBars;
    }
    // A box with the knob at kv.
    double boxAt(const char* box, double kv) const { return knob(box) ? kv : typed(box, 0); }
    // N . b, the knob at kv: the dial plane's normal against the ray the
    // mirror throws from the sun at hour angle H and declination delta
    // (degrees); 0 where the ray runs along the plane.
    double rayAcross(double kv, double H, double delta) const {
        const double r = std::numbers::pi / 180;
        const double phi = boxAt("txtLAT", kv) * r, D = boxAt("txtDecl", kv) * r, Z = boxAt("txtReclinZ", kv) * r;
        const double d = boxAt("txtmirror_dec", kv) * r, i = boxAt("Txtinc_mirror", kv) * r;
        const double h = H * r, del = delta * r;
        const double N[3] = {-std::cos(Z) * std::sin(D), std::sin(Z), std::cos(Z) * std::cos(D)};
        const double n[3] = {-std::cos(i) * std::sin(d), std::sin(i), std::cos(i) * std::cos(d)};
        const double s[3] = {-std::cos(del) * std::sin(h),
                             std::cos(del) * std::cos(h) * std::cos(phi) + std::sin(del) * std::sin(phi),
                             std::cos(del) * std::cos(h) * std::sin(phi) - std::sin(del) * std::cos(phi)};
        const double c = n[0] * s[0] + n[1] * s[1] + n[2] * s[2];
        double out = 0;
        for (int k = 0; k < 3; ++k) out += N[k] * (2 * c * n[k] - s[k]);
        return out;
    }
    // The ray runs along the plane at the knob's value and crosses it the
    // one way a hair below, the other way a hair above: the spot passes
    // through infinity.
    bool passesInfinity(const std::function<double(double)>& across) const {
        const double at = across(k->value), below = across(k->value - kE), above = across(k->value + kE);
        return std::fabs(at) < 1e-12 && std::fabs(below) > 1e-12 && std::fabs(above) > 1e-12 &&
               (below < 0) != (above < 0);
    }
    // The typed sun's spot (txtAO, txtDelta: the marker's and the Mirror
    // Star's) at infinity.
    bool sunSpotAtInfinity() const {
        return passesInfinity(
            [&](double kv) { return rayAcross(kv, boxAt("txtAO", kv), typed("txtDelta", 0)); });
    }
    // The last spot of the azimuth tool's line (where its label goes) at
    // infinity: its declinations as the tool steps them, the hour angle at
    // which the sun stands at the azimuth, none where it never does.
    bool azimuthLabelAtInfinity() const {
        return passesInfinity([&](double kv) {
            const double r = std::numbers::pi / 180;
            const double phi = boxAt("txtLAT", kv) * r, az = std::round(boxAt("TextAzimut", kv) * 1000) / 1000 * r;
            const double X = std::atan(std::sin(phi) * std::tan(az));
            double last = 1;
            for (double delta = -23.445; delta <= 23.445; delta += 0.05) {
                const double w = phi == 0 ? std::tan(delta * r) * std::tan(az)
                                          : std::tan(delta * r) * std::sin(X) / std::tan(phi);
                if (std::fabs(w) <= 1) last = rayAcross(kv, (X - std::asin(w)) / r, delta);
            }
            return last;
        });
    }
    // The mirror's normal through a celestial pole.
    bool normalAtPole() const {
        return (reduced(mdV()) == 180 && mi() == lat()) || (reduced(mdV()) == 0 && mi() == -lat());
    }

    // --- the stereographic diagram, every knob at its exact value
    double tilt() const { return reduced(exact("txtReclinZ")); }
    double decl() const { return reduced(exact("txtDecl")); }
    // On the equator a plane facing due south or north, upright or turned by
    // a half turn, has its normal at a celestial pole.
    bool poleNormal() const {
        return exact("txtLAT") == 0 && std::fmod(decl(), 180) == 0 && std::fmod(tilt(), 180) == 0;
    }
    // Past the polar circle the winter sun never rises: the Run draws the
    // title alone, no plane, and nothing of it can jump.
    // A wall facing due east or west, upright or reclined by a half turn,
    // left that road by a knob of its declination or tilt.
    bool eastWestWall() const {
        const bool offEastWest = std::any_of(row.knobs.begin(), row.knobs.end(), [](const Knob& n) {
            return n.sides == 0 && (n.box == "txtDecl" || n.box == "txtReclinZ");
        });
        return std::fabs(decl()) == 90 && (tilt() == 0 || std::fabs(tilt()) == 180) && offEastWest;
    }
    bool planeDrawn() const {
        const double solstice = 23.445 * std::numbers::pi / 180;
        return std::tan(exact("txtLAT") * std::numbers::pi / 180) * std::tan(solstice) <= 1;
    }
};

struct Rule {
    std::vector<std::string> dials; // menu items
    std::vector<std::string> knobs; // boxes; none: any (or the row whole)
    Scope scope;
    std::function<bool(const At&)> when;
    Acts acts;
    std::vector<std::string> families;
    std::string why;
    // Families worked out from the panel, besides those named.
    std::function<std::vector<std::string>(const At&)> familiesAt = nullptr;
    // A convention's neighbours' boxes and view (Convention).
    std::vector<Box> sidesAs = {};
    bool flipY = false;
    std::function<std::optional<double>(const At&)> knobAs = nullptr;
};

const std::vector<std::string> kPlanes{"mnuVertSph", "mnuUni"};
const std::vector<std::string> kVerticalOnly{"mnuVertSph"};
const std::vector<std::string> kFlatOnly{"mnuUni"};
const std::vector<std::string> kCylinders{"mnuCCs"};
const std::vector<std::string> kMirrorOnly{"mnuMirror"};
const std::vector<std::string> kDiagram{"mnuDia"};

// The report's passes of the sun over the diagram's plane.
const std::vector<std::string> kSunPasses{"text:Sun", "text:critical"};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table{
        // ---------------------------------------------- vertical and flat dials
        {kVerticalOnly, {"txtLAT"}, Scope::EachKnob, [](const At& a) { return a.k->value == 0; },
         Acts::SetsConvention, kConicAtEquator, "at latitude 0 the conical gnomon draws nothing"},
        // At a pole the conical gnomon's cone is a circle: its eccentricity
        // is 0 / 0 turned infinite, printed as the program's word.
        {kPlanes, {"txtLAT"}, Scope::EachKnob, [](const At& a) { return std::fabs(a.k->value) == 90; },
         Acts::AddsToConvention, {"text:ecc"}, "at a pole the conical gnomon's eccentricity prints as a word"},
        // At a pole a tilted plate has no vertical equivalent dial: its
        // report ends before it.
        {kFlatOnly, {"txtLAT"}, Scope::EachKnob,
         [](const At& a) {
             return std::fabs(a.k->value) == 90 && std::fmod(a.plateTilt(), 180) != 0 && !a.flatLevel();
         },
         Acts::AddsToConvention,
         {"Data|re:^ *$", "Data|text:Vertical equivalent", "Data|text:latitude f1", "Data|text:declination d1",
          "Data|text:reclination =", "Data|text:longitude lambda", "Data|text:click", "Data|text:select ST",
          "Data|text:Shortest day", "Data|text:Longest day", "Data|text:Sun", "Data|text:substyle hour =",
          "Data|text:critical", "Data|re:^C$"},
         "at a pole a tilted plate has no vertical equivalent dial: the report ends before it"},
        // The horizon line is both 6 h and 18 h, and the triangle folds to the
        // side the wall turns to. (Not on a horizontal plate, drawn with D 0
        // whatever is typed.)
        {kPlanes, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return a.v == 0 && !a.flatLevel(); },
         Acts::SetsJump,
         with(kTriangle, {"text:horizontal hour", "text:Substyle distance", "text:substyle hour angle",
                          "text:substyle longitude", "text:Longitude", "text:declination d1",
                          "text:longitude lambda"}),
         "a south-facing plane: the horizon is both 6 h and 18 h, the triangle changes side, a substyle pointing "
         "down prints its angles at +-180"},
        // A south wall's equinoctial line is parallel to the horizon.
        {kVerticalOnly, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return a.v == 0; }, Acts::SetsConvention,
         {"pair:Abscissa of the equinoctial-horizon"},
         "a south wall's tables leave out the equinoctial line's crossing with the horizon"},
        // On the equator a wall facing due south or north has its style
        // square to it: its substyle has no direction of its own. The
        // equator takes that of the latitudes a hair north (the noon line),
        // which the panel's latitude row compares, where the declinations
        // either side turn it a quarter turn east or west. So does a flat
        // plate facing so, upright or turned a half turn.
        {kPlanes, {"txtDecl"}, Scope::LoneKnob,
         [](const At& a) {
             return (a.v == 0 || a.v == 180) && a.typed("txtLAT", 0) == 0 &&
                    (a.type.menu == "mnuVertSph" || std::fmod(a.plateTilt(), 180) == 0);
         },
         Acts::AddsToConvention,
         with(kTriangle, {"sustilare", "Run|L Line 255", "text:Substyle distance", "text:substyle hour angle",
                          "text:Substyle hour", "text:substyle hour", "text:Corrected in longitude",
                          "text:substyle longitude", "text:Longitude"}),
         "on the equator the style stands square to the wall: its substyle follows the latitude, not the "
         "declination"},
        // Likewise facing north, where the printed angles wrap at +-180.
        {kPlanes, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return a.v == 180 && !a.flatLevel(); },
         Acts::SetsJump,
         with(kTriangle, {"text:horizontal hour", "text:Declination", "text:Substyle distance",
                          "text:substyle hour angle", "text:substyle longitude", "text:Longitude",
                          "text:Corrected in longitude", "text:Substyle hour", "text:A_m", "text:A_s",
                          "text:Declination of the", "text:declination d1", "text:longitude lambda"}),
         "a north-facing plane: the horizon is both 6 h and 18 h, the triangle changes side, the printed angles "
         "wrap at +-180"},
        // The style lies in the plane: the centre goes to infinity and comes
        // back from the other side, the substyle turns by a half turn. There
        // the style laid flat is drawn along the substyle's direction only as
        // far as the abscissa +1 or -1 m on the side of the declination, and
        // the report, for a style that never meets the plane, prints its
        // hypotenuse, the foot-to-centre distance and the centre as infinite
        // and, as the angle between the max slope line and noon, the
        // substyle distance m.
        {kVerticalOnly, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return std::fabs(a.v) == 90; },
         Acts::SetsConvention,
         {"genoriz", "generatrice1", "polar", "text:Style:", "text:Distance Foot", "text:Center coordinates",
          "text:Angle between max slope"},
         "at D exactly +-90 the conical gnomon draws no horizontal generatrix nor the first generatrix's "
         "extension, and the style laid flat ends at the abscissa +-1 m; the style parallel to the wall prints "
         "infinite, its noon angle is the substyle distance"},
        // The flat dial's plate typed upright, or turned a half turn, has
        // its style parallel to it.
        {kFlatOnly, {"txtDecl"}, Scope::LoneKnob,
         [](const At& a) { return std::fabs(a.v) == 90 && std::fmod(a.plateTilt(), 180) == 0; },
         Acts::SetsConvention, {"text:Angle between max slope"},
         "at D exactly +-90 an upright plate's style (or a half-turned one's) is parallel to it: its noon angle is "
         "the substyle distance"},
        {kPlanes, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return std::fabs(a.v) == 90 && !a.flatLevel(); },
         Acts::SetsJump,
         with(kTriangle, {"sustilare", "text:Style", "text:Distance Foot", "text:Center", "text:Substyle",
                          "text:substyle", "text:Corrected", "text:Angle between", "P with F|C Circle 65535"}),
         "the style lies in the plane: the centre and the substyle's sense flip"},
        // A plate typed exactly horizontal has no declination: it is drawn
        // with D 0 (facing down as facing up); its Asr points are marked on
        // it, and its report is a horizontal dial's: no declination nor tilt,
        // the substyle at 0 and 12 h, the vertical equivalent dial facing
        // north with its horizon at infinity.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob, [](const At& a) { return std::fabs(a.zenithal()) == 90; },
         Acts::SetsConvention,
         {"P Point 11455310", "text:Declination", "text:Reclination", "text:Inclination", "text:Substyle distance",
          "text:substyle hour angle", "text:Substyle hour", "text:Corrected in longitude", "text:vertical hour",
          "text:horizon ordinate", "text:Vertical equivalent", "text:latitude f1", "text:declination d1",
          "text:reclination =", "text:ordinate of horizon", "text:height of the style", "text:longitude lambda",
          "text:click", "text:select ST", "text:Tangent", "text:A_m", "text:A_s", "text:Declination of the left",
          "text:Declination of the right"},
         "a horizontal plate has no declination: it is drawn with D 0", nullptr, {{"txtDecl", "0"}}, false,
         [](const At& a) { return std::optional<double>(a.fromHorizontal() ? 0 : 90); }},
        // On the equator the style lies in a horizontal plate: tilted a hair
        // either way its centre comes from infinity on the one side or the
        // other, and the triangle folds over.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) { return std::fabs(a.zenithal()) == 90 && a.typed("txtLAT", 45) == 0; }, Acts::SetsJump,
         with(kTriangle, {"text:Style", "text:Distance Foot", "text:Center"}),
         "on the equator the style lies in a horizontal plate: the centre goes to infinity and comes back from the "
         "other side, the triangle folds over"},
        // A plane reclined by a half turn prints its reclination, and the
        // angles of its vertical equivalent dial, at +-180.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob, [](const At& a) { return a.zenithal() == 180; },
         Acts::SetsJump, {"text:Reclination", "text:Inclination", "text:declination d1", "text:longitude lambda"},
         "a plane reclined by a half turn: its printed tilt and equivalent dial's angles wrap at +-180"},
        // On the equator a plate facing due south or north and turned a half
        // turn holds the style square to it: tilted a hair either way the
        // centre leaves the foot up or down the noon line, and the triangle
        // and the substyle's angles turn over with it.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) {
             const double decl = reduced(a.typed("txtDecl", 0));
             return a.zenithal() == 180 && a.typed("txtLAT", 45) == 0 && (decl == 0 || decl == 180);
         },
         Acts::AddsToJump,
         with(kTriangle, {"text:Substyle distance", "text:substyle hour angle", "text:Substyle hour",
                          "text:Corrected in longitude", "text:substyle longitude", "text:Longitude"}),
         "on the equator the style square to the plate: its centre passes through the foot along the noon line"},
        // So does a plate turned a half turn facing due east or west: it
        // holds the polar axis, tilted a hair either way the centre comes
        // from infinity on opposite sides and the triangle folds over; its
        // style parallel to it, the noon angle is the substyle distance.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) { return a.zenithal() == 180 && std::fabs(reduced(a.typed("txtDecl", 0))) == 90; },
         Acts::AddsToJump,
         with(kTriangle, {"text:Style", "text:Distance Foot", "text:Center", "text:Substyle distance"}),
         "a plate turned a half turn facing due east or west holds the polar axis: the centre comes from infinity "
         "on opposite sides, the triangle folds over"},
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) { return a.zenithal() == 180 && std::fabs(reduced(a.typed("txtDecl", 0))) == 90; },
         Acts::AddsToConvention, {"text:Angle between max slope"},
         "a plate turned a half turn facing due east or west has its style parallel to it: the noon angle is the "
         "substyle distance"},
        // Only a plane typed exactly vertical gets the vertical dial's
        // report: the tangent planes and its hour tables in place of the
        // vertical equivalent dial.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob, [](const At& a) { return a.zenithal() == 0; },
         Acts::SetsConvention,
         {"text:Vertical equivalent", "text:latitude f1", "text:declination d1", "text:reclination =",
          "text:longitude lambda", "text:click", "text:select ST", "text:A_m", "text:A_s",
          "text:Declination of the left", "text:Declination of the right", "Data|C Circle 255", "text:Abscissa",
          "text:Ordinate", "re:^[-0-9. ]+$", "re:^[PC]$"},
         "only a plane typed vertical gets the vertical dial's tangent planes and hour tables"},
        // An upright plate facing due east or west holds the polar axis:
        // tilted a hair either way the style leaves it on the one face or the
        // other, the centre comes back from infinity on the opposite side,
        // the triangle folds over and the substyle's sense flips.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) { return a.zenithal() == 0 && std::fabs(reduced(a.typed("txtDecl", 0))) == 90; },
         Acts::SetsJump,
         with(kTriangle, {"text:Style", "text:Distance Foot", "text:Center", "text:Substyle distance"}),
         "an upright plate facing due east or west holds the polar axis: tilted either way the centre comes from "
         "infinity on opposite sides, the triangle folds over and the substyle's sense flips"},
        // Its report, for a style parallel to the plate, prints the substyle
        // distance as its noon angle.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) { return a.zenithal() == 0 && std::fabs(reduced(a.typed("txtDecl", 0))) == 90; },
         Acts::AddsToConvention, {"text:Angle between max slope"},
         "an upright plate facing due east or west has its style parallel to it: the noon angle is the substyle "
         "distance"},
        // On the equator an upright plate facing due south or north holds
        // the polar axis along its normal, the style square to it: reclined
        // a hair the normal leans off the pole towards the zenith (hour angle
        // 0) and the centre leaves the foot up the noon line, inclined a hair
        // towards the nadir (a half turn) and down it. The upright plate
        // answers as the latitudes a hair north, which is one of the sides.
        {kFlatOnly, {"txtReclinZ"}, Scope::LoneKnob,
         [](const At& a) {
             return a.zenithal() == 0 && a.typed("txtLAT", 45) == 0 &&
                    std::fmod(reduced(a.typed("txtDecl", 0)), 180) == 0;
         },
         Acts::SetsJump,
         with(kTriangle, {"text:Substyle distance", "text:substyle hour angle", "text:Substyle hour",
                          "text:Corrected in longitude", "text:substyle longitude", "text:Longitude"}),
         "on the equator an upright plate facing due south or north holds the style square to it: its centre "
         "passes through the foot along the noon line, the triangle and the substyle turn over"},
        // On the equator a plane facing due south or north, upright or turned
        // by a half turn, is the equator's own plane: the sun of the typed
        // declination 0 (F ticked) runs in it all day and lights neither
        // face, where a hair north or south lights the one face or the other.
        {kPlanes, {}, Scope::EachKnob,
         [](const At& a) {
             const bool fTicked = std::find(a.type.ticks.begin(), a.type.ticks.end(), "ckFunction") != a.type.ticks.end() &&
                                  std::none_of(a.row.boxes.begin(), a.row.boxes.end(),
                                               [](const Box& b) { return b.name == "unchk:ckFunction"; });
             const double tilt = a.type.menu == "mnuVertSph" ? 0 : (a.knob("txtReclinZ") ? a.zenithal() : a.plateTilt());
             return fTicked && a.exact("txtLAT") == 0 && a.exact("txtLineofdeclination") == 0 &&
                    std::fmod(reduced(a.exact("txtDecl")), 180) == 0 && std::fmod(tilt, 180) == 0;
         },
         Acts::AddsToConvention, {"Data|text:Sun", "Data|text:critical", "Data|text:substyle hour =", "Data|re:^C$"},
         "the sun of declination 0 runs all day in the equator's plane, which it lights on neither face: the "
         "report ends its passes there, before the centre's mark"},

        // ------------------------------------------------------------ cylinders
        // At a pole the polar style stands parallel to the cylinder's axis
        // and never meets the wall: its hypotenuse prints as infinite.
        {kCylinders, {"txtLAT"}, Scope::EachKnob, [](const At& a) { return std::fabs(a.k->value) == 90; },
         Acts::AddsToConvention, {"text:Style: hypotenuse"},
         "at a pole the style is parallel to the cylinder: its hypotenuse prints as infinite"},
        // At latitude 0 the substyle's hour is tan D / sin latitude, 0 / 0 on
        // a wall facing due south or north: the program keeps it on the noon
        // line, as the latitudes a hair north draw it, where a hair of
        // declination either side takes it to 6 o'clock on the horizon.
        {kCylinders, {"txtDecl"}, Scope::LoneKnob,
         [](const At& a) { return a.typed("txtLAT", 1) == 0 && (a.v == 0 || a.v == 180); }, Acts::SetsConvention,
         {}, "at latitude 0 a wall facing due south or north keeps its substyle on the noon line",
         [](const At& a) { return std::vector<std::string>{a.convex() ? "Run|L Line 8421376" : "Run|L Line 128"}; }},
        // The substyle's hour, taken within a quarter turn of noon, tends to
        // 6 in the evening below D 90 and to 6 in the morning above it: one
        // hour circle, its other half drawn. In a niche facing west or east
        // the seam x = +-pi R takes the sun due east or west; at latitude 45
        // the Italic hour 12 is that sun at every declination and runs along
        // the seam, drawn at the one edge or the other.
        {kCylinders, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return std::fabs(a.v) == 90; },
         Acts::SetsJump, {}, "the substyle's hour jumps by a half turn at D 90, one hour circle",
         [](const At& a) {
             return a.convex() ? std::vector<std::string>{"Run|L Line 8421376"}
                               : std::vector<std::string>{"Run|L Line 128", "Run|L Line 16744703"};
         }},
        // The declination wraps at 180: the cross-section's angle d goes
        // round the other side; on a niche the noon generator is the seam
        // x = +-pi R, the lines ending on it drawn at the one edge or the other.
        {kCylinders, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return a.v == 180; }, Acts::SetsJump,
         {"Run|C Circle 12632256", "Run|L Line", "text:Arc", "re:^d$", "re:^N$", "text:Declination 1",
          "text:Declination -"},
         "the declination wraps at 180: the section's angle goes round the other side, and the seam of the "
         "unrolled niche takes the noon generator at one edge or the other"},

        // ------------------------------------------------------ reflection dial
        // The construction of the mirror's place stops at its bars on a
        // vertical plane.
        {kMirrorOnly, {}, Scope::LoneKnob, [](const At& a) { return a.knob("txtReclinZ") && a.v == 0; },
         Acts::SetsConvention,
         kConstructionStops.families, kConstructionStops.rule},
        // A floor typed exactly 90 is shown from below.
        {kMirrorOnly, {"txtReclinZ"}, Scope::LoneKnob, [](const At& a) { return a.v == 90; }, Acts::SetsConvention,
         kFromBelow.families, kFromBelow.rule, nullptr, {}, true},
        // A level mirror has no declination: the neighbours take md 0, the
        // listing still shows the typed md.
        {kMirrorOnly, {"Txtinc_mirror"}, Scope::LoneKnob, [](const At& a) { return a.k->value == 90 && a.md() != 0; },
         Acts::SetsConvention, {"text:md "}, "a level mirror has no declination: md 0", nullptr,
         {{"txtmirror_dec", "0"}}},
        // A horizontal dial plane: D is written back as 0, its axes are those
        // of D 0 (x east, y north, or south seen from below), and the
        // neighbours, whose axes turn with the typed D, are drawn with D 0
        // too. The report leaves out its declination line, the data panel
        // lists D as typed, and the mirror's level line on it (L tan r) lies
        // at infinity.
        {kMirrorOnly, {"txtReclinZ"}, Scope::LoneKnob, [](const At& a) { return std::fabs(a.v) == 90; },
         Acts::AddsToConvention, {"Data|text:Declination", "Run|text:d   ", "text:Mirror ordinate", "mirrorordinate"},
         "a horizontal dial plane has no declination, its mirror ordinate is at infinity", nullptr,
         {{"txtDecl", "0"}}},
        // The mirror's normal along the dial plane (a wall turned by a half
        // turn, a floor under a vertical mirror): its pole lies at infinity
        // (the construction prints the remainder of the stored pi, 3e9 m).
        {kMirrorOnly, {}, Scope::LoneKnob, [](const At& a) { return a.poleAtInfinity(); }, Acts::AddsToConvention,
         {"text:Distance between G", "text:Distance between Mirror and Pole", "text:Mirror Pole"},
         "the mirror's pole at infinity"},
        // ... and comes back from the other side where the normal crosses
        // the plane, the folded triangle and the line mirror - pole turning
        // over with it, unless a rule already shows it folded (a floor seen
        // from below). The printed inclination of M - pole, -Sgn(t) i,
        // changes sign with t, unless the mirror is upright (i 0). A knob
        // that keeps the normal along the plane (the mirror's declination
        // under an upright mirror on a floor) leaves the pole at infinity on
        // both sides, the triangle as it was.
        {kMirrorOnly, {}, Scope::LoneKnob,
         [](const At& a) {
             const double below = a.cpAt(a.k->value - kE), above = a.cpAt(a.k->value + kE);
             return a.poleAtInfinity() && std::fabs(below) > 1e-12 && std::fabs(above) > 1e-12 &&
                    (below < 0) != (above < 0);
         },
         Acts::AddsToJump, {}, "the mirror's pole passes through infinity: the folded triangle turns over",
         [](const At& a) {
             std::vector<std::string> out;
             const auto& shown = a.row.convention.families;
             for (const char* f : {"Run|C Circle 255", "Run|L ortostilo", "Run|P Point 255"})
                 if (std::find(shown.begin(), shown.end(), f) == shown.end()) out.push_back(f);
             if (std::fmod(a.mi(), 180) != 0) out.push_back("text:Mirror inclination");
             return out;
         }},
        // The arc cosine gives -180 at -1: the inclinations of a plane and a
        // mirror turned a half turn from it.
        {kMirrorOnly, {}, Scope::LoneKnob,
         [](const At& a) {
             const double r = std::numbers::pi / 180, Z = a.Z(), mi = a.mi();
             return std::fabs(std::cos(Z * r) * std::cos(mi * r) +
                              std::sin(Z * r) * std::sin(mi * r) * std::cos((a.DV() - a.mdV()) * r) + 1) < 1e-12;
         },
         Acts::AddsToConvention, {"text:Angle between inclinations"}, "inclinations a half turn apart print -180"},
        // Parallel, the mirror's pole is G itself: the folded triangle takes
        // the direction G - pole from the way the mirror came to be parallel,
        // another for every value moved; two parallel planes facing each
        // other print their angle as -180.
        {kMirrorOnly, {}, Scope::LoneKnob, [](const At& a) { return std::fabs(std::fabs(a.cp()) - 1) < 1e-12; },
         Acts::AddsToConvention, {"text:Angle between planes", "Run|L ortostilo", "Run|P Point 255", "Run|C Circle 255"},
         "a mirror parallel to the plane: its pole is G, the angle prints as -180"},
        // Typed as a half turn, the mirror's declination puts the normal in
        // the meridian, at the pole too, where the hour angle is that of the
        // direction the normal comes from: along the declination the 6 h
        // circle, but the meridian's is kept, with its substyle line.
        {kMirrorOnly, {"txtmirror_dec"}, Scope::LoneKnob, [](const At& a) { return a.normalAtPole(); },
         Acts::AddsToConvention, {"text:m0", "text:mirrorsunrise", "text:mirrorsunset", "text:Substyle hour", "orasus"},
         "a mirror declined a half turn faces the pole along the meridian"},
        // The mirror's normal through a celestial pole: its hour angle m0,
        // the mirror's rising and setting hours and the angle between the
        // planes turn by a half turn there.
        {kMirrorOnly, {"txtLAT", "Txtinc_mirror"}, Scope::LoneKnob, [](const At& a) { return a.normalAtPole(); },
         Acts::AddsToJump, {"text:m0", "text:mirrorsunrise", "text:mirrorsunset", "text:Angle between planes"},
         "the mirror's normal passes through the pole: its hour angle turns by a half turn"},
        // A normal in the meridian below the pole (md a whole half turn, the
        // normal's component towards the equator's upper meridian point
        // negative) points at midnight, where the hour angle wraps: declined
        // a hair west it is +179.9998, a hair east -179.9998, and the typed
        // half turn takes +180. The substyle's hour and the mirror's window
        // printed from it follow the side; the verdicts, which take the
        // window's morning and evening parts both, do not.
        {kMirrorOnly, {"txtmirror_dec"}, Scope::LoneKnob,
         [](const At& a) {
             const double r = std::numbers::pi / 180, lat = a.lat(), mi = a.mi(), md = a.mdV();
             const double upper =
                 std::sin(lat * r) * std::cos(md * r) * std::cos(mi * r) + std::cos(lat * r) * std::sin(mi * r);
             return std::fmod(a.k->value, 180) == 0 && upper < -1e-12 && !a.normalAtPole();
         },
         Acts::AddsToJump, {"text:m0", "text:Substyle hour", "text:mirrorsunrise", "text:mirrorsunset"},
         "the mirror's normal passes the lower meridian: its hour angle wraps at +-180"},
        // The angle between the planes is printed as a supplementary pair
        // whose order follows the sign of cos r cos i: it swaps where the
        // dial plane or the mirror passes the horizontal, unless the other
        // one is vertical (the pair is then 90, 90).
        {kMirrorOnly, {"txtReclinZ", "Txtinc_mirror"}, Scope::LoneKnob,
         [](const At& a) {
             return (a.knob("txtReclinZ") && std::fabs(a.v) == 90 && std::fmod(a.mi(), 180) != 0) ||
                    (a.knob("Txtinc_mirror") && std::fabs(a.v) == 90 && std::fmod(a.Z(), 180) != 0);
         },
         Acts::AddsToJump, {"text:Angle between planes"},
         "the pair of angles between the planes swaps where one plane passes the horizontal"},
        // The printed declinations and tilt of the dial plane wrap at +-180.
        // (At D +-90 the limit planes, D +- 90, print theirs at the wrap, 180
        // or -180, which the texts' comparison takes as one angle.)
        {kMirrorOnly, {"txtReclinZ"}, Scope::LoneKnob, [](const At& a) { return a.v == 180; }, Acts::AddsToJump,
         {"text:dial inclination"}, "the printed tilt wraps at +-180"},
        {kMirrorOnly, {"txtDecl"}, Scope::LoneKnob, [](const At& a) { return a.v == 180; }, Acts::AddsToJump,
         {"text:d "}, "the printed declination wraps at +-180"},
        // On the equator a vertical mirror's normal lies on the hour circle
        // of 6 h, whose hour angle the substyle's line takes within a quarter
        // turn of noon: +90 on one side of the upright mirror, -90 on the
        // other. Both trace the same circle, from opposite solstices, so the
        // segment reaching in from beyond the frame sits at the one end or the
        // other.
        {kMirrorOnly, {"Txtinc_mirror"}, Scope::LoneKnob,
         [](const At& a) {
             return a.v == 0 && a.lat() == 0 && std::fmod(a.md(), 180) != 0 &&
                    equatorSubstyleCrossesFrame(a.Deff(), a.Z(), a.md(), a.typed("TxtStilo", 0),
                                                {a.typed("x1txt", 0), a.typed("x2txt", 0), a.typed("y1txt", 0),
                                                 a.typed("y2txt", 0)});
         },
         Acts::AddsToJump, {"orasus"},
         "on the equator the upright mirror's substyle line turns by a half turn: the same hour circle traced from "
         "the other solstice"},

        // The reflected ray of the typed sun runs along the plane: its spot
        // is at infinity, far out on one side a hair below and on the other
        // a hair above. There is no spot: the marker and the Mirror Star
        // keep G, where they set their star and sun and label the time.
        {kMirrorOnly, {}, Scope::LoneKnob, [](const At& a) { return a.sunSpotAtInfinity(); }, Acts::AddsToConvention,
         {"Run|L Line 16711935", "Run|re:^ ?-?[0-9.]+$", "Mirror Star|C Circle 65535", "Mirror Star|L Line 16776960",
          "Mirror Star|re:^ ?-?[0-9.]+$"},
         "the sun's reflected ray runs along the plane: no spot, the marker and the star tool mark G"},
        // Likewise the azimuth line's last spot, where its label goes.
        {kMirrorOnly, {}, Scope::LoneKnob, [](const At& a) { return a.azimuthLabelAtInfinity(); },
         Acts::AddsToConvention, {"Az|re:^ ?-?[0-9.]+$"},
         "the azimuth line's last reflected ray runs along the plane: its label stays at the spot before"},

        // ----------------------------------------- every dial but the diagram
        // Every printed declination wraps at +-180 (the cylinder's sector
        // azimuths excepted: those are printed reduced; a horizontal plate
        // prints none).
        {{"mnuVertSph", "mnuUni", "mnuMirror"}, {"txtDecl"}, Scope::LoneKnob,
         [](const At& a) { return a.v == 180 && !a.flatLevel(); }, Acts::AddsToJump,
         {"text:Declination", "text:A_m", "text:A_s"}, "the printed declination wraps at +-180"},

        // ------------------------------------------------ stereographic diagram
        // The diagram's rules hold for every knob of a row: its values moved
        // together, the rules of each apply.
        // On the equator the horizon is the x axis; the ordinate of its
        // centre is not computed and is listed as 0.
        {kDiagram, {"txtLAT"}, Scope::EachKnob, [](const At& a) { return a.k->value == 0; },
         Acts::AddsToConvention, {"Run|Circle 65535", "Run|L Line 65535", "text:pm ="},
         "on the equator the horizon is the x axis; its centre is listed as 0"},
        // A horizontal plane: its circle is the horizon, of which the
        // neighbours, tilted either way, keep the one or the other half above
        // the horizon; facing down, the substyle's hour angle wraps at +-180.
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob,
         [](const At& a) { return std::fabs(a.v) == 90 && a.planeDrawn(); }, Acts::AddsToJump,
         {"Run|P Point", "Run|Circle 16777215", "Run|L Line", "text:S", "re:^[-0-9.: ]+$"},
         "the plane's circle is the horizon: the neighbours keep complementary halves above it"},
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob, [](const At& a) { return a.v == -90 && a.planeDrawn(); },
         Acts::AddsToJump, {"text:s,", "text:Longitude"}, "facing down, the substyle's hour angle wraps at +-180"},
        // On the equator the horizon holds the polar axis: sin lat' changes
        // sign with the tilt, and the equivalent dial turns over.
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob,
         [](const At& a) { return std::fabs(a.v) == 90 && a.exact("txtLAT") == 0; }, Acts::AddsToJump,
         {"text:s1", "text:ro,"}, "on the equator a level plane holds the polar axis: the equivalent dial turns over"},
        // There the plane is a line through the pole, not a circle: its dots
        // lie on neither half of one, and the two colours that tell the halves
        // apart come from the limit along the latitude (a hair north, as
        // everywhere on the equator). Along the tilt the neighbours' circles
        // pass the line from either side, one keeping the inner part in the
        // lower half's colour, the other the outer part; the line's place is
        // compared with them in "Circle".
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob,
         [](const At& a) { return std::fabs(a.v) == 90 && a.exact("txtLAT") == 0; }, Acts::AddsToConvention,
         {"Run|P Point 16776960", "Run|P Point 16711935"},
         "on the equator a level plane is a line through the pole: its dots take the colours of the latitudes a "
         "hair north"},
        // Its report has no declination line. (The tangent planes, written
        // past the polar circle, are those of D 0 too.)
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob, [](const At& a) { return std::fabs(a.v) == 90; },
         Acts::AddsToConvention,
         {"text:Declination", "text:Inclination", "text:critical", "text:Sun", "Data|text:substyle hour", "text:A_m",
          "text:A_s"},
         "a horizontal plane's report has no declination: its lines are those of D 0"},
        // A level plane facing due east or west has its substyle angle s1 at
        // a quarter turn (its centre on the plane's horizontal line): s1 runs
        // on through it along either knob, and the rotation ro, s1 folded
        // into [-90, 90], wraps from the one end to the other.
        {kDiagram, {"txtReclinZ", "txtDecl"}, Scope::EachMovedKnob,
         [](const At& a) { return std::fabs(a.tilt()) == 90 && std::fabs(a.decl()) == 90 && a.planeDrawn(); },
         Acts::AddsToJump, {"text:ro,"},
         "a level plane facing due east or west has s1 at a quarter turn: the rotation wraps at +-90"},
        // Facing north the substyle's hour angle wraps at +-180: its arc and
        // letter S go round the one side or the other; the printed
        // declination wraps too.
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob, [](const At& a) { return a.v == 180; }, Acts::AddsToJump,
         {"Run|L Line", "Run|P Point 8421504", "text:s,", "text:s1", "text:substyle hour", "text:Longitude",
          "text:declination", "text:Declination", "text:A_m", "text:A_s"},
         "facing north, the substyle's hour angle and the printed angles wrap at +-180"},
        // A horizontal plane's circle is the horizon: the half drawn follows
        // the side of s.
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob,
         [](const At& a) { return a.v == 180 && std::fabs(a.tilt()) == 90; }, Acts::AddsToJump,
         {"Run|Circle 16777215", "Run|P Point"}, "a horizontal plane's half drawn follows the side of s"},
        // On the equator a plane facing due east or west (not upright) holds
        // the polar axis: its circle is a line through the pole, which the
        // neighbours' circles, their centres far out on either side, pass
        // through. The half of the circle its dots lie on and the equivalent
        // dial (sin lat' changes sign) turn over.
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob,
         [](const At& a) {
             return std::fabs(a.v) == 90 && a.exact("txtLAT") == 0 && a.tilt() != 0 && std::fabs(a.tilt()) != 180;
         },
         Acts::AddsToJump, {"Run|P Point 16776960", "Run|P Point 16711935", "text:s1", "text:ro,"},
         "on the equator the plane holds the polar axis: the neighbours' circles pass its line from either side"},
        // A plane reclined by a half turn prints its tilt at +-180 (in the
        // listing of a plane the Run draws).
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob, [](const At& a) { return a.v == 180 && a.planeDrawn(); },
         Acts::AddsToJump, {"text:Reclination", "text:Inclination", "text:ro,"},
         "a plane reclined by a half turn: its printed tilt and the rotation wrap"},
        // On the equator an upright plane's s1 is a quarter turn (D1, the
        // tangent of the latitude times cos i plus cos D sin i, changes sign
        // with the tilt): reclined a hair either way it lies just short of or
        // just past +-90 degrees, and the rotation ro, s1 folded into
        // [-90, 90], wraps from the one end to the other.
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob,
         [](const At& a) {
             return a.v == 0 && a.exact("txtLAT") == 0 && std::fmod(a.decl(), 180) != 0 && std::fabs(a.decl()) != 90;
         },
         Acts::AddsToJump, {"text:ro,"},
         "on the equator an upright plane's s1 is a quarter turn: the rotation wraps at +-90"},
        // Facing due south with its normal on the midnight side of the pole
        // (sin(latitude + tilt) < 0: leaning forward past the latitude, or
        // reclined by a half turn), the normal's hour angle is a half turn,
        // where +180 and -180 meet: a hair of declination either way sends s
        // round the one side or the other, with its arc and letter S.
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob,
         [](const At& a) {
             const double back = reduced(a.exact("txtLAT") + a.exact("txtReclinZ"));
             return a.v == 0 && back < 0 && back > -180;
         },
         Acts::AddsToJump, kStereoS, "facing south with the normal at midnight, s wraps at +-180"},
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob,
         [](const At& a) {
             const double back = reduced(a.exact("txtLAT") + a.exact("txtReclinZ"));
             return a.v == 0 && back < 0 && back > -180 && std::fabs(a.tilt()) == 90;
         },
         Acts::AddsToJump, {"Run|Circle 16777215", "Run|P Point"},
         "a horizontal plane facing south with the normal at midnight: the half drawn follows the side of s"},
        // On the equator a plane facing due south or north, upright or turned
        // by a half turn, is the equator's own plane: its normal is a
        // celestial pole, whose hour angle s is 0 (the meridian above the
        // horizon) for a normal tilted up and a half turn (below it) for one
        // tilted down. Turned over, the sun of declination 0 grazes it: the
        // plane tilted one way sees it all day, tilted the other way never.
        // Facing north, the side D 180 takes (that of the declinations past
        // -180) turns the substyle's angle s1 with it; facing south it has no
        // side and s1 stays.
        {kDiagram, {"txtReclinZ"}, Scope::EachMovedKnob,
         [](const At& a) { return std::fmod(a.v, 180) == 0 && a.poleNormal(); }, Acts::AddsToJump, {},
         "the normal passes through the celestial pole: s turns by a half turn",
         [](const At& a) {
             std::vector<std::string> out = kStereoS;
             if (a.decl() == 180) out.push_back("text:s1");
             if (a.v != 0) out.insert(out.end(), kSunPasses.begin(), kSunPasses.end());
             return out;
         }},
        // A wall facing due south writes no crossing of the equinoctial line
        // with the horizon: they are parallel.
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob, [](const At& a) { return a.v == 0 && a.tilt() == 0; },
         Acts::AddsToConvention, {"pair:Abscissa of the equinoctial-horizon"},
         "a south wall's tables leave out the equinoctial line's crossing with the horizon"},
        // On the equator it is the equator's plane, whose normal is the pole:
        // s has no value of its own there and takes that of the latitudes a
        // hair north (noon), where a hair of declination either side puts the
        // normal on the horizon a quarter turn east or west; the hour tables'
        // distances along the equinoctial line are measured from the
        // substyle. So does a wall facing due north, or either turned by a
        // half turn: the sun of declination 0 runs in the plane, which sees
        // it never, where a hair of declination either side lights it half
        // the day.
        {kDiagram, {"txtDecl"}, Scope::EachMovedKnob,
         [](const At& a) { return std::fmod(a.v, 180) == 0 && a.poleNormal(); }, Acts::AddsToConvention, {},
         "the equator's plane takes the substyle of the latitudes a hair north",
         [](const At& a) {
             std::vector<std::string> out = with(kStereoS, {"Data|re:^-?[0-9.]+ +[0-9.]+ +(-?[0-9.]+|none|infinite)$"});
             if (a.decl() == 180) out.push_back("text:s1");
             if (a.tilt() != 0) out.insert(out.end(), kSunPasses.begin(), kSunPasses.end());
             return out;
         }},
        // Facing exactly down, with two values moved at once, the plane's
        // normal is the nadir, at midnight where +180 and -180 meet: both
        // neighbours may come from the one side, the exact plane takes +-180
        // as its declination gives. The arc of s and its letter S go round
        // either side.
        {kDiagram, {}, Scope::WholeRow,
         [](const At& a) {
             const bool moved =
                 std::any_of(a.row.knobs.begin(), a.row.knobs.end(), [](const Knob& k) { return k.sides == 0; });
             return a.row.knobs.size() > 1 && a.tilt() == -90 && moved;
         },
         Acts::AddsToConvention,
         {"Run|P Point 8421504", "Run|L Line 12632256", "Run|L Line 128", "Run|L Line 16711680", "Run|L Line 32896",
          "Run|L Line 65280", "Run|L Line 8388736", "Run|L Line 8421504", "text:s,", "text:Longitude"},
         "facing exactly down the substyle is at midnight, where +180 and -180 meet"},
        // A wall facing due east or west (upright, or reclined by a half
        // turn): its circle is the meridian line, drawn alone, without the
        // listing. It is the declination or the tilt that leaves that road: along the
        // latitude the neighbours are such walls too, and the rules of the
        // other knobs (the equator's horizon) still hold. None of the jumps
        // named above is then drawn.
        {kDiagram, {}, Scope::WholeRow, [](const At& a) { return a.eastWestWall(); }, Acts::SetsJump, {},
         "a wall facing due east or west: its meridian line drawn alone has none of the plane's jumps"},
        {kDiagram, {}, Scope::WholeRow, [](const At& a) { return a.eastWestWall(); }, Acts::AddsToConvention,
         {"Run|Circle 16777215", "Run|P Point 16776960", "Run|P Point 16711935", "Run|L Line 255", "Run|text:"},
         "a wall facing due east or west draws its meridian line alone, without its listing"},
    };
    return table;
}

// Applies an entry to the row.
void apply(const Rule& rule, const At& at, Row& row) {
    if (!rule.when(at)) return;
    std::vector<std::string> families = rule.families;
    if (rule.familiesAt) {
        const std::vector<std::string> more = rule.familiesAt(at);
        families.insert(families.end(), more.begin(), more.end());
    }
    auto because = [](std::string& why, const std::string& more) { why += (why.empty() ? "" : "; ") + more; };
    switch (rule.acts) {
    case Acts::SetsJump:
        // (Set empty, it names no jump.)
        row.jump = {families, families.empty() ? std::string() : rule.why};
        break;
    case Acts::AddsToJump:
        if (families.empty()) return;
        row.jump.families.insert(row.jump.families.end(), families.begin(), families.end());
        because(row.jump.why, rule.why);
        break;
    case Acts::SetsConvention:
        row.convention = {families, rule.why, rule.sidesAs, rule.flipY,
                          rule.knobAs ? rule.knobAs(at) : std::optional<double>()};
        break;
    case Acts::AddsToConvention:
        row.convention.families.insert(row.convention.families.end(), families.begin(), families.end());
        row.convention.sidesAs.insert(row.convention.sidesAs.end(), rule.sidesAs.begin(), rule.sidesAs.end());
        because(row.convention.rule, rule.why);
        break;
    }
}

// The true discontinuities and the stated rules at a row's exact values:
// every entry of the table whose dial, knob and condition hold, in order.
void rulesAt(const DialType& type, Row& row) {
    for (const Rule& rule : rules()) {
        if (std::find(rule.dials.begin(), rule.dials.end(), type.menu) == rule.dials.end()) continue;
        auto knobFits = [&](const Knob& k) {
            return rule.knobs.empty() || std::find(rule.knobs.begin(), rule.knobs.end(), k.box) != rule.knobs.end();
        };
        switch (rule.scope) {
        case Scope::WholeRow:
            apply(rule, At(type, row, nullptr), row);
            break;
        case Scope::LoneKnob:
            if (row.knobs.size() == 1 && row.knobs[0].sides == 0 && knobFits(row.knobs[0])) {
                const Knob k = row.knobs[0];
                apply(rule, At(type, row, &k), row);
            }
            break;
        case Scope::EachKnob:
        case Scope::EachMovedKnob:
            for (size_t n = 0; n < row.knobs.size(); ++n) {
                const Knob k = row.knobs[n];
                if (rule.scope == Scope::EachMovedKnob && k.sides != 0) continue;
                if (knobFits(k)) apply(rule, At(type, row, &k), row);
            }
            break;
        }
    }
}

TEST(ExactValues, StereographicDiagram) {
    std::vector<Row> rows{
        {"inclination 0", {}, {{"txtReclinZ", 0}}},
        {"inclination 90", {}, {{"txtReclinZ", 90}}},
        {"inclination -90", {}, {{"txtReclinZ", -90}}},
        {"inclination 180", {}, {{"txtReclinZ", 180}}},
        {"inclination 270", {}, {{"txtReclinZ", 270}}},
        {"D 0", {}, {{"txtDecl", 0}}},
        {"D 180", {}, {{"txtDecl", 180}}},
        {"latitude 0", {}, {{"txtLAT", 0, 1}}},
        {"user's declination 0", {}, {{"txtLineofdeclination", 0}}},
        {"report, inclination -90 at D -180", {{"txtLAT", "23.5495"}}, {{"txtReclinZ", -90}, {"txtDecl", -180}}},
        {"report, inclination 270 at D -180", {{"txtLAT", "23.5495"}}, {{"txtReclinZ", 270}, {"txtDecl", -180}}},
        // The equator.
        {"equator, D -67.27, inclination 0",
         {{"txtDecl", "-67.27"}, {"txtReclinZ", "0"}, {"TxtRadius", "1"}},
         {{"txtLAT", 0, 1}}},
        {"equator, D 20, inclination 30", {}, {{"txtLAT", 0, 1}}},
        {"equator, D -21.713, inclination 44.555",
         {{"txtDecl", "-21.713"}, {"txtReclinZ", "44.555"}},
         {{"txtLAT", 0, 1}}},
        {"equator, D -127.8464, inclination 180",
         {{"txtDecl", "-127.8464"}, {"txtReclinZ", "180"}, {"TxtRadius", "0.6237"}},
         {{"txtLAT", 0, 1}}},
        // On the equator a level plane, or one facing due east or west, holds
        // the polar axis: its circle is a line through the pole.
        {"equator, level plane, D -22.8623",
         {{"txtDecl", "-22.8623"}, {"txtReclinZ", "-90"}, {"TxtRadius", "0.6894"}},
         {{"txtLAT", 0, 1}}},
        {"equator, level plane, D -22.8623: inclination",
         {{"txtLAT", "0"}, {"txtDecl", "-22.8623"}, {"TxtRadius", "0.6894"}},
         {{"txtReclinZ", -90}}},
        {"equator, D 90, inclination 40.4438: D",
         {{"txtLAT", "0"}, {"txtReclinZ", "40.4438"}, {"TxtRadius", "0.3313"}},
         {{"txtDecl", 90}}},
        // An east or west wall turned by a half turn.
        {"D 90, inclination 180", {{"txtLAT", "40"}, {"txtDecl", "90"}, {"TxtRadius", "1"}}, {{"txtReclinZ", 180}}},
        {"D 90, inclination -180", {{"txtLAT", "40"}, {"txtDecl", "90"}, {"TxtRadius", "1"}}, {{"txtReclinZ", -180}}},
        {"D 90, inclination 540", {{"txtLAT", "40"}, {"txtDecl", "90"}, {"TxtRadius", "1"}}, {{"txtReclinZ", 540}}},
    };
    // On the equator a wall facing due south or north, upright or turned by
    // a half turn, has its normal at a celestial pole: every knob exact there.
    for (const auto& [decl, tilt, radius] : std::vector<std::tuple<double, double, const char*>>{
             {180, 0, "0.9749"}, {-180, 0, "0.5"}, {540, 0, "0.8"}, {0, 180, "0.9749"}, {0, -180, "0.5"}, {0, 540, "0.8"},
             {180, 180, "0.7"}, {0, 0, "1"}, {180, 0, "1"}, {0, 180, "1"}}) {
        const std::string d = NumToText(decl), i = NumToText(tilt);
        const std::string at = "equator, D " + d + ", inclination " + i + ", R " + radius;
        rows.push_back({at, {{"txtDecl", d}, {"txtReclinZ", i}, {"TxtRadius", radius}}, {{"txtLAT", 0, 1}}});
        rows.push_back({at + ": D", {{"txtLAT", "0"}, {"txtReclinZ", i}, {"TxtRadius", radius}}, {{"txtDecl", decl}}});
        rows.push_back(
            {at + ": inclination", {{"txtLAT", "0"}, {"txtDecl", d}, {"TxtRadius", radius}}, {{"txtReclinZ", tilt}}});
    }
    checkRows(kStereo, rows);
}

const std::vector<Box> kMirrorPanel{
    {"txtLAT", "45"},      {"txtDecl", "0"},         {"TxtStilo", "1"},  {"txtLON", "0"},    {"TxtFuso", "0"},
    {"x1txt", "-4"},       {"x2txt", "4"},           {"y1txt", "4"},     {"y2txt", "-4"},    {"txtReclinZ", "0"},
    {"TxtHour", "1"},      {"txt_Definition", "5"},  {"txtmirror_dec", "20"}, {"Txtinc_mirror", "50"},
    {"txtAO", "30"},       {"txtDelta", "10"},       {"TextAzimut", "15"}, {"txtV1", "12"},
    {"txtLineofdeclination", "16"}};

const DialType kMirror{"mnuMirror", {"OptZenital"}, kMirrorPanel,
                       {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte", "ck_Triangolo",
                        "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Sustilare", "ckFunction"},
                       {Tool::MapPlot, Tool::MirrorStar, Tool::Azimuth, Tool::Base}};

std::vector<Row> mirrorRows() {
    return {
        {"md 0", {}, {{"txtmirror_dec", 0}}},
        {"mi 90", {}, {{"Txtinc_mirror", 90}}},
        {"md 180", {}, {{"txtmirror_dec", 180}}},
        {"md -180", {}, {{"txtmirror_dec", -180}}},
        {"mi 0", {}, {{"Txtinc_mirror", 0}}},
        {"mi 90, md 0", {{"txtmirror_dec", "0"}}, {{"Txtinc_mirror", 90}}},
        {"mi -90, md 0", {{"txtmirror_dec", "0"}}, {{"Txtinc_mirror", -90}}},
        // A level mirror's report.
        {"level mirror, D 20", {{"txtmirror_dec", "0"}, {"txtDecl", "20"}}, {{"Txtinc_mirror", 90}}},
        // The mirror's normal at a celestial pole.
        {"normal at the pole, lat 45", {{"txtmirror_dec", "180"}, {"Txtinc_mirror", "45"}}, {{"txtLAT", 45}}},
        {"normal at the pole, lat 49.421",
         {{"txtmirror_dec", "180"}, {"Txtinc_mirror", "49.421"}, {"txtDecl", "41.9"}},
         {{"txtLAT", 49.421}}},
        {"normal at the pole, mi 45", {{"txtmirror_dec", "180"}}, {{"Txtinc_mirror", 45}}},
        {"normal at the south pole", {{"txtLAT", "-45"}, {"txtmirror_dec", "0"}}, {{"Txtinc_mirror", 45}}},
        // On the equator; one value at a time, for at the pole the normal's
        // hour angle is the direction it comes from.
        {"normal at the pole, equator, md 180", {{"txtLAT", "0"}, {"Txtinc_mirror", "0"}}, {{"txtmirror_dec", 180}}},
        {"normal at the pole, equator, mi 0", {{"txtLAT", "0"}, {"txtmirror_dec", "180"}}, {{"Txtinc_mirror", 0}}},
        {"D 180", {}, {{"txtDecl", 180}}},
        // A wall facing due south, an inclined and an upright mirror.
        {"D 0", {}, {{"txtDecl", 0}}},
        {"D 0, mi 0", {{"Txtinc_mirror", "0"}}, {{"txtDecl", 0}}},
        // The mirror declined as the plane (sin d = sin D): the commonest
        // set-up, a wall and a mirror both facing due south, upright and
        // reclined, and a declined pair.
        {"D 0, md 0", {{"txtmirror_dec", "0"}}, {{"txtDecl", 0}}},
        {"D 0, md 0, Z 30", {{"txtReclinZ", "30"}}, {{"txtmirror_dec", 0}}},
        {"D 0, md 0, Z 30: D", {{"txtReclinZ", "30"}, {"txtmirror_dec", "0"}}, {{"txtDecl", 0}}},
        {"D 30, md 30", {{"txtDecl", "30"}}, {{"txtmirror_dec", 30}}},
        {"D 30, md 150, Z -25", {{"txtDecl", "30"}, {"txtReclinZ", "-25"}}, {{"txtmirror_dec", 150}}},
        // The dial plane reclined across a half turn.
        {"D -90, Z -180", {{"txtDecl", "-90"}, {"txtmirror_dec", "0"}, {"Txtinc_mirror", "70"}, {"txtLAT", "30"}},
         {{"txtReclinZ", -180}}},
        {"D -90, Z 180", {{"txtDecl", "-90"}, {"txtmirror_dec", "0"}, {"Txtinc_mirror", "70"}, {"txtLAT", "30"}},
         {{"txtReclinZ", 180}}},
        {"Z -90", {}, {{"txtReclinZ", -90}}},
        {"Z 450, normal at the pole", {{"txtmirror_dec", "180"}, {"Txtinc_mirror", "45"}}, {{"txtReclinZ", 450}}},
        {"mirror facing down",
         {{"txtLAT", "9.47"}, {"txtDecl", "-90"}, {"txtReclinZ", "30.34"}, {"TxtStilo", "1.21"}, {"txtmirror_dec", "0"}},
         {{"Txtinc_mirror", -90}}},
        {"latitude 0", {}, {{"txtLAT", 0}}},
        {"latitude 0, D 0, md 0", {{"txtmirror_dec", "0"}}, {{"txtLAT", 0}}},
        {"HA 0 (Mirror Star)", {}, {{"txtAO", 0}}},
        {"azimuth 0", {}, {{"TextAzimut", 0}}},
        // The chosen line and its numerals at the equinox and the solstices.
        {"declination line 0", {}, {{"txtLineofdeclination", 0}}},
        {"declination line 23.445", {}, {{"txtLineofdeclination", 23.445}}},
        {"numerals on declination 0", {{"chk:ckRomani", ""}}, {kEquinoxNumerals}},
    };
}

TEST(ExactValues, ReflectionDial) {
    checkRows(kMirror, mirrorRows());
}

const std::vector<Box> kCylinderPanel{{"txtLAT", "45"},   {"txtDecl", "30"},  {"TxtStilo", "0.2"}, {"TxtRadius", "0.5"},
                                      {"txtLON", "0"},    {"TxtFuso", "0"},   {"TxtHour", "1"},    {"txt_Definition", "5"},
                                      {"txtLineofdeclination", "16"}};
const std::vector<std::string> kCylinderTicks{"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale",
                                              "ck_Orizzonte", "ck_Triangolo", "ck_Italiche", "ck_babiloniche",
                                              "ckTemp", "ck_Sustilare", "ck_Lemniscate", "Ck_Section", "ckFunction"};
const DialType kConvex{"mnuCCs", {"OptConvex"}, kCylinderPanel, kCylinderTicks, {}};
const DialType kConcave{"mnuCCs", {"Optconcave"}, kCylinderPanel, kCylinderTicks, {}};

std::vector<Row> cylinderRows(bool concave) {
    std::vector<Row> rows;
    for (double decl : {0.0, 90.0, 180.0, -180.0})
        for (const char* lat : {"45", "10"})
            rows.push_back({"D " + NumToText(decl) + ", latitude " + lat, {{"txtLAT", lat}}, {{"txtDecl", decl}}});
    // A niche facing north whose substyle runs a hair past the seam on
    // either side.
    rows.push_back({"D 180, latitude 55.4362, radius 0.5359", {{"txtLAT", "55.4362"}, {"TxtRadius", "0.5359"}},
                    {{"txtDecl", 180}}});
    rows.push_back({"latitude 0", {}, {{"txtLAT", 0, 1}}});
    for (const char* decl : {"0", "180", "-180"})
        rows.push_back({std::string("equator, D ") + decl, {{"txtDecl", decl}}, {{"txtLAT", 0, 1}}});
    // The chosen line and its numerals at the equinox and the solstices.
    for (double line : {0.0, 23.445, -23.445})
        rows.push_back({"declination line " + NumToText(line), {}, {{"txtLineofdeclination", line}}});
    // The equinox sun of 6 h and 18 h stands on the horizon: its numeral
    // stands where the level ray from the tip away from the sun meets the
    // surface, written a hair north and not a hair south (the sun down, no
    // shadow on the cylinder), and the equinox answers as one of them. In a
    // niche that ray always meets the wall. Around a column it meets the
    // surface only when it passes the axis nearer than the radius: on a
    // column facing D 30 (radius 0.5, gnomon 0.2) both rays pass it by, and
    // the equinox answers as the side a hair north; facing D -60 or -100 the
    // 6 h ray meets it, facing D 120 the 18 h ray, and the column jumps as the
    // niche does.
    const Jump equinoxNumeral{{"L Line 12632256"},
                              "the equinox sun of 6 h and 18 h is on the horizon: its numeral "
                              "is written a hair north and not a hair south"};
    if (concave)
        rows.push_back({"numerals on declination 0",
                        {{"chk:ckRomani", ""}},
                        {{"txtLineofdeclination", 0}},
                        equinoxNumeral});
    else
        rows.push_back({"numerals on declination 0", {{"chk:ckRomani", ""}}, {kEquinoxNumerals}});
    for (const char* decl : {"-60", "-100", "120"}) {
        // The column's 18 h numeral facing D 120 jumps too, but its strokes
        // stand among the hour lines' ends on the horizon, which move
        // farther between the neighbours than they do: the comparison
        // cannot tell it there.
        if (!concave && std::string(decl) == "120") continue;
        rows.push_back({std::string("numerals on declination 0, D ") + decl,
                        {{"chk:ckRomani", ""}, {"txtDecl", decl}},
                        {{"txtLineofdeclination", 0}},
                        equinoxNumeral});
    }
    return rows;
}

TEST(ExactValues, CylinderConvex) {
    checkRows(kConvex, cylinderRows(false));
}

TEST(ExactValues, CylinderConcave) {
    checkRows(kConcave, cylinderRows(true));
}


// ------------------------------------------------------------------- pole

// A pole typed exactly has one neighbour, the latitude 1e-4 degrees towards
// the equator: every family answers as it does, with all of them ticked and
// with one alone, on walls and plates turned every way.
const Knob kNorthPole{"txtLAT", 90, -1};

// A panel with a gnomon of 0.2 and a frame 2 m either side, `tick` alone.
std::vector<Box> alone(const std::string& tick, std::vector<Box> boxes) {
    std::vector<Box> out{{"TxtStilo", "0.2"}, {"x1txt", "-2"}, {"x2txt", "2"}, {"y1txt", "2"}, {"y2txt", "-2"}};
    out.insert(out.end(), boxes.begin(), boxes.end());
    for (const std::string& t : kPlaneTicks) out.push_back({"unchk:" + t, ""});
    out.push_back({"chk:" + tick, ""});
    return out;
}

std::vector<Row> poleRows(bool flat) {
    std::vector<Row> rows;
    const std::vector<const char*> walls{"-12.284", "540", "0", "90", "180", "20", "-150"};
    const std::vector<const char*> tilts = flat ? std::vector<const char*>{"0", "30", "-40", "90"}
                                                : std::vector<const char*>{"0"};
    for (const char* z : tilts)
        for (const char* d : walls) {
            const std::string at = std::string("pole, D ") + d + (flat ? std::string(", Z ") + z : "");
            rows.push_back({at, {{"txtDecl", d}, {"txtReclinZ", z}}, {kNorthPole}});
            for (const std::string& t : kPlaneTicks)
                rows.push_back({at + ", " + t + " alone", alone(t, {{"txtDecl", d}, {"txtReclinZ", z}}), {kNorthPole}});
            // The chosen line at the equinox, whose sun runs along the horizon.
            rows.push_back({at + ", declination line 0 alone",
                            alone("Ck_DayLightCurves", {{"txtDecl", d}, {"txtReclinZ", z}, {"txtLineofdeclination", "0"}}),
                            {kNorthPole}});
        }
    return rows;
}

TEST(ExactValuesPole, VerticalDial) {
    checkRows(kVertical, poleRows(false));
}

TEST(ExactValuesPole, FlatDial) {
    checkRows(kFlat, poleRows(true));
}

// The cylinders at a pole, every family ticked, turned a few ways.
std::vector<Row> poleRowsOf(const std::vector<std::vector<Box>>& panels) {
    std::vector<Row> rows;
    for (const std::vector<Box>& boxes : panels) {
        std::string at = "pole";
        for (const Box& b : boxes) at += ", " + b.name + " " + b.text;
        rows.push_back({at, boxes, {kNorthPole}});
    }
    return rows;
}

TEST(ExactValuesPole, Cylinder) {
    const std::vector<std::vector<Box>> panels{{}, {{"txtDecl", "-12.284"}}, {{"txtDecl", "0"}}, {{"txtDecl", "90"}},
                                               {{"txtDecl", "180"}}};
    checkRows(kConvex, poleRowsOf(panels));
    checkRows(kConcave, poleRowsOf(panels));
}

// ------------------------------------------------------------------- sweep

// Random panels, many of their values exact; each exact value is compared
// with its neighbours while the panel's other values stay as typed.
// The sanitizer build (checked library) runs a smaller sweep.
#ifdef _GLIBCXX_DEBUG
constexpr int kSweepPanels = 2;
#else
constexpr int kSweepPanels = 24;
#endif

// A value: one of the exact ones with probability `exact`, else a random one
// in [lo, hi] with four decimals.
struct Draw {
    std::mt19937& rng;
    double pick(const std::vector<double>& exacts, double exact, double lo, double hi, bool& isExact) {
        std::uniform_real_distribution<double> u(0, 1);
        isExact = !exacts.empty() && u(rng) < exact;
        if (isExact) return exacts[std::uniform_int_distribution<size_t>(0, exacts.size() - 1)(rng)];
        return std::round((lo + (hi - lo) * u(rng)) * 1e4) / 1e4;
    }
};

struct Field {
    std::string box;
    std::vector<double> exacts;
    double lo, hi;
    int sides = 0; // an exact value's side (latitude 0: north only)
};

// The rows of `panels` random panels of a dial type, from a seed of its own.
// TOLV_SWEEP_SEED_OFFSET=<n> in the environment moves every seed by n, to
// look at other panels than the suite's.
// With `families`, the panel ticks all of them, one alone or a few (a
// fault of one family may show only when it is drawn alone).
std::vector<Row> sweepRows(unsigned seed, const std::vector<Field>& fields, const std::vector<Box>& fixed,
                           const std::function<void(std::vector<Box>&, std::mt19937&)>& adjust = nullptr,
                           const std::vector<std::string>* families = nullptr) {
    if (const char* offset = std::getenv("TOLV_SWEEP_SEED_OFFSET")) seed += unsigned(std::strtoul(offset, nullptr, 10));
    std::mt19937 rng(seed);
    Draw d{rng};
    std::vector<Row> rows;
    for (int n = 0; n < kSweepPanels; ++n) {
        std::vector<Box> boxes = fixed;
        std::vector<Knob> exact;
        for (const Field& f : fields) {
            bool isExact = false;
            const double v = d.pick(f.exacts, 0.4, f.lo, f.hi, isExact);
            boxes.push_back({f.box, NumToText(v)});
            // Latitude 0 has a northern side only.
            if (isExact) exact.push_back({f.box, v, f.box == "txtLAT" && v == 0 ? 1 : f.sides});
        }
        if (adjust) adjust(boxes, rng);
        if (families) {
            const size_t all = families->size();
            size_t ticked = all;
            switch (rng() % 3) {
            case 1: ticked = 1; break;
            case 2: ticked = 2 + rng() % std::min<size_t>(4, all - 2); break;
            default: break;
            }
            std::vector<std::string> order = *families;
            std::shuffle(order.begin(), order.end(), rng);
            for (size_t k = ticked; k < all; ++k) boxes.push_back({"unchk:" + order[k], ""});
        }
        // At least one exact value on every panel.
        if (exact.empty()) {
            std::vector<const Field*> exactable;
            for (const Field& f : fields)
                if (!f.exacts.empty()) exactable.push_back(&f);
            const Field& f = *exactable[std::uniform_int_distribution<size_t>(0, exactable.size() - 1)(rng)];
            const double v = f.exacts[std::uniform_int_distribution<size_t>(0, f.exacts.size() - 1)(rng)];
            for (Box& b : boxes)
                if (b.name == f.box) b.text = NumToText(v);
            exact.push_back({f.box, v, f.box == "txtLAT" && v == 0 ? 1 : f.sides});
        }
        // Numerals on the line of declination 0 fold there (kEquinoxNumerals).
        if (std::any_of(boxes.begin(), boxes.end(),
                        [](const Box& b) { return b.name == "chk:ckArabi" || b.name == "chk:ckRomani"; }))
            for (Knob& k : exact)
                if (k.box == kEquinoxNumerals.box && k.value == 0) k.sides = kEquinoxNumerals.sides;
        std::string panel;
        for (const Box& b : boxes)
            if (b.name.rfind("opt:", 0) == 0 || b.name.rfind("chk:", 0) == 0 || b.name.rfind("unchk:", 0) == 0)
                panel += " " + b.name;
            else
                panel += " " + b.name + "=" + b.text;
        for (const Knob& k : exact) {
            Row row{"sweep " + std::to_string(seed) + "." + std::to_string(n) + ", " + k.box + " " +
                        NumToText(k.value) + ":" + panel,
                    {},
                    {k}};
            for (const Box& b : boxes)
                if (b.name != k.box) row.boxes.push_back(b);
            rows.push_back(row);
        }
    }
    return rows;
}

const std::vector<double> kDeclinations{0, 90, -90, 180, -180, 540, -540};
const std::vector<double> kTilts{0, 90, -90, 180, -180, 270, 450};

std::vector<Field> planeFields() {
    return {{"txtLAT", {0}, 0.5, 70},      {"txtDecl", kDeclinations, -180, 180},
            {"txtLON", {0}, -20, 20},      {"txtAO", {0}, -90, 90},
            {"TxtStilo", {}, 0.05, 0.3},   {"txtLineofdeclination", {0, 16, -16, 23.445, -23.445}, -23, 23}};
}

// Numerals or not (without them the chosen declination line is drawn).
void numerals(std::vector<Box>& boxes, std::mt19937& rng) {
    if (rng() % 2) boxes.push_back({"chk:ckArabi", ""});
}

void sweepVerticalDial(unsigned plus, const std::vector<std::string>* families) {
    checkRows(kVertical, sweepRows(11 + plus, planeFields(), {}, numerals, families));
}

void sweepFlatDial(unsigned plus, const std::vector<std::string>* families) {
    std::vector<Field> fields = planeFields();
    fields.push_back({"txtReclinZ", kTilts, -180, 180});
    checkRows(kFlat, sweepRows(12 + plus, fields, {}, [](std::vector<Box>& boxes, std::mt19937& rng) {
                  numerals(boxes, rng);
                  if (rng() % 3 == 0) boxes.push_back({"opt:OptHorizontal", ""});
              }, families));
}

void sweepStereographicDiagram(unsigned plus, const std::vector<std::string>* families) {
    checkRows(kStereo, sweepRows(13 + plus,
                                 {{"txtLAT", {0}, 0.5, 70},
                                  {"txtDecl", kDeclinations, -180, 180},
                                  {"txtReclinZ", {0, 90, -90, 180, 270, 540}, -180, 180},
                                  {"TxtRadius", {}, 0.3, 1}},
                                 {}, nullptr, families));
}

void sweepReflectionDial(unsigned plus, const std::vector<std::string>* families) {
    checkRows(kMirror, sweepRows(14 + plus,
                                 {{"txtLAT", {0}, -60, 70},
                                  {"txtDecl", kDeclinations, -180, 180},
                                  {"txtReclinZ", kTilts, -180, 180},
                                  {"txtmirror_dec", {0, 180}, -180, 180},
                                  {"Txtinc_mirror", {0}, -80, 80},
                                  {"txtAO", {0}, -90, 90},
                                  {"TextAzimut", {0}, -90, 90}},
                                 {}, [](std::vector<Box>& boxes, std::mt19937& rng) {
                                     // Now and then the mirror's normal at the
                                     // celestial pole: md 180, mi the latitude.
                                     if (rng() % 4 != 0) return;
                                     std::string lat;
                                     for (const Box& b : boxes)
                                         if (b.name == "txtLAT") lat = b.text;
                                     for (Box& b : boxes) {
                                         if (b.name == "txtmirror_dec") b.text = Val(lat) >= 0 ? "180" : "0";
                                         if (b.name == "Txtinc_mirror") b.text = NumToText(std::fabs(Val(lat)));
                                     }
                                 }, families));
}

std::vector<Field> cylinderFields() {
    return {{"txtLAT", {0}, 0.5, 70}, {"txtDecl", kDeclinations, -180, 180}, {"TxtRadius", {}, 0.2, 1}};
}

void sweepCylinderConvex(unsigned plus, const std::vector<std::string>* families) {
    checkRows(kConvex, sweepRows(15 + plus, cylinderFields(), {}, nullptr, families));
}

void sweepCylinderConcave(unsigned plus, const std::vector<std::string>* families) {
    checkRows(kConcave, sweepRows(16 + plus, cylinderFields(), {}, nullptr, families));
}
// The sweep runs sets of seeds (11-16, 111-116, ...), each set its own
// tests so that they run side by side. (Plain tests: the checked library of
// the sanitizer build cannot share a parameterized registry with the
// prebuilt test library.) The first sets tick every family; the later ones
// draw the families too, and were picked before any of their panels was
// looked at.
#define SWEEP_SET(Suite, plus, draws)                                                                                  \
    TEST(Suite, VerticalDial) { sweepVerticalDial(plus, draws ? &kVertical.ticks : nullptr); }                        \
    TEST(Suite, FlatDial) { sweepFlatDial(plus, draws ? &kFlat.ticks : nullptr); }                                    \
    TEST(Suite, StereographicDiagram) { sweepStereographicDiagram(plus, draws ? &kStereo.ticks : nullptr); }          \
    TEST(Suite, ReflectionDial) { sweepReflectionDial(plus, draws ? &kMirror.ticks : nullptr); }                      \
    TEST(Suite, CylinderConvex) { sweepCylinderConvex(plus, draws ? &kConvex.ticks : nullptr); }                      \
    TEST(Suite, CylinderConcave) { sweepCylinderConcave(plus, draws ? &kConcave.ticks : nullptr); }
SWEEP_SET(ExactValuesSweep, 0, false)
SWEEP_SET(ExactValuesSweepPlus100, 100, false)
SWEEP_SET(ExactValuesSweepPlus200, 200, false)
SWEEP_SET(ExactValuesSweepPlus300, 300, false)
SWEEP_SET(ExactValuesSweepPlus400, 400, false)
SWEEP_SET(ExactValuesSweepFamiliesPlus1213, 1213, true)
// The set from 2037. Its reflection dial meets, in sweep 2040.11, the noon
// sun's ray thrown along an upright west wall from a mirror facing the pole
// on the equator (a spot at infinity, no spot at all), and in sweep 2040.1
// the Az line's last sample a hair inside the frame's foot on one side only
// (the tool's line drawn twice, its ends counted once).
TEST(ExactValuesSweepFamiliesPlus2026, VerticalDial) { sweepVerticalDial(2026, &kVertical.ticks); }
TEST(ExactValuesSweepFamiliesPlus2026, FlatDial) { sweepFlatDial(2026, &kFlat.ticks); }
TEST(ExactValuesSweepFamiliesPlus2026, StereographicDiagram) { sweepStereographicDiagram(2026, &kStereo.ticks); }
TEST(ExactValuesSweepFamiliesPlus2026, ReflectionDial) { sweepReflectionDial(2026, &kMirror.ticks); }
TEST(ExactValuesSweepFamiliesPlus2026, CylinderConvex) { sweepCylinderConvex(2026, &kConvex.ticks); }
TEST(ExactValuesSweepFamiliesPlus2026, CylinderConcave) { sweepCylinderConcave(2026, &kConcave.ticks); }
#undef SWEEP_SET

// ------------------------------------------- the style triangle on the frame
//
// Every panel of the sweep (the exact values and their neighbours) draws the
// style triangle of the vertical dial, and of the flat dial with its box
// ticked, each line on the frame and between its own ends: the leg G-P, the
// substyle through G and the centre C, the hypotenuse C-P. The triangle is
// drawn alone, so that its lines stand apart from the families that share
// their colours; C is where the polar style through the tip meets the plane
// the Run took (vector geometry), P the tip's mark.

size_t gTrianglePanels = 0, gTriangleLines = 0;

// Why the triangle of a panel leaves the frame or its ends; empty when not.
std::string triangleOffFrame(const DialType& type, const std::vector<Box>& boxes) {
    WholeProgram p;
    p.window.mnu(type.menu.c_str()).click();
    for (const Box& b : type.panel) p.window.txt(b.name.c_str()).setText(b.text);
    for (const std::string& o : type.options) p.window.opt(o.c_str()).click();
    for (const Box& b : boxes) {
        if (b.name.rfind("opt:", 0) == 0)
            p.window.opt(b.name.substr(4).c_str()).click();
        else if (b.name.find(':') == std::string::npos)
            p.window.txt(b.name.c_str()).setText(b.text);
    }
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(*c);
            auto click = box.Click;
            box.Click = nullptr;
            box.setValue(box.name() == "ck_Triangolo" ? 1 : 0);
            box.Click = click;
        }
    p.window.cmd("cmdRun").click();
    const daZire& z = *p.zire;
    if (z.LineRecords().size() == 0) return ""; // refused: nothing drawn
    const DialState& d = dial();
    const bool flat = type.menu == "mnuUni";
    double f[4]; // x1, x2, y1, y2
    int n = 0;
    for (const char* box : {"x1txt", "x2txt", "y1txt", "y2txt"}) f[n++] = Val(p.window.txt(box).Text());
    const double L = d.gStyle;
    const double D = d.gDeclRad == 0 ? 0 : d.gDeclDeg, Z = flat ? d.gReclination : 0;
    const sungeo::Plane plane(D, Z);
    const sungeo::Vec pole{-std::cos(d.gLatRad), 0, std::sin(d.gLatRad)};
    // The tip's mark, the last circle the triangle draws.
    const ShapeRecord* tip = nullptr;
    for (const ShapeRecord& r : z.ShapeRecords())
        if (r.Kind == 'C' && r.X2 == 0.005 && r.Color == Palette16(12)) tip = &r;
    if (!tip) return " no mark at the tip";
    const Pt P{tip->X1, -tip->Y1};
    // The centre; where the style runs along the plane it lies at infinity
    // along the pole's direction in the plane.
    const double along = sungeo::dot(pole, plane.n);
    const Pt dir{sungeo::dot(pole, plane.x), sungeo::dot(pole, plane.y)};
    const bool atInfinity = std::fabs(along) < 1e-9;
    const auto c = plane.shadow(pole, L);
    const Pt C = atInfinity ? Pt{0, 0} : Pt{c[0], c[1]};
    const double scale = 1 + std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]) + std::fabs(f[3]);
    // An end cut at the frame lies on its edge; one on the lines within a
    // micron (a centre a billion metres off, through the stored pi, moves
    // the program's crossings by a tenth of one).
    const double tol = 1e-9 * scale, near = 1e-6 * scale;
    auto onSegment = [&](Pt q, Pt a, Pt b) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y) <= near;
    };
    // Off a line through a along u, within `angle` of it besides. A centre at
    // the foot (the style square to the plane) gives the substyle no
    // direction to check.
    auto onLine = [&](Pt q, Pt a, Pt u, double angle) {
        const double lu = std::hypot(u.x, u.y);
        return lu <= 1e-9 * L ||
               std::fabs((q.x - a.x) * u.y - (q.y - a.y) * u.x) / lu <= near + angle * std::hypot(q.x - a.x, q.y - a.y);
    };
    std::ostringstream out;
    ++gTrianglePanels;
    for (const LineRecord& r : z.LineRecords()) {
        const std::string layer(z.layerName(r.layer));
        const bool leg = flat ? layer == "Line" && r.Color == Palette16(10) : layer == "ortostilo";
        const bool sub = layer == "Line" && r.Color == Palette16(12), hyp = layer == "Line" && r.Color == Palette16(15);
        if (!leg && !sub && !hyp) continue;
        const char* what = leg ? "leg G-P" : sub ? "substyle" : "hypotenuse C-P";
        ++gTriangleLines;
        for (const Pt q : {Pt{r.X1, -r.Y1}, Pt{r.X2, -r.Y2}}) {
            const std::string at = std::string(" ") + what + " at (" + NumToText(q.x) + ", " + NumToText(q.y) + ")";
            if (!(f[0] - tol <= q.x && q.x <= f[1] + tol && f[3] - tol <= q.y && q.y <= f[2] + tol))
                out << at << " off the frame;";
            bool ends = true;
            if (leg) ends = onSegment(q, {0, 0}, P);
            // (The substyle of a plate turned a half turn on the equator
            // takes the stored pi's sine of 180 degrees, which turns it by
            // up to 2e-4 a hair off a wall facing due north: the angle here
            // is wide of that, the lines' ends are what is checked.)
            if (sub) ends = onLine(q, {0, 0}, atInfinity ? dir : C, 1e-3);
            if (hyp) ends = atInfinity ? onLine(q, P, dir, 0) : onSegment(q, C, P);
            if (!ends) out << at << " beyond its ends;";
        }
    }
    return out.str();
}

// Besides its own frame each panel is looked at in frames that leave out the
// foot: one below it, across the plate's width, and one beside it.
const std::vector<std::vector<Box>> kCutFrames{
    {},
    {{"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "-0.1"}, {"y2txt", "-1"}},
    {{"x1txt", "0.05"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "0.05"}},
};

// The triangle of every panel of the rows, at the exact values and a hair
// either side.
void checkTriangleWithinFrame(const DialType& type, const std::vector<Row>& rows) {
    ScratchDir dir("tolv-triangle");
    dir.enter();
    gTrianglePanels = gTriangleLines = 0;
    std::set<std::string> seen;
    for (const Row& row : rows)
        for (const auto& [steps, side] : {std::pair{0, 0}, {1, -1}, {1, 1}})
            for (const std::vector<Box>& frame : kCutFrames) {
                std::vector<Box> boxes = panel(row, steps, side, false);
                boxes.insert(boxes.end(), frame.begin(), frame.end());
                std::string key;
                for (const Box& b : boxes) key += b.name + "=" + b.text + " ";
                if (!seen.insert(key).second) continue;
                const std::string why = triangleOffFrame(type, boxes);
                EXPECT_TRUE(why.empty()) << row.label << " (" << steps * side << " step" << (frame.empty() ? "" : ", cut frame")
                                         << "):" << why;
            }
    std::cout << "[ triangle ] " << gTrianglePanels << " panels drawn, " << gTriangleLines << " lines of the triangle\n";
}

#define TRIANGLE_SET(plus, draws)                                                                                      \
    checkTriangleWithinFrame(kVertical, sweepRows(11 + plus, planeFields(), {}, numerals, draws ? &kVertical.ticks : nullptr))
TEST(ExactValuesSweepTriangle, VerticalDial) {
    for (unsigned plus : {0u, 100u, 200u, 300u, 400u}) TRIANGLE_SET(plus, false);
    for (unsigned plus : {1213u, 2026u}) TRIANGLE_SET(plus, true);
    checkTriangleWithinFrame(kVertical, verticalRows());
}
#undef TRIANGLE_SET

std::vector<Row> flatSweepRows(unsigned plus, const std::vector<std::string>* families) {
    std::vector<Field> fields = planeFields();
    fields.push_back({"txtReclinZ", kTilts, -180, 180});
    return sweepRows(12 + plus, fields, {}, [](std::vector<Box>& boxes, std::mt19937& rng) {
        numerals(boxes, rng);
        if (rng() % 3 == 0) boxes.push_back({"opt:OptHorizontal", ""});
    }, families);
}

TEST(ExactValuesSweepTriangle, FlatDial) {
    for (unsigned plus : {0u, 100u, 200u, 300u, 400u}) checkTriangleWithinFrame(kFlat, flatSweepRows(plus, nullptr));
    for (unsigned plus : {1213u, 2026u}) checkTriangleWithinFrame(kFlat, flatSweepRows(plus, &kFlat.ticks));
    checkTriangleWithinFrame(kFlat, flatRows());
}
} // namespace
