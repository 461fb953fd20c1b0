// Speed-ups of the plot core and the engines change no result: a table of
// dials is drawn, twice, and the display list and the DXF bytes are hashed;
// the hashes were taken from the straightforward implementation.
//
// The C library picks its maths routines by processor: with FMA and AVX2 it
// runs fused variants of sin, cos, tan, atan and the like, whose results
// differ from the plain SSE2/AVX ones in the last bit now and then. Each dial
// carries the hashes of both paths; every dial of a run must match the same
// path, and the test says which one ran. The plain path can be had on any
// processor with GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA; a second CTest
// entry runs the tests so and asks for it.
#include "engines/vertical_dial_support.h"

#include "engines/mirror/Mirror.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

using namespace vt;

namespace {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void num(double v) { bytes(&v, sizeof v); }
    void num(int64_t v) { bytes(&v, sizeof v); }
    void text(const std::string& s) {
        num(int64_t(s.size()));
        bytes(s.data(), s.size());
    }
};

uint64_t displayListHash(const daZire& z) {
    Fnv f;
    f.text(z.DrawKinds());
    for (const PointRecord& r : z.PointRecords()) {
        f.num(r.X1), f.num(r.Y1), f.num(int64_t(r.Color));
        f.text(z.layerName(r.layer));
    }
    for (const LineRecord& r : z.LineRecords()) {
        f.num(r.X1), f.num(r.Y1), f.num(r.X2), f.num(r.Y2), f.num(int64_t(r.Color)), f.num(int64_t(r.DrawWidth));
        f.text(z.layerName(r.layer));
    }
    for (const ShapeRecord& r : z.ShapeRecords()) {
        f.num(int64_t(r.Kind)), f.num(r.X1), f.num(r.Y1), f.num(r.X2), f.num(r.Y2);
        f.num(int64_t(r.Color)), f.num(int64_t(r.FillColor));
        for (const ShapeExtra* e : {&r.Extra1, &r.Extra2}) {
            f.num(int64_t(e->type)), f.num(e->number), f.num(int64_t(e->boolean));
            if (e->type == ShapeExtra::Type::Text) f.text(z.layerName(e->text));
        }
        f.text(z.layerName(r.layer));
    }
    for (const TextRecord& r : z.TextRecords()) {
        f.num(r.X1), f.num(r.Y1);
        f.text(r.Text);
    }
    return f.h;
}

struct Hashes {
    uint64_t list, dxf;
    bool operator==(const Hashes&) const = default;
};

Hashes hashesOf(daZire& z) {
    Fnv dxf;
    dxf.text(z.DXF_Text());
    return {displayListHash(z), dxf.h};
}

// Which of the two recorded maths paths the drawings of a test match.
class MathsPath {
  public:
    enum Kind { None, Fused, Plain };
    // Every drawing must match one of its two sets, and the same path as the
    // drawings before it.
    void check(const Hashes& got, const Hashes& fused, const Hashes& plain) {
        const Kind k = got == fused ? Fused : got == plain ? Plain : None;
        EXPECT_NE(k, None) << std::hex << "list 0x" << got.list << " dxf 0x" << got.dxf;
        if (k == None) return;
        if (ran_ == None) ran_ = k;
        EXPECT_EQ(k, ran_) << "matches the " << name(k) << " hashes, earlier dials the " << name(ran_) << " ones";
    }
    // Says which path ran; where the test is run with the fused routines
    // switched off, it must be the plain one.
    void report() const {
        if (const char* expected = std::getenv("TOLV_EXPECT_MATHS_PATH"); expected && std::string(expected) == "plain") {
            EXPECT_EQ(ran_, Plain) << "the C library did not take its plain maths path";
        }
        std::cout << "[ maths    ] the hashes of the " << name(ran_) << " maths path matched\n";
        ::testing::Test::RecordProperty("maths_path", name(ran_));
    }

  private:
    static const char* name(Kind k) { return k == Fused ? "FMA (fused)" : k == Plain ? "SSE2/AVX (plain)" : "none"; }
    Kind ran_ = None;
};

// Draws a dial with `run` (which types what the Run reads and presses Run),
// checks its hashes against the recorded ones of both maths paths, then draws
// it a second time on the cleared plot: that Run reuses the storage of the
// first (display-list blocks, the stores of the sweeps' terms) and must draw
// the same.
template <class Run>
void drawTwiceAsRecorded(MathsPath& path, TestProgram& t, const Hashes& fused, const Hashes& plain, Run run) {
    run();
    const Hashes got = hashesOf(*t.zire);
    path.check(got, fused, plain);
    EXPECT_GT(t.zire->LineRecords().size(), 1000u);
    t.zire->Clear();
    run();
    EXPECT_EQ(hashesOf(*t.zire), got) << "second Run";
}

