// The cylinder's construction: foot mark, horizon, noon generator, style
// triangle, and the cross-section with its listing, against the ray model.
#include "engines/cylinder_test_support.h"

#include "persist/Dictionary.h"
#include "plot/RecordingDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace cyl;

namespace {

// Where the noon shadows of the tip fall: one generator of the cylinder.
double noonX(const Cylinder& c) {
    return model(c).shadow(0, 0)->x;
}

// Where the line from the tip towards the celestial pole meets the cylinder:
// its unrolled x, its height and its length from the tip.
struct PolarCrossing {
    double x, h, length;
};
PolarCrossing polarCrossing(const Cylinder& c) {
    const RayModel m = model(c);
    const Vec T = m.tip(), C = m.axis();
    const Vec p{-std::cos(m.phi), 0, std::sin(m.phi)}; // towards the north celestial pole
    const double d0 = T[0] - C[0], d1 = T[1] - C[1];
    const double a = p[0] * p[0] + p[1] * p[1], b = 2 * (d0 * p[0] + d1 * p[1]), q = d0 * d0 + d1 * d1 - c.radius * c.radius;
    const double disc = std::sqrt(b * b - 4 * a * q);
    // Inside a niche the tip is within the circle: one crossing ahead. Outside
    // a column the first crossing ahead.
    const double t = c.convex ? (-b - disc) / (2 * a) : (-b + disc) / (2 * a);
    const Vec P = sungeo::add(T, sungeo::mul(t, p));
    const Vec u = sungeo::mul(1 / c.radius, sub(P, C));
    return {c.radius * std::atan2(dot(u, m.right()), dot(u, m.toFoot())), P[2], t};
}

void drawWith(TestProgram& t, const Cylinder& c, std::initializer_list<const char*> boxes) {
    setCylinder(t, c);
    clearFamilies(t);
    tick(t, boxes);
    t.chk("ckRomani").setValue(1); // no chosen declination line
    run(t);
}

std::vector<LineRecord> withColour(const daZire& z, int32_t colour) {
    std::vector<LineRecord> out;
    for (const LineRecord& r : z.LineRecords())
        if (r.Color == colour && z.layerName(r.layer) == "Line") out.push_back(r);
    return out;
}

std::string trimmed(const std::string& s) {
    std::string out = s;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

const TextRecord* textAt(const daZire& z, const std::string& text) {
    for (const TextRecord& r : z.TextRecords())
        if (trimmed(r.Text) == trimmed(text)) return &r;
    return nullptr;
}

} // namespace

TEST(CylinderMarks, NoonGeneratorIsWhereTheNoonShadowsFall) {
    const Cylinder cases[] = {
        {45, 30, 1, 0.5, true}, {45, 30, 1, 0.5, false}, {45, -40, 0.5, 0.1, false},
        {45, 0, 0.5, 0.1, false}, {45, 0, 1, 1, true},   {45, 120, 0.5, 0.2, false},
    };
    const std::map<double, double> table = {{-0.32446, 0}, {-0.27092, 0}, {0.07901, 0}};
    for (const Cylinder& c : cases) {
        SCOPED_TRACE(num(c.decl) + (c.convex ? " convex" : " concave"));
        TestProgram t;
        drawWith(t, c, {});
        const auto red = withColour(*t.zire, Palette16(12));
        ASSERT_EQ(red.size(), 1u);
        const double x = dial().gCentreX;
        EXPECT_EQ(red[0].X1, x);
        EXPECT_EQ(red[0].X2, x);
        // Every noon shadow of the year falls on it.
        for (double delta : {-20.0, 0.0, 20.0}) {
            const auto p = model(c).shadow(0, rad(delta));
            ASSERT_TRUE(p);
            EXPECT_NEAR(p->x, x, 1e-7) << delta;
        }
    }
    // The table's figures.
    const std::pair<Cylinder, double> figures[] = {{{45, 30, 1, 0.5, true}, -0.32446},
                                                   {{45, 30, 1, 0.5, false}, -0.27092},
                                                   {{45, -40, 0.5, 0.1, false}, 0.07901},
                                                   {{45, 0, 0.5, 0.1, false}, 0}};
    for (auto [c, x] : figures) EXPECT_NEAR(noonX(c), x, 5e-6);
    (void)table;
}

TEST(CylinderMarks, NoNoonGeneratorWhereTheMeridianMissesTheCircle) {
    // (R + L) |sin D| >= R: the meridian line through the tip passes beside
    // the column.
    TestProgram t;
    DialState& d = dial();
    setCylinder(t, {45, 90, 1, 0.5, true});
    clearFamilies(t);
    setRunValues(t);
    d.gTipNoonDistance = 7, d.gNoonGenAngle = 8, d.gCentreX = 9;
    DrawCylindricalDial();
    EXPECT_TRUE(withColour(*t.zire, Palette16(12)).empty());
    EXPECT_EQ(d.gTipNoonDistance, 7);
    EXPECT_EQ(d.gNoonGenAngle, 8);
    EXPECT_EQ(d.gCentreX, 9);
    EXPECT_EQ(d.gPointX, 1.5 * std::sin(90 * d.gPi / 180));
}

TEST(CylinderMarks, HorizonAndGeneratorSpanTheShiftedArea) {
    for (auto [sx, sy] : {std::pair{7.5, 7.5}, std::pair{2.0, 3.25}}) {
        TestProgram t;
        t.zire->ShiftX(sx);
        t.zire->ShiftY(sy);
        drawWith(t, {45, 20, 0.5, 0.1, false}, {"ck_Orizzonte"});
        const auto horizon = withColour(*t.zire, Palette16(2));
        ASSERT_EQ(horizon.size(), 1u);
        EXPECT_EQ(std::min(horizon[0].X1, horizon[0].X2), -sx);
        EXPECT_EQ(std::max(horizon[0].X1, horizon[0].X2), sx);
        EXPECT_EQ(horizon[0].Y1, 0);
        EXPECT_EQ(horizon[0].Y2, 0);
        const auto noon = withColour(*t.zire, Palette16(12));
        ASSERT_EQ(noon.size(), 1u);
        EXPECT_EQ(std::min(noon[0].Y1, noon[0].Y2), -sy);
        EXPECT_EQ(std::max(noon[0].Y1, noon[0].Y2), sy);
    }
}

TEST(CylinderMarks, FootOfTheGnomon) {
    TestProgram t;
    t.zire->ForeColor(Palette16(14));
    RecordingBackend rec;
    t.zire->setScreenBackend(&rec);
    drawWith(t, {45, 20, 0.5, 0.1, false}, {});
    const daZire& z = *t.zire;
    ASSERT_EQ(z.ShapeRecords().size(), 1u);
    const ShapeRecord& c = z.ShapeRecords()[0];
    EXPECT_EQ(c.X1, 0);
    EXPECT_EQ(c.Y1, 0);
    EXPECT_EQ(c.X2, 0.002);
    EXPECT_EQ(c.Color, Palette16(15));
    EXPECT_EQ(c.FillColor, RGB(254, 0, 0));
    ASSERT_EQ(z.PointRecords().size(), 1u);
    EXPECT_EQ(z.PointRecords()[0].Color, Palette16(12));
    const TextRecord* g = textAt(z, "  G");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->X1, 0);
    EXPECT_EQ(g->Y1, 0);
    // In the plot's text colour, not red.
    bool shown = false;
    for (const auto& call : rec.calls)
        if (call.op == 'T' && call.text == "  G") {
            shown = true;
            EXPECT_EQ(call.color, Palette16(14));
        }
    EXPECT_TRUE(shown);
    t.zire->setScreenBackend(nullptr);
}

