// The driver of the stereographic diagram: input step, the early ends, the
// fixed circles (equator, solstices, horizon), then the dial plane, the
// listing, the marks and the arc of the substyle hour angle.
#include "engines/stereo/Stereo.h"
#include "engines/stereo/StereoInternal.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"
#include "inputs/PanelRules.h"

#include <optional>

namespace stereo {

double FullCircleAngle(double u, double v, double pi) {
    double a = std::atan(cdiv(v, u));
    if (u > 0 && v > 0) return a;
    if (u < 0 && v > 0) return a + pi;
    if (u < 0 && v < 0) return a + pi;
    if (u > 0 && v < 0) return a + 2 * pi;
    return a;
}

namespace {

void step(auto&& f) { skipStep(f); }

void ReadDiagramInputs() {
    DialState& d = dial();
    step([&] { d.gLat = d.gLatD; });
    step([&] { d.gLatRad = d.latitudeRad(&DialState::gLatD); });
    // The place's longitude, zone and hour fraction: nothing of the diagram
    // depends on them (its layout hides them), so they are not read.
    step([&] { d.gDecl = fin(d.gDeclSignFactor * engine::panelDeclination()); });
    step([&] { d.gDeclDeg = d.gDecl; });
    step([&] { d.gDeclRad = fin(d.gDecl * d.gPi / 180); });
    step([&] { d.gSunDecl = panelValue("txtLineofdeclination"); });
    step([&] { d.gRadius = panelValue("TxtRadius"); });
    step([&] { d.gIncidence = panelValue("txtReclinZ"); });
    step([&] { d.gReclinationRad = fin(d.gReclination * d.gPi / 180); });
}

// The arc of the substyle hour angle s with its letter S.
void ArcOfS() {
    DialState& d = dial();
    const double pi = d.gPi;
    // A substyle at noon (s exactly 0) keeps its letter, as the hour angles
    // beside it do: the arc shrinks to its end at noon.
    const double s = d.gStereoS;
    const double rA = d.gRadius * std::tan(((120.0 / 2) * pi) / 180);
    double sd = 0, start = 0, end = 0;
    step([&] { sd = fin(s * 180 / pi); });
    step([&] {
        d.gArcEnd = fin(pi / 2 - s * (Sgn(s) + 1) / 2);
        if (d.gArcEnd < 0) d.gArcEnd = d.gArcEnd + 2 * pi;
    });
    // The arc runs from noon to s: for s beyond a quarter turn its start is
    // below 0 and stays there, or the loop would run backwards and draw nothing.
    start = d.gArcEnd;
    if (s > 0) step([&] { start = fin(pi / 2 - s); });
    step([&] { end = fin(pi / 2 - s * (1 - Sgn(s)) / 2); });
    step([&] { DrawGlyphS(fin(rA * std::sin(s / 2)), fin(rA * std::cos(s / 2)), 90 - sd / 2, 1); });
    step([&] {
        loop(start, end, 0.005, [&](double& t) {
            step([&] { plot().xPset(rA * std::cos(t), -(rA * std::sin(t)), Palette16(8)); });
        });
    });
}

} // namespace
} // namespace stereo

using namespace stereo;

void StereographicDiagram() {
    if (inputs::panelRefused(inputs::Reader::Diagram)) refuseInput();
    DialState& d = dial();
    std::optional<BusyCursor> busy;
    busy.emplace();
    skipStep([&] { d.gLatD = panelValue("txtLAT"); });
    d.gPi = 3.141592654;
    const double pi = d.gPi;
    if (d.gLatD < 0) {
        StereographicMarks();
        return;
    }

    // From here on every failing statement is skipped.
    step([] { plot().Messaggio(Traduci("Stereographic diagram showing the operating limits of a dial wherever oriented")); });
    ReadDiagramInputs();

    const double R = d.gRadius;
    double Rw = 0, Rs = 0, cw = 0, cs = 0, H0w = 0, H0s = 0;
    step([&] { Rw = fin(R * std::tan(((90 + kSolstice) / 2) * pi / 180)); });
    step([&] { Rs = fin(R * std::tan(((90 - kSolstice) / 2) * pi / 180)); });
    if (d.gLatD != 0) step([&] { d.gArcSweep = cdiv(R, std::sin(d.gLatRad)); });
    step([&] { cw = fin(-std::tan(d.gLatRad) * std::tan(-kSolstice * pi / 180)); });
    // The winter sun never rises: nothing but the title.
    if (std::fabs(cw) > 1) return;
    step([&] { H0w = ArcCos(cw); });
    step([&] { cs = fin(-std::tan(d.gLatRad) * std::tan(kSolstice * pi / 180)); });
    step([&] { H0s = ArcCos(cs); });

    // Equator, drawn three times for a heavier line; then the daylight arcs
    // of the solstices.
    for (double f : {1.00275, 1.0, 0.99775})
        step([&] { plot().xCircle(0, 0, R * f, Palette16(9), 1, -1, 0, pi); });
    step([&] { plot().xCircle(0, 0, Rw, Palette16(12), 1, -1, pi / 2 - H0w, pi / 2 + H0w); });
    step([&] { plot().xCircle(0, 0, Rs, Palette16(4), 1, -1, 5 * pi / 2 - H0s, pi / 2 + H0s); });

    // On the equator the horizon is the x axis (a line, below): no circle
    // and no centre.
    const bool equator = d.gLatD == 0;
    if (!equator) {
        step([&] { d.gCentreY = cdiv(R, ctan(d.gLatRad)); });
        const double k = d.gCentreY;
        step([&] { plot().xCircle(0, -k, d.gArcSweep, Palette16(14)); });
        step([&] { plot().xPset(0, -k, Palette16(12)); });
    }
    if (d.gLatD < 6) {
        // Near the equator the horizon circle is too large to see: its part
        // nearest the pole as dots, which on the equator lie on the x axis.
        step([&] {
            double y = 0;
            loop(-2 * Rw, 2 * Rw, 0.005, [&](double& x) {
                if (!equator)
                    step([&] {
                        const double rh = cdiv(R, std::sin(d.gLatRad));
                        y = cdiv(R, ctan(d.gLatRad)) - csqrt(fin(rh * R / std::sin(d.gLatRad) - x * x));
                    });
                step([&] { plot().xPset(x, -y, Colore(14)); });
                step([&] { plot().xPset(x, -y, Colore(14)); });
            });
        });
    }

    PlaneData pd;
    bool normalRoad = true;
    step([&] { normalRoad = DialPlaneStep(pd); });
    if (normalRoad) {
        step([&] { plot().Dati("", d.gSavedShiftX, 0.343); });
        if (panelCheck("ckFunction") == 1) step([&] { DataPanel(pd, Rw, Rs); });
    }
    // The equator's horizon, on every road: an east or west wall keeps it too.
    if (equator) step([] { plot().xLine(-plot().ShiftX(), 0, plot().ShiftX(), 0, Palette16(14)); });
    if (normalRoad) {
        busy.reset();
        d.gPlaneDialFlag = 1;
    }
    step([] { StereographicMarks(); });
    step([] { ArcOfS(); });
}
