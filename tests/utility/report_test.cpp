// The observation report and the values Calculate hands to the main panel.
// Board figures are literals; the accurate ones (ERFA apparent sun, PyEphem
// rising and setting of the sun's centre at -50') are the bands.
#include "BoardFixture.h"

#include "common/DialState.h"
#include "common/Numbers.h"

#include <cmath>

namespace {
std::map<std::string, std::string> observation(const char* lat, const char* lon, const char* zone, int d, int mo,
                                               int y, const char* hh, const char* mm, const char* ss, const char* az) {
    return {{"txtLAT", lat},  {"txtLON", lon}, {"TxtFuso", zone}, {"txtDay", std::to_string(d)},
            {"txtMonth", std::to_string(mo)}, {"txtYear", std::to_string(y)}, {"txtHH", hh}, {"txtMM", mm},
            {"txtSS", ss}, {"txtAngle", az}};
}

const std::map<std::string, std::string> kWorked = observation("45", "-9", "-1", 21, 6, 2024, "12", "0", "0", "0");

double hours(const std::vector<double>& hms) { return hms.at(0) + hms.at(1) / 60 + hms.at(2) / 3600; }

TEST_F(BoardTest, WorkedExampleReportAndTransfers) {
    const std::string expected = "Sun's Azimuth   20.6622\r\n"
                                 "Declination of the dial: 20.6622    West\r\n"
                                 "Equation of time: -1  55.51       -1.9252\r\n\r\n"
                                 "Latitude:   45   0   0\r\n"
                                 "Longitude: -9   0   0\r\n\r\n"
                                 "Longitude of the standard meridian:  -15\r\n"
                                 "Local longitude in h m s  -0 : 36 : 0\r\n\r\n"
                                 "time of the dial:  12   34   4\r\n"
                                 "noon:  12   25   55\r\n"
                                 "hour angle:   8.5187\r\n\r\n"
                                 "Right Ascension : 6   2   39\r\n"
                                 "declination of the sun:  23.4350\r\n"
                                 "height of the sun: 67.3451\r\n"
                                 "Julian Day: 2460483\r\n\r\n"
                                 "Daily Arc:      15   36   58\r\n"
                                 "sunrise at:   4  37  26\r\n"
                                 "sunset at:   20  14  24  \r\n"
                                 "  \r\n";
    EXPECT_EQ(calculate(kWorked), expected);
    EXPECT_EQ(mainBox("TxtDate").Text(), " 21 6 2024");
    EXPECT_EQ(mainBox("txtV1").Text(), "12");
    EXPECT_EQ(mainBox("txtLineofdeclination").Text(), " 23.435");
    EXPECT_EQ(mainBox("txtDelta").Text(), " 23.435");
    EXPECT_EQ(mainBox("txtAO").Text().substr(0, 11), " 8.51870558");
    EXPECT_GE(mainBox("txtAO").Text().size(), 15u); // every digit, not rounded
    EXPECT_EQ(mainBox("txtSid_h").Text(), " 6");
    EXPECT_EQ(mainBox("txtSid_m").Text(), " 2");
    EXPECT_EQ(mainBox("txtSid_s").Text(), " 39");
    // The survey leaves the sun's declination in degrees in the board's own
    // values, which the report prints; the dial's state is not the board's.
    EXPECT_DOUBLE_EQ(board->mDial.gSunDecl, 23.435);
    EXPECT_EQ(dial().gSunDecl, 0);
    // The board's own boxes are not changed by the calculation.
    EXPECT_EQ(board->txt("txtDay").Text(), "21");
    EXPECT_EQ(board->txt("txtMonth").Text(), "6");

    // Daylight saving moves the printed noon, sunrise and sunset by one hour, nothing else.
    std::string plain = board->txt("txtResult").Text();
    auto dst = kWorked;
    dst["ckDst"] = "1";
    std::string summer = calculate(dst);
    EXPECT_NE(summer.find("noon:  13   25   55\r\n"), std::string::npos);
    EXPECT_NE(summer.find("sunrise at:   5  37  26\r\n"), std::string::npos);
    EXPECT_NE(summer.find("sunset at:   21  14  24  \r\n"), std::string::npos);
    for (const char* keep : {"time of the dial:  12   34   4", "hour angle:   8.5187", "Sun's Azimuth   20.6622"})
        EXPECT_NE(summer.find(keep), std::string::npos) << keep;
    EXPECT_EQ(mainBox("txtAO").Text().substr(0, 11), " 8.51870558");
}

// A place, date or time that no calendar or clock has: Calculate says which
// box, what it holds and what it may hold, and writes nothing anywhere.
TEST_F(BoardTest, CalculateRefusesWhatNoCalendarOrClockHas) {
    const std::string whole = " is refused; it must be a whole number from ";
    struct Case {
        std::map<std::string, std::string> change;
        std::string message; // empty: calculated
        bool said = false;   // the message is the report's line: the rest is answered
    };
    const std::string finite = " is refused; it must be a finite number.";
    const Case cases[] = {
        {{{"txtDay", "xy"}}, "Day: xy" + whole + "1 to 30."},
        {{{"txtDay", ""}}, "Day: 0" + whole + "1 to 30."},
        {{{"txtDay", "0"}}, "Day: 0" + whole + "1 to 30."},
        {{{"txtDay", "31"}, {"txtMonth", "4"}}, "Day: 31" + whole + "1 to 30."},
        {{{"txtDay", "32"}, {"txtMonth", "1"}}, "Day: 32" + whole + "1 to 31."},
        {{{"txtDay", "21.5"}}, "Day: 21.5" + whole + "1 to 30."},
        {{{"txtDay", "29"}, {"txtMonth", "2"}, {"txtYear", "2023"}}, "Day: 29" + whole + "1 to 28."},
        {{{"txtDay", "29"}, {"txtMonth", "2"}, {"txtYear", "1900"}}, "Day: 29" + whole + "1 to 28."},
        {{{"txtDay", "29"}, {"txtMonth", "2"}, {"txtYear", "2024"}}, ""},
        {{{"txtDay", "29"}, {"txtMonth", "2"}, {"txtYear", "2000"}}, ""},
        {{{"txtDay", "29"}, {"txtMonth", "2"}, {"txtYear", "1500"}}, ""}, // the Julian calendar's leap year
        {{{"txtMonth", "13"}}, "Month: 13" + whole + "1 to 12."},
        {{{"txtMonth", "0"}}, "Month: 0" + whole + "1 to 12."},
        {{{"txtMonth", "-6"}}, "Month: -6" + whole + "1 to 12."},
        {{{"txtYear", "2024.5"}}, "Year: 2024.5" + whole + "-4712 to 9999."},
        {{{"txtYear", "10000"}}, "Year: 10000" + whole + "-4712 to 9999."},
        {{{"txtYear", "-4713"}}, "Year: -4713" + whole + "-4712 to 9999."},
        {{{"txtYear", "1e999"}}, "Year: 1e999" + whole + "-4712 to 9999."},
        {{{"txtHH", "24"}}, "Hour: 24" + whole + "0 to 23."},
        {{{"txtHH", "-1"}}, "Hour: -1" + whole + "0 to 23."},
        {{{"txtHH", "12.5"}}, "Hour: 12.5" + whole + "0 to 23."},
        {{{"txtMM", "60"}}, "Minute: 60" + whole + "0 to 59."},
        {{{"txtMM", "7.5"}}, "Minute: 7.5" + whole + "0 to 59."},
        {{{"txtSS", "60"}}, "Second: 60 is refused; it must be at least 0 and less than 60."},
        {{{"txtSS", "-0.5"}}, "Second: -0.5 is refused; it must be at least 0 and less than 60."},
        {{{"txtHH", "23"}, {"txtMM", "59"}, {"txtSS", "59.999"}}, ""},
        {{{"txtLAT", "95"}}, "Latitude: 95 is refused; it must lie between -90 and 90."},
        {{{"txtLAT", "-90.5"}}, "Latitude: -90.5 is refused; it must lie between -90 and 90."},
        {{{"txtLAT", "-90"}}, ""},
        // The board's other numbers: any within the number range.
        {{{"txtLON", "1e999"}}, "Longitude: 1e999 is refused; it must be a finite number."},
        {{{"txtLON", "-" + std::string(320, '9')}},
         "Longitude: -9999999999999999999...9999999999 is refused; it must be a finite number."},
        {{{"TxtFuso", "1e400"}}, "Standard Time Zone: 1e400 is refused; it must be a finite number."},
        {{{"txtAngle", "1e999"}}, "Angle az: 1e999 is refused; it must be a finite number."},
        {{{"txtLON", "0." + std::string(1000, '0') + "1"}}, ""}, // the tiny number it is
        // The first box that cannot be right is the one named.
        {{{"txtLAT", "91"}, {"txtDay", "xy"}}, "Latitude: 91 is refused; it must lie between -90 and 90."},
        // The board's light spot, one number a box, named by the board's
        // labels; it costs only the mirror's line.
        {{{"Textx", "abc"}, {"Textz", ".57"}}, "X: abc" + finite, true},
        {{{"Textx", "--5"}, {"Textz", ".57"}}, "X: --5" + finite, true},
        {{{"Textx", "1 2"}, {"Textz", "0"}}, "X: 1 2" + finite, true},
        {{{"Textx", "0.235"}, {"Textz", "1e999"}}, "Y: 1e999" + finite, true},
        {{{"Textx", "0.235"}, {"Textz", "0.5x"}}, "Y: 0.5x" + finite, true},
        {{{"Textx", " -0.2 "}, {"Textz", ""}}, ""},
    };
    Form& f = program.form;
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& [box, text] : c.change) trace += box + "=\"" + text + "\" ";
        SCOPED_TRACE(trace);
        auto boxes = kWorked;
        for (const auto& [box, text] : c.change) boxes[box] = text;
        // The main panel as it stands, every box.
        std::map<std::string, std::string> panel;
        for (const auto& ctl : f.controls())
            if (ctl->kind() == ControlKind::TextBox) panel[ctl->name()] = static_cast<TextBox&>(*ctl).Text();
        board->txt("txtResult").setText("");
        program.host.messages.clear();
        const std::string& report = calculate(boxes);
        if (c.said) {
            EXPECT_TRUE(program.host.messages.empty());
            EXPECT_NE(report.find("declination of the sun:  23.4350\r\n"), std::string::npos) << report;
            EXPECT_NE(report.find("\r\n" + c.message + "\r\n"), std::string::npos) << report;
            EXPECT_EQ(report.find("declination of the mirror: "), std::string::npos) << report;
            continue;
        }
        expectReportOrRefusal(report, c.message, panel);
    }
}

