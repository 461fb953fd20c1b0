// Italic, Babylonian and temporary hours of the vertical dial and their labels.
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"

#include "common/Colors.h"
#include "engines/common/UnequalHours.h"
#include "plot/Plot.h"

#include <optional>
#include <string>
#include <vector>

using namespace vertical;

namespace {

using Family = engine::UnequalFamily;

// The shadow of the gnomon tip at an unequal hour. Besides the lit test it
// needs the sun in front of the wall, and the day to have a sunrise and a
// sunset. With `skipFailures` a failed statement is passed over, and the hour
// then has no point (a value an earlier step left is no shadow of this one);
// otherwise the failure ends the caller.
class UnequalPoint {
  public:
    UnequalPoint(Family family, bool skipFailures) : family_(family), skip_(skipFailures) {}

    // Returns true with (x, y) set when the hour has a point at declination deltaDeg.
    bool compute(double hour, double deltaDeg) {
        const double pi = sp_.pi();
        const DeclTerms& t = terms(deltaDeg);
        const double dr = t.dr;
        if (!t.h0) return false;
        const double H = engine::unequalHourAngle(family_, hour, *t.h0, pi);
        const double sinLat = sp_.sinLat(), cosLat = sp_.cosLat(), D = sp_.decl();
        double& A = sp_.A;
        const double cosH = std::cos(H); // the azimuth and the altitude take it both
        double den = 0;
        bool found = stmt([&] {
            den = sinLat * cosH - cosLat * (t.haveTan ? t.tanDr : ctan(dr));
            // Without a denominator the sun stands due east or west (or in the
            // zenith); the test is the one the division makes anyway.
            A = den == 0 ? azimuthWithoutQuotient(std::sin(H)) : std::atan(cdiv(std::sin(H), den));
        });
        if (azimuthTurns(H, Sgn(A), den)) A = A - turnSide(Sgn(A - D)) * pi;
        // On the equator a line at a right angle takes the latitudes a hair
        // north, unless its sun is on the horizon at every latitude.
        double z = sinLat * t.sinDr + cosLat * t.cosDr * cosH;
        if (onEquator_ && rightAngleCos(cosH) && !engine::isDayBoundary(family_, hour))
            z = equatorRightAngleAltitudeSine(z, t.sinDr);
        if (!(std::fabs(A - D) < pi / 2)) {
            // A sun behind the wall draws nothing: its altitude is left for
            // whoever reads it, as the tangent ArcSin would take the angle of.
            const double c = 1 - z * z;
            if (c > 0)
                state_.gSunAngle.setTangent(z / std::sqrt(c));
            else
                stmt([&] { state_.gSunAngle = ArcSin(z); });
            return false;
        }
        found = stmt([&] { state_.gSunAngle = ArcSin(z); }) && found;
        const double L = sp_.style();
        found = stmt([&] { sp_.x = fin(L * ctan(A - D)); }) && found;
        found = stmt([&] { sp_.y = cdiv(-L * ctan(state_.gSunAngle), std::cos(A - D)); }) && found;
        return found && sp_.y <= 0;
    }
    double x() const { return sp_.x; }
    double y() const { return sp_.y; }

    // One spare store for the declinations of the default dial's unequal
    // hours (470 of them); a finer resolution grows it.
    static void prepareStorage() { SweepCache<DeclTerms>::prepareSpares(1, 1024); }
    // On the storage thread: room for a dial ten times finer (8192 values
    // where the default dial's 1024 would grow three times), so that its
    // first Run takes no store either.
    static void prepareStorage(const std::atomic<bool>& stop) { SweepCache<DeclTerms>::prepareSpares(1, 8192, stop); }

  private:
    // What a point takes from its declination alone; every line of a family
    // sweeps the same declinations.
    struct DeclTerms {
        double dr = 0;
        bool haveTan = false; // tan(dr) could be taken; each use fails as it would on its own otherwise
        double tanDr = 0;
        std::optional<double> h0;
        double sinDr = 0, cosDr = 1;
    };
    const DeclTerms& terms(double deltaDeg) {
        return decls_.at(deltaDeg, [this](double v, DeclTerms& t) {
            const double pi = sp_.pi();
            t.dr = v * pi / 180;
            stmt([&] {
                t.tanDr = ctan(t.dr);
                t.haveTan = true;
            });
            t.h0 = engine::semiDiurnalArc(tanLat_, t.tanDr, pi);
            t.sinDr = std::sin(t.dr), t.cosDr = std::cos(t.dr);
        });
    }
    SweepCache<DeclTerms> decls_;