struct DialCase {
    const char* name;
    double lat, decl, style;
    const char* definition;
    const char* hour;
    bool everyFamily, standardTime;
    Hashes fused, plain;
};

TEST(DisplayListIdentity, EveryDialOfTheTableDrawsAndExportsAsBefore) {
    MathsPath path;
    const DialCase cases[] = {
        {"default, nine families", 45.7438, -14.57, 0.2, "5", "2", false, false,
         {0x86296770f5404269ull, 0x1db4f25a9f83b657ull}, {0x8057086fa0dc3643ull, 0x986324728ab5e8e0ull}},
        {"default, every family", 45.7438, -14.57, 0.2, "5", "2", true, false,
         {0x956539a5e3cdcf89ull, 0x0a7f5607eafc065cull}, {0x441f0b895c08dd99ull, 0x9d6f12b7146dce4eull}},
        {"dense", 45.7438, -14.57, 0.2, "0.5", "12", false, false,
         {0x41f9d2a60e59f1a1ull, 0x6f6b3e4a007373f1ull}, {0xbbc021042163e12dull, 0x03fd742eea5adda9ull}},
        // The five dials with every family were taken again when a step that
        // places no point came to end the piece (the sidereal hours and star
        // lines no longer join a point cast by a sun below the horizon) and
        // the join limits came to grow with a gnomon above 0.2 m (0.25, 0.3).
        // Taken again when each line came to start afresh: this wall's
        // sidereal lines and conical trace, and the equator's dial below,
        // lost the strokes from the end of one line to the start of the next.
        {"south-east wall", 30, -45, 0.3, "5", "4", true, false,
         {0x08739e888ab5a207ull, 0xf6a4bc4517e49f4eull}, {0x393e4fe45f3be6f4ull, 0x532a70b9366f3a93ull}},
        {"north-west wall far north", 60, 110, 0.15, "3", "2", true, true,
         {0x8600522af1b07d5cull, 0xab43af5b788ff5cbull}, {0x8a8c153fb83f8857ull, 0x598562bd3fdb4aa0ull}},
        // These two draw a sidereal star's glyph wholly outside the area: the
        // DXF leaves its ten lines out, as the screen does. Near the equator
        // the noon sun north of the zenith stands behind this wall: its noon
        // line, sixth temporary hour and noon numerals end where that sun
        // begins, as at hour angles either side of noon.
        {"near the equator", 0.5, 10, 0.2, "5", "1", true, false,
         {0xd486ba833835c6f8ull, 0x9e374e65bccd7997ull}, {0xd6d364d6b093f20aull, 0x682bf7452f53f7ebull}},
        {"due west", 40, 90, 0.25, "5", "2", true, true,
         {0x82fbf2f8e291dd06ull, 0x181e31dfe8bbb24full}, {0xc06d92a4202a238cull, 0xea41a8acd5bc307bull}},
    };
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves", "ck_Italiche", "ck_babiloniche",
                 "ckTemp", "ck_Equinoziale", "ck_Sustilare"});
        if (c.everyFamily)
            tick(t, {"ck_Orizzonte", "CkQibla", "ckAlt", "ckAz", "CkConic", "ckSiderali", "ckStar", "ckAsr"});
        if (c.standardTime) tick(t, {"ck_Etna"});
        setWall(t, c.lat, c.decl, c.style, -1.5, 1.5, 0.5, -2);
        t.txt("txt_Definition").setText(c.definition);
        t.txt("TxtHour").setText(c.hour);
        drawTwiceAsRecorded(path, t, c.fused, c.plain, [&] {
            setRunValues(t);
            DrawVerticalDial();
        });
    }
    path.report();
}

// The sun's altitude a Run leaves stored is read by the next routine; the
// shadow point stores its tangent and the angle is taken when it is read. For
// each family of the vertical dial that places shadow points, drawn alone on a
// few walls (latitude 0 among them, where the azimuth's quotient fails at
// noon), the altitude read after the Run must be the one recorded with the
// straightforward implementation, bit for bit.
TEST(DisplayListIdentity, EachShadowFamilyLeavesTheSunAltitudeAsBefore) {
    struct Wall {
        const char* name;
        double lat, decl, style;
        uint64_t altitudes; // a hash of the five altitudes, the same on both maths paths
    };
    const Wall walls[] = {
        {"default", 45.7438, -14.57, 0.2, 0x48f8ce0d08607de9ull},
        {"north-west wall far north", 60, 110, 0.15, 0x49ccb427cce060f9ull},
        {"due west", 40, 90, 0.25, 0x41522a7b159073eeull},
        {"equator, due south", 0, 0, 0.2, 0x3e1f79e376062f19ull},
    };
    const std::initializer_list<const char*> families[] = {
        {"chkOreAstronomiche"}, {"chkOreAstronomiche", "ckRomani"}, {"chkOreAstronomiche", "ckArabi"},
        {"Ck_DayLightCurves"},  {"ck_Lemniscate"}};
    for (const Wall& w : walls) {
        SCOPED_TRACE(w.name);
        Fnv f;
        for (const auto& boxes : families) {
            TestProgram t;
            clearFamilies(t);
            tick(t, boxes);
            setWall(t, w.lat, w.decl, w.style, -1.5, 1.5, 0.5, -2);
            t.txt("txt_Definition").setText("5");
            t.txt("TxtHour").setText("2");
            dial().gSunAngle = 12345; // not a value any routine leaves
            setRunValues(t);
            DrawVerticalDial();
            const double altitude = dial().gSunAngle;
            EXPECT_NE(altitude, 12345) << *boxes.begin();
            f.num(altitude);
        }
        EXPECT_EQ(f.h, w.altitudes) << std::hex << "0x" << f.h;
    }
}

