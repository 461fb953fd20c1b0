// DXF export of the display list: a plain ASCII DXF with a HEADER and an
// ENTITIES section, in millimetres with y up, Windows-1252, CR LF.
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "forms/Host.h"
#include "plot/PlotWindow.h"
#include "plot/daZire.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <initializer_list>
#include <utility>

// The file being written. A measuring pass only follows the extents, so the
// header can carry them before the entities are written; the writing pass
// hands its text on every megabyte when it streams to a file.
struct daZire::DxfOut {
    static constexpr size_t kFlushBytes = 1 << 20;
    std::string text;
    bool measuring = false;
    const records::ChunkWriter* out = nullptr;
    bool failed = false;
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    size_t leftOut = 0; // entities not written: a value in millimetres no drawing can hold
    size_t cut = 0;     // lines not written whole: cut at the drawing area's edge, or left out

    // True when every length in millimetres is finite and within what a
    // drawing holds, and every angle finite; otherwise the entity is counted
    // as left out.
    bool writable(std::initializer_list<double> mm, std::initializer_list<double> angles = {}) {
        bool ok = true;
        for (double v : mm) ok = ok && std::fabs(v) <= daZire::DxfLargestMm; // false for NaN too
        for (double v : angles) ok = ok && std::isfinite(v);
        if (!ok) ++leftOut;
        return ok;
    }