// The main panel's boxes that Calculate reads are read by the rules Run reads
// them with: a value Run refuses is refused here by the same message, and
// nothing is computed or written. Boxes Calculate writes before it reads them,
// and the spot's boxes (read by their leading number), stop nothing.
TEST_F(BoardTest, CalculateReadsThePanelsBoxesByRunsRules) {
    struct Case {
        const char* box;
        std::string text;
        const char* ut; // the board's hour, minute and second
        std::string message; // empty: calculated
        bool tiltShown = true;  // the reflection dial's layout shows both
        bool gnomonShown = true;
    } cases[] = {
        {"txtLAT", "12,5", "12", "Latitude: 12,5 is refused; it must lie between -90 and 90."},
        {"txtLAT", "95", "12", "Latitude: 95 is refused; it must lie between -90 and 90."},
        {"txtLAT", "-0", "12", ""},
        {"txtDecl", "12,5", "12", "Dec W +, E -: 12,5 is refused; it must be a finite number."},
        {"txtDecl", "1e999", "12", "Dec W +, E -: 1e999 is refused; it must be a finite number."},
        {"txtDecl", "-120", "12", ""},
        {"TxtStilo", "0", "12", "Perpendicular style: 0 is refused; it must be greater than 0."},
        {"TxtStilo", "", "12", "Perpendicular style: 0 is refused; it must be greater than 0."},
        {"TxtStilo", "-1", "12", "Perpendicular style: -1 is refused; it must be greater than 0."},
        {"TxtStilo", ".2x", "12", "Perpendicular style: .2x is refused; it must be a finite number."},
        {"txtReclinZ", "1.2.3", "12", "Inclination: 1.2.3 is refused; it must be a finite number."},
        {"txtReclinZ", "", "12", ""},
        // A tilt the layout hides is an upright plane, as Run takes it; a
        // mirror distance it hides (the diagram's) surveys no mirror.
        {"txtReclinZ", "1.2.3", "12", "", false},
        {"TxtStilo", "0", "12", "", true, false},
        // The star's right ascension only for a transit, at 0:00:00 UT.
        {"txtSid_h", "6,5", "0", "R.A. h: 6,5 is refused; it must be a finite number."},
        {"txtSid_s", "abc", "0", "R.A. s: abc is refused; it must be a finite number."},
        {"txtSid_h", "6,5", "12", ""},
        {"txtAO", "abc", "12", ""},
        {"txtDelta", "12,5", "12", ""},
        {"Text_x", "ds = 160", "12", ""},
    };
    Form& f = program.form;
    f.txt("txtSid_h").setText("6");
    std::map<std::string, std::string> start; // the panel as it starts
    for (const auto& ctl : f.controls())
        if (ctl->kind() == ControlKind::TextBox) start[ctl->name()] = static_cast<TextBox&>(*ctl).Text();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=\"" + c.text + "\" at " + c.ut + " h");
        for (const auto& [name, text] : start) f.txt(name).setText(text);
        f.txt("txtReclinZ").Visible = c.tiltShown;
        f.txt("TxtStilo").Visible = c.gnomonShown;
        f.txt(c.box).setText(c.text);
        std::map<std::string, std::string> panel;
        for (const auto& [name, text] : start) panel[name] = f.txt(name).Text();
        board->txt("txtResult").setText("");
        program.host.messages.clear();
        auto boxes = kWorked;
        boxes["txtHH"] = c.ut;
        const std::string& report = calculate(boxes);
        expectReportOrRefusal(report, c.message, panel);
        if (!c.gnomonShown) {
            EXPECT_EQ(f.txt("Text_x").Text(), start["Text_x"]);
            EXPECT_EQ(f.txt("Text_z").Text(), start["Text_z"]);
            // Without a mirror the sun's declination is printed in degrees all the same.
            EXPECT_NE(report.find("\r\ndeclination of the sun:  23.4350\r\n"), std::string::npos) << report;
        }
    }
}

