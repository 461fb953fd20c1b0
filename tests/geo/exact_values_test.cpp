// Exact typed values answer as their neighbours do. Each row types a panel
// with one or two of its values exactly special (a declination of 0, 90 or
// 180, a tilt of 270, latitude 0, a mirror facing a celestial pole, an hour
// angle of exactly 0), runs the whole program (Run, Data, the tools) and
// draws it again with those values 1e-4 degrees either side. The exact
// drawing must match at least one side: the same families, every drawn point
// near a point of the same family there, the same texts with their numbers
// near. The two sides must match each other as well, unless the row names the
// true discontinuity that sits at the value.
//
// The tolerance follows from how far a point can move: a change of the
// angles by e moves a point at distance r from the foot of a gnomon of length
// S by about e (S^2 + r^2) / S (the derivative of S tan); kGain covers the
// angle factors of the dial types (two values moved at once, a reflection).
// Drawings are compared inside the plot's area; a point on the typed frame
// may slide along it (a line cut by the frame), and a number as large as S / e
// stands for "inf". Texts compare word for word, their numbers within 0.02
// plus 0.2 %, an angle within a half turn and an hour of the day as such.
//
// Each dial type keeps two lists of rows that still differ today, each entry
// with what it shows: kAwaitingMend, the faults being mended now, and
// kNewKnifeEdges, those found and not yet mended. The test
// asserts that a listed row does still differ: one that starts to pass is to
// be taken off its list. Every other row must pass.
#include "WholeProgram.h"
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "forms/ScriptedHost.h"
#include "geo/Geo.h"
#include "plot/Plot.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <set>
#include <unordered_map>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kE = 1e-4; // degrees
constexpr double kERad = kE * std::numbers::pi / 180;
constexpr double kGain = 100;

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
};

// One drawing: its elements by family (kind, layer and colour) and its texts in order.
struct Drawing {
    std::map<std::string, std::vector<Elem>> families;
    std::vector<Text> texts;
    size_t messages = 0;
    double frame[4] = {0, 0, 0, 0}; // x1, x2, y1, y2 typed (y up)
};

Elem segment(double x1, double y1, double x2, double y2) {
    Elem e;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
    return e;
}

// What the user sees is the plot's area (15 m square about the origin):
// drawings are compared there.
constexpr double kArea = 7.5;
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
        return std::string(1, kind) + " " + z.layerName(layer) + " " + std::to_string(color);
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
        const double aspect = r.Y2;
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
        // A blank line only spaces a listing.
        if (inArea(r.X1, r.Y1) && !s.empty()) d.texts.push_back({r.X1, r.Y1, s});
    }
    return d;
}

struct Pt {
    double x, y;
};

