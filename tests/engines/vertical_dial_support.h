#pragma once
#include "common/Failure.h"
// Helpers for the vertical dial tests: Run's values, a panel set-up, and a way to tell the
// families apart in the display list.
#include "support/SunGeometry.h"
#include "support/TestPanel.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace vt {

using namespace sungeo;

using ::setRunValues;

// The figures every Run adds after the families these tests look at (the
// style triangle, then the foci of the solstice conic with their six texts)
// are left out: the plot is rebuilt from what was drawn before them.
inline void keepFirstHalf(TestProgram& t) {
    const daZire& z = *t.zire;
    const auto& lines = z.LineRecords();
    size_t gnomon = 0;
    while (gnomon < lines.size() && z.layerName(lines[gnomon].layer) != "ortostilo") ++gnomon;
    if (gnomon == lines.size()) return;
    const std::string& kinds = z.DrawKinds();
    size_t end = 0;
    for (size_t seen = 0; end < kinds.size(); ++end)
        if (kinds[end] == 'L' && seen++ == gnomon) break;
    size_t shapesBefore = 0;
    for (size_t k = 0; k < end; ++k) shapesBefore += kinds[k] == 'C' || kinds[k] == 'B';
    // The triangle's marks (radius 0.005) come just before its gnomon line.
    while (end > 0 && kinds[end - 1] == 'C' && z.ShapeRecords()[shapesBefore - 1].X2 == 0.005)
        --end, --shapesBefore;

    auto fresh = std::make_unique<daZire>();
    fresh->QuadranteL(z.QuadranteL());
    fresh->QuadranteH(z.QuadranteH());
    fresh->ShiftX(z.ShiftX());
    fresh->ShiftY(z.ShiftY());
    fresh->Messaggio(z.message());
    size_t li = 0, si = 0, pi = 0;
    for (size_t k = 0; k < end; ++k) {
        if (kinds[k] == 'L') {
            const LineRecord& r = lines[li++];
            fresh->xLine(r.X1, r.Y1, r.X2, r.Y2, r.Color, r.DrawWidth, true, z.layerName(r.layer));
        } else if (kinds[k] == 'P') {
            const PointRecord& r = z.PointRecords()[pi++];
            fresh->xPset(r.X1, r.Y1, r.Color, true, z.layerName(r.layer));
        } else if (kinds[k] == 'C') {
            const ShapeRecord& r = z.ShapeRecords()[si++];
            fresh->xCircle(r.X1, r.Y1, r.X2, r.Color, r.FillColor, r.Y2, r.Extra1.number, r.Extra2.number,
                           true, z.layerName(r.layer));
        } else if (kinds[k] == 'B') {
            const ShapeRecord& r = z.ShapeRecords()[si++];
            fresh->xBox(r.X1, r.Y1, r.X2, r.Y2, r.Color, r.Extra1.boolean, true, z.layerName(r.layer));
        }
    }
    const auto& texts = z.TextRecords();
    for (size_t k = 0; k + 6 < texts.size(); ++k) fresh->Dati(texts[k].Text, texts[k].X1, texts[k].Y1);
    t.zire = std::move(fresh);
}

inline void run(TestProgram& t) {
    setRunValues(t);
    // A refusal shows its message and ends the Run (the event boundary's catch).
    try {
        DrawVerticalDial();
    } catch (const InputRefused&) {
    }
    keepFirstHalf(t);
}

// Every family box of the panel cleared.
inline void clearFamilies(TestProgram& t) {
    for (const char* b : {"chkOreAstronomiche",
                          "ckRomani",
                          "ckArabi",
                          "Ck_DayLightCurves",
                          "ck_Italiche",
                          "ck_babiloniche",
                          "ckTemp",
                          "ck_Equinoziale",
                          "ck_Orizzonte",
                          "ck_Lemniscate",
                          "ck_Sustilare",
                          "CkQibla",
                          "ckAlt",
                          "ckAz",
                          "CkConic",
                          "ckSiderali",
                          "ckStar",
                          "ckZodiaco",
                          "ckFunction",
                          "ck_Etna"})
        t.chk(b).setValue(0);
}

inline void tick(TestProgram& t, std::initializer_list<const char*> boxes) {
    for (const char* b : boxes) t.chk(b).setValue(1);
}

inline std::string num(double v) {
    return NumToText(v);
}

inline void setWall(TestProgram& t, double lat, double decl, double style, double x1 = -5, double x2 = 5,
                    double y1 = 5, double y2 = -5) {
    t.txt("txtLAT").setText(num(lat));
    t.txt("txtDecl").setText(num(decl));
    t.txt("TxtStilo").setText(num(style));
    t.txt("x1txt").setText(num(x1));
    t.txt("x2txt").setText(num(x2));
    t.txt("y1txt").setText(num(y1));
    t.txt("y2txt").setText(num(y2));
}

// The family of a recorded line: its layer, or for the default layer its colour.
inline std::string family(const daZire& z, const LineRecord& r) {
    const std::string& layer = z.layerName(r.layer);
    if (layer != "Line") return layer;
    if (r.Color == RGB(255, 128, 255)) return "Italic";
    if (r.Color == Palette16(13)) return "Babylonian";
    if (r.Color == Palette16(6)) return "Temporary";
    if (r.Color == Palette16(7)) return "Roman";
    if (r.Color == Palette16(15)) return "SevenSegment";
    return "Line?";
}

// Families in the order they were first recorded.
inline std::vector<std::string> familyOrder(const daZire& z) {
    std::vector<std::string> out;
    for (const LineRecord& r : z.LineRecords()) {
        std::string f = family(z, r);
        bool seen = false;
        for (const auto& o : out) seen = seen || o == f;
        if (!seen) out.push_back(f);
    }
    return out;
}

inline std::vector<LineRecord> linesOf(const daZire& z, const std::string& fam) {
    std::vector<LineRecord> out;
    for (const LineRecord& r : z.LineRecords())
        if (family(z, r) == fam) out.push_back(r);
    return out;
}

inline std::string trimmed(const TextRecord& r) {
    std::string s = r.Text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

} // namespace vt