TEST_F(BoardTest, ObservationsAgainstTheAlmanac) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> boxes;
        double A, ATrue, D;
        const char* direction;
        double alt, altTrue, H, HTrue, noonTrue, riseTrue, setTrue; // hours of the zone
        const char *noon, *rise, *set;                             // the board's printed figures
    } cases[] = {
        {"worked example", kWorked, 20.6622, 20.6657, 20.6622, "West", 67.3451, 67.3470, 8.5187, 8.5196,
         12 + 25 / 60.0 + 55.0 / 3600, 4 + 37 / 60.0 + 21.6 / 3600, 20 + 14 / 60.0 + 27.5 / 3600, "12   25   55",
         "4  37  26", "20  14  24"},
        {"Rome", observation("41.9", "-12.5", "-1", 10, 2, 2024, "8", "30", "0", "25"), -45.5462, -45.5359, -70.5462,
         "East", 20.8243, 20.8254, -43.5533, -43.5443, 12 + 24 / 60.0 + 10.8 / 3600, 7 + 13 / 60.0 + 7.1 / 3600,
         17 + 35 / 60.0 + 47.3 / 3600, "12   24   12", "7  13  0", "17  35  25"},
        {"London", observation("51.5", "0.1", "0", 3, 11, 2024, "14", "15", "0", "-40"), 37.8131, 37.8051, 77.8131,
         "West", 15.5249, 15.5292, 37.7714, 37.7623, 11 + 43 / 60.0 + 57.0 / 3600, 6 + 58 / 60.0 + 10.8 / 3600,
         16 + 29 / 60.0 + 1.5 / 3600, "11   43   54", "6  58  40", "16  29  9"},
        // South of the equator A is counted from the north and az is added.
        {"Sydney", observation("-33.87", "-151.21", "-10", 21, 12, 2024, "1", "0", "0", "10"), -51.6155, -51.6032,
         -41.6155, "East", 74.3631, 74.3697, -13.3135, -13.3058, 11 + 53 / 60.0 + 14.5 / 3600,
         4 + 40 / 60.0 + 51.3 / 3600, 19 + 5 / 60.0 + 38.1 / 3600, "11   53   15", "4  41  0", "19  5  30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& r = calculate(c.boxes);
        const double A = figures(r, "Sun's Azimuth   ").at(0), D = figures(r, "Declination of the dial: ").at(0);
        const double alt = figures(r, "height of the sun: ").at(0), H = figures(r, "hour angle:   ").at(0);
        EXPECT_DOUBLE_EQ(A, c.A);
        EXPECT_DOUBLE_EQ(D, c.D);
        EXPECT_DOUBLE_EQ(alt, c.alt);
        EXPECT_DOUBLE_EQ(H, c.H);
        EXPECT_NE(r.find(std::string("    ") + c.direction + "\r\n"), std::string::npos);
        EXPECT_NE(r.find(std::string("noon:  ") + c.noon + "\r\n"), std::string::npos);
        EXPECT_NE(r.find(std::string("sunrise at:   ") + c.rise + "\r\n"), std::string::npos);
        EXPECT_NE(r.find(std::string("sunset at:   ") + c.set + "  \r\n"), std::string::npos);
        EXPECT_NEAR(A, c.ATrue, 0.05);
        EXPECT_NEAR(alt, c.altTrue, 0.025);
        EXPECT_NEAR(H, c.HTrue, 0.025);
        EXPECT_NEAR(hours(figures(r, "noon:  ")), c.noonTrue, 0.3 / 60);
        EXPECT_NEAR(hours(figures(r, "sunrise at:   ")), c.riseTrue, 2.0 / 60);
        EXPECT_NEAR(hours(figures(r, "sunset at:   ")), c.setTrue, 2.0 / 60);
        // The day arc is the time between sunrise and sunset.
        EXPECT_NEAR(hours(figures(r, "Daily Arc:      ")),
                    hours(figures(r, "sunset at:   ")) - hours(figures(r, "sunrise at:   ")), 2.0 / 3600);
    }
    // The southern latitude prints its degrees and minutes with the sign.
    calculate({{"txtLAT", "-7.75"}});
    EXPECT_NE(board->txt("txtResult").Text().find("Latitude:   -7   -45   0\r\n"), std::string::npos);
}

