// Primitives: recording, area test of points, device state and its rules.
#include "PlotFixture.h"

#include "common/Colors.h"
#include "common/Failure.h"

#include <cmath>
#include <functional>

using Fixture = PlotFixture;

// Each case draws every primitive on a fresh daZire and counts the records. The flag is read like
// a loose boolean: zero, 0.0, empty text, "0.0", "false" and Null turn recording off. Any other
// number, a colour, "TRUE" and the padded " 7 " leave it on.
TEST_F(Fixture, RecordFlagDecidesRecordingForEveryPrimitive) {
    struct Case {
        const char* what;
        std::function<RecFlag()> flag; // empty: the argument is left out
        bool records;
    } cases[] = {{"missing", nullptr, true},
                 {"True", [] { return RecFlag(true); }, true},
                 {"False", [] { return RecFlag(false); }, false},
                 {"0", [] { return RecFlag(0); }, false},
                 {"-1", [] { return RecFlag(-1); }, true},
                 {"65535", [] { return RecFlag(65535); }, true},
                 {"0.0", [] { return RecFlag(0.0); }, false},
                 {"colour 11", [] { return RecFlag(Palette16(11)); }, true},
                 {"empty text", [] { return RecFlag(""); }, false},
                 {"text 0.0", [] { return RecFlag("0.0"); }, false},
                 {"text false", [] { return RecFlag("false"); }, false},
                 {"text TRUE", [] { return RecFlag("TRUE"); }, true},
                 {"text 7", [] { return RecFlag(" 7 "); }, true},
                 {"Null", [] { return RecFlag::Null(); }, false}};
    for (const Case& c : cases) {
        // A new plotter per case keeps records from earlier cases out of the counts.
        daZire p;
        p.QuadranteL(2), p.QuadranteH(1), p.ShiftX(0.5), p.ShiftY(0.25);
        if (c.flag) {
            // c.flag() is called once per primitive, so each call is given its own RecFlag value.
            p.xLine(0, 0, 1, 0, 1, 1, c.flag(), "L1");
            p.xPset(0.1, 0.1, 2, c.flag(), "P1");
            p.xCircle(0, 0, 0.1, 3, -1, 1, 0, 0, c.flag(), "C1");
            p.xBox(0, 0, 0.2, 0.2, 4, false, c.flag(), "B1");
            p.Dati("text", 0.1, 0.1, c.flag());
        } else {
            // This branch has no xBox call, so a recording case without a flag can only produce
            // three kinds.
            p.xLine(0, 0, 1, 0, 1);
            p.xPset(0.1, 0.1, 2);
            p.xCircle(0, 0, 0.1, 3);
            p.Dati("text", 0.1, 0.1);
        }
        // Worked: a recording case with a flag gives L, P, C and B, so 4; the missing case gives
        // L, P and C, so 3; a non-recording case gives 0.
        const size_t expectKinds = c.records ? (c.flag ? 4 : 3) : 0;
        EXPECT_EQ(p.DrawKinds().size(), expectKinds) << c.what;
        // The Dati text is counted through TextRecords and does not appear in DrawKinds.
        EXPECT_EQ(p.TextRecords().size(), c.records ? 1u : 0u) << c.what;
    }
}

// Text that cannot be read as a boolean throws StepFailure of kind TypeMismatch at the call
// itself. Here the text "Null" is such a failure, unlike RecFlag::Null(), which the previous test
// reads as false.
TEST_F(Fixture, RecordFlagThatIsNoBooleanFailsAtTheCaller) {
    for (const char* text : {"abc", "1x", "Null", "."}) {
        try {
            z.xLine(0, 0, 1, 0, 1, 1, RecFlag(text), "L1");
            ADD_FAILURE() << text;
        } catch (const StepFailure& f) {
            EXPECT_EQ(f.kind(), FailKind::TypeMismatch) << text;
        }
    }
    // After four refused calls not one record is left behind.
    EXPECT_TRUE(z.DrawKinds().empty());
}