double distance(const Elem& e, Pt p) {
    if (e.arc) {
        const double dx = p.x - e.cx, dy = p.y - e.cy;
        double a = std::atan2(-dy, dx) - e.a0; // the plot's y grows downwards
        const double twoPi = 2 * std::numbers::pi;
        a -= twoPi * std::floor(a / twoPi);
        if (a <= e.sweep) return std::fabs(std::hypot(dx, dy) - e.r);
        auto end = [&](double t) { return std::hypot(p.x - e.cx - e.r * std::cos(t), p.y - e.cy + e.r * std::sin(t)); };
        return std::min(end(e.a0), end(e.a0 + e.sweep));
    }
    const double dx = e.x2 - e.x1, dy = e.y2 - e.y1, len2 = dx * dx + dy * dy;
    const double t = len2 == 0 ? 0 : std::clamp(((p.x - e.x1) * dx + (p.y - e.y1) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - e.x1 - t * dx, p.y - e.y1 - t * dy);
}

// Points of an element that its match must come near: a segment's ends and
// middle, an arc's ends and points along it.
std::vector<Pt> probes(const Elem& e) {
    if (!e.arc) return {{e.x1, e.y1}, {(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2}, {e.x2, e.y2}};
    std::vector<Pt> out;
    for (int k = 0; k <= 32; ++k) {
        const double t = e.a0 + e.sweep * k / 32;
        out.push_back({e.cx + e.r * std::cos(t), e.cy - e.r * std::sin(t)});
    }
    return out;
}

// Elements of one family on a coarse grid, so that a probe looks at the few
// near it first; a probe that finds none near looks at all.
class Index {
  public:
    explicit Index(const std::vector<Elem>& elems) : elems_(elems) {
        double lo = 1e300, hi = -1e300;
        for (const Elem& e : elems)
            for (Pt p : probes(e))
            if (inArea(p.x, p.y)) lo = std::min({lo, p.x, p.y}), hi = std::max({hi, p.x, p.y});
        cell_ = std::max((hi - lo) / std::max(128.0, 2 * std::sqrt(double(elems.size()))), 1e-4);
        for (size_t k = 0; k < elems.size(); ++k) {
            const Elem& e = elems[k];
            if (e.arc) {
                // A small circle (a city's mark) sits in the cells of its box;
                // a large one is looked at by every probe.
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
    // The distance to the nearest element, or any distance within `enough`.
    double nearest(Pt p, double enough) const {
        double best = 1e300;
        for (size_t k : arcs_)
            if ((best = std::min(best, distance(elems_[k], p))) <= enough) return best;
        const auto [cx, cy] = cellOf(p);
        // The cells within `enough` of the point, a few rings at most.
        const long r = std::min(6L, 1 + long(enough / cell_));
        for (long dx = -r; dx <= r; ++dx)
            for (long dy = -r; dy <= r; ++dy)
                if (auto it = cells_.find({cx + dx, cy + dy}); it != cells_.end())
                    for (size_t k : it->second)
                        if ((best = std::min(best, distance(elems_[k], p))) <= enough) return best;
        if (best <= enough) return best;
        for (const Elem& e : elems_) best = std::min(best, distance(e, p));
        return best;
    }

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

// How far a point may move when the angles move by e (S: the gnomon's scale).
double tolerance(Pt p, double S) {
    return kGain * kERad * (S + (p.x * p.x + p.y * p.y) / S) + 1e-9;
}

// ------------------------------------------------------------------- texts

// A text cut into words and numbers.
struct Tokens {
    std::vector<std::string> words;
    std::vector<double> numbers;
};

Tokens tokens(const std::string& text) {
    // "= inf" is the limit of a number growing without bound; blanks only align.
    static const std::regex number(R"(inf|[-+]?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
    std::string s = std::regex_replace(text, std::regex("=\\s*inf"), "inf");
    // A time "11h 59' 59 ''" as its hours, so that it is near "12h 0' 0 ''".
    static const std::regex hms(R"(([0-9]+)h\s*([0-9]+)'\s*([0-9]+)\s*'')");
    for (std::smatch m; std::regex_search(s, m, hms);)
        s = m.prefix().str() + NumToText(std::stod(m[1]) + std::stod(m[2]) / 60 + std::stod(m[3]) / 3600) + "h" +
            m.suffix().str();
    // "11h  59" (hours and minutes) likewise.
    static const std::regex hm(R"(([0-9]+)h\s+([0-9]+)\b)");
    for (std::smatch m; std::regex_search(s, m, hm);)
        s = m.prefix().str() + NumToText(std::stod(m[1]) + std::stod(m[2]) / 60) + "h" + m.suffix().str();
    Tokens t;
    std::string rest;
    auto from = s.cbegin();
    for (std::sregex_iterator it(s.begin(), s.end(), number), end; it != end; ++it) {
        rest.append(from, (*it)[0].first);
        rest += '#';
        t.numbers.push_back(it->str() == "inf" ? INFINITY : std::stod(it->str()));
        from = (*it)[0].second;
    }
    rest.append(from, s.cend());
    std::string words;
    for (char c : rest)
        if (c != ' ') words += c;
    t.words.push_back(words);
    return t;
}

// A number as large as an angle of e can make (S / e) is as good as "inf":
// two such numbers of one sign are the same.
bool nearNumber(double a, double b, double S) {
    const double huge = S / (kGain * kERad);
    if (std::fabs(a) >= huge || std::fabs(b) >= huge)
        return std::fabs(a) >= huge && std::fabs(b) >= huge && (std::isinf(a) || std::isinf(b) || a * b > 0);
    // An hour of the day: 0 h and 23.99999 h are one time.
    if (a >= 0 && b >= 0 && a <= 24 && b <= 24 && std::fabs(a - b) > 12) b += a > b ? 24 : -24;
    // An angle printed within a half turn either side: 180 and -179.9999 are one direction.
    if (std::fabs(a) <= 180 && std::fabs(b) <= 180 && std::fabs(a - b) > 180) b += a > b ? 360 : -360;
    return std::fabs(a - b) <= 0.02 + 2e-3 * std::max(std::fabs(a), std::fabs(b));
}

// -------------------------------------------------------------- comparison

// Where two drawings differ, in words; empty when they match. seam: on an
// unrolled cylinder the edges x = -seam and x = seam are one generator, so a
// point on one edge matches its twin on the other (0: a plane).
std::string differs(const Drawing& a, const Drawing& b, double S, double seam = 0) {
    std::ostringstream why;
    if (a.messages != b.messages) why << a.messages << " messages against " << b.messages << "; ";
    for (const auto& [key, elems] : a.families)
        if (!b.families.count(key)) why << "family " << key << " (" << elems.size() << ") only on the first; ";
    for (const auto& [key, elems] : b.families)
        if (!a.families.count(key)) why << "family " << key << " (" << elems.size() << ") only on the second; ";
    for (const auto& [key, elems] : a.families) {
        auto it = b.families.find(key);
        if (it == b.families.end()) continue;

        for (int pass = 0; pass < 2; ++pass) {
            const auto& from = pass == 0 ? elems : it->second;
            const Index to(pass == 0 ? it->second : elems);
            size_t far = 0;
            double worst = 0, worstX = 0, worstY = 0, worstTol = 0;
            // A few far points tell enough: the count stops at kEnough.
            constexpr size_t kEnough = 20;
            const double* fr = (pass == 0 ? a : b).frame;
            for (const Elem& e : from)
                for (Pt p : probes(e)) {
                    if (!inArea(p.x, p.y) || far >= kEnough) continue;
                    const double tol = tolerance(p, S);
                    // A line cut by the frame ends on it: that end slides along the
                    // border as far as the line is oblique to it.
                    const double x = p.x, y = -p.y;
                    if (std::fabs(x - fr[0]) <= tol || std::fabs(x - fr[1]) <= tol || std::fabs(y - fr[2]) <= tol ||
                        std::fabs(y - fr[3]) <= tol)
                        continue;
                    double d = to.nearest(p, tol);
                    if (d > tol && seam > 0 && std::fabs(std::fabs(x) - seam) <= tol)
                        d = std::min(d, to.nearest({x > 0 ? x - 2 * seam : x + 2 * seam, p.y}, tol));
                    if (d > tol) {
                        ++far;
                        if (d - tol > worst - worstTol) worst = d, worstX = p.x, worstY = p.y, worstTol = tol;
                    }
                }
            if (far)
                why << "family " << key << ": " << (far >= kEnough ? "at least " : "") << far << " points of the " << (pass == 0 ? "first" : "second")
                    << " far from the other, worst (" << worstX << ", " << -worstY << ") m off by " << worst
                    << " m (tolerance " << worstTol << "); ";
        }
    }
    if (a.texts.size() != b.texts.size()) {
        why << a.texts.size() << " texts against " << b.texts.size() << "; ";
    }
    int shown = 0; // the first three differing texts tell enough
    for (size_t k = 0; k < std::min(a.texts.size(), b.texts.size()) && shown < 3; ++k) {
        const Tokens ta = tokens(a.texts[k].text), tb = tokens(b.texts[k].text);
        bool same = ta.words == tb.words && ta.numbers.size() == tb.numbers.size();
        for (size_t n = 0; same && n < ta.numbers.size(); ++n) same = nearNumber(ta.numbers[n], tb.numbers[n], S);
        // A listing's line may move by the lines above it; a label moves with the drawing.
        const Pt p{a.texts[k].x, a.texts[k].y};
        const bool listing = k > 0 && a.texts[k].x == a.texts[k - 1].x && b.texts[k].x == b.texts[k - 1].x;
        const bool placed = listing ? std::fabs(a.texts[k].x - b.texts[k].x) <= tolerance(p, S)
                                    : std::hypot(a.texts[k].x - b.texts[k].x, a.texts[k].y - b.texts[k].y) <=
                                          tolerance(p, S);
        if (!same || !placed) {
            why << "text " << k << " \"" << a.texts[k].text << "\" at (" << a.texts[k].x << ", " << -a.texts[k].y
                << ") against \"" << b.texts[k].text << "\" at (" << b.texts[k].x << ", " << -b.texts[k].y << "); ";
            ++shown;
        }
    }
    return why.str();
}

// ------------------------------------------------------------------- rows


struct Box {
    const char* name;
    const char* text;
};

// A value typed exactly, and the sides it may be left towards (a latitude
// of 90 has only the one below).
struct Knob {
    const char* box;
    double value;
    int sides = 0; // 0 both, -1 below only, +1 above only
};

struct Row {
    const char* label;
    std::vector<Box> boxes;            // typed over the dial type's panel
    std::vector<Knob> knobs;           // one or two exact values
    // The true discontinuity that sits at the value, if any: the two sides
    // may differ, the exact value must still answer as one of them.
    const char* why = nullptr;
    // A report line the exact value leaves out by design (a horizontal
    // plane has no declination): dropped on every side before comparing.
    const char* omits = nullptr;
    // The exact value takes a convention of its own (why says which): the
    // row is drawn and shown, not judged.
    bool exempt = false;
};

// A dial type: its menu item, options, the panel it starts from, the boxes
// ticked, the tools it is looked at with and its gnomon's scale.
struct DialType {
    const char* menu;
    std::vector<const char*> options;
    std::vector<Box> panel;
    std::vector<const char*> ticks;
    std::vector<Tool> tools;
    double scale;
    double seam = 0; // an unrolled cylinder's half width, pi R (see differs)
};

using Drawings = std::vector<std::pair<std::string, Drawing>>;

// The whole program on the panel: Run, Data on a cleared plot, then each tool on a cleared plot.
Drawings draw(const DialType& type, const std::vector<Box>& boxes) {
    WholeProgram p;
    p.window.mnu(type.menu).click();
    for (const Box& b : type.panel) p.window.txt(b.name).setText(b.text);
    // "opt:NAME" selects an option, "chk:NAME" ticks a box besides the type's.
    std::set<std::string> ticks(type.ticks.begin(), type.ticks.end());
    for (const char* o : type.options) p.window.opt(o).click();
    for (const Box& b : boxes) {
        const std::string n = b.name;
        if (n.rfind("opt:", 0) == 0)
            p.window.opt(n.substr(4).c_str()).click();
        else if (n.rfind("chk:", 0) == 0)
            ticks.insert(n.substr(4));
        else
            p.window.txt(b.name).setText(b.text);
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
    // TOLV_EXACT_TIMING=1 prints how long each step of a drawing took.
    static const bool timing = std::getenv("TOLV_EXACT_TIMING") != nullptr;
    auto started = std::chrono::steady_clock::now();
    auto take = [&](const std::string& what) {
        Drawing d = capture(*p.zire, p.host.messages.size());
        int k = 0;
        for (const char* box : {"x1txt", "x2txt", "y1txt", "y2txt"}) d.frame[k++] = Val(p.window.txt(box).Text());
        out.push_back({what, std::move(d)});
        p.zire->Clear();
        if (timing) {
            const auto now = std::chrono::steady_clock::now();
            std::cerr << what << " " << std::chrono::duration<double>(now - started).count() << " s\n";
            started = now;
        }
    };
    p.window.cmd("cmdRun").click();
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
    return out;
}

std::string differs(const Drawings& a, const Drawings& b, double S, double seam) {
    std::string why;
    for (size_t k = 0; k < a.size(); ++k) {
        const std::string d = differs(a[k].second, b[k].second, S, seam);
        if (!d.empty()) why += a[k].first + ": " + d + "\n";
    }
    return why;
}

std::string typed(double v) {
    return NumToText(v);
}

// A row that still differs today, with what it shows.
struct StillDiffers {
    const char* label;
    const char* shows;
};

struct Outcome {
    bool exactMatchesASide = false, sidesAgree = true;
    std::string report;
};

// Drops the texts that begin with `prefix` from every drawing.
void omit(Drawings& all, const char* prefix) {
    if (!prefix) return;
    for (auto& [what, d] : all)
        std::erase_if(d.texts, [&](const Text& t) { return t.text.rfind(prefix, 0) == 0; });
}

Outcome examine(const DialType& type, const Row& row) {
    std::vector<Box> exact = row.boxes;
    std::vector<std::string> texts;
    texts.reserve(8);
    for (const Knob& k : row.knobs) texts.push_back(typed(k.value));
    for (size_t k = 0; k < row.knobs.size(); ++k) exact.push_back({row.knobs[k].box, texts[k].c_str()});
    Drawings at = draw(type, exact);
    omit(at, row.omits);

    // Every combination of sides the knobs allow.
    std::vector<std::vector<int>> signs{{}};
    for (const Knob& k : row.knobs) {
        std::vector<std::vector<int>> next;
        for (const auto& s : signs)
            for (int sign : {-1, 1})
                if (k.sides == 0 || k.sides == sign) {
                    next.push_back(s);
                    next.back().push_back(sign);
                }
        signs = next;
    }
    Outcome o;
    std::ostringstream report;
    std::vector<Drawings> sides;
    for (const auto& s : signs) {
        std::vector<Box> boxes = row.boxes;
        std::vector<std::string> sideTexts;
        sideTexts.reserve(8);
        std::string label;
        for (size_t k = 0; k < row.knobs.size(); ++k) {
            sideTexts.push_back(typed(row.knobs[k].value + s[k] * kE));
            label += std::string(row.knobs[k].box) + "=" + sideTexts.back() + " ";
        }
        for (size_t k = 0; k < row.knobs.size(); ++k) boxes.push_back({row.knobs[k].box, sideTexts[k].c_str()});
        sides.push_back(draw(type, boxes));
        omit(sides.back(), row.omits);
        const std::string d = differs(at, sides.back(), type.scale, type.seam);
        if (d.empty())
            o.exactMatchesASide = true;
        else
            report << "exact against " << label << ":\n" << d;
    }
    for (size_t k = 1; k < sides.size(); ++k) {
        const std::string d = differs(sides[0], sides[k], type.scale, type.seam);
        if (!d.empty()) {
            o.sidesAgree = false;
            report << "side 1 against side " << k + 1 << ":\n" << d;
        }
    }
    o.report = report.str();
    return o;
}

// awaiting: rows of a known fault being mended; unjudged: rows that differ
// for a reason not yet judged (a fault or a true discontinuity to be named).
void checkRows(const DialType& type, const std::vector<Row>& rows, const std::vector<StillDiffers>& awaiting,
               const std::vector<StillDiffers>& unjudged) {
    ScratchDir dir("tolv-exact");
    std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "data" / geo::kMapFile,
                               dir / geo::kMapFile);
    dir.enter(); // "Load.." reads the map from the current folder
    std::set<std::string> listed;
    for (const auto& list : {awaiting, unjudged})
        for (const StillDiffers& a : list) listed.insert(a.label);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const auto started = std::chrono::steady_clock::now();
        const Outcome o = examine(type, row);
        std::cout << "[ row      ] " << row.label << ": exact " << (o.exactMatchesASide ? "matches a side" : "MATCHES NEITHER")
                  << ", sides " << (o.sidesAgree ? "agree" : "DIFFER") << " ("
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s)\n";
        if (row.why) std::cout << "[ why      ] " << row.why << "\n";
        if (row.exempt) {
            listed.erase(row.label);
            continue;
        }
        const bool passes = o.exactMatchesASide && (o.sidesAgree || row.why);
        if (listed.count(row.label) != 0) {
            EXPECT_FALSE(passes) << "now answers as its neighbours: take it off its list";
            std::cout << o.report;
        } else {
            EXPECT_TRUE(o.exactMatchesASide) << "the exact value matches neither side:\n" << o.report;
            if (!row.why) {
                EXPECT_TRUE(o.sidesAgree) << "the two sides differ: a discontinuity at the value\n" << o.report;
            }
        }
        listed.erase(row.label);
    }
    EXPECT_TRUE(listed.empty()) << "a listed row is not in the table: " << *listed.begin();
}

} // namespace

// ------------------------------------------------------------------ tables

const std::vector<Box> kPlanePanel{{"txtLAT", "45"},  {"txtDecl", "20"},   {"TxtStilo", "0.1"}, {"txtLON", "0"},
                                   {"TxtFuso", "0"},  {"x1txt", "-1"},     {"x2txt", "1"},      {"y1txt", "1"},
                                   {"y2txt", "-1"},   {"txtReclinZ", "0"}, {"TxtHour", "1"},    {"txt_Definition", "5"},
                                   {"txtAO", "30"},   {"txtDelta", "10"}};
const std::vector<const char*> kPlaneTicks{"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte",
                                           "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Sustilare", "ck_Triangolo",
                                           "ckAlt", "ckAz", "CkQibla", "ckAsr"};

// At D 0 the horizon line is both the 6 h and the 18 h line, and the style
// triangle is folded to the side the wall declines to: each side of 0 takes
// one of the two, and so may the exact value.
const char* const kSouthWall = "the horizon line is both 6 h and 18 h and the style triangle changes side";
// At D 180 likewise for the north wall; and the substyle's longitude and hour
// wrap there by a full turn (164.9999 against -194.9999, 12 h against -12 h).
const char* const kNorthWall = "the horizon line is both 6 h and 18 h, the substyle's longitude and hour wrap";
// At D +-90 the style lies in the plane: the report's hypotenuse and centre go
// to infinity and come back from the other side, the substyle turns by half a turn.
const char* const kStyleInPlane = "the style lies in the plane: the centre and the substyle's sense flip";

TEST(ExactValues, VerticalDial) {
    const DialType type{"mnuVertSph", {}, kPlanePanel, kPlaneTicks,
                        {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF}, 0.1};
    const std::vector<Row> rows{
        {"D 0", {}, {{"txtDecl", 0}}, kSouthWall, nullptr, true},
        {"D 90", {}, {{"txtDecl", 90}}, kStyleInPlane, nullptr, true},
        {"D 180", {}, {{"txtDecl", 180}}, kNorthWall},
        // A southern latitude is refused with a message: latitude 0 has one side.
        {"latitude 0", {}, {{"txtLAT", 0, 1}}},
        // The south wall on the equator is the equator's plane: the style
        // stands square to it and the substyle has no direction of its own.
        {"latitude 0, D 0", {}, {{"txtLAT", 0, 1}, {"txtDecl", 0}},
         "the wall is the equator's plane: the style is its normal and the substyle has no direction; the "
         "neighbours turn it by -45 or 45 degrees as latitude and declination leave the point together, the exact "
         "value takes the noon line (substyle distance 90, hour 12)",
         nullptr, true},
        {"HA 0 (P)", {}, {{"txtAO", 0}}},
        // Standard-meridian time on the zone's meridian: the noon line at H exactly 0.
        {"north wall in the tropics, H 0",
         {{"txtLAT", "4.3202"}, {"txtDecl", "170.656"}, {"TxtStilo", "0.342"}, {"x1txt", "-1"}, {"x2txt", "1"},
          {"y1txt", "0.5"}, {"y2txt", "-1.8"}, {"chk:ck_Etna", ""}},
         {{"txtLON", 0}}},
    };
    const std::vector<StillDiffers> kAwaitingMend{};
    // Knife edges found and not yet mended.
    const std::vector<StillDiffers> kNewKnifeEdges{
        {"latitude 0", "lines that end on the horizon: at latitude 0.0001 the stored pi's cos 90 (-2e-10) against "
                       "sin(phi) sin(delta) moves the first lit declination of the 6 h line, the equinoctial and "
                       "an hour line by one 0.05-degree step (0.75 mm), and rounding at sunset draws the Babylonian "
                       "hour 12 along the horizon (124 segments) that latitude 0 and latitudes from 1 degree leave out"},
    };
    checkRows(type, rows, kAwaitingMend, kNewKnifeEdges);
}

TEST(ExactValues, FlatDial) {
    const DialType type{"mnuUni", {"OptZenital"}, kPlanePanel, kPlaneTicks,
                        {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF}, 0.1};
    const char* plate = "a horizontal plate has no declination: exactly +-90 takes D 0 (and -90, the downward "
                        "plate, as the upward one) while the neighbours keep D 20 and turn the plate's axes by it";
    // The drawing itself follows the neighbours; only these marks and lines differ.
    const char* horizontalPlate = "a plate typed exactly horizontal is a dial of its own: it marks the Asr "
                                  "points with dots on the Asr line (938) and its report leaves out the "
                                  "Reclination and Inclination lines";
    const char* equivalent = "the report shows the vertical equivalent dial only for a plane that reclines: at "
                             "exactly 0 it leaves those lines out";
    const std::vector<Row> rows{
        {"Z 0", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 0}}, equivalent, nullptr, true},
        {"Z 90", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 90}}, plate, nullptr, true},
        {"Z -90", {{"opt:OptZenital", ""}}, {{"txtReclinZ", -90}}, plate, nullptr, true},
        {"Z 270", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 270}}, plate, nullptr, true},
        {"Z 180", {{"opt:OptZenital", ""}}, {{"txtReclinZ", 180}}},
        {"H 0", {{"opt:OptHorizontal", ""}}, {{"txtReclinZ", 0}}, plate, nullptr, true},
        {"H 90", {{"opt:OptHorizontal", ""}}, {{"txtReclinZ", 90}}, equivalent, nullptr, true},
        {"H 180", {{"opt:OptHorizontal", ""}}, {{"txtReclinZ", 180}}, plate, nullptr, true},
        // The plate with D 0 typed: nothing turns, the drawing must follow its neighbours.
        {"Z 90, D 0", {{"txtDecl", "0"}}, {{"txtReclinZ", 90}}, horizontalPlate, "Declination", true},
        {"Z 90 and D 0 exact", {}, {{"txtReclinZ", 90}, {"txtDecl", 0}}, horizontalPlate, "Declination", true},
        {"Z 30, D 0", {{"txtReclinZ", "30"}}, {{"txtDecl", 0}}, kSouthWall, nullptr, true},
        // 180 ends the range (-180, 180]: it answers as 179.9999.
        {"Z 30, D 180", {{"txtReclinZ", "30"}}, {{"txtDecl", 180}},
         "the horizon line is both 6 h and 18 h and the style triangle changes side; the substyle's longitude and "
         "hour wrap, and the upright substyle is joined up on one side and down on the other"},
        {"latitude 0", {}, {{"txtLAT", 0, 1}}},
        {"latitude 0, Z 30", {{"txtReclinZ", "30"}}, {{"txtLAT", 0, 1}}},
        {"HA 0 (P)", {{"txtReclinZ", "30"}}, {{"txtAO", 0}}},
    };
    const std::vector<StillDiffers> kNewKnifeEdges{
        {"latitude 0", "the flat dial's own shadow at an hour angle of a right angle: on the equator the sun is on "
                       "the horizon, and the stored pi's cos 90 (-2e-10) sinks it where latitude 0.0001 lifts it; "
                       "the 6 h line, the Italic, Babylonian and hour lines near the horizon and the ends of the "
                       "declination curves differ"},
        {"latitude 0, Z 30", "as latitude 0, on the reclined plane"},
    };
    checkRows(type, rows, {}, kNewKnifeEdges);
}