TEST(CylinderMarks, StyleTriangleFoldedBesideTheNoonGenerator) {
    struct Case {
        Cylinder c;
        std::optional<double> hypotenuse;
    } cases[] = {
        {{45, 0, 0.5, 0.1, false}, {}}, {{45, 0, 0.5, 0.1, true}, {}}, {{45, 30, 1, 0.5, true}, 0.90170},
        {{45, 30, 1, 0.5, false}, {}},  {{45, 30, 0.5, 0.1, false}, 0.15818}, {{40, -30, 0.4, 0.15, true}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(num(k.c.decl) + (k.c.convex ? " convex" : " concave"));
        TestProgram t;
        drawWith(t, k.c, {"ck_Triangolo"});
        const daZire& z = *t.zire;
        const double L = k.c.style, s = k.c.convex ? 1 : -1;
        const PolarCrossing pc = polarCrossing(k.c);
        // The upper corner is where the polar style meets the cylinder.
        const auto polar = withColour(z, Palette16(9));
        ASSERT_EQ(polar.size(), 1u);
        EXPECT_NEAR(polar[0].X1, pc.x, 1e-6);
        EXPECT_NEAR(-polar[0].Y1, pc.h, 1e-6);
        EXPECT_NEAR(dial().gCentreX, pc.x, 1e-6);
        // Its length is the polar style's, d / cos(latitude).
        EXPECT_NEAR(std::hypot(polar[0].X2 - polar[0].X1, polar[0].Y2 - polar[0].Y1), pc.length, 1e-6);
        if (k.hypotenuse) {
            EXPECT_NEAR(pc.length, *k.hypotenuse, 5e-6);
            EXPECT_NEAR(dial().gStyleHypotenuse, *k.hypotenuse, 5e-6);
        }
        // The folded tip on the horizon, on the right inside a niche and on
        // the left outside a column; "N" where the generator meets the horizon.
        EXPECT_NEAR(polar[0].X2, pc.x - s * dial().gTipNoonDistance, 1e-9);
        EXPECT_EQ(polar[0].Y2, 0);
        if (k.c.decl == 0) {
            EXPECT_NEAR(polar[0].X2, -s * L, 1e-12);
            EXPECT_NEAR(-polar[0].Y1, L * std::tan(rad(45)), 1e-9);
        }
        const TextRecord* n = textAt(z, "N");
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->X1, pc.x, 1e-6);
        EXPECT_EQ(n->Y1, 0);
        // The perpendicular and the generator again, in palette colour 11.
        const auto cyan = withColour(z, Palette16(11));
        ASSERT_EQ(cyan.size(), 2u);
        // The gnomon laid flat above the foot, with its crossbar.
        const auto gnomon = withColour(z, Palette16(13));
        ASSERT_EQ(gnomon.size(), 1u);
        EXPECT_EQ(gnomon[0].X1, 0);
        EXPECT_EQ(gnomon[0].X2, 0);
        EXPECT_EQ(gnomon[0].Y2, -L);
    }
}

