/*
 * Keeps a plot in metres as display lists and draws it on the screen or the printer: lines,
 * points, boxes, circles, polylines and texts each go to their own RecordList, tagged with an
 * interned layer id. kindRuns_ keeps the order of the kinds as runs, so Refresh can replay the
 * drawing in its original order with one cursor per list. Coordinates become device units through
 * the shift and the scale; lines are clipped to the area, points outside it are dropped. mark and
 * rollBack undo what was recorded after a point. A background StorageThread fills the record pools
 * before the first drawing needs them.
 */
#include "plot/daZire.h"

#include "common/Colors.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"
#include "forms/Host.h"
#include "plot/StorageThread.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

// A text converts like a Boolean read from text: "True" or "False" in any
// case, or a number (true when not 0); empty counts as False. Anything else
// cannot be converted and fails at the caller.
RecFlag::RecFlag(const char* s) {
    // A null pointer reads as an empty text, which gives False.
    std::string t = Trim(s ? s : "");
    if (t.empty()) {
        on_ = false;
        return;
    }
    std::string lower = t;
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "false") {
        on_ = lower == "true";
        return;
    }
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars accepts no leading plus, so it is skipped here: "+2" gives true and "0.0" gives
    // false.
    if (*b == '+') ++b;
    double v = 0;
    const auto r = std::from_chars(b, e, v);
    // Fails when nothing follows the sign, or when the number stops short of the end: "+" alone,
    // and "1x" (r.ptr stops at the 'x'), both fail.
    if (b == e || r.ec != std::errc() || r.ptr != e) fail(FailKind::TypeMismatch, "type mismatch");
    on_ = v != 0;
}

// A numeric layer argument is kept as NumToText of the number, so it names the same layer as that
// text does.
LayerArg::LayerArg(double v) : text_(NumToText(v)) {}

const LayerArg daZire::LineLayer("Line"), daZire::PointLayer("Point"), daZire::CircleLayer("Circle"),
    daZire::BoxLayer("Box");

// The counter is one function-local static shared by every daZire, so serials go 1, 2, 3 across
// all instances.
uint64_t daZire::nextSerial() {
    static uint64_t last = 0;
    return ++last;
}

namespace {
constexpr double kPixelTwips = 15; // the picture never shrinks below one pixel

// First n characters of a UTF-8 text, padded with blanks to n characters.
std::string cutPad(const std::string& s, size_t n) {
    size_t chars = 0, i = 0;
    while (i < s.size() && chars < n) {
        unsigned char c = s[i];
        // The lead byte gives the sequence length: 1 for ASCII, 2 for 110xxxxx, 3 for 1110xxxx, 4
        // for 11110xxx. A stray continuation byte or any other byte counts as a character of its
        // own.
        size_t len = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 1;
        // A sequence cut off by the end of the string stops at the end instead of running past it.
        i = std::min(s.size(), i + len);
        ++chars;
    }
    std::string r = s.substr(0, i);
    // Example: "abc" with n = 5 gives "abc" plus two blanks. A longer text keeps its first n
    // characters whole and never splits a multibyte one.
    r.append(n - chars, ' ');
    return r;
}

// The negated test sends NaN to lo as well as anything below it: NaN and -3 give lo, 40000.5 with
// hi 32767 gives 32767, and 12.9 truncates to 12.
int clampInt(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;
    if (v > hi) return hi;
    return int(v);
}
} // namespace

// --- Creation ----------------------------------------------------------------

void daZire::prepareStorage() {
    // Runs on the calling thread. Shapes and points get one sixty-fourth of the line count, since
    // a drawing holds far fewer of them.
    RecordList<LineRecord>::prepareSpare(kPreparedLines);
    RecordList<ShapeRecord>::prepareSpare(kPreparedLines / 64);
    RecordList<PointRecord>::prepareSpare(kPreparedLines / 64);
}

namespace {
// A function-local static, built on its first use.
StorageThread& storageThread() {
    static StorageThread t;
    return t;
}
} // namespace

void daZire::prepareStorageInBackground(std::function<void(const std::atomic<bool>& stop)> more) {
    // The pools exist before the thread's holder, so they are destroyed after
    // it has stopped the thread.
    RecordList<LineRecord>::spareBlocks();
    // start runs its work at most once, so only the first call's `more` ever runs.
    storageThread().start([more = std::move(more)](const std::atomic<bool>& stop) {
        // Lines first, then the caller's extra work. Both read the same stop flag, so
        // finishStorage cuts either one short.
        RecordList<LineRecord>::prepareSpare(kBackgroundLines, stop);
        if (more) more(stop);
    });
}

// Also true when the thread never started or its work failed.
bool daZire::storagePrepared() {
    return storageThread().done();
}

// Sets the stop flag and joins the thread. A later start does nothing, because the flag stays set.
void daZire::finishStorage() {
    storageThread().stop();
}

