// The Data button: the report of the current dial, written onto the plot as a
// listing, from the dial state the last Run left and the panel's values now.
#include "report/Report.h"

#include "common/Angles.h"
#include "report/ReportText.h"
#include "inputs/PanelRules.h"
#include "engines/common/UnequalHours.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace report;

namespace {

constexpr double kSolstice = 23.445;
const int32_t kOrange = RGB(235, 105, 18);

// The windows of a day in which the sun lights the plane: the day from rise to
// set, cut by the stretch from "on" to "off" when the sun is in front of the
// plane, taken round the clock (a plane facing north is lit around midnight,
// so it may see the sun twice a day, or all day).
std::vector<std::pair<double, double>> sunOnDialWindows(double rise, double set, double on, double off) {
    std::vector<std::pair<double, double>> w;
    if (!(off > on) || !(set > rise)) return w;
    if (off - on >= 24) {
        w.emplace_back(rise, set);
        return w;
    }
    // The times are whole hundredths of an hour: a stretch that only touches
    // the day (a plane facing straight down meets the sun at rise and set)
    // keeps no more than the rounding noise of the turn by 24 hours.
    for (int k = -2; k <= 2; ++k) {
        const double a = std::max(rise, on + 24 * k), b = std::min(set, off + 24 * k);
        if (b - a > 0.005) w.emplace_back(a, b);
    }
    std::sort(w.begin(), w.end());
    return w;
}

// x at the bound of [-1, 1] when rounding has put it beyond by no more than
// `slack`, the error its computation may carry; a value further out stays as
// it is and fails where it is used.
double withinUnit(double x, double slack) { return std::abs(x) > 1 && std::abs(x) - 1 <= slack ? Sgn(x) : x; }

class Report {
  public:
    Report() : d_(dial()), pi_(d_.gPi) {}
    void run();

  private:
    double deg(double x) const { return 180 * x / pi_; }
    // An elevation or a latitude that ArcSin gave, in degrees within
    // [-90, 90]: ArcSin takes -1 to three quarters of a turn.
    double elevationDeg(double a) const { return a > pi_ / 2 ? -90 : deg(a); }
    void setUp();
    void placeAndPlane();
    void planeDial();
    bool verticalEquivalent(); // false when the report ends
    void dayLengths();
    void tangentPlanes();
    void sunPasses();
    // One pass; false when its text ends the passes.
    bool sunPass(double delta);