TEST(CylinderMarks, NoTriangleWhereTheTipsMeridianMissesTheCircle) {
    // Outside a column far to one side: only the gnomon laid flat.
    TestProgram t;
    drawWith(t, {45, 80, 0.3, 0.5, true}, {"ck_Triangolo"});
    EXPECT_TRUE(withColour(*t.zire, Palette16(9)).empty());
    EXPECT_EQ(textAt(*t.zire, "N"), nullptr);
    EXPECT_EQ(withColour(*t.zire, Palette16(13)).size(), 1u);
    EXPECT_EQ(withColour(*t.zire, Palette16(15)).size(), 1u); // the crossbar (M is not drawn here)
    // A typed declination of exactly 90 draws as 89.9999 and 90.0001 do:
    // outside a column only the gnomon laid flat with its crossbar, inside a
    // niche the whole triangle with its "N".
    for (bool convex : {true, false})
        for (double decl : {90.0, -90.0, 89.9999, 90.0001}) {
            SCOPED_TRACE(num(decl) + (convex ? " convex" : " concave"));
            TestProgram u;
            drawWith(u, {45, decl, 0.5, 0.1, convex}, {"ck_Triangolo"});
            EXPECT_EQ(withColour(*u.zire, Palette16(13)).size(), 1u);
            EXPECT_EQ(textAt(*u.zire, "N") != nullptr, !convex);
            EXPECT_EQ(withColour(*u.zire, Palette16(9)).size(), convex ? 0u : 1u);
        }
}

namespace {

// The section's listing: the texts written after the first positioned empty
// line, in order, with the colour each was shown in.
struct ListingLine {
    std::string text;
    int32_t colour;
};
std::vector<ListingLine> listing(const RecordingBackend& rec) {
    std::vector<ListingLine> out;
    bool on = false;
    for (const auto& c : rec.calls) {
        if (c.op != 'T') continue;
        if (c.text == "O general origin of coordinates = G " || c.text.rfind("O ", 0) == 0) on = true;
        if (!on) continue;
        if (c.text == "North") break;
        out.push_back({c.text, c.color});
    }
    return out;
}

struct SectionRun {
    TestProgram t;
    RecordingBackend rec;
    explicit SectionRun(const Cylinder& c, const char* decimal = nullptr) {
        t.zire->setScreenBackend(&rec);
        t.zire->ForeColor(Palette16(10));
        drawWith(t, c, {"Ck_Section"});
        (void)decimal;
    }
    ~SectionRun() { t.zire->setScreenBackend(nullptr); }
    const daZire& z() const { return *t.zire; }
};

} // namespace

