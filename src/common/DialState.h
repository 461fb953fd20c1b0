#pragma once
// The program-wide values of the dial, under their own names. One instance
// lives for the whole run of the program (dial()); engines, the report and the
// overlays read and write it directly (the utility board computes on a copy of
// its own). Angles end in Rad where they are radians; the rest are degrees or
// metres as their users say.
#include "common/Angles.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The sun's altitude as the routines store it (gSunAngle). The shadow of a
// gnomon tip has the altitude's tangent at every point but seldom needs the
// angle: it stores the tangent, and the arctangent is taken only when the
// angle is read, giving the same bits it would have given at once. Any other
// write replaces a stored tangent, so the last writer always wins.
class SunAltitude {
  public:
    SunAltitude() = default;
    SunAltitude& operator=(double angle) {
        angle_ = angle;
        pending_ = false;
        return *this;
    }
    // The angle whose tangent is t (atan(t)), taken when it is read.
    void setTangent(double t) {
        tangent_ = t;
        pending_ = true;
    }
    operator double() const {
        if (pending_) {
            angle_ = std::atan(tangent_);
            pending_ = false;
        }
        return angle_;
    }

  private:
    mutable double angle_ = 0;
    double tangent_ = 0;
    mutable bool pending_ = false;
};

// The panel as the last accepted Run left it: the text of every text box, the
// value of every check box, option button and menu item (1 selected or
// checked, 0 not) and which text boxes its layout showed. Data and
// the tools take the dial's inputs from here, so that a box edited since (or
// a refused Run) never moves the dial the screen shows; `held` is false until
// a Run is accepted.
struct AcceptedPanel {
    bool held = false;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, int, std::less<>> values;
    std::map<std::string, bool, std::less<>> shown;
};

struct DialState {
    // The stored pi: 3.141592654, never the full-precision constant.
    double gPi = 3.141592654;

    // Run values (set by Run before an engine starts).
    double gHemisphere = 0;
    int16_t gEastSign = 0;
    int16_t gDeclSignFactor = 0;
    double gDeclDeg = 0, gDeclRad = 0, gDeclSign = 0;
    double gReclination = 0, gInclCompl = 0;

    // Engine input values.
    double gLatRad = 0, gLat = 0, gLatDeg = 0, gLatD = 0, gLatRadCopy = 0;

    // How a reader turns degrees into radians: (degrees x gPi) / 180, or
    // degrees x (gPi / 180) with the factor taken once. The two can differ in
    // the last bit, and each reader keeps the one its lines were drawn with.
    enum class Scale : uint8_t { ThroughPi, ByFactor };
    // The latitude's radians, from the typed latitude its reader stored in
    // `typed` (gLat, gLatD or gLatDeg), a pole typed exactly taken a hair on
    // its own side (latitudeThisSideOfPole). Every engine, overlay, report
    // and the board take them here, never from the degrees themselves, so
    // that no one of them can draw a pole as the latitude over it.
    double latitudeRad(double DialState::*typed, Scale scale = Scale::ThroughPi) const {
        const double deg = this->*typed;
        return latitudeThisSideOfPole(deg, scale == Scale::ThroughPi ? deg * gPi / 180 : deg * (gPi / 180));
    }
    // The same for the cylinder. Its substyle at a pole, on a wall a hair off
    // due north, meets a sun almost straight behind the wall: the sine of
    // that sun's azimuth off the wall's line is about the substyle's hour
    // angle times the latitude's cosine, which the hair above leaves at
    // rounding noise (heights of metres no sun reaches). A pole typed
    // exactly is taken the panel's last step (1e-4 degrees) on its own side,
    // so that it draws as the latitude typed next to it.
    double cylinderLatitudeRad(double DialState::*typed) const {
        const double deg = this->*typed;
        return atPole(typed) ? std::copysign(kBesidePole, deg) * gPi / 180 : latitudeRad(typed);
    }
    static constexpr double kBesidePole = 89.9999;
    // Whether the typed latitude in `typed` is exactly a pole (decided on
    // the degrees: its radians through the stored pi are not pi / 2).
    bool atPole(double DialState::*typed) const { return std::fabs(this->*typed) == 90; }
    double gReclinationRad = 0;
    double gLonDeg = 0, gLonAbs = 0, gLonCorrection = 0, gLonScratch = 0;
    double gStandardTime = 0;
    double gStyle = 0, gStyleLen = 0;
    double gHourStep = 0, gDefinition = 0;
    double gRadius = 0, gRadiusCopy = 0;
    double gHorizonY = 0;
    double gDecl = 0, gDeclTyped = 0;

    // Other shared values.
    int16_t gPlaneDialFlag = 0;
    int gLangCode = 0;
    std::string gDictTag, gDictLoadedTag;
    double gQuadHSaved = 0, gQuadLSaved = 0;
    double gSavedShiftX = 0;
    int16_t gSavedShiftY = 0;
    double gSunDecl = 0;

    // Working values: set by the routine that uses them before it reads them.
    SunAltitude gSunAngle;
    double gHourAngle = 0, gScratchAngle = 0, gHourAngleLoop = 0;
    double gPointX = 0, gPointY = 0, gPointZ = 0;
    double gCounter = 0;
    double gArcStart = 0, gArcEnd = 0, gArcSweep = 0;
    double gCentreX = 0, gCentreY = 0;
    double gIncidence = 0, gSunAz = 0;
    double gProjNum = 0, gProjDen = 0;
    double gConstK = 0;
    double gConvexSign = 0, gConvexXLimit = 0, gCylSign = 0;
    double gFrameX1 = 0, gFrameX2 = 0;
    double gSubstyleHourAngle = 0, gSubstyleAngle = 0, gSubstyleAngle2 = 0, gSubstyleAngle3 = 0;
    double gNoonGenAngle = 0;
    double gStyleElevation = 0, gStyleElevation2 = 0, gStyleHypotenuse = 0, gPolarStyle = 0;
    double gAuxA = 0, gAuxB = 0, gAuxX = 0, gAuxCoord = 0;
    double gSectorAzEast = 0, gTipNoonDistance = 0;
    double gSin2Lambda = 0, gObliquity = 0;
    double gConicC = 0, gConicE = 0, gConeB = 0, gConeC = 0, gConeD = 0;
    double gJulianT = 0;
    double gStereoS1 = 0, gStereoAh1 = 0; // substyle angle and ah1 of the stereographic diagram
    double gStereoS = 0, gScratchY = 0, gScratchDbl = 0, gCrossX = 0;
    double gHorizontalPlane = 0;
    double gAnaObliqRad = 0, gAnaObliqDeg = 0;
    int32_t gMapPointCount = 0;

    // The dial's inputs as its Run accepted them (kept and put back with the
    // rest of the state when an action is refused).
    AcceptedPanel gAcceptedPanel;
};

// The one instance of the program.
DialState& dial();