daZire::daZire(const PrinterPage& page) {
    // Layer id 0 is the empty name. internLayer reads layers_[lastLayer_] before anything else, so
    // the table needs an entry before the first intern.
    layers_.push_back("");
    layerIds_.emplace("", 0);
    // The polyline roles are interned like layers, so a record's Extra1.text can hold a role as an
    // id and compare it by number.
    axesLayer_ = internLayer("AssiXY");
    pageLayer_ = internLayer("sys:page");
    startRole_ = internLayer("START");
    vertexRole_ = internLayer("VERTEX");
    endRole_ = internLayer("END");
    buildForm();
    // The picture starts black, as the display options do, until the plot
    // window sets the background the user chose.
    screen_.BackColor = 0;
    screen_.ForeColor = ContrastingColor(0);
    screen_.readableOnWhite = true;
    InvY = 1;
    InvX = 1;
    double w = page.widthTwips, h = page.heightTwips;
    // A non-finite or non-positive side puts the default PrinterPage's size in place of both
    // sides.
    if (!(std::isfinite(w) && w > 0 && std::isfinite(h) && h > 0))
        w = PrinterPage{}.widthTwips, h = PrinterPage{}.heightTwips;
    // The drawing area in metres is the page less 0.017 m of height and 0.011 m of width.
    pageH_ = h / TwipsPerMetre - 0.017;
    pageW_ = w / TwipsPerMetre - 0.011;
    quadH_ = pageH_;
    quadL_ = pageW_;
    CaricaComboScala(ScalaMinima(), 1);
    form_.txt("txtQH").setText(NumToText(Round(quadH_, 2)));
    form_.txt("txtQL").setText(NumToText(Round(quadL_, 2)));
    showArea();
    ShiftX(0);
    ShiftY(0);
    Scala(1);
    // Selects the screen as device_ and sets its draw width to 1.
    OutputToPRN(false);
}

void daZire::buildForm() {
    // Only creates the controls and their captions; wireToolbar places them and attaches the
    // handlers.
    auto button = [&](const char* name, const char* caption, const char* container = "") {
        auto& b = form_.add<CommandButton>(name);
        b.Caption = caption;
        b.Container = container;
        return &b;
    };
    auto label = [&](const char* name, const char* caption, const char* container = "") {
        auto& l = form_.add<Label>(name);
        l.Caption = caption;
        l.Container = container;
    };
    auto panel = [&](const char* name) {
        auto& p = form_.add<PictureBox>(name);
        p.Visible = false;
    };
    form_.add<PictureBox>("picHead").Height = 400;
    button("cmdInvY", "Invert Y");
    button("cmdInvX", "Invert X");
    button("cmdDxf", "DXF");
    button("cmdSave", "Save")->ToolTipText = "Save as BMP file (image.bmp)";
    button("cmdDim", "...");
    button("cmdPulisci", "Clear");
    button("CmdGriglia", "Grid");
    button("cmdAssi", "Axes");
    button("cmdStampa", "Print");
    label("lblScala", "Scale");
    form_.add<ComboBox>("cmbScala");
    label("lblDim", "HxL (m)");
    label("lblDimVal", "");
    label("Label1", "x,y (mm)");
    label("lblXYval", "");
    label("p_mess", "");
    panel("PicAssi");
    label("lblAssi", " Shift Axes (metres)", "PicAssi");
    label("lblX", "Axis X", "PicAssi");
    label("LblY", "Axis Y", "PicAssi");
    form_.add<TextBox>("txtX").Container = "PicAssi";
    form_.add<TextBox>("txtY").Container = "PicAssi";
    button("cmdAssiAgg", "Update", "PicAssi");
    button("cmdAssiChiudi", "Hide", "PicAssi");
    panel("picDimensioni");
    label("lblDimensioni", " Dimensions (metres)", "picDimensioni");
    label("lblQH", "H Height", "picDimensioni");
    label("lblQL", "L Width", "picDimensioni");
    form_.add<TextBox>("txtQH").Container = "picDimensioni";
    form_.add<TextBox>("txtQL").Container = "picDimensioni";
    button("cmdQAggiorna", "Update", "picDimensioni");
    button("cmdQAnnulla", "Hide", "picDimensioni");
    panel("picPrint");
    auto& pic = form_.add<PictureBox>("picPlot");
    pic.Top = 400;
    auto& h = form_.add<ScrollBar>("HScroll1");
    auto& v = form_.add<ScrollBar>("VScroll1");
    // Both ranges stay 0 until FitPicture sizes them from the picture.
    h.Max = v.Max = 0;
    // The picture moves opposite to the scroll value. The vertical bar keeps the 400-twip offset
    // of the toolbar strip above the picture.
    h.Change = [this] {
        auto& s = form_.scroll("HScroll1");
        form_.pic("picPlot").Left = -s.Value();
    };
    v.Change = [this] {
        auto& s = form_.scroll("VScroll1");
        form_.pic("picPlot").Top = 400 - s.Value();
    };
    // Must come after every control is added, since wireToolbar looks each one up by name.
    wireToolbar();
}

namespace {
// A control whose caption or tool tip is a fixed text; the read-outs and the
// status line are written by the program.
bool hasFixedTexts(const Control& c) {
    switch (c.kind()) {
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::Label: break;
    default: return false;
    }
    // The read-outs and the status line are labels whose captions the program writes, so they are
    // left out.
    return c.name() != "lblDimVal" && c.name() != "lblXYval" && c.name() != "p_mess";
}
} // namespace

// Each non-empty caption and tool tip of the fixed-text controls, in control order, duplicates
// kept.
std::vector<std::string> daZire::captionTexts() {
    std::vector<std::string> out;
    for (const auto& c : form_.controls())
        if (hasFixedTexts(*c))
            for (const std::string* t : {&c->Caption, &c->ToolTipText})
                if (!t->empty()) out.push_back(*t);
    return out;
}

// An empty function leaves every caption as it is.
void daZire::translateCaptions(const std::function<std::string(const std::string&)>& tr) {
    if (!tr) return;
    for (const auto& c : form_.controls()) {
        if (!hasFixedTexts(*c)) continue;
        if (!c->Caption.empty()) c->Caption = tr(c->Caption);
        if (!c->ToolTipText.empty()) c->ToolTipText = tr(c->ToolTipText);
        c->touch();
    }
}