// The wall's declination held against an independent ephemeris (PyEphem 4.1,
// the apparent sun's azimuth from the south, west positive, at these UT
// instants, longitude 0): north of the equator, latitude 0 included, the
// declination is the azimuth less az, counted from the south; south of it the
// azimuth is counted from the north and az is added. Either way it is one
// angle in (-180, 180], East when negative.
TEST_F(BoardTest, WallDeclinationAgainstAnEphemeris) {
    struct Case {
        const char* lat;
        int day, month, hour;
        const char* az;
        double ATrue; // from the south, west positive
    } cases[] = {
        // Latitude 0 against its neighbours 1e-4 either side: the sun a degree
        // west of the meridian, the wall facing it.
        {"0", 21, 12, 12, "0", 0.9851},
        {"-0", 21, 12, 12, "0", 0.9851},
        {"0.0001", 21, 12, 12, "0", 0.9851},
        {"-0.0001", 21, 12, 12, "0", 0.9851}, // the southern count, from the north
        {"0", 21, 12, 12, "30", 0.9851},
        {"0.0001", 21, 12, 12, "30", 0.9851},
        {"-0.0001", 21, 12, 12, "30", 0.9851},
        // Beyond a half turn either way, reduced.
        {"45", 21, 6, 18, "-80", 106.7218},
        {"45", 21, 6, 6, "80", -107.3445},
        {"0", 21, 6, 9, "100", -121.3027},
        {"0", 20, 3, 15, "-100", 90.2863},
        {"-30", 21, 6, 15, "150", 136.2349},
        {"-30", 21, 6, 8, "-140", -125.5533},
    };
    auto half = [](double x) { // into (-180, 180]
        x = std::fmod(x, 360);
        if (x > 180) x -= 360;
        if (x <= -180) x += 360;
        return x;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lat) + " az " + c.az + " " + std::to_string(c.hour) + " h");
        const std::string& r = calculate(observation(c.lat, "0", "0", c.day, c.month, 2024,
                                                     std::to_string(c.hour).c_str(), "0", "0", c.az));
        const bool south = std::string(c.lat)[0] == '-' && std::stod(c.lat) != 0;
        const double azimuth = south ? half(180 - c.ATrue) : c.ATrue;
        const double wall = south ? half(azimuth + std::stod(c.az)) : half(azimuth - std::stod(c.az));
        ASSERT_EQ(figures(r, "Sun's Azimuth   ").size(), 1u) << r;
        const double A = figures(r, "Sun's Azimuth   ").at(0);
        const std::vector<double> D = figures(r, "Declination of the dial: ");
        ASSERT_EQ(D.size(), 1u);
        EXPECT_NEAR(A, azimuth, 0.03);
        EXPECT_NEAR(D[0], wall, 0.03);
        EXPECT_TRUE(-180 < D[0] && D[0] <= 180) << D[0];
        const std::string word = D[0] < 0 ? "East" : "West";
        EXPECT_NE(r.find(Fixed(D[0], 4) + "    " + word + "\r\n"), std::string::npos) << r;
    }
}