// Records keep the arguments exactly as passed: no inversion, no area test and no clamping.
// Omitted arguments get fixed defaults.
TEST_F(Fixture, RecordsKeepTheCallersValuesAndDefaults) {
    // Inversion is set first, so the stored X1 of -9 shows that records hold unflipped values.
    z.InvX = -1;
    // When width, flag and layer are left out, the record gets DrawWidth 0 and a layer named after
    // the primitive.
    z.xLine(-9, 3, 7, -2, 255);
    z.xPset(0.1, 0.2, 5);
    // With the optional arguments left out, the circle stores aspect 1 in Y2 and fill colour -1.
    z.xCircle(1, 2, -0.3, 7);
    // Argument order is x, y, radius, colour, fill, aspect, start, end. The aspect 0.5 goes to Y2
    // and the angles -1 and 2 go to Extra1 and Extra2.
    z.xCircle(1, 2, 0.3, 7, 9, 0.5, -1, 2);
    z.xBox(0, 0, 3, 4, 8, true);
    // The numeric layer 20 is stored as the layer name "20".
    z.xLine(0, 0, 1, 1, 6, 1, true, 20);
    // Circles and boxes share ShapeRecords, so the box is entry 2 there: after the two circles, in
    // call order.
    EXPECT_EQ(z.DrawKinds(), "LPCCBL");
    const LineRecord& l = z.LineRecords()[0];
    EXPECT_EQ((std::vector<double>{l.X1, l.Y1, l.X2, l.Y2}), (std::vector<double>{-9, 3, 7, -2}));
    EXPECT_EQ(l.DrawWidth, 0);
    EXPECT_EQ(z.layerName(l.layer), "Line");
    EXPECT_EQ(z.layerName(z.PointRecords()[0].layer), "Point");
    const ShapeRecord& c0 = z.ShapeRecords()[0];
    EXPECT_EQ(c0.X2, -0.3); // the negative radius is kept as passed
    EXPECT_EQ(c0.Y2, 1);
    EXPECT_EQ(c0.FillColor, -1);
    EXPECT_EQ(z.layerName(c0.layer), "Circle");
    const ShapeRecord& c1 = z.ShapeRecords()[1];
    EXPECT_EQ(c1.Extra1.number, -1);
    EXPECT_EQ(c1.Extra2.number, 2);
    EXPECT_EQ(c1.Y2, 0.5);
    const ShapeRecord& b = z.ShapeRecords()[2];
    EXPECT_EQ(b.Kind, 'B');
    EXPECT_TRUE(b.Extra1.boolean);
    EXPECT_EQ(z.layerName(b.layer), "Box");
    EXPECT_EQ(z.layerName(z.LineRecords()[1].layer), "20");
}

// LayerArg writes numbers in their shortest form: 20 has no decimal point, and 0.1 + 0.2 comes out
// as "0.3" rather than its full binary expansion.
TEST(PlotLayers, NumericLayersUseTheDefaultNumberForm) {
    EXPECT_EQ(LayerArg(15.5).text(), "15.5");
    EXPECT_EQ(LayerArg(20).text(), "20");
    EXPECT_EQ(LayerArg(-23.445).text(), "-23.445");
    EXPECT_EQ(LayerArg(0.1 + 0.2).text(), "0.3");
    daZire z;
    const uint32_t a = z.internLayer("oreastro");
    // internLayer gives the same id for the same name, whether it is passed as a literal or as a
    // std::string.
    EXPECT_EQ(z.internLayer("Line"), z.internLayer(std::string("Line")));
    EXPECT_EQ(z.internLayer("oreastro"), a);
    EXPECT_NE(z.internLayer("Oreastro"), a); // names are case-sensitive
}