void daZire::Resize(double innerWidth, double innerHeight) {
    form_.Width = innerWidth;
    form_.Height = innerHeight;
    skipStep([&] { form_.pic("picHead").Width = std::max(0.0, innerWidth); });
    auto& v = form_.scroll("VScroll1");
    auto& h = form_.scroll("HScroll1");
    // Example with an inner size of 6000 by 4000 twips: the vertical bar sits at 5745, below the
    // 400-twip strip, and is 3345 high; the horizontal bar sits at 3745 and is 5745 wide. Any
    // length left below 0 becomes 0.
    const double bar = 255;
    v.Width = bar;
    h.Height = bar;
    skipStep([&] {
        v.Top = 400;
        v.Left = innerWidth - v.Width;
        v.Height = std::max(0.0, innerHeight - v.Width - 400);
    });
    skipStep([&] {
        h.Left = 0;
        h.Top = innerHeight - h.Height;
        h.Width = std::max(0.0, innerWidth - h.Height);
    });
}

// --- Layers ------------------------------------------------------------------

uint32_t daZire::internLayer(std::string_view name) {
    // Repeated calls with the same name, as a run of drawing on one layer makes, return before the
    // map lookup.
    if (layers_[lastLayer_] == name) return lastLayer_;
    auto it = layerIds_.find(name);
    if (it != layerIds_.end()) return lastLayer_ = it->second;
    // New ids are the next index, so layers_[id] is always the name of id.
    const uint32_t id = uint32_t(layers_.size());
    layers_.emplace_back(name);
    layerIds_.emplace(std::string(name), id);
    return lastLayer_ = id;
}

// --- Transform ---------------------------------------------------------------

double daZire::devX(double x) const {
    // Metres to device units: scaleFactor_ is TwipsPerMetre / scala_, so at 1:10 a point 1 m right
    // of the origin (no shift) lands TwipsPerMetre / 10 twips from the left.
    return fin((x + shiftX_) * scaleFactor_);
}
double daZire::devY(double y) const {
    return fin((y + shiftY_) * scaleFactor_);
}

// --- Primitives ----------------------------------------------------------------

inline void daZire::makeRoom(size_t records) {
    // A display list past this size is a runaway drawing, not a dial: refuse
    // to grow instead of exhausting the machine's memory.
    if (roomUsed_ + records > recordLimit_) refuseRoom();
    // Recording costs far more than an empty loop pass: the work budget says so.
    WorkBudget::spend(kRecordCost * int64_t(records));
    // Counted only once the limit check and the budget charge have passed; refuseRoom marks the
    // budget exhausted and calls fail.
    roomUsed_ += records;
}

void daZire::refuseRoom() {
    WorkBudget::markExhausted();
    fail(FailKind::Overflow, "the drawing holds too many lines");
}

void daZire::recordLine(double x1, double y1, double x2, double y2, int32_t color, int32_t width,
                        uint32_t layer) {
    makeRoom();
    lines_.push_back({x1, y1, x2, y2, color, width, layer});
    addKind('L');
}

void daZire::xLine(double x1, double y1, double x2, double Y2, int32_t Color, int32_t DrawWidth, RecFlag rec,
                   const LayerArg& Layer) {
    fin(x1), fin(y1), fin(x2), fin(Y2);
    bool exempt;
    // A recorded line has an interned id and tests it by number. An unrecorded one never interns
    // its layer and compares the text against the same two names.
    if (rec.on()) {
        const uint32_t id = layerId(Layer);
        recordLine(x1, y1, x2, Y2, Color, DrawWidth, id);
        exempt = id == axesLayer_ || id == pageLayer_;
    } else {
        exempt = Layer.text() == "AssiXY" || Layer.text() == "sys:page";
    }
    // Lines of the axes and the page frame pass false as drawLine's invert argument, every other
    // layer passes true; Refresh makes the same choice through inverts(layer).
    drawLine(x1, y1, x2, Y2, Color, DrawWidth, !exempt);
}

void daZire::drawLine(double x1, double y1, double x2, double y2, int32_t color, int32_t width, bool invert) {
    Device& d = *device_;
    const int saved = d.DrawWidth();
    skipStep([&] {
        if (clipShown(x1, y1, x2, y2, invert) <= 0) return;
        // Only the printer takes a record's own width, and only when it is at least 1; the screen
        // keeps its device width.
        if (toPrinter_ && width >= 1) d.setDrawWidth(width);
        d.line(devX(x1), devY(y1), devX(x2), devY(y2), color);
    });
    // On the printer the saved width is put back after each line, so one record's width does not
    // carry over to the next.
    if (toPrinter_) skipStep([&] { d.setDrawWidth(saved); });
}

void daZire::xPset(double x1, double y1, int32_t Color, RecFlag rec, const LayerArg& Layer) {
    fin(x1), fin(y1);
    // A point outside the area is neither recorded nor drawn.
    if (!inArea(x1, y1)) return;
    if (rec.on()) {
        makeRoom();
        points_.push_back({x1, y1, Color, layerId(Layer)});
        addKind('P');
    }
    drawPoint(x1, y1, Color);
}

void daZire::drawPoint(double x1, double y1, int32_t color) {
    // InvX and InvY are 1 or -1 (set to 1 and only ever negated), so the point is mirrored before
    // the transform: x = 2 with InvX = -1 is drawn at devX(-2).
    skipStep([&] { device_->pset(devX(x1 * InvX), devY(y1 * InvY), color); });
}

