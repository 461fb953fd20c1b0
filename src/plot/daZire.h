#pragma once
// The plot control: a retained drawing surface in world metres. Every primitive
// records itself in the display list (unless its record flag says not to) and
// draws at once on the current device; redraws, printing and DXF export replay
// the list, so an engine draws each dial once.
#include "forms/Controls.h"
#include "plot/Device.h"
#include "plot/RecordList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The record flag of the primitives and of Dati: missing, True or any non-zero
// number records; False, 0, an empty text or Null does not.
class RecFlag {
  public:
    RecFlag() : on_(true) {}
    RecFlag(bool b) : on_(b) {}
    RecFlag(int v) : on_(v != 0) {}
    RecFlag(long v) : on_(v != 0) {}
    RecFlag(double v) : on_(v != 0) {}
    RecFlag(const char* s);
    static RecFlag Null() { return RecFlag(false); }
    bool on() const { return on_; }

  private:
    bool on_;
};

// A layer tag: any text, or a number written in the default number form.
// It keeps the id the last plot it was drawn on gave its name, so a routine
// that draws many lines on one layer interns the name once, not per line.
class LayerArg {
  public:
    LayerArg(const char* s) : text_(s ? s : "") {}
    LayerArg(std::string s) : text_(std::move(s)) {}
    LayerArg(std::string_view s) : text_(s) {}
    LayerArg(double v);
    LayerArg(int v) : LayerArg(double(v)) {}
    const std::string& text() const { return text_; }

  private:
    friend class daZire;
    std::string text_;
    mutable uint64_t plot_ = 0; // serial of the plot that gave id_; 0 for none
    mutable uint32_t id_ = 0;
};

// Record layouts. Layers are interned: a record holds the index of its name
// (layerName). The lists hold records from index 0; nothing is kept at an
// unused index.
struct PointRecord {
    double X1, Y1;
    int32_t Color;
    uint32_t layer;
};
struct LineRecord {
    double X1, Y1, X2, Y2;
    int32_t Color;
    int32_t DrawWidth;
    uint32_t layer;
};
// A tagged value of a shape record (number, Boolean or text).
struct ShapeExtra {
    enum class Type : uint8_t { Number, Boolean, Text } type = Type::Number;
    double number = 0;
    bool boolean = false;
    uint32_t text = 0; // interned, as layers
};
struct ShapeRecord {
    char Kind; // 'B', 'C' or 'V'
    double X1, Y1, X2, Y2;
    int32_t Color;
    int32_t FillColor;
    ShapeExtra Extra1, Extra2;
    uint32_t layer;
};
struct TextRecord {
    double X1, Y1;
    std::string Text; // exactly 100 characters (UTF-8)
};
// One printer page picked on the picture (printing by tiles).
struct PageTile {
    int16_t TileNumber;
    double X1, Y1;
};

// Size of the printer page the control is created with, in twips.
struct PrinterPage {
    double widthTwips = 11906; // A4 when there is no printer
    double heightTwips = 16838;
};

class PrintJob;

class daZire {
  public:
    static constexpr double TwipsPerMetre = 56700;
    // Room of the display list, in records (a box counts as the four lines it
    // exports): a full list and its DXF file together stay well under a gigabyte.
    static constexpr size_t kMaxRecords = 2000000;
    void setRecordLimit(size_t n) { recordLimit_ = n; }
    static constexpr int16_t ScaleList[8] = {1, 2, 3, 4, 5, 10, 20, 100};

    explicit daZire(const PrinterPage& page = {});
    // Puts in memory, once per program, the display-list storage of the
    // default dial (38,500 lines; kPreparedLines lines and a share of points
    // and shapes, about 2.4 MiB), so the first Run does not pay the kernel's
    // page faults for fresh pages that make it slower than a later one. A
    // larger drawing pays for its further pages once: they stay for the next.
    static void prepareStorage();
    static constexpr size_t kPreparedLines = 48 * 1024;
    // Puts in memory, on a thread of its own, the line storage of the densest
    // dials (the vertical dial at a tenth of the resolution with twelfth-hour
    // lines, 292,410 lines; the reflection dial at twelfths, 257,090), 11 MiB
    // more; their few shapes and points fit what prepareStorage gave.
    // Start-up calls it once the window shows: the user's first Run comes
    // later and finds the pages in memory. A Run that starts before the thread
    // ends takes the blocks that are ready and fresh ones beyond them, never
    // waiting; finishStorage stops the thread and waits for it.
    // `more` prepares further storage on the same thread afterwards.
    static void prepareStorageInBackground(std::function<void(const std::atomic<bool>& stop)> more = nullptr);
    static constexpr size_t kBackgroundLines = 286 * 1024;
    static bool storagePrepared();
    static void finishStorage();
    daZire(const daZire&) = delete;
    daZire& operator=(const daZire&) = delete;