    void extend(double x, double y) {
        if (!any) {
            minX = maxX = x, minY = maxY = y, any = true;
            return;
        }
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // A group code, or a colour or flag value: the number with a blank each side.
    void code(int c) {
        if (measuring) return;
        char buf[16];
        buf[0] = ' ';
        auto r = std::to_chars(buf + 1, buf + sizeof buf - 3, c);
        *r.ptr++ = ' ';
        *r.ptr++ = '\r';
        *r.ptr++ = '\n';
        text.append(buf, size_t(r.ptr - buf));
    }
    void str(std::string_view s) {
        if (measuring) return;
        text.append(s);
        text.append("\r\n", 2);
    }
    // A bare number, "." separator, never the locale's; -0 is written as 0.
    void num(double v) {
        if (measuring) return;
        char buf[400];
        std::to_chars_result r;
        const double a = std::fabs(v);
        if (v == 0)
            r = std::to_chars(buf, buf + sizeof buf, 0);
        else if (a >= 1e-6 && a < 1e15)
            r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        else
            r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        text.append(buf, size_t(r.ptr - buf));
        text.append("\r\n", 2);
    }
    void pair(int c, std::string_view s) { code(c), str(s); }
    void pair(int c, double v) { code(c), num(v); }
    void colour(int32_t c) { code(62), code(c > 255 ? 1 : c); }
    // Hands the text on to the file once it has grown past the buffer's size.
    void flush(bool last = false) {
        if (!out || failed || (!last && text.size() < kFlushBytes)) return;
        if (!(*out)(text)) {
            failed = true;
            measuring = true; // nothing more to write
        }
        text.clear();
    }
};

namespace {
constexpr std::string_view kForbidden = "<>/\\\":;?*|=`";
}

namespace dxfText {
// The export's messages pass through the dictionary the desktop installs.
std::string Traduci(const std::string& text) {
    const auto& tr = frmIX::translator();
    return tr ? tr(text) : text;
}
} // namespace dxfText

// Whether a line (plot coordinates after the axis inversion) goes to the file
// whole, with its own ends: the cut keeps some of it (`crossings` > 0) and
// both its ends lie in the drawing area, border included. Any other line is
// written as its cut piece, or not at all, and counted for the export's
// message. The writers and the count both take this one answer.
bool daZire::dxfWritesWhole(double ax, double ay, double bx, double by, int16_t crossings) {
    const double xmin = -shiftX_, xmax = quadL_ - shiftX_, ymin = -shiftY_, ymax = quadH_ - shiftY_;
    auto in = [&](double x, double y) { return xmin <= x && x <= xmax && ymin <= y && y <= ymax; };
    const bool whole = crossings > 0 && in(ax, ay) && in(bx, by);
    if (!whole && dxf_) ++dxf_->cut;
    return whole;
}

std::string daZire::DXF_LayerName(std::string_view layer) {
    std::string s = records::utf8ToCp1252(layer);
    for (char& c : s)
        if (kForbidden.find(c) != std::string_view::npos) c = '_';
    if (s.empty()) s = "0"; // a layer needs a name
    return s;
}

std::string_view daZire::dxfLayer(uint32_t id) {
    if (dxfLayers_.size() != layers_.size()) {
        dxfLayers_.resize(layers_.size());
        for (size_t i = 0; i < layers_.size(); ++i) dxfLayers_[i] = DXF_LayerName(layers_[i]);
    }
    return dxfLayers_[id];
}

int32_t daZire::DXF_QbColorConverter(int32_t c) {
    switch (c) {
    case 0x0:
        return 0;
    case 0x800000:
        return 5;
    case 0x8000:
        return 3;
    case 0x808000:
        return 4;
    case 0x80:
        return 1;
    case 0x800080:
        return 6;
    case 0x8080:
        return 2;
    case 0xC0C0C0:
        return 7;
    case 0x808080:
        return 8;
    case 0xFF0000:
        return 5;
    case 0xFF00:
        return 7;
    case 0xFFFF00:
        return 4;
    case 0xFF:
        return 1;
    case 0xFF00FF:
        return 6;
    case 0xFFFF:
        return 2;
    case 0xFFFFFF:
        return 7;
    default:
        return c;
    }
}

std::string daZire::DXF_DefaultName(int year, int month, int day, int hour, int minute, int second) {
    return "DXF" + std::to_string(year) + std::to_string(month) + std::to_string(day) + std::to_string(hour) +
           std::to_string(minute) + std::to_string(second);
}

// --- Entity writers ------------------------------------------------------------

void daZire::DXF_CreaHeader() {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    o.pair(999, "DXF creato da DaZire Pelu production");
    o.pair(0, "SECTION");
    o.pair(2, "HEADER");
    // The extents of what is written, so a viewer opens on the drawing.
    o.pair(9, "$EXTMAX");
    o.pair(10, o.maxX);
    o.pair(20, o.maxY);
    o.pair(30, 0.0);
    o.pair(9, "$EXTMIN");
    o.pair(10, o.minX);
    o.pair(20, o.minY);
    o.pair(30, 0.0);
    o.pair(0, "ENDSEC");
}

void daZire::DXF_Line(double x, double y, double x1, double y1, std::string_view Layer, int32_t colore) {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    x *= InvX * 1000, y *= InvY * 1000, x1 *= InvX * 1000, y1 *= InvY * 1000;
    if (!o.writable({x, y, x1, y1})) return;
    o.pair(0, "LINE");
    o.pair(8, Layer);
    o.colour(colore);
    o.pair(10, x), o.pair(20, y), o.pair(30, 0.0);
    o.pair(11, x1), o.pair(21, y1), o.pair(31, 0.0);
    o.extend(x, y), o.extend(x1, y1);
}

void daZire::DXF_Point(double x, double y, double, std::string_view Layer, int32_t colore) {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    x *= InvX * 1000, y *= InvY * 1000;
    if (!o.writable({x, y})) return;
    o.pair(0, "POINT");
    o.pair(8, Layer);
    o.colour(colore);
    o.pair(10, x), o.pair(20, y), o.pair(30, 0.0);
    o.extend(x, y);
}

void daZire::DXF_Circle(double x, double y, double, double radius, std::string_view Layer, int32_t colore) {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    x *= InvX * 1000, y *= InvY * 1000;
    radius = std::fabs(radius) * 1000; // a negative radius draws the same circle
    if (!o.writable({x, y, radius, x - radius, x + radius, y - radius, y + radius})) return;
    o.pair(0, "CIRCLE");
    o.pair(8, Layer);
    o.colour(colore);
    o.pair(10, x), o.pair(20, y), o.pair(30, 0.0);
    o.pair(40, radius);
    o.extend(x - radius, y - radius), o.extend(x + radius, y + radius);
}

void daZire::DXF_Arc(double x, double y, double, double radius, double StartAngle, double EndAngle,
                     std::string_view Layer, int32_t colore) {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    x *= InvX * 1000, y *= InvY * 1000;
    // A negative angle means its absolute value with a radius drawn to it.
    StartAngle = std::fabs(StartAngle), EndAngle = std::fabs(EndAngle);
    if (radius < 0) { // the points on the far side of the centre: the same arc turned half round
        StartAngle += 180, EndAngle += 180;
        if (StartAngle >= 360) StartAngle -= 360;
        if (EndAngle >= 360) EndAngle -= 360;
    }
    radius = std::fabs(radius) * 1000;
    if (!o.writable({x, y, radius, x - radius, x + radius, y - radius, y + radius}, {StartAngle, EndAngle}))
        return;
    o.pair(0, "ARC");
    o.pair(8, Layer);
    o.colour(colore);
    o.pair(10, x), o.pair(20, y), o.pair(30, 0.0);
    o.pair(40, radius);
    o.pair(50, StartAngle), o.pair(51, EndAngle);
    o.extend(x - radius, y - radius), o.extend(x + radius, y + radius);
}

// A line as the plot shows it (plot coordinates, y down): cut to the drawing
// area after the axis inversion, as the screen and the paper cut it, and not
// written when no part of it lies in the area. The piece keeps the line's
// direction (the cut may hand its ends over swapped) and goes to the file in
// the frame the DXF always uses for that layer (the writer inverts).
void daZire::dxfShownLine(double x1, double y1, double x2, double y2, bool invert, std::string_view layer,
                          int32_t colour) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double ix = invert ? InvX : 1, iy = invert ? InvY : 1;
    const double ax = x1 * ix, ay = y1 * iy, bx = x2 * ix, by = y2 * iy;
    double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    const int16_t crossings = clipShown(cx1, cy1, cx2, cy2, invert);
    if (dxfWritesWhole(ax, ay, bx, by, crossings)) {
        DXF_Line(x1, -y1, x2, -y2, layer, colour); // its own ends, not the cut's last bits
        return;
    }
    if (crossings <= 0) return;
    x1 = cx1, y1 = cy1, x2 = cx2, y2 = cy2;
    if (invert) x1 *= InvX, x2 *= InvX, y1 *= InvY, y2 *= InvY; // back: InvX, InvY are 1 or -1
    if ((x2 - x1) * dx + (y2 - y1) * dy < 0) std::swap(x1, x2), std::swap(y1, y2);
    DXF_Line(x1, -y1, x2, -y2, layer, colour);
}