void daZire::xCircle(double x1, double y1, double radius, int32_t Color, int32_t FillColor, double Aspetto,
                     double InizioArco, double FineArco, RecFlag rec, const LayerArg& Layer) {
    fin(x1), fin(y1), fin(radius), fin(Aspetto), fin(InizioArco), fin(FineArco);
    if (rec.on()) {
        // X2 holds the radius and Y2 the aspect; the start and end angles go into Extra1 and
        // Extra2.
        ShapeRecord r{'C', x1, y1, radius, Aspetto, Color, FillColor, {}, {}, layerId(Layer)};
        r.Extra1.number = InizioArco;
        r.Extra2.number = FineArco;
        makeRoom();
        shapes_.push_back(r);
        addKind('C');
    }
    drawCircle(x1, y1, radius, Color, FillColor, Aspetto, InizioArco, FineArco);
}

void daZire::drawCircle(double x1, double y1, double radius, int32_t color, int32_t fill, double aspect,
                        double start, double end) {
    Device& d = *device_;
    x1 *= InvX;
    y1 *= InvY;
    // A negative fill colour leaves the device's fill settings as they were.
    if (fill >= 0) {
        d.fillStyle = ::FillStyle::Solid;
        d.FillColor = fill;
    }
    skipStep([&] {
        // An end angle of 0 draws the whole circle and ignores the start angle.
        if (end == 0)
            d.circle(devX(x1), devY(y1), fin(radius * scaleFactor_), color, aspect);
        else
            d.arc(devX(x1), devY(y1), fin(radius * scaleFactor_), color, start, end, aspect);
    });
    // The device is left transparent after every circle, whatever fill style it had before.
    d.fillStyle = ::FillStyle::Transparent;
}

void daZire::xBox(double x1, double y1, double x2, double Y2, int32_t Color, bool Pieno, RecFlag rec,
                  const LayerArg& Layer) {
    fin(x1), fin(y1), fin(x2), fin(Y2);
    if (rec.on()) {
        ShapeRecord r{'B', x1, y1, x2, Y2, Color, 0, {}, {}, layerId(Layer)};
        r.Extra1.type = ShapeExtra::Type::Boolean;
        r.Extra1.boolean = Pieno;
        // A box counts as four records against the limit and the work budget.
        makeRoom(4);
        shapes_.push_back(r);
        addKind('B');
    }
    drawBox(x1, y1, x2, Y2, Color, Pieno);
}

void daZire::drawBox(double x1, double y1, double x2, double y2, int32_t color, bool pieno) {
    Device& d = *device_;
    const ::FillStyle saved = d.fillStyle;
    // A filled box keeps the device's current fill style; the old style comes back afterwards
    // either way.
    if (!pieno) d.fillStyle = ::FillStyle::Transparent;
    skipStep(
        [&] { d.box(devX(x1 * InvX), devY(y1 * InvY), devX(x2 * InvX), devY(y2 * InvY), color, pieno); });
    d.fillStyle = saved;
}

void daZire::xPlineStart(const std::string& Name) {
    // A polyline is a series of 'V' records on the layer named by Name, with START, VERTEX and END
    // roles in Extra1.text. Only the START adds to the kind runs, so each polyline takes one place
    // in the drawing order.
    ShapeRecord r{'V', 0, 0, 0, 0, 4, 0, {}, {}, internLayer(Name)};
    r.Extra1.type = r.Extra2.type = ShapeExtra::Type::Text;
    r.Extra1.text = startRole_;
    makeRoom();
    shapes_.push_back(r);
    addKind('V');
}

void daZire::xPLineVertex(double x1, double y1, int32_t Color, const std::string& Name) {
    fin(x1), fin(y1);
    ShapeRecord r{'V', x1, y1, 0, 0, Color, 0, {}, {}, internLayer(Name)};
    r.Extra1.type = r.Extra2.type = ShapeExtra::Type::Text;
    r.Extra1.text = vertexRole_;
    makeRoom();
    shapes_.push_back(r);
}

void daZire::xPlineEnd(const std::string& Name) {
    Device& d = *device_;
    const int saved = d.DrawWidth();
    const uint32_t layer = internLayer(Name);
    ShapeRecord r{'V', 0, 0, 0, 0, 4, 0, {}, {}, layer};
    r.Extra1.type = r.Extra2.type = ShapeExtra::Type::Text;
    r.Extra1.text = endRole_;
    makeRoom();
    shapes_.push_back(r);
    size_t from = 0;
    // Searches backwards for the latest START on this layer; without one the walk begins at record
    // 0.
    for (size_t i = shapes_.size(); i-- > 0;)
        if (shapes_[i].Kind == 'V' && shapes_[i].layer == layer && shapes_[i].Extra1.text == startRole_) {
            from = i;
            break;
        }
    bool have = false;
    double px = 0, py = 0;
    // Joins consecutive VERTEX points until the first END on the layer, in colour 4: vertices
    // (0,0), (1,0), (1,1) give two segments. Records of other layers in between are passed over.
    for (size_t i = from; i < shapes_.size(); ++i) {
        const ShapeRecord& s = shapes_[i];
        if (s.Kind != 'V' || s.layer != layer) continue;
        if (s.Extra1.text != vertexRole_ && s.Extra1.text != endRole_) continue;
        if (s.Extra1.text == endRole_) break;
        if (have) {
            double x1 = px, y1 = py, x2 = s.X1, y2 = s.Y1;
            skipStep([&] {
                if (ClipToArea(x1, y1, x2, y2) > 0) d.line(devX(x1), devY(y1), devX(x2), devY(y2), 4);
            });
            px = x2, py = y2; // the next segment starts where the clipping left this one
        } else {
            px = s.X1, py = s.Y1;
            have = true;
        }
    }
    if (toPrinter_) skipStep([&] { d.setDrawWidth(saved); });
}

