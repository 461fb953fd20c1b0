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
// entry runs the test so and asks for it.
#include "engines/vertical_dial_support.h"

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

struct DialCase {
    const char* name;
    double lat, decl, style;
    const char* definition;
    const char* hour;
    bool everyFamily, standardTime;
    Hashes fused, plain;
};

enum class MathsPath { Unknown, Fused, Plain };

const char* pathName(MathsPath p) {
    return p == MathsPath::Fused ? "FMA (fused)" : p == MathsPath::Plain ? "SSE2/AVX (plain)" : "none";
}

TEST(DisplayListIdentity, EveryDialOfTheTableDrawsAndExportsAsBefore) {
    const DialCase cases[] = {
        {"default, nine families", 45.7438, -14.57, 0.2, "5", "2", false, false,
         {0x86296770f5404269ull, 0x1db4f25a9f83b657ull}, {0x8057086fa0dc3643ull, 0x986324728ab5e8e0ull}},
        {"default, every family", 45.7438, -14.57, 0.2, "5", "2", true, false,
         {0xc7aa715d873cf080ull, 0x87ff58232a6fa42dull}, {0x7aedef7eb7ead964ull, 0xe076973f6554d7ceull}},
        {"dense", 45.7438, -14.57, 0.2, "0.5", "12", false, false,
         {0x41f9d2a60e59f1a1ull, 0x6f6b3e4a007373f1ull}, {0xbbc021042163e12dull, 0x03fd742eea5adda9ull}},
        {"south-east wall", 30, -45, 0.3, "5", "4", true, false,
         {0x5b87ec909d83f3a0ull, 0xbc6f6b8410f57e5full}, {0xd45d24a39c0dc92dull, 0x88c743567dd33ba2ull}},
        {"north-west wall far north", 60, 110, 0.15, "3", "2", true, true,
         {0x4ceaae160e473541ull, 0x4610b091ecb54e08ull}, {0x34fe621a66a0f37eull, 0xac1a759d6e26750dull}},
        {"near the equator", 0.5, 10, 0.2, "5", "1", true, false,
         {0xbe53eaba71329c7dull, 0x29b6541c1804eb3cull}, {0x2e3057df0ccedc97ull, 0xa7d0ebfa435f89c4ull}},
        {"due west", 40, 90, 0.25, "5", "2", true, true,
         {0x70078af857e72c6cull, 0xe65e298569540f6aull}, {0xa8dd3131cd03dbc6ull, 0xa542958bbc5362ecull}},
    };
    MathsPath ran = MathsPath::Unknown;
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
        auto runAndHash = [&] {
            setRunValues(t);
            DrawVerticalDial();
            Fnv dxf;
            dxf.text(t.zire->DXF_Text());
            return Hashes{displayListHash(*t.zire), dxf.h};
        };
        const Hashes got = runAndHash();
        const MathsPath path = got == c.fused ? MathsPath::Fused : got == c.plain ? MathsPath::Plain : MathsPath::Unknown;
        EXPECT_NE(path, MathsPath::Unknown) << std::hex << "list 0x" << got.list << " dxf 0x" << got.dxf;
        if (path != MathsPath::Unknown) {
            if (ran == MathsPath::Unknown) ran = path;
            EXPECT_EQ(path, ran) << "matches the " << pathName(path) << " hashes, earlier dials the "
                                 << pathName(ran) << " ones";
        }
        EXPECT_GT(t.zire->LineRecords().size(), 1000u);
        // A second Run on the cleared plot reuses the storage of the first
        // (display-list blocks, the stores of the sweeps' terms) and draws the same.
        t.zire->Clear();
        EXPECT_EQ(runAndHash(), got) << "second Run";
    }
    // Set where the test is run with the fused routines switched off.
    if (const char* expected = std::getenv("TOLV_EXPECT_MATHS_PATH"); expected && std::string(expected) == "plain") {
        EXPECT_EQ(ran, MathsPath::Plain) << "the C library did not take its plain maths path";
    }
    std::cout << "[ maths    ] the hashes of the " << pathName(ran) << " maths path matched\n";
    RecordProperty("maths_path", pathName(ran));
}

} // namespace