void daZire::DXF_Box(double x, double y, double, double xLen, double yLen, std::string_view Layer,
                     int32_t colore) {
    if (!dxf_) return;
    // Each corner converted once; the sides are cut like the plot's lines (a
    // box is always drawn inverted).
    dxfShownLine(x, -y, xLen, -y, true, Layer, colore);
    dxfShownLine(xLen, -y, xLen, -yLen, true, Layer, colore);
    dxfShownLine(xLen, -yLen, x, -yLen, true, Layer, colore);
    dxfShownLine(x, -yLen, x, -y, true, Layer, colore);
}

void daZire::DXF_PLINE(std::string_view Layer, int32_t colore) {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    o.pair(0, "POLYLINE");
    o.pair(8, Layer);
    o.colour(colore);
    o.code(70), o.code(0);
    o.pair(10, 0.0), o.pair(20, 0.0), o.pair(30, 0.0);
}

void daZire::DXF_VERTEX(double x, double y, double, std::string_view Layer) {
    if (!dxf_) return;
    DxfOut& o = *dxf_;
    x *= InvX * 1000, y *= InvY * 1000;
    if (!o.writable({x, y})) return;
    o.pair(0, "VERTEX");
    o.pair(8, Layer);
    o.pair(10, x), o.pair(20, y);
    o.extend(x, y);
}