struct MirrorCase {
    const char* name;
    double lat, decl, reclination, distance, mirrorDecl, mirrorIncl;
    double x1, x2, y1, y2;
    const char* hour;
    bool everyFamily, standardTime, arabic;
    Hashes fused, plain;
};

TEST(DisplayListIdentity, EveryReflectionDialOfTheTableDrawsAndExportsAsBefore) {
    MathsPath path;
    const MirrorCase cases[] = {
        {"demo, every family, twelfth hours", 45.7438, -14.57, 0, 0.5, 0, 90, -1.5, 1.5, 2.5, -0.3, "12", true, false, false,
         {0xebb81512703a07e0ull, 0xb8e9fbade7229cebull}, {0x63a538beeaeb8b1dull, 0x5a46b845e8c9fe5aull}},
        {"demo, half hours", 45.7438, -14.57, 0, 0.5, 0, 90, -1.5, 1.5, 2.5, -0.3, "2", false, false, false,
         {0x0eda08d8d8c35779ull, 0x342d516da627e44aull}, {0x7a48f76721e720cdull, 0x3b66e5acd020d9dcull}},
        {"reclined, tilted mirror", 40, 20, 30, 0.5, -15, 50, -2, 2, 2, -2, "4", true, true, true,
         {0x6d12d4d2c757d482ull, 0xe33ca334644fff06ull}, {0xb37ff9fcfe1c895bull, 0x621f170bbd589462ull}},
        // (The ceiling's horizon lies at infinity: the sun on the horizon
        // throws its light along the ceiling, and nothing is drawn for it.
        // The level mirror is parallel to the ceiling, which takes D 0 as the
        // mirror's declination: its construction has no limit line.)
        {"ceiling", 45.7438, -14.57, -90, 2, 0, 90, -6, 6, 6, -6, "12", true, false, false,
         {0xc449626775721d89ull, 0xa3e78261bdb0e418ull}, {0xc50ff55853724dafull, 0xd41e40ff1af83786ull}},
        {"floor, tilted mirror", 52, 0, 90, 1, 30, 70, -4, 4, 4, -4, "3", true, true, false,
         {0x4402c35840d0abdfull, 0x28c6f138c4be39c2ull}, {0xec50f0851999c17dull, 0x82470143087c1fbfull}},
        {"south of the equator, north-west wall", -33.9, 160, 0, 0.4, 10, 80, -3, 3, 3, -3, "6", true, false, true,
         {0xffe7e921423d9740ull, 0x96b4b72df1335c4cull}, {0x93667a4ac1b01294ull, 0x19bfa1bd4e74e2eaull}},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale"});
        if (c.everyFamily)
            tick(t, {c.arabic ? "ckArabi" : "ckRomani", "ck_Orizzonte", "ck_Triangolo", "ck_Lemniscate", "CheckL",
                     "ck_Sustilare", "ck_Italiche", "ck_babiloniche", "ckTemp"});
        if (c.standardTime) tick(t, {"ck_Etna"});
        // The panel is typed again before each Run: a Run writes "0" into the
        // dial's declination box for a floor or a ceiling (and into the mirror's
        // for a horizontal mirror), and its data panel shows what the boxes held
        // when Run was pressed, so a second Run on the box as the first left it
        // would write "d 0" there.
        drawTwiceAsRecorded(path, t, c.fused, c.plain, [&] {
            setWall(t, c.lat, c.decl, c.distance, c.x1, c.x2, c.y1, c.y2);
            t.txt("txtmirror_dec").setText(num(c.mirrorDecl));
            t.txt("Txtinc_mirror").setText(num(c.mirrorIncl));
            t.txt("TxtHour").setText(c.hour);
            setRunValues(t);
            dial().gReclination = c.reclination;
            DrawMirrorDial();
        });
    }
    path.report();
}

} // namespace
