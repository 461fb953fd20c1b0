// Italic, Babylonian and temporary hours of the reflection dial, and the hour
// line of the mirror's substyle: rows of the family sweep with their own hour
// angle and quadrant rule.
#include "engines/mirror/Mirror.h"
#include "engines/mirror/MirrorFamily.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "engines/common/SweepCache.h"
#include "engines/common/UnequalHours.h"
#include "forms/Controls.h"

#include <optional>

using namespace mirror;

namespace {

using engine::UnequalFamily;

struct UnequalRow {
    UnequalFamily kind;
    double declStep;
    const char* layer;
};

// The reduced set-up of the unequal hours: no longitude, zone or standard time,
// since they are counted from sunrise or sunset in true solar time.
MirrorSetup unequalSetup(double& sub, double& first, double& last) {
    DialState& g = dial();
    MirrorSetup S;
    S.readFrame();
    let(sub, [] { return panelValue("TxtHour"); });
    let(g.gLatDeg, [] { return panelValue("txtLAT"); });
    let(g.gStyle, [] { return panelValue("TxtStilo"); });
    let(g.gDecl, [] { return engine::panelDeclination(); });
    S.readMirrorAngles();
    const double k = g.gPi / 180;
    let(g.gLatRad, [&] { return fin(g.latitudeRad(&DialState::gLatDeg, DialState::Scale::ByFactor)); });
    let(g.gDeclRad, [&] { return fin(g.gDecl * k); });
    S.placeMirror();
    S.capture();
    let(first, [] { return panelValue("TxtInizio"); });
    let(last, [] { return panelValue("TxtFine"); });
    return S;
}

void drawUnequal(const UnequalRow& row, int32_t colour) {
    DialState& g = dial();
    double sub = 0, first = 0, last = 0;
    const MirrorSetup S = unequalSetup(sub, first, last);
    if (row.kind == UnequalFamily::Temporary) first = 0, last = 12;
    const double step = cdiv(1, sub);
    checkHourLines(first * 15, last * 15, step * 15);
    const double pi = S.pi, k = pi / 180, D = g.gDeclRad;
    // What a spot takes from its declination alone: every line sweeps the
    // same declinations.
    struct DeclTerms {
        double tanD = 0;
        std::optional<double> h0; // none where the sun neither rises nor sets
        double sinPhiSinD = 0, cosPhiCosD = 0, cosPhiTanD = 0;
    };
    SweepCache<DeclTerms> decls;
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer(row.layer);
    loop(first, last, step, [&](double& j) {
        const FamilyLine line{-23.445, 23.445, row.declStep, colour, layer, &g.gSunDecl};
        traceLine(ls, line, [&](double delta) {
            const DeclTerms& t = decls.at(delta, [&](double v, DeclTerms& out) {
                const double dr = v * k;
                out.tanD = std::tan(dr);
                out.h0 = semiDiurnalArc(std::tan(g.gLatRad), out.tanD, pi);
                out.sinPhiSinD = S.sinPhi * std::sin(dr);
                out.cosPhiCosD = S.cosPhi * std::cos(dr);
                out.cosPhiTanD = S.cosPhi * out.tanD;
            });
            // The sun neither rises nor sets: no spot.
            if (!t.h0) return false;
            const double H = unequalHourAngle(row.kind, j, *t.h0, pi);
            const double sinH = std::sin(H), cosH = std::cos(H);
            const double den = S.sinPhi * cosH - t.cosPhiTanD;
            double& A = g.gSunAz;
            if (H == 0) {
                // In the zenith (den 0) any azimuth names the sun.
                A = den < 0 ? pi : 0;
            } else {
                atanOfQuotient(sinH, den, A);
                // The sign of H itself, and the side of the plane the azimuth lies on.
                if (Sgn(H) != Sgn(A)) A = A - Sgn(A - D) * pi;
            }
            setSunAltitude(g.gSunAngle, t.sinPhiSinD + t.cosPhiCosD * cosH);
            ls.fromAltAz();
            return true;
        });
    });
}

} // namespace

void DrawMirrorItalicHours() {
    drawUnequal({UnequalFamily::Italic, 0.05, "Ita"}, RGB(255, 128, 255));
}

void DrawMirrorBabylonianHours() {
    drawUnequal({UnequalFamily::Babylonian, 0.15, "Bab"}, Colore(11));
}

void DrawMirrorTemporaryHours() {
    drawUnequal({UnequalFamily::Temporary, 0.15, "Temp"}, Colore(6));
}

void DrawMirrorSubstyleHour() {
    DialState& g = dial();
    MirrorSetup S;
    S.readFrame();
    S.readMirrorAngles();
    const double pi = g.gPi, k = pi / 180;
    const double d = S.d * k, i = S.i * k, phi = g.gLatRad;
    // The hour angle of the mirror's normal, for every declination of the
    // mirror (a mirror declined 90 degrees included). On the equator a
    // vertical mirror's normal lies on the hour circle of 6 h: the limit of
    // the arctangent as the latitudes a hair north take it, where the
    // denominator has the sign of cos d (the other quarter turn traces the
    // same circle, but from the other solstice and half a step off). A
    // mirror declined exactly 0 or 180 has its normal in the meridian: the
    // quotient is 0 whatever its denominator, also where that vanishes with
    // the normal at the pole. The sine of the stored pi (-4e-10) would
    // instead turn the line by up to a quarter turn there.
    const double den = std::sin(phi) * std::cos(d) + std::cos(phi) * std::tan(i);
    if (inMeridian(S.d))
        g.gHourAngle = 0;
    else if (den == 0)
        g.gHourAngle = Sgn(std::sin(d)) * (std::cos(d) < 0 ? -1 : 1) * pi / 2;
    else
        let(g.gHourAngle, [&] { return std::atan(cdiv(std::sin(d), den)); });
    const double Hl = g.gHourAngle;
    let(g.gDeclRad, [&] { return fin(g.gDecl * k); });
    S.placeMirror();
    S.capture();
    LightSpot ls(S, LightSpot::Use::Lines);
    const LayerArg layer("orasus");
    const FamilyLine line{-23.445, 23.45, 0.02, Colore(11), layer, &g.gSunDecl};
    traceLine(ls, line, [&](double delta) {
        g.gHourAngle = Hl;
        ls.atHourAngle(delta * k, SunForm::AltAzimuth);
    });

    const double Hs = normalHourAngle(S.d, S.i, phi, pi);
    g.gSubstyleHourAngle = Hs;
    double hh = 12 + Hs * 12 / pi;
    if (hh > 13) hh = hh - 12;
    daZire& z = plot();
    skipStep([&] { z.Dati("", -z.ShiftX(), 0); });
    skipStep([&] {
        const double whole = std::floor(hh);
        z.Dati(Traduci("Substyle hour = ") + NumToText(whole) + "h  " + NumToText(std::floor((hh - whole) * 60)));
    });
}
