#pragma once
// The utility board: the sun's position and the equation of time for a date and
// a time in UT, the declination of a wall from one angle measured to the sun,
// the orientation of a reflection dial's mirror from a surveyed light spot, and
// the degree conversions of the place. Opened modally from Tools.
#include "common/DialState.h"
#include "forms/Controls.h"

#include <functional>
#include <string>

class frmDeclin : public Form {
  public:
    frmDeclin();

    // Events.
    void Form_Load();
    void optModoDec_Click();
    void OptModoSess_Click();
    void cmdSign_Click(int Index);
    void cmdTrans_Click();
    void cmdCalcola_Click();
    void cmdInfo_Click();
    void cmdMirror_Click();
    void cmdExit_Click();

    // The calculation behind Calculate, and its two parts.
    void Declinazione();
    // Julian day, sun's declination and right ascension, equation of time
    // (minutes) for a date and a time in UT. MM and giorno come back as the
    // two-digit texts of the month and of the adjusted day.
    double EqTempo(const std::string& YYYY, std::string& MM, std::string& giorno, double ora, double minuti,
                   double secondi);
    void MirrorSpotGeometry();
    // The wall's declination from the sun's azimuth (degrees, from the south,
    // or from the north in the southern hemisphere, west positive) and the
    // angle az measured at the wall, reduced into (-180, 180].
    static double WallDeclination(double sunAzimuth, double az, double latDeg);

    // Degree conversions and the key filter of the board's numeric boxes.
    static void GradiDecToSex(double GradiDec, double& varG, double& varP, double& varS);
    static std::string GradiSexToDec(const std::string& segno, double varG, double varP, double varS);
    static int SoloNumeri(int KeyAscii, bool Segni = true);
    // The figures of the report's equation-of-time line: sign, whole minutes,
    // seconds and the decimal minutes (« 1  15.00       1.2500»).
    static std::string EquationOfTimeFigures(double E, double eqMinutes, double eqFraction);

    // Values of the board, alive while it is open.
    std::string mLineSep;
    double mJulianDay = 0, mEqMinutes = 0, mEqFraction = 0, mRightAscension = 0;
    double mRaHours = 0, mRaMinutes = 0, mRaSeconds = 0;
    // The shared values the calculation works with (the sun, the place, the
    // wall and the mirror as the board reads them): a copy of the program's,
    // taken at each Calculate. The dial's state that the engines, the tools
    // and the report read stays the last accepted Run's; the board hands its
    // results to the panel through its boxes only.
    DialState mDial;

    // The desktop: closes the board; shows a window modally over it; shows the
    // light-spot instructions (a window of the main program).
    std::function<void()> Close;
    std::function<void(Form&)> ShowModal;
    std::function<void()> ShowInfoMirror;

  private:
    // Calculate's check of the board's place, date and time: a value that no
    // calendar or clock has is refused with a message and nothing is written.
    bool observationRefused();
    void setDecimalMode(bool decimal);
    void decimalToSex(const char* decimalBox, int signIndex, const char* g, const char* p, const char* s);
    void sexToDecimal(const char* decimalBox, int signIndex, const char* g, const char* p, const char* s);
    CommandButton& sign(int index) const { return cmd("cmdSign(" + std::to_string(index) + ")"); }
};

// Instructions about measuring the angle az: a picture moved by a scroll bar.
class frmInfoDec : public Form {
  public:
    frmInfoDec();
    void VScroll1_Change();
};

// Tools > "Utility board": loads the board and hands it to the presenter (the
// desktop shows it modally; without one it stays loaded and hidden).
void ShowUtilityBoard();
std::function<void(frmDeclin&)>& utilityBoardPresenter();