// The reduction at a half turn exactly, and 1e-4 degree either side of it.
TEST_F(BoardTest, WallDeclinationAtExactlyAHalfTurn) {
    struct Case {
        double A, az, lat, D;
    } cases[] = {
        {0, 180, 45, 180},          {0, -180, 45, 180},         {0, 540, 45, 180},
        {0, -900, 45, 180},         {10, 190, 0, 180},          {10, -170, -0.0, 180},
        {-10, -170, -30, 180},      {170, 10, -30, 180},        {0, 180.0001, 45, 179.9999},
        {0, 179.9999, 45, -179.9999}, {-10, -169.9999, -30, -179.9999}, {20.5, 0, 45, 20.5},
        {-180, 0, 45, 180},         {180, 0, 0, 180},           {0, 360, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.A) + " " + std::to_string(c.az) + " " + std::to_string(c.lat));
        const double D = frmDeclin::WallDeclination(c.A, c.az, c.lat);
        if (std::fabs(std::fabs(c.D) - 179.9999) < 1e-9) EXPECT_NEAR(D, c.D, 1e-9);
        else EXPECT_EQ(D, c.D);
    }
}

TEST_F(BoardTest, PolarNightAndMidnightSun) {
    struct Case {
        int day, month;
        double A, ATrue, alt, altTrue;
        const char* line;
    } cases[] = {
        {21, 12, 4.9856, 4.9925, -3.5167, -3.5193, "no sunrise  "},
        {21, 6, 5.7086, 5.7098, 43.3579, 43.3600, "no sunset  "},
    };
    for (const auto& c : cases) {
        const std::string& r = calculate(observation("70", "-20", "-1", c.day, c.month, 2024, "11", "0", "0", "0"));
        EXPECT_DOUBLE_EQ(figures(r, "Sun's Azimuth   ").at(0), c.A);
        EXPECT_DOUBLE_EQ(figures(r, "height of the sun: ").at(0), c.alt);
        EXPECT_NEAR(figures(r, "Sun's Azimuth   ").at(0), c.ATrue, 0.05);
        EXPECT_NEAR(figures(r, "height of the sun: ").at(0), c.altTrue, 0.025);
        // The line stands alone, with no sunrise or sunset after it.
        EXPECT_NE(r.find(std::string("\r\n") + c.line + "  \r\n  \r\n"), std::string::npos) << r;
        EXPECT_EQ(r.find("sunrise at"), std::string::npos);
        EXPECT_EQ(r.find("sunset at"), std::string::npos);
    }
}

