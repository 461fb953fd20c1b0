// Printing the whole drawing and page tiles, the grid and tile picking (no
// display: recording devices and a scripted print job).
#include "plot/PlotFixture.h"

#include "common/Numbers.h"
#include "plot/Printing.h"

namespace {
struct FakeJob : PrintJob {
    bool beginOk = true, endOk = true;
    std::string why = "out of paper";
    double height = 16000;
    int begun = 0, ended = 0, aborted = 0;
    bool begin(std::string& w) override {
        ++begun;
        if (!beginOk) w = why;
        return beginOk;
    }
    bool end(std::string& w) override {
        ++ended;
        if (!endOk) w = why;
        return endOk;
    }
    void abort() override { ++aborted; }
    double pageHeightTwips() const override { return height; }
};

constexpr double kMargin = 850.5; // 1.5 cm

struct Printing : PlotFixture {
    FakeJob job;
    Printing() {
        z.setPrintJob(&job);
        z.Marchio("Title");
        printer.lineHeight = 200;
    }
    // The view that printing must leave as it found it.
    struct View {
        double sx, sy, h, l;
        int scala;
        bool prn;
        std::string txtX;
        bool operator==(const View&) const = default;
    };
    View view() {
        return {z.ShiftX(),
                z.ShiftY(),
                z.QuadranteH(),
                z.QuadranteL(),
                z.Scala(),
                z.OutputToPRN(),
                z.form().txt("txtX").Text()};
    }
    // Page of each printer call: pages are separated by 'N'.
    std::vector<std::vector<RecordingBackend::Call>> pages() const {
        std::vector<std::vector<RecordingBackend::Call>> r(1);
        for (const auto& c : printer.calls) {
            if (c.op == 'N')
                r.emplace_back();
            else if (c.op != 'E')
                r.back().push_back(c);
        }
        return r;
    }
};
} // namespace

TEST_F(Printing, PrintButtonWithoutTilesPrintsTheWholeDrawingAtOnce) {
    z.Dati("first", 0.1, 0.1);
    z.Dati("second", 0.5, 0.5);
    z.xLine(0, 0, 0.4, 0, 4, 1, true, "oreastro");
    z.xLine(0, 0, 0, 0.2, 4); // untagged: the printer's own width
    const View before = view();
    z.form().cmd("cmdStampa").click();
    EXPECT_FALSE(z.form().pic("picPrint").Visible);
    EXPECT_EQ(job.begun, 1);
    EXPECT_EQ(job.ended, 1);
    EXPECT_EQ(view(), before);
    const auto texts = printer.only('T');
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Title");
    EXPECT_DOUBLE_EQ(texts[0].y1, kMargin);
    EXPECT_EQ(Trim(texts[1].text), "first"); // a list below the title, whatever the recorded place
    EXPECT_DOUBLE_EQ(texts[1].y1, kMargin + 200);
    EXPECT_DOUBLE_EQ(texts[2].y1, kMargin + 400);
    const auto lines = printer.only('L');
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, 0); // black unless multicolour
    EXPECT_EQ(lines[0].width, 1);
    EXPECT_EQ(lines[1].width, 2);
    EXPECT_DOUBLE_EQ(lines[0].x2 - lines[0].x1, 0.4 * sf()); // at the current scale
    EXPECT_EQ(printer.calls.back().op, 'E');
    EXPECT_EQ(pages().size(), 1u);
}

TEST_F(Printing, ALongListContinuesOnTheNextPages) {
    job.height = kMargin + 5 * 200; // five lines fit under the margin
    for (int i = 0; i < 12; ++i) z.Dati("line " + std::to_string(i), 0, 0);
    z.xLine(0, 0, 0.4, 0, 4);
    z.PrintAll();
    const auto p = pages();
    ASSERT_EQ(p.size(), 3u);
    auto count = [](const std::vector<RecordingBackend::Call>& page, char op) {
        return std::count_if(page.begin(), page.end(), [op](const auto& c) { return c.op == op; });
    };
    EXPECT_EQ(count(p[0], 'T'), 5); // the title and four lines
    EXPECT_EQ(count(p[0], 'L'), 1); // the drawing is on the first page
    EXPECT_EQ(count(p[1], 'T'), 5);
    EXPECT_EQ(count(p[2], 'T'), 3);
    for (const auto& page : p) {
        for (const auto& c : page) {
            if (c.op == 'T') {
                EXPECT_LE(c.y1 + 200, job.height);
            }
        }
    }
    // Nothing lost, in order.
    std::vector<std::string> all;
    for (const auto& c : printer.only('T')) all.push_back(Trim(c.text));
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all[12], "line 11");
}