    // --- Devices ---------------------------------------------------------------
    // The desktop edge hands the control its painters; without them it paints nothing.
    void setScreenBackend(DeviceBackend* b) { screen_.setBackend(b); }
    void setPrinterBackend(DeviceBackend* b) { printer_.setBackend(b); }
    Device& device() { return *device_; } // the current drawing device
    Device& screen() { return screen_; }  // the picture picPlot
    Device& printer() { return printer_; }

    // The control's own controls (toolbar, panels, scroll bars, picture), by name.
    Form& form() { return form_; }
    // The fixed captions and tool tips of the toolbar and its panels, in the
    // order the controls were made: the texts the dictionary translates (the
    // read-outs and the status line show numbers and messages instead).
    std::vector<std::string> captionTexts();
    // Puts each fixed caption and tool tip through tr.
    void translateCaptions(const std::function<std::string(const std::string&)>& tr);
    // Lays the toolbar strip out again, left to right, each button and label
    // at least as wide as `room` says its caption needs (twips), so that the
    // words of every language show whole; the desktop calls it with its font's
    // measure once the captions are translated.
    void fitToolbar(const std::function<double(const Control&)>& room);
    // Lays out toolbar and scroll bars for the control's inner size in twips.
    void Resize(double innerWidth, double innerHeight);

    // --- Primitives ----------------------------------------------------------
    // A non-finite coordinate fails (StepFailure) before anything is recorded.
    // The default layers, each one tag kept for the program's life.
    static const LayerArg LineLayer, PointLayer, CircleLayer, BoxLayer;
    void xLine(double x1, double y1, double x2, double Y2, int32_t Color, int32_t DrawWidth = 0,
               RecFlag vntSalvadati = {}, const LayerArg& Layer = LineLayer);
    void xPset(double x1, double y1, int32_t Color, RecFlag vntSalvadati = {},
               const LayerArg& Layer = PointLayer);
    void xCircle(double x1, double y1, double radius, int32_t Color, int32_t FillColor = -1,
                 double Aspetto = 1, double InizioArco = 0, double FineArco = 0, RecFlag vntSalvadati = {},
                 const LayerArg& Layer = CircleLayer);
    void xBox(double x1, double y1, double x2, double Y2, int32_t Color, bool Pieno,
              RecFlag vntSalvadati = {}, const LayerArg& Layer = BoxLayer);
    void xPlineStart(const std::string& Name);
    void xPLineVertex(double x1, double y1, int32_t Color, const std::string& Name);
    void xPlineEnd(const std::string& Name);

    // Visible part of a segment (coordinates already inverted); 0 when nothing is to be drawn.
    int16_t ClipToArea(double& x1, double& y1, double& x2, double& y2) const;
    // Whether the segment lies wholly beyond one border of the area, farther
    // than the clipping's tolerance: ClipToArea gives 0 for it, and this test
    // finds so without the border crossings.
    bool BeyondOneBorder(double x1, double y1, double x2, double y2) const;
    // Crossing of the line through points 1, 2 with the line through points 3, 4.
    static bool IntersezioneDueRette(double x1, double y1, double x2, double Y2, double x3, double y3,
                                     double x4, double y4, double& x, double& y);

    // --- Texts ---------------------------------------------------------------
    void Dati(const std::string& strTesto);
    void Dati(const std::string& strTesto, double x, double y, RecFlag vntSalvadati = {});
    void Messaggio(const std::string& strMess);
    const std::string& message() const { return form_.lbl("p_mess").Caption; }
    double xCurrentX() const;
    double xCurrentY() const;