TEST_F(BoardTest, MidnightUtGivesAStarsTransit) {
    mainBox("txtSid_h").setText("6");
    mainBox("txtSid_m").setText("45");
    mainBox("txtSid_s").setText("9");
    calculate(observation("45", "-9", "-1", 21, 6, 2024, "0", "0", "0", "0"));
    EXPECT_EQ(mainBox("TxtDate").Text(), " 21 6 2024 Transit UT  12:10.4");
    EXPECT_EQ(mainBox("txtV1").Text(), "0");
    EXPECT_EQ(mainBox("txtSid_h").Text(), "6"); // left as typed
    EXPECT_EQ(mainBox("txtSid_m").Text(), "45");
    EXPECT_DOUBLE_EQ(board->mRightAscension, (6 + 45 / 60.0 + 9 / 3600.0) * 15);
    EXPECT_DOUBLE_EQ(board->mJulianDay, 2460482.5);
    // The board leaves out the sidereal rate: its time is the true transit
    // (12:08.4 UT) stretched by 1.0027379.
    EXPECT_NEAR(12 * 60 + 10.4, (12 * 60 + 8.4) * 1.0027379, 0.06 + 0.05);

    // Another star, and an empty time box that reads as 0:00:00.
    mainBox("txtSid_h").setText("0");
    mainBox("txtSid_m").setText("0");
    mainBox("txtSid_s").setText("0");
    calculate({{"txtLAT", "51"}, {"txtLON", "0"}, {"txtDay", "1"}, {"txtMonth", "1"}, {"txtYear", "2000"},
               {"txtHH", ""}, {"txtMM", "x"}, {"txtSS", ""}});
    EXPECT_EQ(mainBox("TxtDate").Text(), " 1 1 2000 Transit UT  17:20.1");
    EXPECT_NEAR(17 * 60 + 20.1, (17 * 60 + 17.3) * 1.0027379, 0.06 + 0.05);
    // The report still appears.
    EXPECT_NE(board->txt("txtResult").Text().find("Julian Day: 2451544.5\r\n"), std::string::npos);

    // Far east the day's fraction starts more than a turn below 0 and is
    // reduced into the day: 100 degrees east, the true transit 23:17.4 UT.
    calculate(observation("35", "-100", "-7", 21, 6, 2024, "0", "0", "0", "0"));
    EXPECT_EQ(mainBox("TxtDate").Text(), " 21 6 2024 Transit UT  23:21.3");
    EXPECT_NEAR(23 * 60 + 21.3, (23 * 60 + 17.4) * 1.0027379, 0.06 + 0.05);
}

