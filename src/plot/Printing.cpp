// Printing the whole drawing or picked page tiles, the page grid and tile picking.
#include "plot/Printing.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "forms/Host.h"
#include "plot/daZire.h"

#include <cmath>

namespace {
constexpr double kMargin = 0.015 * daZire::TwipsPerMetre; // 1.5 cm from the page's corner
constexpr int32_t kGridColor = 0x808080;
constexpr int32_t kTileColor = 0x0080FF; // orange

// Opens the job, ends or drops it, and puts the control back on the screen
// however the job ends (also when a step throws).
class JobScope {
  public:
    explicit JobScope(daZire& z) : z_(z) {}
    ~JobScope() {
        // Also on the way out of a job that ran out of memory: nothing here
        // may throw out of a destructor.
        try {
            if (open_ && z_.printJob()) z_.printJob()->abort();
        } catch (...) { // the job's output is dropped whatever its painter says
        }
        try {
            z_.OutputToPRN(false);
            if (restore_) restore_();
        } catch (...) { // the saved view was valid; nothing sensible is left to do
        }
    }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;

    // `restore` puts the view back once the job is over.
    bool begin(std::function<void()> restore = nullptr) {
        std::string why;
        if (PrintJob* j = z_.printJob(); j && !j->begin(why)) {
            if (!why.empty()) host().message("The drawing was not printed: " + why);
            return false;
        }
        open_ = true;
        restore_ = std::move(restore);
        return true;
    }
    void end() {
        z_.printer().endDoc();
        std::string why;
        PrintJob* j = z_.printJob();
        // A job whose end fails on the way (out of memory) is still open: the
        // scope drops it.
        const bool sent = !j || j->end(why);
        open_ = false;
        if (!sent) host().message("The drawing was not printed: " + why);
    }
    double pageHeight() const {
        const PrintJob* j = z_.printJob();
        const double h = j ? j->pageHeightTwips() : 0;
        return std::isfinite(h) && h > 0 ? h : HUGE_VAL;
    }

  private:
    daZire& z_;
    std::function<void()> restore_;
    bool open_ = false;
};
} // namespace

void daZire::PrintAll() {
    JobScope job(*this);
    if (!job.begin()) return;
    OutputToPRN(true);
    Device& p = printer_;
    p.CurrentY = kMargin;
    skipStep([&] { p.print(marchio_); });
    // The list goes below the title; what does not fit on the drawing's page
    // continues on the pages after it.
    const double bottom = job.pageHeight();
    const double line = p.backend().textHeight();
    size_t k = 0;
    for (; k < texts_.size(); ++k) {
        if (p.CurrentY + line > bottom) break;
        skipStep([&] { p.print(texts_[k].Text); });
    }
    Refresh();
    bool fresh = true;
    for (; k < texts_.size(); ++k) {
        if (fresh || p.CurrentY + line > bottom) {
            p.newPage();
            p.CurrentY = kMargin;
            fresh = false;
        }
        skipStep([&] { p.print(texts_[k].Text); });
    }
    job.end();
}

void daZire::PrintArea() {
    if (tiles_.empty()) {
        host().message("Nessuna area selezionata");
        return;
    }
    if (!(pageW_ > 0 && pageH_ > 0)) return; // no page to print on
    const double sx = shiftX_, sy = shiftY_, h = quadH_, l = quadL_;
    const int16_t scale = scala_;
    JobScope job(*this);
    if (!job.begin([=, this] {
            ShiftX(sx);
            ShiftY(sy);
            setAreaFields(h, l);
            Scala(scale);
        }))
        return;
    setAreaFields(pageH_, pageW_);
    OutputToPRN(true);
    Scala(1);
    Device& p = printer_;
    // Tiles picked while printing wait for the next job.
    const size_t count = tiles_.size();
    for (size_t k = 0; k < count; ++k) {
        const PageTile t = tiles_[k];
        if (k > 0) p.newPage();
        p.CurrentX = kMargin;
        p.CurrentY = kMargin;
        skipStep([&] { p.print(Str(t.TileNumber) + " " + marchio_); });
        ShiftX(-t.X1);
        ShiftY(-t.Y1);
        Refresh();
        host().processEvents();
    }
    job.end();
}

void daZire::xPlotA4() {
    const PictureBox& pic = form_.pic("picPlot");
    const double Wv = pic.Width * scala_ / TwipsPerMetre, Hv = pic.Height * scala_ / TwipsPerMetre;
    Device& d = *device_;
    d.setDrawWidth(1);
    d.DrawStyle = LineStyle::Dotted;
    const double pW = pageW_, pH = pageH_;
    if (pH > 0)
        forStep(0, 3 * pH + Hv, pH, [&](double& i) {
            xLine(-shiftX_, i - shiftY_, Wv - shiftX_, i - shiftY_, kGridColor, 1, false, "Page");
        });
    if (pW > 0)
        forStep(0, 3 * pW + Wv, pW, [&](double& i) {
            xLine(i - shiftX_, -shiftY_, i - shiftX_, Hv - shiftY_, kGridColor, 1, false, "Page");
        });
    d.DrawStyle = LineStyle::Solid;
}

void daZire::xTrovaA4(double x, double y) {
    const double pW = pageW_, pH = pageH_;
    if (!(pW > 0 && pH > 0)) return; // no page to pick
    const PictureBox& pic = form_.pic("picPlot");
    const double Wv = pic.Width * scala_ / TwipsPerMetre, Hv = pic.Height * scala_ / TwipsPerMetre;
    Device& d = *device_;
    d.setDrawWidth(1);
    d.DrawStyle = LineStyle::Dotted;

    // The first column (row) whose far edge lies beyond the point; past the
    // last one the counter runs on, as the loop leaves it.
    auto pick = [](double v, double limit, double side, double& start) {
        int64_t index = 0;
        bool found = false;
        start = 0;
        forStep(0, limit, side, [&](double& i) {
            if (found) return;
            start = i;
            if (v - i < side) {
                found = true;
                i = HUGE_VAL; // leave the loop here
                return;
            }
            ++index;
            start = i + side;
        });
        return index;
    };
    double i = 0, j = 0;
    const int64_t cx = pick(x, Wv, pW, i);
    const int64_t cy = pick(y, Hv, pH, j);
    const double xl = i - shiftX_, xr = i + pW - shiftX_;
    const double yt = j - shiftY_, yb = j + pH - shiftY_;
    const int w = d.DrawWidth();
    xLine(xl, yt, xl, yb, kTileColor, w, true, "sys:page");
    xLine(xl, yt, xr, yt, kTileColor, w, true, "sys:page");
    xLine(xr, yt, xr, yb, kTileColor, w, true, "sys:page");
    xLine(xl, yb, xr, yb, kTileColor, w, true, "sys:page");

    const double columns = Wv / pW;
    double n = std::floor(columns);
    if (Round(columns, 1) > n) n += 1;
    // Whole numbers in the 16-bit range, as the tile numbers are kept.
    const int16_t columnsInRow = CInt(n), row = CInt(double(cy)), column = CInt(double(cx));
    const int16_t number = CInt(double(CInt(double(row) * columnsInRow)) + column + 1);
    Dati(Str(number), xl + 0.003, yt + 0.003, false);
    tiles_.push_back({number, xl, yt});
    d.DrawStyle = LineStyle::Solid;
}