    // --- Display list ----------------------------------------------------------
    // One letter per primitive, in drawing order.
    const std::string& DrawKinds() const;
    // The same order as runs of one kind.
    const std::vector<KindRun>& KindRuns() const { return kindRuns_; }
    size_t RecordCount() const { return recordCount_; }
    const RecordList<PointRecord>& PointRecords() const { return points_; }
    const RecordList<LineRecord>& LineRecords() const { return lines_; }
    const RecordList<ShapeRecord>& ShapeRecords() const { return shapes_; }
    // Heap bytes the display list holds.
    size_t DisplayListBytes() const;
    const std::vector<TextRecord>& TextRecords() const { return texts_; }
    const std::vector<PageTile>& PageTiles() const { return tiles_; }
    void addPageTile(const PageTile& t) { tiles_.push_back(t); }
    const std::string& layerName(uint32_t id) const { return layers_[id]; }
    uint32_t internLayer(std::string_view name);
    // The id of the tag's name, taken from the tag when this plot gave it.
    uint32_t layerId(const LayerArg& layer) {
        if (layer.plot_ == serial_) return layer.id_;
        layer.id_ = internLayer(layer.text_);
        layer.plot_ = serial_;
        return layer.id_;
    }
    size_t layerCount() const { return layers_.size(); }

    // --- View ----------------------------------------------------------------
    double ShiftX() const { return shiftX_; }
    void ShiftX(double v);
    double ShiftY() const { return shiftY_; }
    void ShiftY(double v);
    double QuadranteH() const { return quadH_; }
    void QuadranteH(double v);
    double QuadranteL() const { return quadL_; }
    void QuadranteL(double v);
    // Printing by tiles writes the area without limits or refitting.
    void setAreaFields(double h, double l) { quadH_ = h, quadL_ = l; }
    int16_t Scala() const { return scala_; }
    void Scala(double n);
    double ScaleFactor() const { return scaleFactor_; }
    int16_t ScalaMinima() const;
    void CaricaComboScala(int16_t intScalaMinima, int16_t intDefault);
    // Denominator of each entry of cmbScala, in list order.
    const std::vector<int16_t>& ScaleItemData() const { return scaleItems_; }
    double InvX = 1, InvY = 1;
    double PageWidth() const { return pageW_; }
    double PageHeight() const { return pageH_; }

    // Texts nobody coloured stay readable: the foreground contrasts with the
    // background and follows its changes until a routine sets its own colour.
    int32_t ForeColor() const { return screen_.ForeColor; }
    void ForeColor(int32_t c) {
        screen_.ForeColor = c;
        foreColorChosen_ = true;
    }
    int32_t BackColor() const { return screen_.BackColor; }
    void BackColor(int32_t c); // erases the picture
    int32_t FillColor() const { return screen_.FillColor; }
    void FillColor(int32_t c) { screen_.FillColor = c; }
    int16_t FillStyle() const { return int16_t(screen_.fillStyle); }
    void FillStyle(int16_t s);
    const std::string& Marchio() const { return marchio_; }
    void Marchio(const std::string& s) { marchio_ = s; }
    bool PrintMultiColor() const { return printMultiColor_; }
    void PrintMultiColor(bool v) { printMultiColor_ = v; }

    bool OutputToPRN() const { return toPrinter_; }
    void OutputToPRN(bool v);

    void Refresh();
    void Clear();

    // Where the display list and the title line stand before a user action,
    // so that a refused action takes back whatever it drew.
    struct Mark {
        size_t points = 0, lines = 0, shapes = 0, texts = 0, tiles = 0, room = 0, records = 0;
        size_t runs = 0;
        uint32_t lastRunCount = 0;
        std::string message;
    };
    Mark mark() const;
    // Back to the mark: the records drawn since are dropped and the picture is
    // drawn again from the list. A list cleared since is left as it is.
    void rollBack(const Mark& m);