// Each axis of the area is half-open: the lower bound is included and the upper bound is excluded.
TEST_F(Fixture, PointEdgesBelongLeftAndTopOnly) {
    // Area: x from -0.5 to 1.5, y from -0.25 to 0.75.
    struct Case {
        double x, y;
        bool kept;
    } cases[] = {{-0.5, 0, true},        {0, -0.25, true},       {1.5, 0, false},    {0, 0.75, false},
                 {1.4999, 0.7499, true}, {-0.5000001, 0, false}, {-0.5, -0.25, true}};
    for (const Case& c : cases) {
        // Counting the increase over the previous size lets all the cases share one fixture.
        const size_t before = z.PointRecords().size();
        // Clearing the screen log makes only('P') see just this case's call.
        screen.calls.clear();
        z.xPset(c.x, c.y, 1);
        EXPECT_EQ(z.PointRecords().size() - before, c.kept ? 1u : 0u) << c.x << "," << c.y;
        // A dropped point is neither recorded nor drawn.
        EXPECT_EQ(screen.only('P').size(), c.kept ? 1u : 0u) << c.x << "," << c.y;
    }
}

// The area test uses the caller's coordinates; InvX is applied only afterwards, when drawing.
TEST_F(Fixture, InvertedPointIsTestedWhereTheCallerPutIt) {
    z.InvX = -1;
    // 1.2 is inside un-inverted, so it is kept and drawn at -1.2, outside the picture.
    z.xPset(1.2, 0, 1);
    ASSERT_EQ(screen.only('P').size(), 1u);
    EXPECT_DOUBLE_EQ(screen.only('P')[0].x1, dx(-1.2));
    EXPECT_LT(screen.only('P')[0].x1, 0);
    // -0.6 is outside un-inverted, so it is dropped although 0.6 would be visible.
    z.xPset(-0.6, 0, 1);
    // The count stays at 1 because the point at -0.6 was dropped before recording.
    EXPECT_EQ(z.PointRecords().size(), 1u);
    EXPECT_EQ(screen.only('P').size(), 1u);
}

TEST_F(Fixture, NonFiniteCoordinateFailsBeforeRecording) {
    EXPECT_THROW(z.xLine(0, 0, NAN, 1, 0), StepFailure);
    EXPECT_THROW(z.xPset(INFINITY, 0, 0), StepFailure);
    EXPECT_THROW(z.xCircle(0, 0, NAN, 0), StepFailure);
    // Angles are checked for finiteness as well, not only coordinates.
    EXPECT_THROW(z.xCircle(0, 0, 1, 0, -1, 1, 0, -INFINITY), StepFailure);
    EXPECT_THROW(z.xBox(0, 0, 1, NAN, 0, false), StepFailure);
    // A polyline vertex fails the same way, even with no polyline started.
    EXPECT_THROW(z.xPLineVertex(NAN, 0, 0, "p"), StepFailure);
    z.Dati("x", NAN, 0); // texts skip their failing steps
    EXPECT_TRUE(z.DrawKinds().empty());
    EXPECT_TRUE(z.LineRecords().empty());
    EXPECT_TRUE(z.ShapeRecords().empty());
    EXPECT_TRUE(z.TextRecords().empty());
    EXPECT_TRUE(screen.calls.size() <= 1u); // the text itself may be written
}

// A coordinate of 1e300 is kept in the records, but the device receives no arc or box call.
TEST_F(Fixture, HugeCoordinateIsRecordedButNeverReachesTheDevice) {
    z.xPset(0, 0, 1);
    z.xCircle(1e300, 0, 1, 1);
    z.xBox(-1e300, 0, 1e300, 1, 1, false);
    EXPECT_EQ(z.DrawKinds(), "PCB");
    EXPECT_EQ(screen.only('A').size(), 0u);
    EXPECT_EQ(screen.only('B').size(), 0u);
    // Fill style is Transparent afterwards, so a skipped circle leaves no fill behind.
    EXPECT_EQ(z.device().fillStyle, FillStyle::Transparent);
}

