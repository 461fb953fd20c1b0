// Redraw from the display list, printing replay and Clear.
#include "PlotFixture.h"

#include "common/Colors.h"

namespace {
using Calls = std::vector<RecordingBackend::Call>;

bool sameCall(const RecordingBackend::Call& a, const RecordingBackend::Call& b) {
    return a.op == b.op && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.color == b.color && a.width == b.width && a.filled == b.filled && a.fillColor == b.fillColor &&
           a.text == b.text && a.arc.rx == b.arc.rx && a.arc.ry == b.arc.ry && a.arc.start == b.arc.start &&
           a.arc.end == b.arc.end && a.arc.full == b.arc.full && a.arc.radiusAtStart == b.arc.radiusAtStart;
}
Calls without(const Calls& c, char op) {
    Calls r;
    for (const auto& x : c)
        if (x.op != op) r.push_back(x);
    return r;
}

struct Replay : PlotFixture {
    // A bit of everything, some of it outside the area or not recorded.
    void drawFixture() {
        z.ForeColor(Palette16(14));
        z.Dati("title", -0.4, -0.2);
        z.xLine(-1, 0, 2, 0, Palette16(12), 1, true, "AsseX");
        z.xLine(0, -0.2, 0.4, 0.3, RGB(255, 127, 39));
        z.xLine(5, 5, 6, 6, 1); // outside: recorded, not drawn
        z.xPset(0.3, 0.1, Palette16(10));
        z.Dati("line 2");
        z.xCircle(0.2, 0.2, 0.05, Palette16(3), 7, 0.5);
        z.xCircle(0.2, 0.2, 0.08, Palette16(4), -1, 1, -0.5, -2);
        z.xBox(-0.3, -0.2, 0.9, 0.6, Palette16(3), false, true, "Quadro");
        z.xBox(0.1, 0.1, 0.2, 0.15, Palette16(9), true);
        z.xLine(0.1, 0.1, 0.2, 0.1, 5, 1, false, "x"); // drawn, not recorded
        z.Dati("not kept", 0.1, 0.1, 0);
        z.xLine(-0.2, 0.5, 0.2, 0.5, 6, 1, true, "AssiXY");
    }
};
} // namespace

TEST_F(Replay, RedrawShowsWhatTheFirstDrawingShowedTextsFirst) {
    z.InvX = -1; // inversion must come back the same way
    drawFixture();
    Calls first = screen.calls;
    screen.calls.clear();
    const size_t kinds = z.DrawKinds().size(), texts = z.TextRecords().size();
    z.Refresh();
    const Calls& again = screen.calls;
    EXPECT_EQ(z.DrawKinds().size(), kinds); // replay records nothing
    EXPECT_EQ(z.TextRecords().size(), texts);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0].op, 'K');
    // Texts first, at their recorded places, in the current colour.
    ASSERT_GE(again.size(), 3u);
    EXPECT_EQ(again[1].op, 'T');
    EXPECT_EQ(again[1].text, "title" + std::string(95, ' '));
    EXPECT_DOUBLE_EQ(again[1].x1, dx(-0.4));
    // The listing line went where the point before it left the print position.
    EXPECT_EQ(again[2].text.substr(0, 6), "line 2");
    EXPECT_DOUBLE_EQ(again[2].x1, dx(-0.3));
    EXPECT_DOUBLE_EQ(again[2].y1, dy(0.1));
    // Then the geometry: what was drawn first, less what was not recorded.
    Calls geometry = without(first, 'T');
    geometry.erase(geometry.end() - 2); // the unrecorded line
    Calls replayed = without(Calls(again.begin() + 3, again.end()), 'T');
    ASSERT_EQ(replayed.size(), geometry.size());
    for (size_t i = 0; i < geometry.size(); ++i) EXPECT_TRUE(sameCall(replayed[i], geometry[i])) << i;
}