    // --- DXF -----------------------------------------------------------------
    // Asks for a file name through the host and writes the file; returns the
    // name written, or "" when nothing was written.
    std::string DXF_Generate();
    // Writes the display list to fileName. A failure writes nothing (an old
    // file stays), tells the user which file and why, and returns "".
    std::string DXF_Generate(const std::string& fileName);
    // The display list as DXF bytes (Windows-1252, CR LF).
    std::string DXF_Text();
    // Entities the last DXF_Text left out because a value in millimetres was not
    // finite or beyond what a drawing holds (DxfLargestMm).
    size_t DXF_LeftOut() const { return dxfLeftOut_; }
    // Lines the last DXF_Text cut at the drawing area's edge or left out
    // because they lie beyond it or along its border (points, circles and arcs
    // are written whole).
    size_t DXF_Cut() const { return dxfCut_; }
    // "DXF" and the date and time without separators or leading zeros.
    static std::string DXF_DefaultName(int year, int month, int day, int hour, int minute, int second);
    static constexpr double DxfLargestMm = 1e12;
    // Entity writers for the file being written (no effect outside DXF_Generate).
    // Coordinates are plot metres with y negated; layers are raw names. A box's
    // sides are cut to the drawing area as the plot shows them.
    void DXF_CreaHeader();
    void DXF_Line(double x, double y, double x1, double y1, std::string_view Layer, int32_t colore);
    void DXF_Point(double x, double y, double z, std::string_view Layer, int32_t colore);
    void DXF_Circle(double x, double y, double z, double radius, std::string_view Layer, int32_t colore);
    void DXF_Arc(double x, double y, double z, double radius, double StartAngle, double EndAngle,
                 std::string_view Layer, int32_t colore);
    void DXF_Box(double x, double y, double z, double xLen, double yLen, std::string_view Layer,
                 int32_t colore);
    void DXF_PLINE(std::string_view Layer, int32_t colore);
    void DXF_VERTEX(double x, double y, double z, std::string_view Layer);
    void DXF_SEQEND(std::string_view Layer);
    // Writes the polyline Name; returns the index of its closing record.
    int32_t DXF_PolyLine_Generate(const std::string& Name);
    static int32_t DXF_QbColorConverter(int32_t QbColorNumber);
    // A layer name as written to the file: Windows-1252, characters a DXF
    // reader refuses replaced by "_".
    static std::string DXF_LayerName(std::string_view layer);

    // --- Toolbar, panels and mouse ------------------------------------------------
    // Draws both axes across the whole area and labels them; everything is recorded.
    void Assi();
    // Key filter of the panel boxes: the key code to keep, 0 to drop it (with a beep).
    static int16_t InputSoloNumeri(int16_t KeyAscii);
    // A mouse press on the picture at (X, Y) twips of the picture: read-out and tile.
    void picPlot_MouseDown(double X, double Y);
    // Where the outside DXF viewer is looked for; it starts only when an executable is there.
    std::string DxfViewerPath = "C:\\Programmi\\CADSoftTools\\ABViewer 11\\ABViewer.exe ";
    // The folder the DXF and bitmap save dialogs open in: the program's own.
    std::string ProgramFolder = executableFolder();
    static std::string executableFolder();
    // Saves the screen picture as a Windows bitmap; the desktop edge provides it.
    // Returns false with the reason when nothing was written.
    std::function<bool(const std::string& file, std::string& why)> SavePicture;

    // --- Printing and page tiles -----------------------------------------------------
    void PrintAll();
    void PrintArea();
    void xPlotA4();
    void xTrovaA4(double x, double y);
    // The desktop's print job (opens, ends and reports on the printer); none in tests.
    void setPrintJob(PrintJob* job) { printJob_ = job; }
    PrintJob* printJob() const { return printJob_; }