TEST(CylinderSection, ListingOfAConcaveDial) {
    SectionRun r({45, 30, 0.5, 0.1, false});
    const auto lines = listing(r.rec);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"O general origin of coordinates = G ", Palette16(10)},
        {"", Palette16(10)},
        {"T R I A N G L E ", Palette16(10)},
        {"Style: hypotenuse 0.15817", Palette16(8)},
        {"Perpendicular style0.1", Palette16(13)},
        {"radius 0.5", Palette16(11)},
        {"N is a point of the generator on the noon line (cyan)", Palette16(11)},
        {"C centre of the section: origin of coordinates ", Palette16(8)},
        {"N Coordinates on the section 0.2 0.45825", Palette16(11)},
        {"M(white) is the generator aligned with the center of the cylinder", Palette16(11)},
        {"Arc between the foot G e M ", Palette16(11)},
        {"Arc GM = r*d 0.2618", Palette16(11)},
        {"Arc between the generators N and M 0.20576", Palette16(11)},
        {"G coincides with O ", Palette16(11)},
        {"x1 -5", Palette16(11)},
        {"x2 5", Palette16(11)},
        {"y1 5", Palette16(11)},
        {"y2 -5", Palette16(11)},
        {"", Palette16(11)},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].first) << i;
        EXPECT_EQ(lines[i].colour, expected[i].second) << i;
    }
    // The listing starts at (0.9, 0.5) of the dial, the triangle's part at (0.9, 0.3).
    std::vector<std::pair<double, double>> starts;
    for (const TextRecord& t : r.z().TextRecords())
        if (trimmed(t.Text).empty() && t.X1 == 0.9) starts.push_back({t.X1, t.Y1});
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0], std::make_pair(0.9, -0.5));
    EXPECT_EQ(starts[1], std::make_pair(0.9, -0.3));
    // The labels below take the colour the listing left.
    for (const auto& c : r.rec.calls)
        if (c.op == 'T' && (c.text == "North" || c.text == "d" || c.text == " C " || c.text == " G ")) {
            EXPECT_EQ(c.color, Palette16(11)) << c.text;
        }
}

// The arcs follow from the dial's own generators: GM = D R, and NM from M at
// D R s to the noon generator.
TEST(CylinderSection, ArcsBetweenTheGenerators) {
    const std::pair<Cylinder, double> cases[] = {{{45, 30, 0.5, 0.1, false}, 0.20576},
                                                 {{45, 30, 1, 0.5, true}, -0.84806},
                                                 {{45, -40, 0.5, 0.1, false}, 0}};
    for (auto [c, nm] : cases) {
        SectionRun r(c);
        const double s = c.convex ? 1 : -1;
        const double arcNM = noonX(c) - rad(c.decl) * c.radius * s;
        if (nm != 0) {
            EXPECT_NEAR(arcNM, nm, 5e-6);
        }
        std::map<std::string, double> values;
        for (const auto& l : listing(r.rec)) {
            for (const char* head : {"Arc GM = r*d ", "Arc between the generators N and M "})
                if (l.text.rfind(head, 0) == 0) values[head] = Val(l.text.substr(std::string(head).size()));
        }
        EXPECT_NEAR(values["Arc GM = r*d "], rad(c.decl) * c.radius, 6e-6);
        EXPECT_NEAR(values["Arc between the generators N and M "], arcNM, 6e-6);
    }
    // A column facing north: its noon shadow (a sun north of the zenith)
    // falls on the north side, half a turn round from M, the south generator
    // at x = D R; the arc is the one between the two lines drawn.
    for (double decl : {150.0, -150.0, 160.0}) {
        SCOPED_TRACE(decl);
        const Cylinder c{10, decl, 0.5, 0.2, true};
        SectionRun r(c);
        const auto noon = model(c).shadow(0, rad(23));
        ASSERT_TRUE(noon.has_value());
        double red = NAN;
        for (const LineRecord& l : r.z().LineRecords())
            if (l.Color == Palette16(12) && spansThePlot(r.z(), l) && l.X1 == l.X2) red = l.X1;
        EXPECT_NEAR(red, noon->x, 1e-7);
        double arc = NAN;
        for (const auto& l : listing(r.rec))
            if (l.text.rfind("Arc between the generators N and M ", 0) == 0) arc = Val(l.text.substr(35));
        EXPECT_NEAR(arc, noon->x - rad(decl) * c.radius, 6e-6);
    }
    // Floor cuts a negative coordinate away from zero.
    SectionRun r({45, -40, 0.5, 0.1, false});
    bool found = false;
    for (const auto& l : listing(r.rec))
        if (l.text.rfind("N Coordinates on the section ", 0) == 0) {
            found = true;
            EXPECT_EQ(l.text.substr(29, 9), "-0.25712 ");
        }
    EXPECT_TRUE(found);
}