    DialState& d_;
    const double pi_;
    double h_ = 0, phi_ = 0, D_ = 0, i_ = 0, L_ = 0, delta_ = 0;
    double s_ = 0, e_ = 0, a_ = 0, H_ = 0, xC_ = 0, yC_ = 0, m_ = 0, Vh_ = 0;
    std::string noonText_, centreX_, centreY_;
    double Dc_ = 0, dc_ = 0;
    double inclCompl_ = 0; // the plane's inclination from the horizontal, as reported
};

// A box the dial's layout hid is no input of that dial (the diagram has no
// gnomon, longitude, zone or hour fraction): the report reads none.
bool shown(const char* box) { return inputs::boxShown(box); }

void Report::setUp() {
    DialState& d = d_;
    // The place's meridian: the longitude correction of the plane dials.
    if (shown("txtLON") && shown("TxtFuso")) {
        const double zone = panelValue("TxtFuso");
        d.gLonScratch = panelValue("txtLON");
        delta_ = 4 * (d.gLonScratch - 15 * zone);
    }
    d.gLatRad = std::abs(d.gLatRad);
    phi_ = d.gLatRad;
    if (shown("TxtStilo")) d.gStyle = panelValue("TxtStilo");
    d.gDecl = engine::panelDeclination();
    d.gDeclDeg = d.gDecl;
    d.gDeclRad = pi_ * d.gDeclDeg / 180;
    h_ = d.gHemisphere;
    // The plane is Run's, as the dial was drawn on it; the report reads it and
    // leaves it as it is, so that what the tools draw after it is the same
    // whether or not Data was pressed.
    inclCompl_ = d.gInclCompl;
    d.gReclinationRad = h_ * pi_ * d.gReclination / 180;
    if (!shown("txtReclinZ")) {
        d.gReclinationRad = 0;
        inclCompl_ = 90 * h_;
    }
    i_ = d.gReclinationRad;
    D_ = d.gDeclRad;
    L_ = shown("TxtStilo") ? d.gStyle : 0;
    const double sphi = std::sin(phi_), cphi = std::cos(phi_);
    s_ = std::sin(i_) * sphi - cphi * std::cos(i_) * std::cos(D_);

    if (std::abs(d.gReclination) == 90) {
        // A horizontal plane: no declination, the substyle on the meridian,
        // at noon for a plane facing up and at midnight for one facing down
        // (its style points below the horizon, as the planes beside it say).
        D_ = 0;
        d.gDeclRad = 0;
        a_ = 0;
        H_ = i_ < 0 ? pi_ : 0;
        e_ = ArcSin(s_);
        if (phi_ == 0) s_ = 0;
        if (s_ != 0) {
            xC_ = 0;
            yC_ = cdiv(-L_ * (sphi * std::cos(i_) + std::sin(i_) * cphi * std::cos(D_)), s_);
        }
    } else {
        // Planes that contain the polar axis take a style parallel to them.
        // A plane turned by a half turn is upright too, the same face
        // upside down: decided on the degrees, where the stored pi's sine of
        // it would leave s a hair off 0 and the centre some 1e8 m away.
        const bool upright = i_ == 0 || std::abs(d.gReclination) == 180;
        if ((std::abs(d.gDeclDeg) == 90 && upright) || (d.atPole(&DialState::gLatD) && upright) ||
            (std::abs(d.gDeclDeg) == 90 && phi_ == 0))
            s_ = 0;
        // So does a plane facing due south or north whose reclination and
        // latitude add up to (or differ by) a right angle: decided on the
        // degrees, where the stored pi leaves s a hair off 0 and the style's
        // length a huge number in place of an infinite one.
        if ((d.gDeclDeg == 0 || std::abs(d.gDeclDeg) == 180) && i_ != 0) {
            const double id = h_ * d.gReclination, fd = std::abs(d.gLatD);
            const double sum = d.gDeclDeg == 0 ? fd + id : fd - id;
            if (std::abs(std::remainder(sum - 90, 180.0)) < 1e-9) s_ = 0;
        }
        e_ = ArcSin(s_);
        if (s_ != 0) {
            xC_ = cdiv(h_ * std::sin(D_) * cphi * L_, s_);
            yC_ = cdiv(-L_ * (sphi * std::cos(i_) + std::sin(i_) * cphi * std::cos(D_)), s_);
        }
        // The plane's tilt as typed: upright when the box is hidden.
        const double reclDeg = i_ == 0 ? 0 : d.gReclination;
        const bool squareStyle = engine::styleSquareOnEquator(phi_, d.gDeclDeg, reclDeg);
        if (squareStyle) {
            // On the equator a plane facing due south or north, upright or
            // turned a half turn, holds the style square to it: the substyle
            // lies on the noon line, as on the planes of the latitudes just
            // north.
            a_ = engine::squareStyleSubstyleAngle(d.gDeclDeg, pi_);
            m_ = 0;
        } else if (phi_ == 0 && i_ == 0) {
            // On the equator the centre lies on the horizon line, on the side
            // of the declination: the substyle as the latitudes just north
            // give it.
            a_ = engine::equatorSubstyleAngle(d.gDeclDeg, s_, xC_, pi_);
            m_ = d.gDeclDeg == 0 ? 0 : deg(d.gDeclSign * pi_ / 2);
        } else {
            const double num = engine::meridianSine(D_, d.gDeclDeg);
            const double den = std::sin(i_) * std::cos(D_) + std::cos(i_) * ctan(phi_);
            // A plate square to the polar axis facing due south or north (an
            // equatorial plate) holds its style square to it: 0/0 here, where
            // the plates a hair either side put the substyle on the meridian.
            const double t = num == 0 && den == 0 ? 0 : cdiv(num, den);
            m_ = deg(std::atan(t));
            a_ = std::atan(t);
            if (s_ != 0 && yC_ < 0) a_ += xC_ <= 0 ? pi_ : -pi_;
            // At a pole typed exactly the style lies along the upright wall
            // (s is taken 0): the substyle still runs from the foot the way
            // the latitudes beside the pole put the centre, below it on a
            // wall turned north, on the side of its declination.
            if (s_ == 0 && upright && d.atPole(&DialState::gLatD) && std::abs(d.gDeclDeg) > 90)
                a_ += h_ * std::sin(D_) <= 0 ? pi_ : -pi_;
        }
        if (std::abs(a_) > pi_) a_ = -Sgn(a_) * std::abs(2 * pi_ - std::abs(a_));
        if (h_ == -1) a_ = -a_;
        // A plate turned a half turn faces as the upright wall of the opposite
        // declination: its normal, whose hour angle the substyle's is, is that
        // wall's (the stored pi's sines of the half turn leave a hair off it).
        const bool turned = upright && i_ != 0;
        const double normalDeg = turned ? Reduce180(d.gDeclDeg + 180) : d.gDeclDeg;
        if (turned)
            H_ = engine::planeSubstyleHourAngle(phi_, pi_ * normalDeg / 180, 0, normalDeg, 0, pi_);
        else
            H_ = engine::planeSubstyleHourAngle(phi_, D_, i_, d.gDeclDeg, reclDeg, pi_);
        // A declination of 180 ends the range (-180, 180]: a substyle at
        // midnight takes the half turn the declinations just below give, as
        // the drawing does.
        if (normalDeg == 180 && H_ < 0 && std::abs(H_ + pi_) < 1e-7) H_ = pi_;
        // An upright wall facing due east or west has its normal on the six
        // o'clock hour circle: exactly a right angle, where the stored pi
        // leaves a hair beyond it and the truncated degrees one digit off.
        if (upright && std::abs(normalDeg) == 90) H_ = Sgn(H_) * pi_ / 2;
    }

    // The vertical hour of a plate upright or turned a half turn is noon's.
    double w = 0;
    if (i_ != 0 && std::abs(d.gReclination) != 180)
        w = std::atan(cdiv(std::sin(h_ * D_),
                           std::sin(h_ * phi_) * std::cos(h_ * D_) - cdiv(cphi, ctan(h_ * i_))));
    Vh_ = 12 + 12 * w / pi_;

    if (s_ != 0) {
        noonText_ = Str(FloorTo(h_ * deg(std::atan(ctan(D_) * std::sin(i_))), 4));
        centreX_ = Str(FloorTo(xC_, 5));
        centreY_ = Str(FloorTo(yC_, 5));
    } else {
        noonText_ = R5(m_);
        centreX_ = tr("at infinity");
    }
    d.gStyleElevation = e_;
    d.gSubstyleAngle = a_;
    d.gSubstyleHourAngle = H_;
}

void Report::placeAndPlane() {
    daZire& z = plot();
    z.Dati("DATA: ", 10 - z.ShiftX(), -z.ShiftY());
    line(tr("Latitude ") + LocaleNumber(panelValue("txtLAT")) + kDegree);
    if (shown("txtLON")) line(tr("Longitude ") + LocaleNumber(panelValue("txtLON")) + kDegree);
    if (std::abs(d_.gReclination) != 90) line(tr("Declination ") + LocaleNumber(engine::panelDeclination()) + kDegree);
    if (d_.gPlaneDialFlag == 1) {
        line(tr("Reclination ") + R5(h_ * deg(i_)) + kDegree);
        line(tr("Inclination ") + R5(Reduce180(inclCompl_)) + kDegree);
    }
}

void Report::planeDial() {
    DialState& d = d_;
    if (std::abs(d.gReclination) != 90 && d.gPlaneDialFlag != 1) {
        line(tr("Reclination ") + R5(h_ * deg(i_)) + kDegree);
        line(tr("Inclination ") + R5(Reduce180(inclCompl_)) + kDegree);
    }
    line(tr("T R I A N G L E "));
    double f0 = 0;
    if (s_ == 0) {
        // The style is parallel to the plane: it never meets it.
        line(tr("Style: hypotenuse ") + tr("infinite"));
    } else {
        d.gStyleHypotenuse = cdiv(L_, s_);
        f0 = h_ * elevationDeg(ArcSin(s_));
        palette(9);
        line(tr("Style: hypotenuse ") + F5(std::abs(cdiv(L_, s_))));
    }
    palette(13);
    line(tr("Perpendicular style: cathetus ") + LocaleNumber(L_));
    palette(7);
    palette(14);
    if (s_ == 0) {
        line(tr("Distance Foot Center: cathetus  ") + tr("infinite"));
    } else {
        const double hyp = cdiv(L_, s_);
        line(tr("Distance Foot Center: cathetus  ") + F5(csqrt(fin(hyp * hyp) - L_ * L_)));
    }
    palette(7);
    if (s_ != 0) line(" ");
    line(" ");
    line(tr("Style elevation  ") + F5(elevationDeg(e_)) + kDegree);
    line(tr("Substyle distance  : ") + F5(deg(a_)) + kDegree);
    line(tr("Center coordinates  : ") + (s_ != 0 ? centreX_ + "    " + centreY_ : centreX_));
    line(tr("Angle between max slope line and noon  : ") + noonText_ + kDegree);
    line(tr("substyle hour angle : ") + F5(deg(H_)) + kDegree);
    line(tr("Substyle hour = ") + F5(12 + 12 * H_ / pi_) + " h");
    line(tr("Corrected in longitude Substyle hour = ") + F5(12 + 12 * H_ / pi_ + delta_ / 60) + " h");

    d.gLatDeg = panelValue("txtLAT");
    double k = 0;
    if (std::abs(d.gDeclDeg) == 90)
        k = 0;
    else if (D_ == 0)
        k = pi_ / 2;
    else if (std::abs(d.gDeclDeg) == 180)
        k = h_ * pi_ / 2; // as the declinations just below 180, where tan D < 0
    else if (d.gLatDeg == 0)
        // The limit of the latitudes beside 0 on the hemisphere's side: -1 / (sin phi tan D) grows without bound.
        k = -Sgn(h_ * std::tan(D_)) * pi_ / 2;
    else
        k = std::atan(cdiv(-1, std::sin(h_ * phi_) * ctan(D_)));
    line(tr("horizontal hour:    ") + F5(12 + 12 * h_ * k / pi_) + " h");
    line(tr("vertical hour:    ") + F5(Vh_) + " h");
    line(tr("longitude correction:    ") + R5(delta_) + " m");
    line(tr("substyle longitude = ") + LocaleNumber(-Round(deg(H_) + 15, 4)) + kDegree);
    // A horizontal plane has no horizon line on it.
    if (std::abs(d.gReclination) == 90 || !std::isfinite(d.gHorizonY))
        line(tr("horizon ordinate:    ") + tr("at infinity"));
    else
        line(tr("horizon ordinate:    ") + R5(d.gHorizonY) + " m");
    line("");
    line(tr("Equivalent horizontal dial : "));
    line(tr("Latitude f0  ") + R5(f0) + kDegree);
    line(tr("Longitude ") + R5(deg(H_)) + kDegree);
    line(tr("Longitude ") + R5(12 * H_ / pi_) + " h");
    // The sign goes in front of the whole time, so that a substyle less than
    // an hour before noon keeps it.
    const double x = std::abs(12 * H_ / pi_);
    line(tr("Longitude ") + (H_ < 0 && x != 0 ? "-" : "") + HMS(x));
    line("");
}

bool Report::verticalEquivalent() {
    DialState& d = d_;
    if (d.gReclination == 0) return true;
    d.gReclinationRad = pi_ * d.gReclination / 180;
    const double ip = d.gReclinationRad;
    if (!dialTypeChosen("mnuUni")) return true;
    color(kOrange);
    if (std::abs(d.gReclination) == 90) {
        line(tr("Vertical equivalent dial :"));
        line(tr("latitude f1 =  ") + R5(deg(pi_ / 2 - phi_)) + kDegree);
        line(tr("declination d1 =  ") + "180" + kDegree);
        line(tr("reclination =  0") + kDegree);
        line(tr("ordinate of horizon =  ") + tr("at infinity"));
        line(tr("height of the style  =  ") + R5(deg(phi_)) + kDegree);
        color(kWhite);
        return true;
    }
    const bool upsideDown = std::abs(d.gReclination) == 180;
    // At the pole a tilted plane has no vertical equivalent and the report
    // ends; a plate turned a half turn is upright and has one.
    if (d.atPole(&DialState::gLatDeg) && !upsideDown) return false;
    const double hi = h_ * ip;
    const double sphi = std::sin(phi_), cphi = std::cos(phi_);
    // Turned upside down the plate is upright at the latitude mirrored
    // through the equator (at the pole the stored pi's residues would put
    // ArcSin(-1) at three quarters of a turn). A plane whose equivalent place
    // is a pole has the sine of that latitude 1, which the sum below may
    // overshoot by its rounding.
    const double s1a = std::cos(hi) * sphi, s1b = cphi * std::sin(hi) * std::cos(D_);
    const double phi1 =
        upsideDown ? -phi_ : ArcSin(withinUnit(s1a + s1b, 4 * DBL_EPSILON * (std::abs(s1a) + std::abs(s1b))));
    double lambda = 0, d1 = 0;
    if (d.gDeclDeg == 0 || std::abs(d.gDeclDeg) == 180) {
        // The plane's normal lies in the meridian, and so does its up axis,
        // the zenith of the equivalent place: that zenith stands on the upper
        // meridian (lambda 0) or on the lower one (a half turn), and the wall
        // faces that place's equator or its pole. Decided by the sign of the
        // up axis along the equator's upper meridian, cos(phi + i) facing
        // south and cos(phi - i) facing north, as the declinations beside
        // 0 and 180 give.
        const double toward = d.gDeclDeg == 0 ? 1 : -1;
        const double upper = std::cos(phi_ + toward * hi);
        lambda = upper > 0 ? 0 : pi_;
        // A place on the equator counts as northern (ArcSin gives -90 as
        // three quarters of a turn).
        const double side = phi1 < 0 || phi1 > pi_ / 2 ? -1 : 1;
        d1 = d.gDeclSign * (toward * side * Sgn(upper) > 0 ? 0 : pi_);
    } else {
        const double q = cdiv(std::sin(D_), cdiv(cphi, ctan(hi)) - std::cos(D_) * sphi);
        const double l0 = Sgn(hi) * std::atan(q);
        if (Sgn(std::sin(l0)) == Sgn(std::sin(D_)))
            lambda = h_ * -l0;
        else
            lambda = h_ * d.gDeclSign * (std::abs(l0) - pi_);
        // A plane turned upside down has tan(hi) 0 (the stored pi gives 4e-10,
        // of the wrong sign): its neighbours' q tends to 0 against sin D.
        if (upsideDown) lambda = -h_ * d.gDeclSign * pi_;
    }
    if (upsideDown) {
        // Its zenith is the nadir: the equivalent wall keeps the plane's own
        // declination, the limit of the reclinations either side (the
        // quotient below is 0 over 0 there).
        d1 = D_;
    } else if (d.gDeclDeg != 0 && std::abs(d.gDeclDeg) != 180) {
        const double a = std::cos(hi) * std::sin(phi1), den = std::cos(phi1) * std::sin(hi);
        const double c = Sgn(phi1) * cdiv(a - sphi, den);
        // c is the cosine of d1: on a plane facing nearly due south or north
        // it lies a hair from 1, and the difference above keeps little but
        // its rounding where the plane is nearly upright (sin hi small) or
        // its equivalent place nearly a pole (cos phi1 small): the slack is
        // that rounding over the quotient's denominator.
        const double slack = 4 * DBL_EPSILON * ((std::abs(a) + std::abs(sphi)) / std::abs(den) + 1);
        d1 = Sgn(D_) * ArcCos(withinUnit(c, slack));
    }
    line("");
    color(kOrange);
    line(tr("Vertical equivalent dial :"));
    line(tr("latitude f1 =  ") + R5(deg(phi1)) + kDegree);
    line(tr("declination d1 =  ") + R5(deg(h_ * d1)) + kDegree);
    line(tr("reclination =  0"));
    line(tr("longitude lambda =  ") + LocaleNumber(Sgn(ip) * Round(deg(h_ * lambda), 5)) + kDegree);
    line(tr("click off analemma"));
    line(tr("click on SM time"));
    line(tr("select ST Zone = 0"));
    return true;
}

void Report::dayLengths() {
    color(RGB(255, 255, 255));
    d_.gSunDecl = pi_ * kSolstice / 180;
    const double c = -ctan(phi_) * std::tan(d_.gSunDecl);
    if (std::abs(c) < 1) {
        const double H = phi_ == 0 ? -pi_ / 2 : std::atan(cdiv(std::sqrt(1 - c * c), c));
        line(tr("Shortest day:    ") + HMS(std::abs(24 * H / pi_)));
        line(tr("Longest day:    ") + HMS(std::abs(24 + 24 * H / pi_)));
    } else {
        line(tr("Shortest day:   0 h "));
        line(tr("Longest day:   24 h "));
    }
}

void Report::tangentPlanes() {
    const double R = d_.gRadius;
    const double beta = ArcSin(cdiv(R, L_ + R));
    const double Am = D_ - beta, As = D_ + beta;
    line(" ");
    line(tr("Tangent lighted planes "));
    // Declinations print within (-180, 180], as the plane's own is read: a
    // wall typed 180 then prints as one typed a hair either side of it.
    auto decl = [this](double a) { return R2(Reduce180(deg(a))); };
    line("A_m : " + decl(Am));
    line("A_s : " + decl(As));
    line(tr("Declination of the left limit plane:  ") + decl(Am + pi_ / 2) + kDegree);
    line(tr("Declination of the right limit plane:  ") + decl(As - pi_ / 2) + kDegree);
}

bool Report::sunPass(double delta) {
    DialState& d = d_;
    d.gSunDecl = pi_ * delta / 180;
    color(Palette16(11));
    const double c = engine::sunsetCosine(phi_, ctan(d.gSunDecl));
    double H0 = 0;
    if (std::abs(c) >= 1)
        H0 = c > 0 ? 0 : 180;
    else
        H0 = deg(ArcCos(c));
    d.gScratchAngle = H0;
    // A style square to the plane (e a right angle, whose tangent through the
    // stored pi is a huge negative number) sees the sun whenever it is on the
    // plane's side: the limit of the styles just short of square.
    const double c2 = e_ == ArcSin(1) ? -Sgn(d.gSunDecl) * 2.0 : -ctan(e_) * ctan(d.gSunDecl);
    double He = 0;
    if (std::abs(c2) >= 1)
        He = c2 > 0 ? 0 : 180;
    else
        He = deg(ArcCos(c2));
    const double rise = Round(12 - H0 / 15, 2), set = Round(12 + H0 / 15, 2);
    const double on = Round(12 + deg(H_) / 15 - He / 15, 2), off = Round(12 + deg(H_) / 15 + He / 15, 2);

    line(tr("Sun's declination = ") + R3(delta) + kDegree);
    if (H0 == 0) {
        line(tr("Sun down all day "));
        return false;
    }
    if (H0 == 180) {
        line(tr("Sun up all day "));
    } else {
        line(tr("Sunrise at ") + HM(rise));
        line(tr("Sunset at ") + HM(set));
    }
    const auto windows = sunOnDialWindows(rise, set, on, off);
    if (windows.empty()) {
        line(tr("Sun off dial all the day "));
        return false;
    }
    for (const auto& [from, to] : windows) {
        line(tr("Sun on dial at ") + HM(from));
        line(tr("Sun off dial at ") + HM(to));
    }
    line(tr("substyle hour = ") + R5(12 + deg(H_) / 15));
    palette(7);

    const double cphi = std::cos(phi_);
    const double q = cdiv(std::sin(pi_ * kSolstice / 180), cphi);
    // At the pole the quotient has no meaning and no line is written.
    if (q < 1 && q >= -1) {
        Dc_ = ArcSin(q);
        line(tr("critical declination of the dial = ") + kPlusMinus + R2(deg(Dc_)) + kDegree);
    }
    // Exactly 1 only on the equator with a wall facing due east or west: its
    // lines are written as the latitudes just north write them.
    if (std::abs(cphi * std::sin(D_)) <= 1) {
        dc_ = ArcSin(-cphi * std::sin(D_));
        if (std::abs(deg(dc_)) <= kSolstice)
            line(tr("critical declination of the sun = ") + kPlusMinus + LocaleNumber(std::abs(Round(deg(dc_), 2))) +
                 kDegree);
        const bool zenithal = engine::panelOption("OptZenital");
        double r = 0;
        if (d.gLat != 0) {
            r = std::atan(cdiv(std::cos(D_), ctan(phi_)));
        } else {
            // On the equator, the limit of the latitudes just north: a right
            // angle on the side of cos D, none on a wall facing due east or
            // west (decided by the typed declination; the stored pi leaves
            // cos 90 a hair off 0).
            const double absD = D_ == 0 ? 0 : std::abs(d.gDeclDeg);
            r = absD == 90 ? 0 : (absD < 90 ? pi_ / 2 : -pi_ / 2);
        }
        if (zenithal)
            line(tr("critical reclination of the dial = ") + R2(deg(r)) + kDegree);
        else
            line(tr("critical inclination of the dial = ") + R2(90 - deg(r)) + kDegree);
    }
    return true;
}

void Report::sunPasses() {
    if (d_.gPlaneDialFlag != 1) {
        color(Palette16(11));
        return;
    }
    double delta = panelCheck("ckFunction") == 1 ? panelValue("txtLineofdeclination") : kSolstice;
    Dc_ = 0;
    dc_ = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        if (!sunPass(delta)) return;
        const double D = std::abs(D_), Dc = std::abs(Dc_);
        if (D > Dc) {
            if (pass >= 2) return;
            delta = -deg(d_.gSunDecl);
        } else if (D < Dc) {
            if (pass == 1)
                delta = deg(dc_);
            else if (pass == 2)
                delta = -deg(dc_);
        } else {
            return;
        }
    }
}

void Report::run() {
    setUp();
    placeAndPlane();
    if (dialTypeChosen("mnuVertSph") || dialTypeChosen("mnuUni")) {
        planeDial();
        if (!verticalEquivalent()) return;
    }
    dayLengths();
    if (d_.gPlaneDialFlag == 0) tangentPlanes();
    if (d_.gHemisphere < 0) return;
    sunPasses();
    // The tables lay out a vertical dial with its gnomon: the diagram, which
    // has none, describes only its plane.
    if (d_.gReclinationRad == 0 && d_.gPlaneDialFlag != 0 && panelCheck("ckFunction") == 1 &&
        !dialTypeChosen("mnuDia"))
        PrintEquinoctialCoordinates();
}

} // namespace

void cmdData_Click() {
    // A box the report reads that breaks its rule is refused before a line is written.
    if (inputs::panelRefused(inputs::Reader::Report)) return;
    // A step that cannot be computed ends the report there; what was written stays.
    abandonOnFailure([] {
        Report r;
        r.run();
    });
}