// Minutes that round to 60 are carried into the hour, and 24 h into the next
// day's 0 h: the readings run on from 23:59.8 to 0:0 as the star's right
// ascension grows by seconds (0h 38m 42s: 23:59.96 before rounding).
TEST_F(BoardTest, StarTransitMinutesCarryIntoTheHour) {
    const struct {
        const char *h, *m, *s, *date;
    } rows[] = {{"0", "38", "30", " 21 6 2024 Transit UT  23:59.8"},
                {"0", "38", "42", " 21 6 2024 Transit UT  0:0"},
                {"0", "38", "45", " 21 6 2024 Transit UT  0:0"},
                {"13", "38", "42", " 21 6 2024 Transit UT  13:0"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.date);
        mainBox("txtSid_h").setText(r.h);
        mainBox("txtSid_m").setText(r.m);
        mainBox("txtSid_s").setText(r.s);
        calculate(observation("35", "-100", "-7", 21, 6, 2024, "0", "0", "0", "0"));
        EXPECT_EQ(mainBox("TxtDate").Text(), r.date);
    }
}

TEST_F(BoardTest, RightAscensionBeforeTheEquinoxIsNotReduced) {
    calculate(observation("45", "-9", "-1", 20, 3, 2024, "12", "0", "0", "0"));
    EXPECT_EQ(mainBox("txtSid_h").Text(), " 24");
    EXPECT_EQ(mainBox("txtSid_m").Text(), " 1");
    EXPECT_NE(board->txt("txtResult").Text().find("Right Ascension : 24   1   "), std::string::npos);
}

TEST_F(BoardTest, CalculateWorksOnTheBoardsOwnValues) {
    Form& f = program.form;
    f.txt("txtReclinZ").setText("30");
    f.opt("OptHorizontal").setValue(true);
    f.txt("txtDecl").setText("-120");
    f.txt("TxtStilo").setText("2");
    DialState& d = dial();
    d.gInclCompl = 12, d.gReclination = 78, d.gReclinationRad = 1.5, d.gLatRad = 0.7, d.gLatDeg = 40;
    d.gDeclTyped = 20, d.gDeclRad = 0.3, d.gStyle = 0.1, d.gSunDecl = 0.2, d.gHourAngle = 0.4, d.gConstK = 7;
    calculate(kWorked);
    // The board's own values, as the calculation leaves them.
    const DialState& b = board->mDial;
    EXPECT_EQ(b.gDeclTyped, -120); // the survey reads the typed value last
    EXPECT_EQ(b.gLonScratch, -9);
    EXPECT_EQ(b.gStyle, 2);
    // Whole turns of the mean longitude since 1900: (279.69668 + 36000.76892 T) / 360 with T = 1.2447.
    EXPECT_EQ(b.gConstK, 125);
    EXPECT_NEAR(b.gPi, 3.141592654, 0);
    // The dial's state that the engines, the tools and the report read stays the last Run's.
    EXPECT_EQ(d.gInclCompl, 12);
    EXPECT_EQ(d.gReclination, 78);
    EXPECT_EQ(d.gReclinationRad, 1.5);
    EXPECT_EQ(d.gLatRad, 0.7);
    EXPECT_EQ(d.gLatDeg, 40);
    EXPECT_EQ(d.gDeclTyped, 20);
    EXPECT_EQ(d.gDeclRad, 0.3);
    EXPECT_EQ(d.gStyle, 0.1);
    EXPECT_EQ(d.gSunDecl, 0.2);
    EXPECT_EQ(d.gHourAngle, 0.4);
    EXPECT_EQ(d.gConstK, 7);
    EXPECT_EQ(d.gLonScratch, 0);
    EXPECT_EQ(d.gPointX, 0);
}