// --- Clipping ----------------------------------------------------------------

bool daZire::IntersezioneDueRette(double x1, double y1, double x2, double Y2, double x3, double y3, double x4,
                                  double y4, double& x, double& y) {
    // Extended precision inside (a 64-bit mantissa where long double has one):
    // a border crossing of an axis-parallel segment then comes back as the
    // segment's own coordinate, which the clipping's side tests rely on.
    using X = long double;
    // Example: the border from (0,0) to (10,0) and the segment from (2,-1) to (2,3) give nx = -80
    // and dxd = -40, so x = 2; ny = 0 and dyd = 40, so y = 0.
    const X dx12 = X(x2) - x1, dy12 = X(Y2) - y1, dx34 = X(x4) - x3, dy34 = X(y4) - y3;
    bool ok = true;
    const X nx = (X(y3) - y1) * dx12 * dx34 + dy12 * dx34 * x1 - dy34 * dx12 * x3;
    const X dxd = dy12 * dx34 - dy34 * dx12;
    const double rx = dxd != 0 ? double(nx / dxd) : 0;
    // A zero denominator (parallel lines) or a non-finite quotient leaves that output unwritten
    // and gives false; x can be set even when y is not.
    if (dxd != 0 && std::isfinite(rx))
        x = rx;
    else
        ok = false;
    const X ny = (X(x3) - x1) * dy12 * dy34 + dx12 * dy34 * y1 - dx34 * dy12 * y3;
    const X dyd = dx12 * dy34 - dx34 * dy12;
    const double ry = dyd != 0 ? double(ny / dyd) : 0;
    if (dyd != 0 && std::isfinite(ry))
        y = ry;
    else
        ok = false;
    return ok;
}

namespace {
// How far a crossing may lie outside the segment's box and still count as on
// it: the crossings carry rounding error (a vertical segment's crossing x is
// not always its own x to the last bit).
double clipTolerance(double ax, double ay, double bx, double by) {
    // Scales with the largest coordinate: ends within 3 units of the origin give 4e-9.
    return 1e-9 * (1 + std::max({std::fabs(ax), std::fabs(bx), std::fabs(ay), std::fabs(by)}));
}
} // namespace

bool daZire::BeyondOneBorder(double ax, double ay, double bx, double by) const {
    // Every crossing ClipToArea takes lies on the closed area (a border's own
    // coordinate comes back exactly from the extended-precision quotient), so
    // with the whole segment box, tolerance included, past one border each
    // crossing falls outside that box and nothing is drawn.
    const double xmin = -shiftX_, xmax = quadL_ - shiftX_, ymin = -shiftY_, ymax = quadH_ - shiftY_;
    const double hiX = std::max(ax, bx), loX = std::min(ax, bx), hiY = std::max(ay, by), loY = std::min(ay, by);
    // The tolerance only narrows each test (v + tol >= v, v - tol <= v): a
    // segment that is not past a border without it is not past it with it.
    if (!(hiX < xmin || loX > xmax || hiY < ymin || loY > ymax)) return false;
    const double tol = clipTolerance(ax, ay, bx, by);
    return hiX + tol < xmin || loX - tol > xmax || hiY + tol < ymin || loY - tol > ymax;
}