// After each primitive, the device position sits at the drawing's last point: the line's end, the
// box's second corner, the point itself, or the circle or arc centre. Text moves it to x 0 on the
// next line, and Clear moves it to 0, 0.
TEST_F(Fixture, PrintPositionFollowsEveryDrawing) {
    Device& d = z.device();
    struct Case {
        const char* what;
        std::function<void()> draw;
        double x, y; // expected print position, twips
    } cases[] = {
        {"line", [&] { z.xLine(0, 0, 0.4, 0.3, 1); }, dx(0.4), dy(0.3)},
        {"box", [&] { z.xBox(0.1, 0.2, 0.3, 0.4, 1, false); }, dx(0.3), dy(0.4)},
        {"point", [&] { z.xPset(0.2, 0.1, 1); }, dx(0.2), dy(0.1)},
        {"circle", [&] { z.xCircle(0.3, -0.1, 0.05, 1); }, dx(0.3), dy(-0.1)},
        {"arc", [&] { z.xCircle(0.1, 0.1, 0.05, 1, -1, 1, 0, 1); }, dx(0.1), dy(0.1)},
        {"text", [&] { z.Dati("a", 0.5, 0.2); }, 0, dy(0.2) + screen.lineHeight},
        {"clear", [&] { z.Clear(); }, 0, 0},
    };
    for (const Case& c : cases) {
        // The sentinel 12345 proves that each case sets both coordinates.
        d.CurrentX = d.CurrentY = 12345;
        c.draw();
        EXPECT_DOUBLE_EQ(d.CurrentX, c.x) << c.what;
        EXPECT_DOUBLE_EQ(d.CurrentY, c.y) << c.what;
    }
    // A line drawn wholly outside leaves the position alone.
    d.CurrentX = d.CurrentY = 7;
    // The area ends at x 1.5 and y 0.75, so a line from (5,5) to (6,6) lies outside on both axes.
    z.xLine(5, 5, 6, 6, 1);
    EXPECT_EQ(d.CurrentX, 7);
}

// Dati without coordinates writes on the line below the previous text. The empty text still takes
// up a line, so "fourth" lands at 0.2 + 3 lines.
TEST_F(Fixture, TextListingContinuesLineByLineAndIsRecordedWhereItStood) {
    z.Dati("first", 0.1, 0.2);
    z.Dati("second");
    z.Dati("");
    z.Dati("fourth");
    ASSERT_EQ(z.TextRecords().size(), 4u);
    // Dividing the device line height by sf() gives the step in the units the records use.
    const double line = screen.lineHeight / sf();
    EXPECT_DOUBLE_EQ(z.TextRecords()[1].X1, -z.ShiftX()); // next line starts at the left edge
    EXPECT_NEAR(z.TextRecords()[1].Y1, 0.2 + line, 1e-12);
    EXPECT_NEAR(z.TextRecords()[3].Y1, 0.2 + 3 * line, 1e-12);
    // xCurrentX agrees with the stored X1 of the continued texts.
    EXPECT_DOUBLE_EQ(z.xCurrentX(), -z.ShiftX());
    const auto texts = screen.only('T');
    ASSERT_EQ(texts.size(), 4u);
    // Only the first text is written at the x it was given.
    EXPECT_DOUBLE_EQ(texts[0].x1, dx(0.1));
    EXPECT_EQ(texts[3].text, "fourth");
}

// Texts ignore InvX and InvY and are written in the current ForeColor.
TEST_F(Fixture, TextsAreNeverInvertedAndTakeTheForeColour) {
    z.InvX = -1, z.InvY = -1;
    z.ForeColor(RGB(1, 2, 3));
    z.Dati("abc", 0.3, 0.1, 0);
    const auto t = screen.only('T');
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].x1, dx(0.3));
    EXPECT_DOUBLE_EQ(t[0].y1, dy(0.1));
    EXPECT_EQ(t[0].color, RGB(1, 2, 3));
    // The flag 0 suppresses the record while the text is still written.
    EXPECT_TRUE(z.TextRecords().empty());
}

// The device is given the full 120 characters. The record keeps exactly 100 characters and pads
// shorter text with spaces.
TEST_F(Fixture, LongTextIsWrittenWholeAndRecordedCutToHundredCharacters) {
    std::string s;
    for (int i = 0; i < 120; ++i) s += char('a' + i % 26);
    z.Dati(s, 0, 0);
    EXPECT_EQ(screen.only('T')[0].text, s);
    EXPECT_EQ(z.TextRecords()[0].Text, s.substr(0, 100));
    z.Dati("short", 0, 0);
    // Worked: "short" is 5 characters, so 95 spaces fill it to 100.
    EXPECT_EQ(z.TextRecords()[1].Text, "short" + std::string(95, ' '));
    // Characters, not bytes: 110 "°" are cut after the hundredth "°".
    std::string deg;
    // Each "°" is two bytes in UTF-8, so the hundredth one ends at byte 200.
    for (int i = 0; i < 110; ++i) deg += "\xC2\xB0";
    z.Dati(deg, 0, 0);
    EXPECT_EQ(z.TextRecords()[2].Text, deg.substr(0, 200));
}