TEST_F(Printing, OneClickShowsThePanelAndPrintsTheTileAtTrueSize) {
    z.xLine(-0.5, -0.1, 1.5, -0.1, 4, 1, true, "oreastro");
    z.picPlot_MouseDown(100, 100); // first tile, top left
    ASSERT_EQ(z.PageTiles().size(), 1u);
    const View before = view();
    printer.calls.clear();
    z.form().cmd("cmdStampa").click();
    EXPECT_TRUE(z.form().pic("picPrint").Visible);
    EXPECT_TRUE(z.form().opt("optSelected").Value());
    EXPECT_TRUE(printer.calls.empty());
    z.form().cmd("cmdPOk").click();
    EXPECT_FALSE(z.form().pic("picPrint").Visible);
    EXPECT_EQ(view(), before);
    const auto texts = printer.only('T');
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, " 1 Title");
    EXPECT_DOUBLE_EQ(texts[0].x1, kMargin);
    EXPECT_DOUBLE_EQ(texts[0].y1, kMargin);
    // 1:1, the tile's top left corner on the page's corner; the line is cut at the tile's edge.
    const auto lines = printer.only('L');
    ASSERT_FALSE(lines.empty());
    const auto& l = lines[0];
    EXPECT_DOUBLE_EQ(l.y1, (-0.1 + 0.25) * 56700);
    EXPECT_NEAR(std::min(l.x1, l.x2), 0, 1e-6);
    EXPECT_NEAR(std::max(l.x1, l.x2), z.PageWidth() * 56700, 1e-6);
    EXPECT_EQ(pages().size(), 1u);
}

TEST_F(Printing, EveryPickPrintsAPageInClickOrderAndWholeAreaStillWorks) {
    const double pW = z.PageWidth(), pH = z.PageHeight();
    const double tpm = 56700 / 4.0;                     // picture twips per metre at 1:4
    z.picPlot_MouseDown((pW + 0.01) * tpm, 0.01 * tpm); // second column
    z.picPlot_MouseDown(0.01 * tpm, (pH + 0.01) * tpm); // second row
    z.picPlot_MouseDown((pW + 0.01) * tpm, 0.01 * tpm); // the first one again
    ASSERT_EQ(z.PageTiles().size(), 3u);
    printer.calls.clear();
    z.PrintArea();
    const auto texts = printer.only('T');
    ASSERT_EQ(texts.size(), 3u);
    const int n = z.PageTiles()[1].TileNumber - 1; // tiles per row
    EXPECT_EQ(texts[0].text, " 2 Title");
    EXPECT_EQ(texts[1].text, " " + std::to_string(n + 1) + " Title");
    EXPECT_EQ(texts[2].text, " 2 Title");
    EXPECT_EQ(pages().size(), 3u); // no empty page after the last
    EXPECT_EQ(printer.only('N').size(), 2u);
    // Whole Area from the panel prints the whole drawing in one page.
    printer.calls.clear();
    z.form().opt("optAll").click();
    z.form().cmd("cmdPOk").click();
    EXPECT_EQ(printer.only('T').front().text, "Title");
    EXPECT_EQ(pages().size(), 1u);
}

TEST_F(Printing, NoTileSaysSoAndClearEmptiesThePicks) {
    z.PrintArea();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Nessuna area selezionata");
    EXPECT_TRUE(printer.calls.empty());
    z.picPlot_MouseDown(10, 10);
    z.form().cmd("cmdPulisci").click();
    EXPECT_TRUE(z.PageTiles().empty());
    z.form().cmd("cmdStampa").click(); // straight to the whole drawing again
    EXPECT_FALSE(z.form().pic("picPrint").Visible);
    EXPECT_EQ(job.ended, 1);
}

TEST_F(Printing, AFailingPrinterIsReportedAndTheViewComesBack) {
    z.picPlot_MouseDown(10, 10);
    const View before = view();
    job.beginOk = false;
    z.PrintArea();
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(printer.calls.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "The drawing was not printed: out of paper");

    job.beginOk = true;
    job.endOk = false;
    z.PrintArea();
    z.PrintAll();
    EXPECT_EQ(view(), before);
    EXPECT_EQ(host.messages.size(), 3u);

    // A cancelled dialog on the way is no failure to report.
    job.beginOk = false;
    job.why.clear();
    z.PrintAll();
    EXPECT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(view(), before);
}

TEST_F(Printing, AStepThatFailsInsideTheJobDropsItAndRestoresTheView) {
    // Memory running out in the middle of the replay.
    z.picPlot_MouseDown(10, 10);
    const View before = view();
    struct Thrower : RecordingBackend {
        void line(double, double, double, double, int32_t, int, LineStyle) override {
            throw std::bad_alloc();
        }
    } bad;
    z.setPrinterBackend(&bad);
    z.xLine(0, 0, 0.1, 0.1, 4);
    EXPECT_FALSE(runEvent([&] { z.PrintArea(); }));
    EXPECT_EQ(view(), before);
    EXPECT_EQ(job.aborted, 1);
    EXPECT_FALSE(z.OutputToPRN());
}