void daZire::DXF_SEQEND(std::string_view Layer) {
    if (!dxf_) return;
    dxf_->pair(0, "SEQEND");
    dxf_->pair(8, Layer);
}

int32_t daZire::DXF_PolyLine_Generate(const std::string& Name) {
    const uint32_t layer = internLayer(Name);
    size_t open = shapes_.size();
    for (size_t i = shapes_.size(); i-- > 0;)
        if (shapes_[i].Kind == 'V' && shapes_[i].layer == layer && shapes_[i].Extra1.text == startRole_) {
            open = i;
            break;
        }
    if (open == shapes_.size()) return int32_t(shapes_.size());
    const std::string_view name = dxfLayer(layer);
    DXF_PLINE(name, DXF_QbColorConverter(shapes_[open].Color));
    size_t i = open + 1;
    bool have = false;
    double px = 0, py = 0;
    for (; i < shapes_.size(); ++i) {
        const ShapeRecord& s = shapes_[i];
        if (s.Kind != 'V' || s.layer != layer) continue;
        if (s.Extra1.text == endRole_) break;
        if (s.Extra1.text != vertexRole_) continue;
        if (have) {
            double x1 = px, y1 = py, x2 = s.X1, y2 = s.Y1;
            const int16_t crossings = ClipToArea(x1, y1, x2, y2);
            // A whole segment keeps its own ends, not the cut's last bits.
            if (dxfWritesWhole(px, py, s.X1, s.Y1, crossings)) x1 = px, y1 = py, x2 = s.X1, y2 = s.Y1;
            if (crossings > 0) {
                DXF_VERTEX(x1, -y1, 0, name);
                DXF_VERTEX(x2, -y2, 0, name);
            }
        }
        px = s.X1, py = s.Y1, have = true;
    }
    DXF_SEQEND(name);
    return int32_t(std::min(i, shapes_.size() - 1));
}

// --- The file ------------------------------------------------------------------

void daZire::writeDxfEntities() {
    DxfOut& o = *dxf_;
    const double pi = dial().gPi;
    size_t p = 0, l = 0, s = 0;
    for (const KindRun& run : kindRuns_) {
        for (uint32_t n = 0; n < run.count; ++n) {
            switch (run.kind) {
            case 'P': {
                const PointRecord& r = points_[p++];
                DXF_Point(r.X1, -r.Y1, 0, dxfLayer(r.layer), DXF_QbColorConverter(r.Color));
                break;
            }
            case 'L': {
                const LineRecord& r = lines_[l++];
                dxfShownLine(r.X1, r.Y1, r.X2, r.Y2, inverts(r.layer), dxfLayer(r.layer),
                             DXF_QbColorConverter(r.Color));
                break;
            }
            case 'B': {
                if (s >= shapes_.size()) break;
                const ShapeRecord& r = shapes_[s++];
                DXF_Box(r.X1, -r.Y1, 0, r.X2, -r.Y2, dxfLayer(r.layer), DXF_QbColorConverter(r.Color));
                break;
            }
            case 'C': {
                if (s >= shapes_.size()) break;
                const ShapeRecord& r = shapes_[s++];
                if (r.Extra2.number == 0)
                    DXF_Circle(r.X1, -r.Y1, 0, r.X2, dxfLayer(r.layer), DXF_QbColorConverter(r.Color));
                else
                    DXF_Arc(r.X1, -r.Y1, 0, r.X2, r.Extra1.number * 180 / pi, r.Extra2.number * 180 / pi,
                            dxfLayer(r.layer), DXF_QbColorConverter(r.Color));
                break;
            }
            case 'V': {
                if (s >= shapes_.size()) break;
                const int32_t end = DXF_PolyLine_Generate(layers_[shapes_[s].layer]);
                s = size_t(end) + 1;
                break;
            }
            default:
                break;
            }
            o.flush();
        }
    }
}