TEST_F(BoardTest, MirrorDeclinationLineFromTheBoardsSpot) {
    Form& f = program.form;
    f.txt("txtDecl").setText("10");
    f.txt("txtReclinZ").setText("0");
    f.txt("TxtStilo").setText("1");
    auto boxes = kWorked;
    boxes["Textx"] = "0.3";
    boxes["Textz"] = "0";
    const std::string& r = calculate(boxes);
    // Vertical plane, spot on the mirror's level: the spot's bearing from the
    // mirror is atan(x / s) off the wall's perpendicular, and the mirror halves
    // the angle between that and the sun.
    const double gamma = std::atan(0.3) * 180 / 3.141592654;
    const double expected = (20.6622 + gamma - 10) / 2;
    ASSERT_EQ(figures(r, "declination of the mirror: ").size(), 1u) << r;
    EXPECT_NEAR(figures(r, "declination of the mirror: ").at(0), expected, 1e-4);
    EXPECT_EQ(r.substr(r.size() - 2), "\r\n");
    // Hidden while the board's Y box reads other than 0.
    boxes["Textz"] = ".57";
    EXPECT_EQ(calculate(boxes).find("declination of the mirror"), std::string::npos);
}

TEST_F(BoardTest, DegenerateStepsStillGiveTheWholeReport) {
    // The board's spot at the foot of the mirror's perpendicular: a zero spot
    // gives 0 for the arc tangents. (A mirror at the plane, s = 0, is refused
    // by the gnomon's rule before anything is computed.)
    Form& f = program.form;
    f.txt("txtDecl").setText("0");
    f.txt("TxtStilo").setText("1");
    auto boxes = kWorked;
    boxes["Textx"] = "0";
    boxes["Textz"] = "0";
    const std::string& r = calculate(boxes);
    EXPECT_NE(r.find("sunset at:   20  14  24  \r\n"), std::string::npos);
    EXPECT_NE(r.find("declination of the mirror: 10.3311\r\n"), std::string::npos) << r; // (A + 0 - 0) / 2
    EXPECT_EQ(mainBox("txtSid_s").Text(), " 39");

    // On the pole the sun stays up all summer and down all winter (the stored pi
    // must not turn the one into the other).
    struct Pole {
        const char* lat;
        int month;
        const char* line;
    } poles[] = {{"90", 6, "no sunset  "}, {"90", 12, "no sunrise  "}, {"-90", 6, "no sunrise  "}};
    for (const auto& p : poles) {
        std::string rep = calculate(observation(p.lat, "0", "0", 21, p.month, 2024, "12", "0", "0", "0"));
        EXPECT_NE(rep.find(std::string("\r\n") + p.line + "  \r\n"), std::string::npos) << p.lat << " " << p.month;
        EXPECT_NE(rep.find("Julian Day: "), std::string::npos);
    }
    // Latitude 0 counts as northern: A from the south, az taken off.
    std::string eq = calculate(observation("0", "0", "0", 21, 3, 2024, "15", "0", "0", "10"));
    const double A = figures(eq, "Sun's Azimuth   ").at(0), D = figures(eq, "Declination of the dial: ").at(0);
    EXPECT_NEAR(D, A - 10, 1e-9);
    // Nonsense wherever the date and time leave room still writes a report.
    board->txt("txtResult").setText("");
    std::string junk = calculate({{"txtLAT", "x"}, {"txtLON", "1e300"}, {"txtYear", "-4712"}, {"txtMonth", "1"},
                                  {"txtDay", "1"}, {"txtHH", ""}, {"txtMM", "-0"}, {"txtSS", "59.99999"},
                                  {"txtAngle", "1e308"}, {"TxtFuso", "."}});
    EXPECT_TRUE(program.host.messages.empty());
    EXPECT_NE(junk.find("Julian Day: "), std::string::npos);
    EXPECT_EQ(junk.find("nan"), std::string::npos);
    EXPECT_EQ(junk.find("inf"), std::string::npos);
}
} // namespace