TEST(PageTiles, ColumnCountAndNumbersFollowTheVisibleWidth) {
    ScriptedHost host;
    HostScope scope(host);
    RecordingBackend screen;
    daZire z;
    z.setScreenBackend(&screen);
    const double pW = z.PageWidth(), pH = z.PageHeight();
    // Picture width as a multiple of the tile width, at 1:1.
    struct Case {
        double tiles;
        int clickColumn, clickRow, number;
    } cases[] = {
        {3.3, 3, 0, 4},  // 3.3 > 3: four columns, the narrow one is the fourth
        {3.3, 1, 1, 6},  // second row starts at 5
        {3.02, 2, 1, 6}, // 3.02 counts as 3.0: three columns
        {3.02, 3, 0, 4}, // the narrow last column takes the number of the next row's first tile
    };
    for (const Case& c : cases) {
        PictureBox& pic = z.form().pic("picPlot");
        pic.Width = c.tiles * pW * 56700;
        pic.Height = 3 * pH * 56700;
        z.ShiftX(0);
        z.ShiftY(0);
        z.Clear();
        z.xTrovaA4((c.clickColumn + 0.01) * pW, (c.clickRow + 0.5) * pH);
        ASSERT_EQ(z.PageTiles().size(), 1u);
        EXPECT_EQ(z.PageTiles()[0].TileNumber, c.number) << c.tiles << " " << c.clickColumn;
        EXPECT_NEAR(z.PageTiles()[0].X1, c.clickColumn * pW, 1e-12);
        EXPECT_NEAR(z.PageTiles()[0].Y1, c.clickRow * pH, 1e-12);
    }
    // Outline: four recorded orange lines, never inverted; the number is not recorded.
    EXPECT_EQ(z.LineRecords().size(), 4u);
    for (const auto& l : z.LineRecords()) {
        EXPECT_EQ(l.Color, 0x0080FF);
        EXPECT_EQ(z.layerName(l.layer), "sys:page");
    }
    EXPECT_TRUE(z.TextRecords().empty());
    EXPECT_EQ(Trim(screen.only('T').back().text), "4");
}

TEST(PageTiles, GridIsDottedGreyAndGoneAtTheNextRedraw) {
    RecordingBackend screen;
    daZire z;
    z.setScreenBackend(&screen);
    z.QuadranteL(1);
    z.QuadranteH(1); // picture 1 m at 1:2
    screen.calls.clear();
    z.xPlotA4();
    const auto lines = screen.only('L');
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        EXPECT_EQ(l.color, 0x808080);
        EXPECT_EQ(l.style, LineStyle::Dotted);
    }
    EXPECT_TRUE(z.DrawKinds().empty());
    EXPECT_EQ(z.device().DrawStyle, LineStyle::Solid);
    // Lines at 0, pH, 2 pH ... inside the 1 m picture: the ones beyond are clipped away.
    const int rows = int(1 / z.PageHeight()) + 1, cols = int(1 / z.PageWidth()) + 1;
    EXPECT_EQ(int(lines.size()), rows + cols);
    screen.calls.clear();
    z.Refresh();
    EXPECT_TRUE(screen.only('L').empty());
}

TEST(PageTiles, APageWithoutSizePicksAndPrintsNothing) {
    ScriptedHost host;
    HostScope scope(host);
    RecordingBackend screen, printer;
    daZire z(PrinterPage{300, 300}); // sides below the margins taken off
    z.setScreenBackend(&screen);
    z.setPrinterBackend(&printer);
    ASSERT_LE(z.PageWidth(), 0);
    z.xPlotA4();
    z.picPlot_MouseDown(100, 100);
    EXPECT_TRUE(z.PageTiles().empty());
    EXPECT_TRUE(z.DrawKinds().empty());
    EXPECT_TRUE(screen.only('L').empty());
    daZire none(PrinterPage{0, 0}); // no printer: A4
    EXPECT_DOUBLE_EQ(none.PageWidth(), 11906 / 56700.0 - 0.011);
}

TEST(PrintingEvents, UserInputThatGetsIntoAJobIsDropped) {
    // The desktop lets only paint events through between pages; a press or a
    // button that gets in all the same must not draw on the printer's page.
    struct Host : ScriptedHost {
        daZire* z = nullptr;
        int pumps = 0;
        void processEvents() override {
            ++pumps;
            EXPECT_TRUE(z->OutputToPRN());
            z->picPlot_MouseDown(10, 10);
            z->form().cmd("cmdAssi").click();
            z->form().cmd("cmdPulisci").click();
        }
    } host;
    HostScope scope(host);
    RecordingBackend screen, printer;
    daZire z;
    host.z = &z;
    z.setScreenBackend(&screen);
    z.setPrinterBackend(&printer);
    z.picPlot_MouseDown(10, 10);
    z.picPlot_MouseDown(10, 10);
    const size_t kinds = z.DrawKinds().size();
    printer.calls.clear();
    z.PrintArea();
    EXPECT_EQ(host.pumps, 2);
    EXPECT_EQ(printer.only('T').size(), 2u);      // the two page titles and nothing else
    EXPECT_EQ(printer.only('L').size(), 2u * 8u); // each page: the two recorded outlines
    EXPECT_EQ(z.PageTiles().size(), 2u);
    EXPECT_EQ(z.DrawKinds().size(), kinds);
    // Afterwards the control answers again.
    z.picPlot_MouseDown(10, 10);
    EXPECT_EQ(z.PageTiles().size(), 3u);
}