  private:
    struct DxfOut;
    void writeDxfEntities();
    // Writes the whole DXF file to out in pieces, or into all; false when a write failed.
    bool writeDxf(const std::function<bool(std::string_view)>* out, std::string* all);
    void recordLine(double x1, double y1, double x2, double y2, int32_t color, int32_t width, uint32_t layer);
    // Every record passes here: kept inline in the recording routines, the
    // refusal out of line.
    [[gnu::always_inline]] void makeRoom(size_t records = 1);
    [[noreturn, gnu::noinline, gnu::cold]] void refuseRoom();
    size_t recordLimit_ = kMaxRecords;
    size_t roomUsed_ = 0;
    void drawLine(double x1, double y1, double x2, double y2, int32_t color, int32_t width, bool invert);
    void drawPoint(double x1, double y1, int32_t color);
    void drawCircle(double x1, double y1, double radius, int32_t color, int32_t fill, double aspect,
                    double start, double end);
    void drawBox(double x1, double y1, double x2, double y2, int32_t color, bool pieno);
    // Whether the plot mirrors a layer's lines when an axis is inverted (the
    // axes and the page stay put).
    bool inverts(uint32_t layer) const { return layer != axesLayer_ && layer != pageLayer_; }
    // The part of a line the plot shows: the axis inversion applied when
    // `invert`, then cut to the area; nothing shows when the result is not positive.
    int16_t clipShown(double& x1, double& y1, double& x2, double& y2, bool invert) const {
        if (invert) x1 *= InvX, x2 *= InvX, y1 *= InvY, y2 *= InvY;
        // Nearly every segment of a dial lies inside the area: the clipping's
        // own first test, taken here before anything else.
        if (bothEndsInside(x1, y1, x2, y2)) return 2;
        // A line wholly beyond one border skips the crossings: they would cut it to nothing.
        if (BeyondOneBorder(x1, y1, x2, y2)) return 0;
        return ClipToArea(x1, y1, x2, y2);
    }
    void dxfShownLine(double x1, double y1, double x2, double y2, bool invert, std::string_view layer,
                      int32_t colour);
    bool dxfWritesWhole(double ax, double ay, double bx, double by, int16_t crossings);
    // Both ends strictly inside the area and apart: ClipToArea keeps such a
    // segment as it is and gives 2.
    bool bothEndsInside(double ax, double ay, double bx, double by) const {
        const double xmin = -shiftX_, xmax = quadL_ - shiftX_, ymin = -shiftY_, ymax = quadH_ - shiftY_;
        return xmin < ax && ax < xmax && ymin < ay && ay < ymax && xmin < bx && bx < xmax && ymin < by &&
               by < ymax && (ax != bx || ay != by);
    }
    bool inArea(double x, double y) const {
        return !(x < -shiftX_ || x >= quadL_ - shiftX_ || y < -shiftY_ || y >= quadH_ - shiftY_);
    }
    double devX(double x) const;
    double devY(double y) const;
    size_t polylineEnd(size_t open) const;
    void datiAt(const std::string& s, std::optional<double> x, std::optional<double> y, RecFlag rec);
    void FitPicture();
    void showArea();
    void buildForm();
    std::string_view dxfLayer(uint32_t id);

    Device screen_, printer_;
    bool foreColorChosen_ = false;
    Device* device_ = &screen_;
    Form form_{"daZire1"};
    // Every record passes here: the common case (one more of the last run's
    // kind) stays inline, a new run is added out of line.
    [[gnu::always_inline]] void addKind(char kind) {
        if (!kindRuns_.empty() && kindRuns_.back().kind == kind && kindRuns_.back().count < UINT32_MAX)
            ++kindRuns_.back().count;
        else
            addKindRun(kind);
        ++recordCount_;
        kindsStale_ = true;
    }
    [[gnu::noinline]] void addKindRun(char kind);
    std::vector<KindRun> kindRuns_;
    size_t recordCount_ = 0;
    mutable std::string kindsCache_;
    mutable bool kindsStale_ = false;
    RecordList<PointRecord> points_;
    RecordList<LineRecord> lines_;
    RecordList<ShapeRecord> shapes_;
    std::vector<TextRecord> texts_;
    std::vector<PageTile> tiles_;
    std::vector<std::string> layers_;
    struct SvHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, uint32_t, SvHash, std::equal_to<>> layerIds_;
    uint32_t lastLayer_ = 0;
    // Names this plot: layer ids are its own (never 0, a tag's "none").
    const uint64_t serial_ = nextSerial();
    static uint64_t nextSerial();
    uint32_t axesLayer_ = 0, pageLayer_ = 0; // never inverted
    uint32_t startRole_ = 0, vertexRole_ = 0, endRole_ = 0;
    std::vector<int16_t> scaleItems_;
    std::string marchio_;
    double shiftX_ = 0, shiftY_ = 0, quadH_ = 0, quadL_ = 0, scaleFactor_ = TwipsPerMetre;
    double pageW_ = 0, pageH_ = 0;
    int16_t scala_ = 1;
    bool toPrinter_ = false;
    bool printMultiColor_ = false;
    PrintJob* printJob_ = nullptr;
    void wireToolbar();
    void invertButton(const char* name, double factor);
    void cmdAssi_Click();
    void cmdDxf_Click();
    void cmdSave_Click();
    void cmdStampa_Click();
    DxfOut* dxf_ = nullptr; // the file being written
    size_t dxfLeftOut_ = 0;
    size_t dxfCut_ = 0;
    std::vector<std::string> dxfLayers_;
};