// "AssiXY" and "sys:page" are drawn unflipped under inversion. The match is case-sensitive, so
// "assixy" is flipped like "Line".
TEST_F(Fixture, AxisAndPageLayersAreNeverInverted) {
    z.InvX = -1, z.InvY = -1;
    for (const char* layer : {"AssiXY", "sys:page", "Line", "assixy"}) {
        screen.calls.clear();
        z.xLine(0.1, 0.1, 0.3, 0.2, 1, 1, true, layer);
        const auto l = screen.only('L');
        ASSERT_EQ(l.size(), 1u) << layer;
        const bool exempt = std::string(layer) == "AssiXY" || std::string(layer) == "sys:page";
        EXPECT_DOUBLE_EQ(l[0].x1, dx(exempt ? 0.1 : -0.1)) << layer;
        EXPECT_DOUBLE_EQ(l[0].y1, dy(exempt ? 0.1 : -0.1)) << layer;
    }
    screen.calls.clear();
    // The exemption holds even when the flag stops the line from being recorded.
    z.xLine(0.1, 0.1, 0.3, 0.2, 1, 1, false, "sys:page"); // also when not recorded
    EXPECT_DOUBLE_EQ(screen.only('L')[0].x1, dx(0.1));
}

// Fill colour -1 keeps the device's own fill style and colour, and any other value fills with that
// colour. Either way, the fill style is Transparent after the call.
TEST_F(Fixture, CircleFillIsSetOnlyWhenAskedAndAlwaysEndsTransparent) {
    Device& d = z.device();
    d.fillStyle = FillStyle::Solid;
    d.FillColor = 77;
    z.xCircle(0, 0, 0.1, 1); // -1: the device's own fill is used
    EXPECT_TRUE(screen.only('A')[0].filled);
    EXPECT_EQ(screen.only('A')[0].fillColor, 77);
    EXPECT_EQ(d.fillStyle, FillStyle::Transparent);
    z.xCircle(0, 0, 0.1, 1, 99);
    EXPECT_TRUE(screen.only('A')[1].filled);
    EXPECT_EQ(screen.only('A')[1].fillColor, 99);
    EXPECT_EQ(d.fillStyle, FillStyle::Transparent);
    // Positive angles give an open arc, which is drawn unfilled even when a fill colour is asked
    // for.
    z.xCircle(0, 0, 0.1, 1, 99, 1, 0.5, 1); // an open arc is never filled
    EXPECT_FALSE(screen.only('A')[2].filled);
    z.xCircle(0, 0, 0.1, 1, 99, 1, -0.5, -1); // a pie slice is
    EXPECT_TRUE(screen.only('A')[3].filled);
}

// A filled box fills with its own colour 3, not the device FillColor 5. In all four combinations
// the previous fill style is put back.
TEST_F(Fixture, BoxRestoresTheFillStyleItFound) {
    Device& d = z.device();
    for (FillStyle before : {FillStyle::Solid, FillStyle::Transparent}) {
        for (bool pieno : {true, false}) {
            screen.calls.clear();
            d.fillStyle = before;
            d.FillColor = 5;
            z.xBox(0, 0, 0.2, 0.1, 3, pieno);
            const auto b = screen.only('B')[0];
            EXPECT_EQ(b.filled, pieno);
            if (pieno) {
                EXPECT_EQ(b.fillColor, 3);
            }
            EXPECT_EQ(d.fillStyle, before);
        }
    }
}