// Returns the number of distinct border crossings taken and leaves the part to draw in the four
// arguments; 0 means nothing to draw.
int16_t daZire::ClipToArea(double& x1, double& y1, double& x2, double& y2) const {
    const double xmin = -shiftX_, xmax = quadL_ - shiftX_, ymin = -shiftY_, ymax = quadH_ - shiftY_;
    const double ax = x1, ay = y1, bx = x2, by = y2;
    // Strictly inside: a point on a border counts as outside here.
    auto inside = [&](double x, double y) { return xmin < x && x < xmax && ymin < y && y < ymax; };
    // Most segments of a dial lie wholly inside the area: they stay as they are,
    // and the line through them meets the border twice.
    if (inside(ax, ay) && inside(bx, by) && (ax != bx || ay != by)) return 2;
    double tx = 0, ty = 0, rx = 0, ry = 0, ox = 0, oy = 0, lx = 0, ly = 0;
    // The border at ymin is called top. Each border is taken as an infinite line; inX and inY
    // below keep only crossings on the border's own span.
    const bool top = IntersezioneDueRette(xmin, ymin, xmax, ymin, ax, ay, bx, by, tx, ty);
    const bool right = IntersezioneDueRette(xmax, ymin, xmax, ymax, ax, ay, bx, by, rx, ry);
    const bool bottom = IntersezioneDueRette(xmax, ymax, xmin, ymax, ax, ay, bx, by, ox, oy);
    const bool left = IntersezioneDueRette(xmin, ymin, xmin, ymax, ax, ay, bx, by, lx, ly);

    int16_t n = 0;
    double takenX[4], takenY[4];
    // The first crossing goes to (x1, y1); each later one overwrites (x2, y2).
    auto take = [&](double cx, double cy) {
        // A line through a corner meets two borders at one point; taking it
        // twice would leave the segment's other end unclipped.
        for (int k = 0; k < n; ++k)
            if (takenX[k] == cx && takenY[k] == cy) return;
        if (n == 0)
            x1 = cx, y1 = cy;
        else
            x2 = cx, y2 = cy;
        takenX[n] = cx, takenY[n] = cy;
        ++n;
    };
    auto inX = [&](double v) { return v >= xmin && v <= xmax; };
    auto inY = [&](double v) { return v >= ymin && v <= ymax; };
    if (top || bottom) {
        if (top && inX(tx)) take(tx, ty);
        if (bottom && inX(ox)) take(ox, oy);
    }
    if (right || left) {
        if (right && inY(ry)) take(rx, ry);
        if (left && inY(ly)) take(lx, ly);
    }

    const bool aIn = inside(ax, ay), bIn = inside(bx, by);
    // Both ends inside, only reachable here for a zero-length segment: the ends as given replace
    // any crossings.
    if (aIn && bIn) {
        x1 = ax, y1 = ay, x2 = bx, y2 = by;
    } else if (aIn || bIn) {
        // One end inside: it is kept, and the crossing on the outer end's side is taken as the
        // other end. Example with the area 0..3 by 0..2: (1,1) to (5,1) takes (3,1) then (0,1);
        // the outer end (5,1) lies up and right, (3,1) lies that way, so the result is (1,1) to
        // (3,1).
        const double ix = aIn ? ax : bx, iy = aIn ? ay : by;
        const double qx = aIn ? bx : ax, qy = aIn ? by : ay;
        bool firstOnSide;
        if (qx >= ix && qy >= iy)
            firstOnSide = x1 >= ix && y1 >= iy;
        else if (qx <= ix && qy <= iy)
            firstOnSide = x1 <= ix && y1 <= iy;
        else if (qx >= ix && qy <= iy)
            firstOnSide = x1 >= ix && y1 <= iy;
        else
            firstOnSide = x1 <= ix && y1 >= iy;
        const double cx = firstOnSide ? x1 : x2, cy = firstOnSide ? y1 : y2;
        x1 = ix, y1 = iy, x2 = cx, y2 = cy;
    }

    // When neither end's x lies within the area, or neither end's y does, the crossings of the
    // infinite line must lie within the segment's own box: (-1,1) to (5,1) keeps (0,1) and (3,1)
    // and gives 2, while (4,1) to (5,1) gives 0.
    const bool xRange = inX(ax) || inX(bx), yRange = inY(ay) || inY(by);
    if (!(xRange && yRange)) {
        // Only a real excursion counts.
        const double tol = clipTolerance(ax, ay, bx, by);
        const double bx0 = std::min(ax, bx) - tol, bx1 = std::max(ax, bx) + tol;
        const double by0 = std::min(ay, by) - tol, by1 = std::max(ay, by) + tol;
        auto out = [&](double x, double y) { return x < bx0 || x > bx1 || y < by0 || y > by1; };
        if (out(x1, y1) || out(x2, y2)) return 0;
    }
    return n;
}

// --- Texts ---------------------------------------------------------------------

void daZire::Dati(const std::string& s) {
    // Prints at the device's current position and passes RecFlag{} as the record flag.
    datiAt(s, std::nullopt, std::nullopt, RecFlag{});
}
void daZire::Dati(const std::string& s, double x, double y, RecFlag rec) {
    datiAt(s, x, y, rec);
}

void daZire::datiAt(const std::string& s, std::optional<double> x, std::optional<double> y, RecFlag rec) {
    Device& d = *device_;
    double wx = x.value_or(0), wy = y.value_or(0);
    bool okX = true, okY = true;
    // A given coordinate moves the device's current position; a missing one is read back from the
    // device and turned into metres by the inverse transform.
    if (x)
        okX = skipStep([&] { d.CurrentX = fin((wx + shiftX_) * scaleFactor_); });
    else
        okX = skipStep([&] { wx = fin(d.CurrentX / scaleFactor_ - shiftX_); });
    if (y)
        okY = skipStep([&] { d.CurrentY = fin((wy + shiftY_) * scaleFactor_); });
    else
        okY = skipStep([&] { wy = fin(d.CurrentY / scaleFactor_ - shiftY_); });
    // A position that could not be taken is not recorded: nothing non-finite enters the list.
    if (rec.on() && okX && okY) {
        makeRoom();
        // The record holds the text cut or padded to exactly 100 characters.
        texts_.push_back({wx, wy, cutPad(s, 100)});
    }
    skipStep([&] { d.print(s); });
}

void daZire::Messaggio(const std::string& strMess) {
    Label& l = form_.lbl("p_mess");
    l.Caption = strMess;
    l.touch();
}

double daZire::xCurrentX() const {
    // Dividing by TwipsPerMetre and multiplying by scala_ is the same as dividing by scaleFactor_.
    return device_->CurrentX / TwipsPerMetre * scala_ - shiftX_;
}
double daZire::xCurrentY() const {
    return device_->CurrentY / TwipsPerMetre * scala_ - shiftY_;
}

// --- View ----------------------------------------------------------------------

void daZire::ShiftX(double v) {
    shiftX_ = fin(v);
    // The text box shows the value rounded to 5 decimals.
    form_.txt("txtX").setText(NumToText(Round(v, 5)));
}

void daZire::ShiftY(double v) {
    shiftY_ = fin(v);
    form_.txt("txtY").setText(NumToText(Round(v, 5)));
}