    // Whether the statement held.
    template <class F> bool stmt(F&& f) {
        if (skip_) return skipStep(f);
        f();
        return true;
    }
    Family family_;
    bool skip_;
    DialState& state_ = dial();
    Shadow sp_;
    double tanLat_ = std::tan(dial().gLatRad);
    bool onEquator_ = sp_.sinLat() == 0;
};

void drawUnequalLines(Family family, double firstN, double lastN, double offset, int32_t colour) {
    DialState& d = dial();
    const DialFrame frame = DialFrame::read();
    UnequalPoint pt(family, true);
    Joiner join(frame, 0.01, engine::gnomonScale());
    daZire& p = plot();
    loop(firstN, lastN, 1, [&](double& n) {
        join.startLine();
        skipStep([&] {
            checkDefinitionPasses(-23.445, 23.445, 10 * d.gDefinition);
            sweep(d.gSunDecl, -23.445, 23.445, 10 * d.gDefinition, [&](double& sd) {
                if (!pt.compute(n + offset, sd)) return join.gap();
                if (sd > -23.445 && join.joins(pt.x(), pt.y()))
                    skipStep([&] { p.xLine(pt.x(), -pt.y(), join.xp, -join.yp, colour); });
                join.moveTo(pt.x(), pt.y());
            });
        });
    });
}

// Labels sit where each line meets the summer solstice curve.
struct HourLabel {
    double hour;
    const char* text;
};

void writeLabels(Family family, const HourLabel* labels, int count, double offset, int32_t colour,
                 bool closeWhite, bool skipFailures) {
    DialState& d = dial();
    daZire& p = plot();
    p.ForeColor(colour);
    UnequalPoint pt(family, skipFailures);
    for (int i = 0; i < count; ++i) {
        d.gSunDecl = 23.445;
        if (!pt.compute(labels[i].hour + offset, d.gSunDecl)) continue;
        if (skipFailures)
            skipStep([&] { p.Dati(labels[i].text, pt.x(), -pt.y()); });
        else
            p.Dati(labels[i].text, pt.x(), -pt.y());
    }
    if (closeWhite) p.ForeColor(kWhite);
}

double italicOffset() {
    return panelCheck("ckFunction") == 1 ? 0.5 : 0;
}

} // namespace

void vertical::prepareUnequalStorage() {
    UnequalPoint::prepareStorage();
}

void vertical::prepareUnequalStorage(const std::atomic<bool>& stop) {
    UnequalPoint::prepareStorage(stop);
}

void DrawItalicHours() {
    const double f = italicOffset();
    drawUnequalLines(Family::Italic, 6, 24, f, RGB(255, 128, 255));
}

void DrawBabylonianHours() {
    drawUnequalLines(Family::Babylonian, 0, 18, 0, Palette16(13));
}

void DrawTemporaryHours() {
    drawUnequalLines(Family::Temporary, 1, 12, 0, Palette16(6));
}

void DrawItalicHourLabels() {
    static constexpr HourLabel labels[] = {
        {12, " 12 "}, {11, " 11 "}, {13, " 13 "}, {14, " 14 "}, {15, " 15 "}, {16, " 16 "}, {17, " 17 "},
        {18, " 18 "}, {19, " 19 "}, {20, " 20 "}, {21, " 21 "}, {22, " 22 "}, {23, " 23 "}};
    double f = 0;
    skipStep([&] { f = italicOffset(); });
    writeLabels(Family::Italic, labels, 13, f, RGB(255, 0, 0), true, true);
}

void DrawBabylonianHourLabels() {
    static constexpr HourLabel labels[] = {{0, " 0 "},   {1, " 1 "},   {2, " 2 "},   {3, " 3 "},
                                           {4, " 4 "},   {5, " 5 "},   {6, " 6 "},   {7, " 7 "},
                                           {8, " 8 "},   {9, " 9 "},   {10, " 10 "}, {11, " 11 "},
                                           {12, " 12 "}, {13, " 13 "}, {14, " 14 "}, {15, " 15 "}};
    writeLabels(Family::Babylonian, labels, 16, 0, Palette16(13), true, false);
}

void DrawTemporaryHourLabels() {
    static constexpr HourLabel labels[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"},   {5, "5"},  {6, "6"},
                                           {7, "7"}, {8, "8"}, {9, "9"}, {10, "10"}, {11, "11"}};
    writeLabels(Family::Temporary, labels, 11, 0, Palette16(6), false, false);
}