// Radii reach the device in device units, with r = 0.1 * sf(). A negative angle is drawn at its
// absolute value with a radius line at that end. An aspect of zero or below gives a plain circle.
// Worked: aspect 0.5 gives rx r and ry r/2, while aspect 2 gives rx r/2 and ry r.
TEST_F(Fixture, ArcsFollowTheDeviceConventions) {
    const double r = 0.1 * sf();
    struct Case {
        double start, end, aspect, radius;
        double rx, ry, s, e;
        bool radStart, radEnd;
    } cases[] = {
        {0.5, 2, 1, 0.1, r, r, 0.5, 2, false, false},
        {-0.5, 2, 1, 0.1, r, r, 0.5, 2, true, false},
        {-0.5, -2, 1, 0.1, r, r, 0.5, 2, true, true},
        {0.5, 2, 0.5, 0.1, r, r / 2, 0.5, 2, false, false}, // aspect below 1: radius is horizontal
        {0.5, 2, 2, 0.1, r / 2, r, 0.5, 2, false, false},   // above 1: radius is vertical
        {0.5, 2, -1, 0.1, r, r, 0.5, 2, false, false},      // negative aspect: a plain circle
        {0.5, 2, -3, 0.1, r, r, 0.5, 2, false, false},
        {0.5, 2, 1, -0.1, r, r, 0.5 + M_PI, 2 + M_PI, false, false}, // far side of the centre
    };
    for (const Case& c : cases) {
        screen.calls.clear();
        z.xCircle(0.2, 0.1, c.radius, 1, -1, c.aspect, c.start, c.end);
        const ArcSpec a = screen.only('A')[0].arc;
        EXPECT_FALSE(a.full);
        EXPECT_DOUBLE_EQ(a.rx, c.rx);
        EXPECT_DOUBLE_EQ(a.ry, c.ry);
        EXPECT_DOUBLE_EQ(a.start, c.s);
        EXPECT_DOUBLE_EQ(a.end, c.e);
        EXPECT_EQ(a.radiusAtStart, c.radStart);
        EXPECT_EQ(a.radiusAtEnd, c.radEnd);
        EXPECT_DOUBLE_EQ(a.cx, dx(0.2));
    }
    screen.calls.clear();
    z.InvX = -1;
    // An end angle of 0 makes a full circle, whatever the start angle is.
    z.xCircle(0.2, 0.1, 0.1, 1, -1, 1, 7, 0); // end 0: full, whatever the start
    const ArcSpec full = screen.only('A')[0].arc;
    EXPECT_TRUE(full.full);
    EXPECT_DOUBLE_EQ(full.cx, dx(-0.2)); // only the centre moves under inversion
    z.xCircle(0.2, 0.1, 0.1, 1, -1, 1, 0.5, 2);
    // Under InvX the angles are passed through unchanged.
    EXPECT_DOUBLE_EQ(screen.only('A')[1].arc.start, 0.5);
}

// Widths below 1 throw and leave the earlier width of 3 in place. The line at 3e9 throws before
// the backend gets a second call.
TEST(PlotDevice, LineWidthBelowOneIsRefused) {
    Device d;
    d.setDrawWidth(3);
    EXPECT_THROW(d.setDrawWidth(0), StepFailure);
    EXPECT_THROW(d.setDrawWidth(-2), StepFailure);
    EXPECT_EQ(d.DrawWidth(), 3);
    RecordingBackend rec;
    d.setBackend(&rec);
    d.line(0, 0, 10, 10, 1);
    EXPECT_EQ(rec.calls[0].width, 3);
    EXPECT_THROW(d.line(0, 0, 3e9, 0, 1), StepFailure);
    EXPECT_EQ(rec.calls.size(), 1u);
}