TEST_F(Replay, RedrawFollowsTheNewViewAndColour) {
    drawFixture();
    z.ShiftX(0.7);
    z.Scala(10);
    z.ForeColor(RGB(9, 9, 9));
    screen.calls.clear();
    z.Refresh();
    const auto t = screen.only('T');
    ASSERT_EQ(t.size(), 2u); // "not kept" was written once only
    EXPECT_EQ(t[0].color, RGB(9, 9, 9));
    EXPECT_DOUBLE_EQ(t[0].x1, dx(-0.4));
    const auto l = screen.only('L');
    ASSERT_FALSE(l.empty());
    EXPECT_DOUBLE_EQ(l[0].x1, dx(1.3)); // the axis, clipped to the new right edge first
    EXPECT_NEAR(l[0].x2, dx(-0.7), 1e-6);
}

TEST_F(Replay, PrintingDrawsInColourZeroWithoutTextsUnlessMulticolour) {
    drawFixture();
    screen.calls.clear();
    z.OutputToPRN(true);
    z.Refresh();
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_TRUE(printer.only('T').empty());
    EXPECT_TRUE(printer.only('K').empty()); // the page is not cleared
    ASSERT_FALSE(printer.calls.empty());
    for (const auto& c : printer.calls) EXPECT_EQ(c.color, 0) << c.op;
    const auto lines = printer.only('L');
    EXPECT_EQ(lines[0].width, 1); // tagged axis: its own width
    EXPECT_EQ(lines[1].width, 2); // untagged: the printer's width

    printer.calls.clear();
    z.PrintMultiColor(true);
    z.Refresh();
    EXPECT_EQ(printer.only('L')[0].color, Palette16(12));
    EXPECT_EQ(printer.only('P')[0].color, Palette16(10));
    z.OutputToPRN(false);
}

TEST_F(Replay, ClearEmptiesTheListAndResetsOnlyTheInversion) {
    drawFixture();
    z.addPageTile({1, 0, 0});
    z.InvX = -1, z.InvY = -1;
    z.form().cmd("cmdInvX").BackColor = 0x80FFFF;
    z.form().pic("picPrint").Visible = true;
    const double sx = z.ShiftX(), sy = z.ShiftY(), h = z.QuadranteH(), l = z.QuadranteL();
    const int16_t scale = z.Scala();
    screen.calls.clear();
    z.Clear();
    EXPECT_TRUE(z.DrawKinds().empty());
    EXPECT_TRUE(z.LineRecords().empty() && z.PointRecords().empty() && z.ShapeRecords().empty());
    EXPECT_TRUE(z.TextRecords().empty() && z.PageTiles().empty());
    EXPECT_EQ(z.InvX, 1);
    EXPECT_EQ(z.InvY, 1);
    EXPECT_EQ(z.form().cmd("cmdInvX").BackColor, z.form().cmd("cmdAssi").BackColor);
    EXPECT_FALSE(z.form().pic("picPrint").Visible);
    EXPECT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0].op, 'K');
    EXPECT_EQ(z.ShiftX(), sx);
    EXPECT_EQ(z.ShiftY(), sy);
    EXPECT_EQ(z.QuadranteH(), h);
    EXPECT_EQ(z.QuadranteL(), l);
    EXPECT_EQ(z.Scala(), scale);
    z.Refresh();
    EXPECT_EQ(screen.calls.size(), 2u); // only the clearing of the picture
}

TEST_F(Replay, StatusLineAndBackground) {
    z.Messaggio("Vertical dial");
    EXPECT_EQ(z.message(), "Vertical dial");
    EXPECT_EQ(z.form().lbl("p_mess").Caption, "Vertical dial");
    z.xLine(0, 0, 0.1, 0, 1);
    screen.calls.clear();
    z.BackColor(RGB(255, 255, 255));
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0].op, 'K');
    EXPECT_EQ(screen.calls[0].color, RGB(255, 255, 255));
    EXPECT_EQ(z.LineRecords().size(), 1u); // the list stays
}