void daZire::QuadranteH(double v) {
    fin(v);
    // Capped at 15 m, with no lower bound: a negative side makes ScalaMinima 0, which lets any
    // scale through.
    if (v > 15) v = 15;
    quadH_ = v;
    form_.txt("txtQH").setText(NumToText(Round(v, 2)));
    // A side that grows past what the current scale can show raises the scale: a 3 m side (the
    // larger one) makes the minimum 10, so 1:5 becomes 1:10.
    if (scala_ < ScalaMinima()) Scala(ScalaMinima());
    CaricaComboScala(ScalaMinima(), scala_);
    FitPicture();
}

void daZire::QuadranteL(double v) {
    fin(v);
    if (v > 15) v = 15;
    quadL_ = v;
    form_.txt("txtQL").setText(NumToText(Round(v, 2)));
    if (scala_ < ScalaMinima()) Scala(ScalaMinima());
    CaricaComboScala(ScalaMinima(), scala_);
    FitPicture();
}

int16_t daZire::ScalaMinima() const {
    // The larger side picks the smallest allowed denominator: 2.0 m gives 4 and 6 m gives 20.
    // Sides beyond 0..15 give 0.
    const double m = quadH_ > quadL_ ? quadH_ : quadL_;
    if (m < 0 || m > 15) return 0;
    if (m < 0.564) return 1;
    if (m < 1.128) return 2;
    if (m < 1.693) return 3;
    if (m < 2.257) return 4;
    if (m < 2.821) return 5;
    if (m < 5.643) return 10;
    if (m < 11.287) return 20;
    return 100;
}

void daZire::Scala(double value) {
    int16_t n = CInt(value);
    // On the screen the scale cannot go below the area's minimum; on the printer any value of 0 or
    // more is taken.
    const int16_t lowest = toPrinter_ ? 0 : ScalaMinima();
    if (n < lowest) return;
    if (n <= 0) n = 1; // a scale of 0 would put every point at infinity
    // Example: 1:20 gives a scaleFactor_ of TwipsPerMetre / 20 twips per metre.
    scaleFactor_ = (1.0 / n) * TwipsPerMetre;
    scala_ = n;
    FitPicture();
}

void daZire::CaricaComboScala(int16_t intScalaMinima, int16_t intDefault) {
    ComboBox& c = form_.cmb("cmbScala");
    c.Clear();
    scaleItems_.clear();
    std::string chosen;
    // scaleItems_ keeps the same order as the combo's items, so the toolbar maps a ListIndex
    // straight to its scale.
    for (int16_t n : ScaleList) {
        if (n < intScalaMinima) continue;
        std::string t = "1:" + std::to_string(n);
        c.AddItem(t);
        scaleItems_.push_back(n);
        if (n == intDefault) chosen = t;
    }
    // A default that is not in the list leaves the combo text empty.
    c.setText(chosen);
}

void daZire::showArea() {
    Label& l = form_.lbl("lblDimVal");
    l.Caption = LocaleNumber(Round(quadH_, 2)) + " x " + LocaleNumber(Round(quadL_, 2));
    l.touch();
}

void daZire::FitPicture() {
    // While printing, the on-screen picture and its scroll bars stay as they were.
    if (toPrinter_) return;
    PictureBox& pic = form_.pic("picPlot");
    ScrollBar& v = form_.scroll("VScroll1");
    ScrollBar& h = form_.scroll("HScroll1");
    v.setValue(0);
    // A side of 0 or less still leaves a one-pixel picture.
    pic.Height = std::max(kPixelTwips, quadH_ * TwipsPerMetre / scala_);
    v.Min = 0;
    // Scroll bar ranges are clamped to 0..32767; LargeChange is at least 1.
    v.Max = clampInt(pic.Height, 0, 32767);
    v.LargeChange = clampInt(form_.Height, 1, 32767);
    h.setValue(0);
    pic.Width = std::max(kPixelTwips, quadL_ * TwipsPerMetre / scala_);
    h.Min = 0;
    h.Max = clampInt(pic.Width, 0, 32767);
    h.LargeChange = clampInt(form_.Width, 1, 32767);
    pic.touch(), v.touch(), h.touch();
    showArea();
}

void daZire::BackColor(int32_t c) {
    screen_.BackColor = c;
    // Until a foreground colour has been chosen, the foreground follows the background to stay
    // readable.
    if (!foreColorChosen_) screen_.ForeColor = ContrastingColor(c);
    screen_.backend().clear(c);
}

void daZire::FillStyle(int16_t s) {
    // 0 is solid; any other value is transparent.
    screen_.fillStyle = s == 0 ? ::FillStyle::Solid : ::FillStyle::Transparent;
}

void daZire::OutputToPRN(bool v) {
    toPrinter_ = v;
    if (v) {
        device_ = &printer_;
        // Each switch sets the width again: 2 on the printer, 1 on the screen.
        printer_.setDrawWidth(2);
    } else {
        device_ = &screen_;
        screen_.setDrawWidth(1);
    }
}

// --- Replay ----------------------------------------------------------------------

size_t daZire::polylineEnd(size_t open) const {
    // The first END of the same layer after the START. Without one it returns the last index, so
    // Refresh's shape cursor then runs past the end and takes no more shapes.
    const uint32_t layer = shapes_[open].layer;
    for (size_t i = open + 1; i < shapes_.size(); ++i)
        if (shapes_[i].Kind == 'V' && shapes_[i].layer == layer && shapes_[i].Extra1.text == endRole_)
            return i;
    return shapes_.size() - 1;
}

