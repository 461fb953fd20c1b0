#include "engines/mirror/MirrorGeometry.h"

#include "common/Angles.h"
#include "forms/Controls.h"

namespace mirror {

double polarAngle(double xg1, double zg1, double pi) {
    double ang = pi / 2;
    int sign = 0;
    if (zg1 != 0) {
        // sin(atan q) has the sign of q.
        const double q = cdiv(xg1, zg1);
        ang = std::atan(q);
        sign = Sgn(q);
    } else {
        sign = Sgn(std::sin(ang));
    }
    if (sign != Sgn(xg1)) ang = ang < 0 ? ang + pi : ang - pi;
    return ang;
}

double normalHourAngle(double dDeg, double iDeg, double phi, double pi) {
    const double k = pi / 180, d = dDeg * k, i = iDeg * k;
    // On the equator a vertical mirror's normal lies on the 6 h circle,
    // unless it lies in the meridian too: then it points at a pole and, as
    // at every other latitude, takes the meridian's hour angle (the one its
    // substyle line is drawn at).
    if (phi == 0 && iDeg == 0 && !inMeridian(dDeg)) return Sgn(d) * pi / 2;
    const double west = inMeridian(dDeg) ? 0 : std::sin(d) * std::cos(i);
    const double upper = std::sin(phi) * std::cos(d) * std::cos(i) + std::cos(phi) * std::sin(i);
    // On the equator facing a pole, as from the north (latitude 0 counts
    // as northern): the north pole's normal lies below it, at midnight.
    if (west == 0 && upper == 0 && phi == 0) return std::cos(d) < 0 ? pi : 0;
    if (west == 0) return upper < 0 ? pi : 0;
    // The arctangent of the quotient both reports always took (west / upper
    // with cos i divided out); only its quadrant comes from the components.
    const double den = std::tan(i) * std::cos(phi) + std::cos(d) * std::sin(phi);
    if (upper == 0 || den == 0) return Sgn(west) * pi / 2;
    const double H = std::atan(std::sin(d) / den);
    if (upper > 0) return H;
    return west < 0 ? H - pi : H + pi;
}

double dialOrdinate(double yg1, double zg1, double cosR, double reclinationDeg) {
    if (reclinationDeg == 90) return zg1;
    return cdiv(yg1, cosR);
}

void MirrorSetup::readFrame() {
    frame = DialFrame::read();
}

void MirrorSetup::readMirrorAngles() {
    let(d, [] { return panelValue("txtmirror_dec"); });
    let(i, [] { return panelValue("Txtinc_mirror"); });
    if (engine::panelOption("OptHorizontal")) i = 90 - i;
}

void MirrorSetup::placeMirror() {
    DialState& g = dial();
    const double k = g.gPi / 180;
    let(g.gReclinationRad, [&] { return fin(g.gReclination * k); });
    placeMirrorOnPlane();
}

void MirrorSetup::placeMirrorOnPlane() {
    DialState& g = dial();
    const double k = g.gPi / 180;
    const Vec3 m = mirrorCentre(g.gStyle, g.gReclinationRad, g.gDeclRad);
    let(g.gPointX, [&] { return fin(m.x); });
    let(g.gPointY, [&] { return fin(m.y); });
    let(g.gPointZ, [&] { return fin(m.z); });
    M = {g.gPointX, g.gPointY, g.gPointZ};
    const double dr = d * k, ir = i * k;
    if (std::isfinite(dr) && std::isfinite(ir)) n = planeNormal(dr, ir);
}

void MirrorSetup::capture() {
    const DialState& g = dial();
    pi = g.gPi;
    lambdaDeg = g.gLonCorrection * 180 / g.gPi;
    standardTime = g.gStandardTime;
    reclinationDeg = g.gReclination;
    sinPhi = std::sin(g.gLatRad), cosPhi = std::cos(g.gLatRad);
    sinD = std::sin(g.gDeclRad), cosD = std::cos(g.gDeclRad);
    skipStep([&] { tanR = ctan(g.gReclinationRad); });
    cosR = std::cos(g.gReclinationRad);
    skipStep([&] { K = fin(rayPlaneK(M, sinD, cosD, tanR)); });
    // |M| is the mirror distance L.
    farSpot = kFarSpot * std::sqrt(dot(M, M));
}

MirrorSetup MirrorSetup::read(TimeInputs time) {
    DialState& g = dial();
    MirrorSetup s;
    s.readFrame();
    let(s.subdivision, [] { return panelValue("TxtHour"); });
    if (time == TimeInputs::All) g.gStandardTime = panelCheck("ck_Etna") == 1 ? 1 : 0;
    let(g.gLatDeg, [] { return panelValue("txtLAT"); });
    let(g.gStyle, [] { return panelValue("TxtStilo"); });
    let(g.gDecl, [] { return engine::panelDeclination(); });
    const double k = g.gPi / 180;
    let(g.gReclinationRad, [&] { return fin(g.gReclination * k); });
    s.readMirrorAngles();
    let(g.gLatRad, [&] { return fin(g.latitudeRad(&DialState::gLatDeg, DialState::Scale::ByFactor)); });
    if (time != TimeInputs::None) {
        let(g.gLonDeg, [] { return panelValue("txtLON"); });
        g.gLonAbs = std::fabs(g.gLonDeg);
        let(g.gLonCorrection, [] { return fin(longitudeCorrection()); });
    }
    let(g.gDeclRad, [&] { return fin(g.gDecl * k); });
    s.placeMirror();
    s.capture();
    return s;
}

LightSpot::LightSpot(const MirrorSetup& setup, Use use) : setup_(setup), g_(dial()), lines_(use == Use::Lines) {}

void LightSpot::setHour(double H) {
    if (haveH_ && H == lastH_) return;
    haveH_ = true, lastH_ = H;
    const HourTerms& t =
        hours_.at(H, [](double v, HourTerms& out) { out.sinH = std::sin(v), out.cosH = std::cos(v); });
    sinH_ = t.sinH, cosH_ = t.cosH;
}

void LightSpot::setDecl(double delta) {
    if (haveD_ && delta == lastD_) return;
    haveD_ = true, lastD_ = delta;
    del_ = decls_.at(delta, [](double v, DeclTerms& out) {
        out.sinDel = std::sin(v), out.cosDel = std::cos(v), out.tanDel = std::tan(v);
    });
}

void LightSpot::at(double Hdeg, double deltaDeg, SunForm form, bool corrected) {
    const MirrorSetup& S = setup_;
    const double k = S.pi / 180;
    const double local = corrected ? Hdeg - S.lambdaDeg * S.standardTime : Hdeg;
    let(g_.gHourAngle, [&] { return fin(local * k); });
    atHourAngle(deltaDeg * k, form);
}

void LightSpot::atHourAngle(double deltaRad, SunForm form) {
    setHour(g_.gHourAngle);
    setDecl(deltaRad);
    if (form == SunForm::AltAzimuth)
        sunAltAzimuth();
    else
        sunEquatorial();
    fromSun(s);
}

void LightSpot::fromAltAz() {
    const double A = g_.gSunAz, h = g_.gSunAngle, ch = std::cos(h);
    fromSun({-ch * std::sin(A), std::sin(h), ch * std::cos(A)});
}

void LightSpot::sunAltAzimuth() {
    const MirrorSetup& S = setup_;
    const double sinh = S.sinPhi * del_.sinDel + S.cosPhi * del_.cosDel * cosH_;
    const double den = S.sinPhi * cosH_ - S.cosPhi * del_.tanDel;
    double& A = g_.gSunAz;
    if (g_.gHourAngle == 0) {
        // True noon: the sun due south, or due north when it culminates
        // beyond the zenith; in the zenith itself any azimuth names it.
        A = den < 0 ? S.pi : 0;
    } else if (Sgn(sinH_) != atanOfQuotient(sinH_, den, A)) {
        A = A > 0 ? A - S.pi : A + S.pi;
    }
    setSunAltitude(g_.gSunAngle, sinh);
    const double h = g_.gSunAngle, ch = std::cos(h);
    s = {-ch * std::sin(A), std::sin(h), ch * std::cos(A)};
}

void LightSpot::sunEquatorial() {
    const MirrorSetup& S = setup_;
    const double sinDel = del_.sinDel, cosDel = del_.cosDel;
    s = {-cosDel * sinH_, cosDel * cosH_ * S.cosPhi + sinDel * S.sinPhi,
         cosDel * cosH_ * S.sinPhi - sinDel * S.cosPhi};
}

void LightSpot::fromSun(const Vec3& sun) {
    const MirrorSetup& S = setup_;
    s = sun;
    c = dot(S.n, s);
    reflected_ = true;
    if (!lines_) let(g_.gIncidence, [&] { return ArcCos(c) * 180 / S.pi; });
    b = reflect(S.n, s, c);
    const double Q = rayPlaneQ(b, S.sinD, S.cosD, S.tanR);
    // A ray parallel to the plane has no spot and keeps the previous one:
    // Q is 0, or no more than the rounding of the stored pi, which puts the
    // spot beyond S.farSpot. The bound takes the place of the finiteness
    // check, so an ordinary spot costs nothing more; the three coordinates
    // are stored together, as a ray that fails one fails them all.
    try {
        const double x = S.near(cdiv(b.x * S.K, Q) + S.M.x);
        const double y = S.near(cdiv(b.y * S.K, Q) + S.M.y);
        const double z = S.near(cdiv(b.z * S.K, Q) + S.M.z);
        xg1 = x, yg1 = y, zg1 = z;
        lost = false;
    } catch (const StepFailure&) {
        lost = true;
        // A line has nothing to draw at infinity. (The steps below would
        // give the previous spot's values again.)
        if (lines_) return;
    }
    if (!lines_) let(g_.gScratchAngle, [&] { return polarAngle(xg1, zg1, S.pi); });
    // A coordinate that cannot be computed leaves an earlier step's: no spot.
    if (!skipStep([&] { xg = fin(dialAbscissa(xg1, zg1, S.sinD, S.cosD)); })) lost = true;
    if (!skipStep([&] { yg = dialOrdinate(yg1, zg1, S.cosR, S.reclinationDeg); })) lost = true;
}

void LightSpot::endLine() {
    // No step yet: the shared values stay as they were.
    if (!reflected_) return;
    let(g_.gIncidence, [&] { return ArcCos(c) * 180 / setup_.pi; });
    let(g_.gScratchAngle, [&] { return polarAngle(xg1, zg1, setup_.pi); });
}

double altitudeBeyondRounding(double sinh) {
    return ArcSin(fin(sinh) > 0 ? 1.0 : -1.0);
}

} // namespace mirror