TEST(ExactValues, StereographicDiagram) {
    const DialType type{"mnuDia",
                        {"OptZenital"},
                        {{"txtLAT", "45"}, {"txtDecl", "20"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"TxtRadius", "0.5"},
                         {"txtReclinZ", "30"}, {"TxtHour", "1"}, {"txtLineofdeclination", "23.445"}},
                        {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte"},
                        {},
                        0.5};
    // A horizontal plane's circle is the horizon itself: tilted either way
    // it keeps the one or the other half above the horizon (the white arc and
    // its dots), and facing down its substyle sits at midnight, +-180.
    const char* const horizon = "the plane's circle is the horizon: the neighbours keep complementary halves above "
                                "it; facing down, the substyle's hour angle wraps at +-180 (its arc and letter S)";
    const std::vector<Row> rows{
        {"inclination 0", {}, {{"txtReclinZ", 0}}},
        // The report gives a horizontal plane no declination, as the flat
        // dial's plate: its critical declinations take D 0 at exactly 90.
        {"inclination 90", {}, {{"txtReclinZ", 90}},
         "the plane's circle is the horizon (complementary halves either side); the report's critical declinations "
         "take a horizontal plane's D as 0 (+-0, 45, 0) while the neighbours keep D 20 (+-14, 43.22, -13.995)",
         "Declination", true},
        {"inclination -90", {}, {{"txtReclinZ", -90}}, horizon, "Declination"},
        {"inclination 180", {}, {{"txtReclinZ", 180}}},
        {"inclination 270", {}, {{"txtReclinZ", 270}}, horizon, "Declination"},
        {"D 0", {}, {{"txtDecl", 0}}},
        // At D 180 the substyle is at midnight: its arc runs from noon round
        // the one side or the other, and its letter S with it.
        {"D 180", {}, {{"txtDecl", 180}}, "the substyle's hour angle wraps at +-180: its arc and letter S change side"},
        // A southern latitude is refused with a message: latitude 0 has one side.
        {"latitude 0", {}, {{"txtLAT", 0, 1}}},
        {"report, inclination -90 at D -180", {{"txtLAT", "23.5495"}, {"txtLineofdeclination", "23.445"}},
         {{"txtReclinZ", -90}, {"txtDecl", -180}}, horizon, "Declination"},
        {"report, inclination 270 at D -180", {{"txtLAT", "23.5495"}, {"txtLineofdeclination", "23.445"}},
         {{"txtReclinZ", 270}, {"txtDecl", -180}}, horizon, "Declination"},
    };
    const std::vector<StillDiffers> kNewKnifeEdges{
        {"latitude 0", "2457 magenta dots at exactly 0 that latitude 0.0001 does not draw: the inside-the-horizon "
                       "test cannot be evaluated at tan 0 and, failing, lets both halves of the plane's circle "
                       "through (as StereoMarks.Latitude0 asserts); circles 15 mm apart"},
    };
    checkRows(type, rows, {}, kNewKnifeEdges);
}

const std::vector<Box> kMirrorPanel{
    {"txtLAT", "45"},      {"txtDecl", "0"},         {"TxtStilo", "1"},  {"txtLON", "0"},    {"TxtFuso", "0"},
    {"x1txt", "-4"},       {"x2txt", "4"},           {"y1txt", "4"},     {"y2txt", "-4"},    {"txtReclinZ", "0"},
    {"TxtHour", "1"},      {"txt_Definition", "5"},  {"txtmirror_dec", "20"}, {"Txtinc_mirror", "50"},
    {"txtAO", "30"},       {"txtDelta", "10"},       {"TextAzimut", "15"}, {"txtV1", "12"}};

// A mirror facing straight up or down has no declination: exactly +-90
// takes md 0, while the neighbours keep the typed md and turn by it.
const char* const kMirrorFlat = "a level mirror has no declination: exactly +-90 takes md 0";

// A normal moved through the celestial pole turns its hour angle by half a
// turn: m0 and the mirror's rising and setting hours jump there.
const char* const kThroughThePole = "the normal passes through the pole: its hour angle m0 jumps by half a turn";

TEST(ExactValues, ReflectionDial) {
    const DialType type{"mnuMirror", {"OptZenital"}, kMirrorPanel,
                        {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte", "ck_Triangolo",
                         "ck_Italiche", "ck_babiloniche", "ckTemp", "ck_Sustilare"},
                        {Tool::MapPlot, Tool::MirrorStar, Tool::Azimuth, Tool::Base}, 1};
    std::vector<Row> rows{
        {"md 0", {}, {{"txtmirror_dec", 0}}},
        {"md 180", {}, {{"txtmirror_dec", 180}}},
        {"md -180", {}, {{"txtmirror_dec", -180}}},
        {"mi 0", {}, {{"Txtinc_mirror", 0}}},
        {"mi 90", {}, {{"Txtinc_mirror", 90}}, kMirrorFlat, nullptr, true},
        {"mi -90", {}, {{"Txtinc_mirror", -90}}, kMirrorFlat, nullptr, true},
        {"mi 90, md 0", {{"txtmirror_dec", "0"}}, {{"Txtinc_mirror", 90}}},
        {"mi -90, md 0", {{"txtmirror_dec", "0"}}, {{"Txtinc_mirror", -90}}},
        // The mirror's normal at a celestial pole: the solstice reports.
        {"normal at the pole, lat 45", {{"txtmirror_dec", "180"}}, {{"Txtinc_mirror", 45}}, kThroughThePole},
        {"normal at the south pole", {{"txtLAT", "-45"}, {"txtmirror_dec", "0"}}, {{"Txtinc_mirror", 45}},
         kThroughThePole},
        {"normal at the pole, equator", {{"txtLAT", "0"}}, {{"txtmirror_dec", 180}, {"Txtinc_mirror", 0}},
         kThroughThePole},
        {"D 180", {}, {{"txtDecl", 180}}},
        {"D -90, Z -180", {{"txtDecl", "-90"}, {"txtmirror_dec", "0"}, {"Txtinc_mirror", "70"}, {"txtLAT", "30"}},
         {{"txtReclinZ", -180}}},
        {"Z -90", {}, {{"txtReclinZ", -90}}, nullptr, "Declination"},
        {"Z 450, normal at the pole", {{"txtmirror_dec", "180"}, {"Txtinc_mirror", "45"}}, {{"txtReclinZ", 450}}},
        {"mirror facing down",
         {{"txtLAT", "9.47"}, {"txtDecl", "-90"}, {"txtReclinZ", "30.34"}, {"TxtStilo", "1.21"}, {"txtmirror_dec", "0"}},
         {{"Txtinc_mirror", -90}}},
        {"latitude 0", {}, {{"txtLAT", 0}}},
        {"latitude 0, D 0", {{"txtmirror_dec", "0"}}, {{"txtLAT", 0}, {"txtDecl", 0}}},
        {"HA 0 (Mirror Star)", {}, {{"txtAO", 0}}},
        {"azimuth 0", {}, {{"TextAzimut", 0}}},
    };
    // The dotted sides G - pole and F - pole are stepped along x: nearly
    // upright, each keeps one dot, G's on one side of the value and the
    // pole's on the other.
    const std::vector<StillDiffers> kNewKnifeEdges{
        {"md 0", "with md exactly the dial's declination the construction returns at its start: Run leaves out the "
                 "orthostyle, the mirror ordinate, the pole with its two circles and its dotted sides (1001 dots) and "
                 "nine listing lines, and the reflected circle lies 2e9 m off; the neighbours differ by the one dot "
                 "of an upright dotted side (G at (0, 0) on one side only)"},
        {"md 180", "the upright dotted side G - pole keeps one dot, G (0, 0) at 179.9999 and the pole at 180.0001"},
        {"md -180", "as md 180"},
        {"normal at the pole, lat 45", "with the normal exactly at the pole Run draws 720 circles and 20 lines "
                                       "(colour 65535) and a horizon line that neither neighbour draws, and the "
                                       "reflected circle and the sun's hour lines (orasus) 3.6-4.9 m from both"},
        {"normal at the pole, equator", "Run at exactly d 180, i 0: the reflected circles and the hour lines "
                                        "(orasus) 0.74-1.8 m from all four neighbours, which differ among "
                                        "themselves through the pole"},
        {"D 180", "the limit line (layer limite) runs from (7.5, -2.94) at D 179.9999 and from (-7.5, 1.36) at "
                  "-179.9999; the report's limit planes print 270 and 90 at exactly 180, -90 and -270 at 180.0001"},
        {"D -90, Z -180", "the reflected circle and the orthostyle at -180.0001 (179.9999 once reduced) are those "
                          "at -179.9999 turned by half a turn about G, though the two planes are 0.0002 degrees "
                          "apart; the map Plot's trace 0.23-0.35 mm apart"},
        {"Z -90", "the two Angle between planes lines swap (140/40 at -90 and -90.0001, 40/140 at -89.9999) and "
                  "the Mirror ordinate passes through infinity (4.9e9 at exactly -90)"},
        {"Z 450, normal at the pole", "a floor at exactly 90 (typed 450) draws with its ordinate running south, "
                                      "as every floor does, while the planes reclined 89.9999 and 90.0001 keep "
                                      "theirs up the slope: the whole drawing and every tool mirrored in y (2 m); "
                                      "the report leaves out the Declination line"},
        {"mirror facing down", "the upright dotted side keeps G's dot on one side only, the Angle between planes "
                               "lines swap at -89.9999, and the map Plot's trace from the planes at exactly -90 "
                               "lies 0.3 mm from the closed form's at -90.0001 (tolerance 0.28 mm)"},
        {"latitude 0, D 0", "with md exactly the dial's declination the construction returns at its start (as md "
                            "0): the orthostyle, the 10 cm bar and the limit line that D +-0.0001 draw are "
                            "missing; the limit line changes side with D"},
    };
    checkRows(type, rows, {}, kNewKnifeEdges);
}

const std::vector<Box> kCylinderPanel{{"txtLAT", "45"},   {"txtDecl", "30"},  {"TxtStilo", "0.2"}, {"TxtRadius", "0.5"},
                                      {"txtLON", "0"},    {"TxtFuso", "0"},   {"TxtHour", "1"},    {"txt_Definition", "5"},
                                      {"txtLineofdeclination", "23.445"}};
const std::vector<const char*> kCylinderTicks{"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale",
                                              "ck_Orizzonte", "ck_Triangolo", "ck_Italiche", "ck_babiloniche",
                                              "ckTemp", "ck_Sustilare"};

std::vector<Row> cylinderRows() {
    std::vector<Row> rows;
    for (double decl : {0, 90, 180, -180}) {
        static std::deque<std::string> labels; // the rows point at them
        for (const char* lat : {"45", "10"}) {
            labels.push_back("D " + typed(decl) + ", latitude " + lat);
            rows.push_back({labels.back().c_str(), {{"txtLAT", lat}}, {{"txtDecl", decl}}});
            // The substyle's hour, taken within a quarter turn of noon, tends
            // to 6 in the evening below D 90 and to 6 in the morning above it:
            // one hour circle, its other half drawn.
            if (decl == 90) rows.back().why = "the substyle's hour jumps from +90 to -90 at D 90, one hour circle";
        }
    }
    // A southern latitude is refused with a message: latitude 0 has one side.
    rows.push_back({"latitude 0", {}, {{"txtLAT", 0, 1}}});
    return rows;
}

// The typed declination is taken within (-180, 180]: at +-180 the report's
// azimuths of the lit sector, A_m and A_s, and the declination of the limit
// plane jump by a whole turn (134.42 against -225.58), one direction.
const char* const kSectorWraps = "the declination wraps at 180: the report's sector azimuths jump by a whole turn";

TEST(ExactValues, CylinderConvex) {
    const DialType type{"mnuCCs", {"OptConvex"}, kCylinderPanel, kCylinderTicks, {}, 0.7, std::numbers::pi * 0.5};
    std::vector<Row> rows = cylinderRows();
    for (Row& r : rows)
        if (std::fabs(r.knobs[0].value) == 180) r.why = kSectorWraps;
    checkRows(type, rows, {}, {});
}

TEST(ExactValues, CylinderConcave) {
    const DialType type{"mnuCCs", {"Optconcave"}, kCylinderPanel, kCylinderTicks, {}, 0.7, std::numbers::pi * 0.5};
    std::vector<Row> rows = cylinderRows();
    // At D +-180 the noon generator of a niche is the generator opposite G,
    // the seam of the unrolled surface: it, its "N" and the style triangle
    // folded to its right stand at x = -pi R on one side and pi R on the other.
    for (Row& r : rows)
        if (std::fabs(r.knobs[0].value) == 180)
            r.why = "the noon generator lies on the seam x = +-pi R, the triangle folded beside it; and the "
                    "report's sector azimuths wrap at 180";
    const std::vector<StillDiffers> kNewKnifeEdges{
        {"latitude 0", "the 6 o'clock hour lines lie on the horizon; exactly 0 draws their northern half from the "
                       "sample of declination 0.005 (the limit of the latitudes north), latitude 0.0001 from 0.055: "
                       "there the stored pi's cosine of a right angle (-2.05e-10) outweighs sin 0.0001 deg sin "
                       "0.005 deg (1.5e-10) and hides a sun that is up. One segment, 0.6 mm, on each line"},
    };
    checkRows(type, rows, {}, kNewKnifeEdges);
}