void daZire::Refresh() {
    BusyCursor busy;
    if (!toPrinter_) {
        screen_.cls();
        // Texts are replayed first on the screen only, with recording off, so the replay does not
        // record them again.
        for (const TextRecord& t : texts_) datiAt(t.Text, t.X1, t.Y1, false);
    }
    // A printer without multicolour printing draws every record in colour 0.
    const bool mono = toPrinter_ && !printMultiColor_;
    size_t p = 0, l = 0, s = 0;
    // Three cursors, one per list, advance as the runs name their kind. Lines get a tight loop of
    // their own, since most records are lines.
    for (const KindRun& run : kindRuns_) {
        if (run.kind == 'L') {
            for (const size_t end = l + run.count; l < end; ++l) {
                const LineRecord& r = lines_[l];
                drawLine(r.X1, r.Y1, r.X2, r.Y2, mono ? 0 : r.Color, r.DrawWidth, inverts(r.layer));
            }
            continue;
        }
        for (uint32_t n = 0; n < run.count; ++n) switch (run.kind) {
        case 'P': {
            const PointRecord& r = points_[p++];
            if (inArea(r.X1, r.Y1)) drawPoint(r.X1, r.Y1, mono ? 0 : r.Color);
            break;
        }
        case 'B': {
            const ShapeRecord& r = shapes_[s++];
            drawBox(r.X1, r.Y1, r.X2, r.Y2, mono ? 0 : r.Color,
                    r.Extra1.type == ShapeExtra::Type::Boolean && r.Extra1.boolean);
            break;
        }
        case 'C': {
            const ShapeRecord& r = shapes_[s++];
            // An end angle of 0 draws the full circle, as when it was recorded.
            const bool full = r.Extra2.number == 0;
            drawCircle(r.X1, r.Y1, r.X2, mono ? 0 : r.Color, r.FillColor, r.Y2, full ? 0 : r.Extra1.number,
                       full ? 0 : r.Extra2.number);
            break;
        }
        case 'V':
            // A 'V' run counts polylines: each pass jumps the shape cursor past one polyline's
            // END.
            s = polylineEnd(s) + 1;
            break;
        default:
            break;
        }
    }
}

// The lists keep their blocks for the next drawing; the room and record counters start again from
// zero.
void daZire::Clear() {
    screen_.cls();
    form_.pic("picPrint").Visible = false;
    kindRuns_.clear();
    recordCount_ = 0;
    roomUsed_ = 0;
    kindsCache_.clear();
    kindsStale_ = false;
    points_.clear();
    lines_.clear();
    shapes_.clear();
    texts_.clear();
    tiles_.clear();
    InvX = 1;
    InvY = 1;
    // The invert buttons take the Axes button's colour as the normal one.
    const int32_t normal = form_.cmd("cmdAssi").BackColor;
    form_.cmd("cmdInvX").BackColor = normal;
    form_.cmd("cmdInvY").BackColor = normal;
    form_.cmd("cmdInvX").touch(), form_.cmd("cmdInvY").touch();
}

daZire::Mark daZire::mark() const {
    Mark m;
    m.points = points_.size(), m.lines = lines_.size(), m.shapes = shapes_.size();
    m.texts = texts_.size(), m.tiles = tiles_.size();
    m.room = roomUsed_, m.records = recordCount_;
    m.runs = kindRuns_.size();
    // The last run can still grow after the mark, so its count at that moment is kept.
    m.lastRunCount = kindRuns_.empty() ? 0 : kindRuns_.back().count;
    m.message = message();
    return m;
}

void daZire::rollBack(const Mark& m) {
    if (message() != m.message) Messaggio(m.message);
    const bool drew = recordCount_ != m.records || texts_.size() != m.texts || tiles_.size() != m.tiles;
    // A list emptied since the mark has nothing of the mark's left to keep.
    if (recordCount_ < m.records || kindRuns_.size() < m.runs) return;
    if (!drew) return;
    points_.truncate(m.points);
    lines_.truncate(m.lines);
    shapes_.truncate(m.shapes);
    if (texts_.size() > m.texts) texts_.resize(m.texts);
    if (tiles_.size() > m.tiles) tiles_.resize(m.tiles);
    // Example: a mark taken with runs [L x5], and three lines drawn after it, leaves [L x8]; the
    // rollback keeps one run and sets its count back to 5.
    kindRuns_.resize(m.runs);
    if (m.runs > 0) kindRuns_.back().count = m.lastRunCount;
    recordCount_ = m.records;
    roomUsed_ = m.room;
    // DrawKinds rebuilds its string on the next call.
    kindsStale_ = true;
    // Draws what is left, so the screen no longer shows the records that were dropped.
    Refresh();
}

// --- Drawing order ---------------------------------------------------------------

void daZire::addKindRun(char kind) {
    // A new run starts with a count of 1.
    kindRuns_.push_back({kind, 1});
}

const std::string& daZire::DrawKinds() const {
    // Built only when stale, from the runs: L x3 then P x1 gives "LLLP".
    if (kindsStale_) {
        kindsCache_.clear();
        kindsCache_.reserve(recordCount_);
        for (const KindRun& r : kindRuns_) kindsCache_.append(r.count, r.kind);
        kindsStale_ = false;
    }
    return kindsCache_;
}

size_t daZire::DisplayListBytes() const {
    // Texts and tiles are not counted; only the three record lists and the run table are.
    return points_.heapBytes() + lines_.heapBytes() + shapes_.heapBytes() + kindRuns_.capacity() * sizeof(KindRun);
}