// While printing, the device width is 2. An untagged line with width 0 uses that 2, while a tagged
// layer's width of 1 or 4 is drawn as given. The width goes back to 2 after each line, and the
// screen receives nothing.
TEST_F(Fixture, PrinterWidthFollowsTheLineAndComesBack) {
    z.OutputToPRN(true);
    EXPECT_EQ(z.device().DrawWidth(), 2);
    z.xLine(0, 0, 0.5, 0, 1);                   // untagged: width 0, the printer's own 2
    z.xLine(0, 0, 0.5, 0, 1, 1, true, "eq");    // tagged: 1
    z.xLine(0, 0, 0.5, 0, 1, 4, true, "thick"); // 4
    const auto l = printer.only('L');
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].width, 2);
    EXPECT_EQ(l[1].width, 1);
    EXPECT_EQ(l[2].width, 4);
    EXPECT_EQ(z.device().DrawWidth(), 2);
    EXPECT_TRUE(screen.only('L').empty());
    z.OutputToPRN(false);
    // Back on the screen the width is 1, and a line width of 4 is ignored there.
    EXPECT_EQ(z.device().DrawWidth(), 1);
    z.xLine(0, 0, 0.5, 0, 1, 4, true, "thick"); // the screen keeps its width
    EXPECT_EQ(screen.only('L')[0].width, 1);
}

// A polyline shows as a single V in DrawKinds but takes five ShapeRecords: START, three VERTEX and
// END. It is stored in colour 4 whatever colour the vertices pass, and drawn as segments between
// consecutive vertices.
TEST_F(Fixture, PolylineIsRecordedUnderOneLetterAndDrawnInColourFour) {
    z.xPlineStart("pl");
    z.xPLineVertex(0, 0, 9, "pl");
    z.xPLineVertex(0.5, 0, 9, "pl");
    z.xPLineVertex(0.5, 0.5, 9, "pl");
    z.xPlineEnd("pl");
    EXPECT_EQ(z.DrawKinds(), "V");
    // 5 = one start + three vertices + one end.
    ASSERT_EQ(z.ShapeRecords().size(), 5u);
    EXPECT_EQ(z.ShapeRecords()[0].Color, 4);
    // Extra1.text holds an interned id, which layerName turns back into a name.
    EXPECT_EQ(z.layerName(z.ShapeRecords()[0].Extra1.text), "START");
    EXPECT_EQ(z.layerName(z.ShapeRecords()[2].Extra1.text), "VERTEX");
    EXPECT_EQ(z.layerName(z.ShapeRecords()[4].Extra1.text), "END");
    const auto l = screen.only('L');
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].color, 4);
    EXPECT_DOUBLE_EQ(l[1].x1, dx(0.5));
    EXPECT_DOUBLE_EQ(l[1].y2, dy(0.5));
    screen.calls.clear();
    z.xCircle(0, 0, 0.1, 1);
    // The circle appears twice: once when it is drawn and once on Refresh.
    z.Refresh(); // polylines are not redrawn; the circle after it is
    EXPECT_TRUE(screen.only('L').empty());
    EXPECT_EQ(screen.only('A').size(), 2u);
}

namespace {
// With a limit of 3, the fourth primitive and a box both throw, the count stays at 3, and Clear
// frees the room again.
TEST(PlotRoom, ARunawayDrawingIsRefusedInsteadOfExhaustingMemory) {
    daZire z;
    z.setRecordLimit(3);
    z.xLine(0, 0, 1, 1, 0);
    z.xPset(0, 0, 0);
    z.xCircle(0, 0, 1, 0);
    EXPECT_THROW(z.xLine(0, 0, 1, 1, 0), StepFailure);
    EXPECT_THROW(z.xBox(0, 0, 1, 1, 0, false), StepFailure);
    EXPECT_EQ(z.DrawKinds().size(), 3u);
    z.Clear();
    EXPECT_NO_THROW(z.xLine(0, 0, 1, 1, 0));

    // Room is counted by what a record becomes in the DXF file: a box is four
    // lines; polyline vertices and texts take room too.
    daZire y;
    // One box takes four units, so a second box would need eight of the six. After the polyline
    // start and one vertex, neither another vertex nor a text fits.
    y.setRecordLimit(6);
    y.xBox(0, 0, 1, 1, 0, false);
    EXPECT_THROW(y.xBox(0, 0, 1, 1, 0, false), StepFailure);
    y.xPlineStart("p");
    y.xPLineVertex(0, 0, 1, "p");
    EXPECT_THROW(y.xPLineVertex(1, 1, 1, "p"), StepFailure);
    EXPECT_THROW(y.Dati("t", 0, 0), StepFailure);
}
} // namespace