TEST(CylinderSection, PointsOfTheSection) {
    const Cylinder cases[] = {{45, 30, 0.5, 0.1, false}, {45, -40, 1, 0.5, true}, {45, 0, 0.5, 0.1, false},
                              {45, 120, 0.5, 0.2, false}};
    for (const Cylinder& c : cases) {
        SCOPED_TRACE(num(c.decl) + (c.convex ? " convex" : " concave"));
        SectionRun r(c);
        const daZire& z = r.z();
        const double R = c.radius, L = c.style;
        // The section circle, its centre labelled " C ".
        const ShapeRecord* circle = nullptr;
        for (const ShapeRecord& s : z.ShapeRecords())
            if (s.X2 == R && s.FillColor == -1) circle = &s;
        ASSERT_NE(circle, nullptr);
        const double cx = circle->X1, cy = -circle->Y1;
        EXPECT_EQ(cy, -(R + 1.1));
        const TextRecord* C = textAt(z, " C ");
        ASSERT_NE(C, nullptr);
        EXPECT_EQ(C->X1, circle->X1);
        EXPECT_EQ(C->Y1, circle->Y1);
        // G on the circle, straight below the dial's foot; the gnomon to T.
        const auto radius = lines(z, "radius");
        ASSERT_EQ(radius.size(), 1u);
        const double gx = radius[0].X2, gy = -radius[0].Y2;
        EXPECT_NEAR(gx, 0, 1e-12);
        EXPECT_NEAR(std::hypot(gx - cx, gy - cy), R, 1e-12);
        if (!c.convex) {
            EXPECT_NEAR(gy, R * std::cos(rad(c.decl)) - R - 1.1, 1e-8);
        }
        const TextRecord* G = textAt(z, " G ");
        ASSERT_NE(G, nullptr);
        EXPECT_NEAR(G->X1, gx, 1e-12);
        const auto gnomon = withColour(z, Palette16(13));
        ASSERT_EQ(gnomon.size(), 1u);
        const double tx = gnomon[0].X2, ty = -gnomon[0].Y2;
        EXPECT_NEAR(std::hypot(tx - cx, ty - cy), c.convex ? R + L : R - L, 1e-12);
        EXPECT_NEAR(std::hypot(tx - gx, ty - gy), L, 1e-12);
        // N on the circle, due north or south of the tip.
        const auto ps = lines(z, "PS");
        ASSERT_EQ(ps.size(), 1u);
        EXPECT_EQ(ps[0].X1, tx);
        EXPECT_EQ(ps[0].X2, tx);
        EXPECT_NEAR(std::hypot(ps[0].X2 - cx, -ps[0].Y2 - cy), R, 1e-12);
        // The sector spans the wall's declination between the reference
        // radius (north inside a niche, south outside a column) and CG.
        if (c.decl != 0) {
            const ShapeRecord* sector = nullptr;
            for (const ShapeRecord& s : z.ShapeRecords())
                if (s.FillColor != -1 && s.X2 != 0.002) sector = &s;
            ASSERT_NE(sector, nullptr);
            EXPECT_NEAR(sector->X2, 0.99 * R, 1e-12);
            const double a0 = std::fabs(sector->Extra1.number), a1 = std::fabs(sector->Extra2.number);
            double span = std::fmod(a1 - a0, 2 * kPi);
            if (span < 0) span += 2 * kPi;
            EXPECT_NEAR(span, std::fabs(rad(c.decl)), 1e-8);
            const double cg = std::atan2(gy - cy, gx - cx), ref = c.convex ? -kPi / 2 : kPi / 2;
            const std::set<long> ends = {std::lround(deg(std::remainder(a0, 2 * kPi)) * 1000),
                                         std::lround(deg(std::remainder(a1, 2 * kPi)) * 1000)};
            EXPECT_EQ(ends, (std::set<long>{std::lround(deg(std::remainder(cg, 2 * kPi)) * 1000),
                                            std::lround(deg(std::remainder(ref, 2 * kPi)) * 1000)}));
        }
        EXPECT_NE(textAt(z, "North"), nullptr);
        EXPECT_NE(textAt(z, "d"), nullptr);
    }
}