bool daZire::writeDxf(const records::ChunkWriter* out, std::string* all) {
    struct Reset {
        DxfOut*& p;
        ~Reset() { p = nullptr; }
    } reset{dxf_};
    // First the extents, measured by the same writers without writing.
    DxfOut measure;
    measure.measuring = true;
    dxf_ = &measure;
    writeDxfEntities();

    dxfLeftOut_ = measure.leftOut;
    dxfCut_ = measure.cut;
    DxfOut file;
    file.out = out;
    file.any = measure.any;
    file.minX = measure.minX, file.minY = measure.minY, file.maxX = measure.maxX, file.maxY = measure.maxY;
    if (out) file.text.reserve(DxfOut::kFlushBytes + 4096);
    dxf_ = &file;
    DXF_CreaHeader();
    file.pair(0, "SECTION");
    file.pair(2, "ENTITIES");
    writeDxfEntities();
    file.pair(0, "ENDSEC");
    file.pair(0, "EOF");
    file.flush(true);
    if (all) *all = std::move(file.text);
    return !file.failed;
}

std::string daZire::DXF_Text() {
    std::string text;
    writeDxf(nullptr, &text);
    return text;
}

std::string daZire::DXF_Generate(const std::string& fileName) {
    if (Trim(fileName).empty()) return {};
    BusyCursor busy;
    records::FileError err;
    bool written = false;
    try {
        written = records::writeFileAtomic(
            fileName, [&](const records::ChunkWriter& write) { return writeDxf(&write, nullptr); }, &err);
    } catch (const std::bad_alloc&) {
        dxf_ = nullptr;
        // The memory kept back for such a moment makes room for the message.
        releaseMemoryReserve();
        try {
            host().message("The DXF file " + fileName + " was not written: not enough memory");
        } catch (const std::bad_alloc&) {
            // Not even the message fits: the program still goes on.
        }
        return {}; // the next action takes the reserve again
    }
    if (!written) {
        host().message("The DXF file " + fileName + " was not written: " + err.reason);
        return {};
    }
    // What the file lacks, said once: lines beyond the drawing area, and
    // elements too large to write.
    using dxfText::Traduci;
    std::string said;
    if (dxfCut_ > 0)
        said = Traduci("The DXF file") + " " + fileName + " " + Traduci("holds the drawing area only:") + " " +
               std::to_string(dxfCut_) + " " +
               (dxfCut_ == 1 ? Traduci("line was cut or left out at its edge.")
                             : Traduci("lines were cut or left out at its edge.")) +
               " " + Traduci("Move the origin with Axes to export the rest.");
    if (dxfLeftOut_ > 0)
        said += std::string(said.empty() ? "" : "\n") + Traduci("The DXF file") + " " + fileName + " " +
                Traduci("leaves out") + " " + std::to_string(dxfLeftOut_) + " " +
                (dxfLeftOut_ == 1 ? Traduci("element whose size in millimetres is too large to write.")
                                  : Traduci("elements whose size in millimetres is too large to write."));
    if (!said.empty()) host().message(said);
    return fileName;
}

std::string daZire::DXF_Generate() {
    const std::tm tm = localWallTime();
    FileDialogSpec request;
    request.defaultName =
        DXF_DefaultName(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    request.defaultExt = "dxf";
    request.filter = "DXF (*.dxf)";
    request.initialDir = ProgramFolder;
    const std::optional<std::string> name = host().saveFileDialog(request);
    if (!name || Trim(*name).empty()) return {};
    return DXF_Generate(*name);
}