TEST(CylinderSection, SectorOfTheDeclination) {
    const double pi = 3.141592654;
    struct Case {
        double decl;
        bool convex;
        double start, end; // in terms of D (radians)
        int32_t fill;
    };
    auto D = [&](double deg) { return deg * pi / 180; };
    const Case cases[] = {
        {-30, false, -pi / 2, D(-30) - pi / 2, Palette16(2)},
        {30, false, D(30) - pi / 2, -pi / 2, Palette16(6)},
        {120, false, D(120) - 5 * pi / 2, -pi / 2, Palette16(6)},
        {30, true, D(30) - 3 * pi / 2, -3 * pi / 2, Palette16(6)},
        {-120, true, -3 * pi / 2, D(-120) + pi / 2, Palette16(6)},
        {-30, true, -3 * pi / 2, D(-30) - 3 * pi / 2, Palette16(6)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(num(k.decl) + (k.convex ? " convex" : " concave"));
        SectionRun r({45, k.decl, 1, 0.2, k.convex});
        const ShapeRecord* sector = nullptr;
        for (const ShapeRecord& s : r.z().ShapeRecords())
            if (s.FillColor != -1 && s.X2 != 0.002) sector = &s;
        ASSERT_NE(sector, nullptr);
        EXPECT_NEAR(sector->Extra1.number, k.start, 1e-12);
        EXPECT_NEAR(sector->Extra2.number, k.end, 1e-12);
        EXPECT_EQ(sector->FillColor, k.fill);
        EXPECT_EQ(sector->Color, Palette16(7));
        EXPECT_EQ(r.z().layerName(sector->layer), "Circle");
    }
    // A dial facing due south has no sector.
    SectionRun south({45, 0, 1, 0.2, false});
    for (const ShapeRecord& s : south.z().ShapeRecords()) EXPECT_TRUE(s.FillColor == -1 || s.X2 == 0.002);
}

// A gnomon longer than twice the radius puts the tip's meridian beside the
// niche: the section is drawn without N and the listing keeps only its frame.
TEST(CylinderSection, NoNoonPointInsideAShallowNiche) {
    SectionRun r({45, 60, 0.5, 1.2, false});
    const daZire& z = r.z();
    EXPECT_TRUE(lines(z, "PS").empty());
    EXPECT_EQ(lines(z, "radius").size(), 1u);
    EXPECT_EQ(withColour(z, Palette16(13)).size(), 1u); // the gnomon
    bool circle = false;
    for (const ShapeRecord& s : z.ShapeRecords()) circle = circle || (s.X2 == 0.5 && s.FillColor == -1);
    EXPECT_TRUE(circle);
    for (const char* label : {" C ", " G ", "North", "d"}) EXPECT_NE(textAt(z, label), nullptr) << label;
    const auto l = listing(r.rec);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].text, "O general origin of coordinates = G ");
    EXPECT_EQ(l[1].text, "");
    EXPECT_EQ(textAt(z, "T R I A N G L E "), nullptr);
}

TEST(CylinderSection, ListingIsTranslated) {
    const fs::path old = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "tolv-cylinder-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    fs::current_path(dir);
    {
        // The dictionary is one quoted text of "English|translation" lines.
        std::ofstream f("DBCyl.txt", std::ios::binary);
        f << "\"T R I A N G L E |T R I A N G O L O \r\n"
          << "radius |raggio \r\n"
          << "|vuoto\r\n"
          << " |spazio\"\r\n";
    }
    ResetDictionary();
    CaricaDizionario("Cyl");
    {
        SectionRun r({45, 30, 0.5, 0.1, false});
        std::vector<std::string> texts;
        for (const auto& l : listing(r.rec)) texts.push_back(l.text);
        ASSERT_EQ(texts.size(), 19u);
        EXPECT_EQ(texts[2], "T R I A N G O L O ");
        EXPECT_EQ(texts[5], "raggio 0.5");
        // The empty lines and the blank between the coordinates stay as they are.
        EXPECT_EQ(texts[1], "");
        EXPECT_EQ(texts[8], "N Coordinates on the section 0.2 0.45825");
        EXPECT_EQ(texts[18], "");
    }
    ResetDictionary();
    fs::current_path(old);
    fs::remove_all(dir);
}

// At a pole the polar style stands upright, parallel to the cylinder's axis,
// and never meets the wall: the listing gives its hypotenuse as the word for
// it, in the dictionary's language. A hair below the pole the ray model's
// polar crossing lies some 1e5 m off and is listed so: the pole is its limit.
TEST(CylinderSection, AtThePoleTheHypotenuseIsInfinite) {
    const fs::path old = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "tolv-cylinder-pole-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    fs::current_path(dir);
    {
        std::ofstream f("DBCyl.txt", std::ios::binary);
        f << "\"infinite|infinito\"";
    }
    ResetDictionary();
    CaricaDizionario("Cyl");
    auto hypotenuse = [](const Cylinder& c) {
        SectionRun r(c);
        for (const auto& l : listing(r.rec))
            if (l.text.rfind("Style: hypotenuse ", 0) == 0) return l.text.substr(18);
        return std::string("(no line)");
    };
    const Cylinder cases[] = {{90, 30, 0.5, 0.1, false}, {90, 0, 0.5, 0.1, true}, {90, 160, 0.5, 0.1, false},
                              {90, -40, 1, 0.5, true}};
    for (Cylinder c : cases) {
        SCOPED_TRACE(num(c.decl) + (c.convex ? " convex" : " concave"));
        EXPECT_EQ(hypotenuse(c), "infinito");
        c.lat = 89.9999;
        const double below = Val(hypotenuse(c));
        EXPECT_NEAR(below, polarCrossing(c).length, 1e-3 * below);
        EXPECT_GT(below, 1e4);
    }
    ResetDictionary();
    fs::current_path(old);
    fs::remove_all(dir);
}

// The noon generator, the style triangle's "N" and cyan generator, the noon
// hour line and the section's noon point are one line: the generator where the
// tip's noon shadow falls (the ray model's first crossing outside a column,
// the exit inside a niche), at every declination the meridian line reaches.
TEST(CylinderMarks, GeneratorTriangleAndListingStandOnTheNoonShadow) {
    struct Case {
        Cylinder c;
        std::optional<double> xmm;          // the generator's x, mm
        std::string hypotenuse;             // the listing's polar style (cut to 5 decimals)
        std::string noonPoint;              // the listing's N coordinates
    } cases[] = {
        {{45, 60, 0.2, 0.36, false}, -362.518, {}, {}},
        {{10, 150, 0.5, 0.2, true}, 125.899, "0.25298", {}},
        {{10, -150, 0.5, 0.2, true}, -125.899, "0.25298", {}},
        {{10, 180, 0.5, 0.2, true}, 0.0, {}, {}},
        {{10, -180, 0.5, 0.2, true}, 0.0, {}, {}},
        {{45, 120, 0.5, 0.2, false}, -773.997, {}, "0.2598 0.4272"},
        {{45, 120, 0.2, 0.36, false}, -571.958, {}, {}},
        {{45, 90, 0.5, 0.2, false}, {}, {}, "0.3 0.4"},
        {{45, -90, 0.5, 0.2, false}, {}, {}, "-0.3 0.4"},
        {{45, 180, 0.5, 0.2, false}, {}, {}, {}},
        {{45, -170, 0.2, 0.36, false}, {}, {}, {}},
        // Panels the mend leaves as they were.
        {{45, 60, 0.5, 0.2, false}, -250.398, {}, {}},
        {{45, 30, 0.5, 0.2, true}, -125.899, {}, {}},
        {{66, 0, 0.5, 0.2, false}, 0.0, {}, {}},
        {{45, 30, 0.5, 0.1, false}, {}, "0.15817", "0.2 0.45825"},
    };
    for (const Case& k : cases) {
        const Cylinder& c = k.c;
        SCOPED_TRACE(num(c.lat) + " " + num(c.decl) + " " + num(c.radius) + " " + num(c.style) +
                     (c.convex ? " convex" : " concave"));
        TestProgram t;
        RecordingBackend rec;
        t.zire->setScreenBackend(&rec);
        drawWith(t, c, {"ck_Triangolo", "chkOreAstronomiche", "Ck_Section"});
        t.zire->setScreenBackend(nullptr);
        const daZire& z = *t.zire;
        std::vector<double> red, cyan, noonHour;
        for (const LineRecord& r : z.LineRecords()) {
            if (z.layerName(r.layer) != "Line") continue;
            if (spansThePlot(z, r) && r.X1 == r.X2) {
                if (r.Color == Palette16(12)) red.push_back(r.X1);
                if (r.Color == Palette16(11)) cyan.push_back(r.X1);
            } else if (r.Color == Palette16(12)) {
                noonHour.push_back(r.X1);
                noonHour.push_back(r.X2);
            }
        }
        ASSERT_EQ(red.size(), 1u);
        const double x = red[0];
        if (k.xmm) {
            EXPECT_NEAR(1000 * x, *k.xmm, 5e-4);
        }
        // Every noon shadow that reaches the cylinder falls on it.
        const RayModel m = model(c);
        int shadows = 0;
        for (double delta : {-23.44, -10.0, 0.0, 10.0, 23.44})
            if (const auto p = m.shadow(0, rad(delta))) {
                ++shadows;
                EXPECT_NEAR(std::remainder(p->x - x, 2 * kPi * c.radius), 0, 1e-7) << delta;
            }
        EXPECT_GT(shadows, 0);
        for (double xh : noonHour) EXPECT_NEAR(xh, x, 1e-9);
        // The triangle's "N" and generator on the same line, also at a
        // declination of exactly 90.
        const TextRecord* n = textAt(z, "N");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->X1, x);
        ASSERT_EQ(cyan.size(), 1u);
        EXPECT_EQ(cyan[0], x);
        const auto l = listing(rec);
        auto valueOf = [&](const std::string& head) -> std::string {
            for (const auto& line : l)
                if (line.text.rfind(head, 0) == 0) return line.text.substr(head.size());
            return "none";
        };
        if (!k.hypotenuse.empty()) {
            EXPECT_EQ(valueOf("Style: hypotenuse "), k.hypotenuse);
        }
        if (!k.noonPoint.empty()) {
            EXPECT_EQ(valueOf("N Coordinates on the section "), k.noonPoint);
        }
    }
}

TEST(CylinderMarks, AColumnFacingNorthMeasuresItsNoonGeneratorFromTheTip) {
    // Outside a column turned more than a right angle from the south the tip
    // stands north of the axis. The noon sun north of the zenith (latitude 10,
    // declination 20) throws the tip's shadow along the meridian onto the
    // column's north face: the horizontal distance from the tip to that point
    // of the ray model is the tip-to-noon distance, which the Run keeps, the
    // style triangle folds flat, and the polar style (the listing's
    // hypotenuse) lengthens by 1 / cos(latitude).
    for (double decl : {130.0, 150.0, 180.0, -140.0, -165.0}) {
        SCOPED_TRACE(num(decl));
        const Cylinder c{10, decl, 1, 0.2, true};
        const RayModel m = model(c);
        const auto noon = m.shadow(0, rad(20));
        ASSERT_TRUE(noon);
        const Vec P = m.surface(noon->x, noon->y), T = m.tip();
        const double expected = std::hypot(T[0] - P[0], T[1] - P[1]);
        ASSERT_GT(expected, 0.01);
        {
            TestProgram t;
            drawWith(t, c, {});
            EXPECT_NEAR(dial().gTipNoonDistance, expected, 1e-9);
            EXPECT_NEAR(dial().gStyleHypotenuse, expected / std::cos(rad(10)), 1e-9);
        }
        TestProgram t;
        drawWith(t, c, {"ck_Triangolo"});
        const auto polar = withColour(*t.zire, Palette16(9));
        ASSERT_EQ(polar.size(), 1u);
        EXPECT_NEAR(std::hypot(polar[0].X2 - polar[0].X1, polar[0].Y2 - polar[0].Y1), expected / std::cos(rad(10)),
                    1e-9);
        // N on the noon shadow's generator, the tip folded onto the horizon
        // at the tip-to-noon distance from it.
        EXPECT_NEAR(polar[0].X1, noon->x, 1e-9);
        EXPECT_NEAR(std::fabs(polar[0].X2 - polar[0].X1), expected, 1e-9);
        EXPECT_EQ(polar[0].Y2, 0);
    }
}

TEST(CylinderMarks, ASouthOrNorthWallOnTheEquatorHasItsSubstyleAtNoon) {
    // tan D = 0 puts the substyle's hour angle atan(tan D / sin latitude) at
    // noon at every latitude above 0, and latitude 0 draws it there too: each
    // point the shadow of a noon sun (or of its opposite), as many as a hair north.
    for (const bool convex : {true, false})
        for (double decl : {0.0, 180.0, -180.0}) {
            SCOPED_TRACE(num(decl) + (convex ? " convex" : " concave"));
            const int32_t colour = Palette16(convex ? 3 : 4);
            size_t count[2] = {0, 0};
            for (int side = 0; side < 2; ++side) {
                const Cylinder c{side == 0 ? 0 : 1e-4, decl, 0.5, 0.2, convex};
                TestProgram t;
                drawWith(t, c, {"ck_Sustilare"});
                const RayModel m = model(c);
                for (const LineRecord& r : withColour(*t.zire, colour)) {
                    if (spansThePlot(*t.zire, r)) continue;
                    ++count[side];
                    if (side == 1) continue;
                    for (const DialPt p : {DialPt{r.X1, -r.Y1}, DialPt{r.X2, -r.Y2}}) {
                        const double h = deg(m.invert(p.x, p.y).H), ho = deg(m.invertOpposite(p.x, p.y).H);
                        EXPECT_LT(std::min(offMultiple(h, 360), offMultiple(ho, 360)), 1e-6) << p.x << " " << p.y;
                    }
                }
            }
            EXPECT_GT(count[0], 100u);
            EXPECT_NEAR(double(count[0]), double(count[1]), 2);
        }
}
