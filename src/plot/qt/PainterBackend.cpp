#include "plot/qt/PainterBackend.h"

#include "common/Records.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "forms/qt/Binder.h"
#include "plot/BitmapCheck.h"
#include "plot/qt/PlotPrinter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPainterPath>
#include <QPrinter>
#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegPerRad = 57.29577951308232;
constexpr int kMaxPicturePixels = 8000; // a side; the drawing area keeps far below it

// A fixed-pitch face, so that the columns of the report's tables line up.
QFont plotFont() {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(8);
    return f;
}
} // namespace

// --- Common painting -------------------------------------------------------------

QPointF PainterBackend::map(double x, double y) const {
    const double px = x * pxPerTwip_, py = y * pxPerTwip_;
    if (snap_) return QPointF(std::floor(px + 0.5), std::floor(py + 0.5));
    return QPointF(px, py);
}

QColor PainterBackend::ink(int32_t color) const {
    QColor c = toQColor(color);
    if (!gray_) return c;
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

QPen PainterBackend::pen(int32_t color, int width, LineStyle style) const {
    QPen p(ink(color));
    p.setWidthF(std::max(1, width) * widthUnitPx_);
    p.setStyle(style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    if (width > 1) p.setCapStyle(Qt::RoundCap);
    return p;
}

void PainterBackend::line(double x1, double y1, double x2, double y2, int32_t color, int width,
                          LineStyle style) {
    QPainter* p = painter();
    if (!p) return;
    const QPointF a = map(x1, y1), b = map(x2, y2);
    if (joinLines_ && a != b) {
        const bool samePen = color == chainColor_ && width == chainWidth_ && style == chainStyle_;
        // A sweep draws each segment from its newer point back to the last
        // one, so a chain grows at either end of the next segment.
        if (samePen && !chain_.isEmpty() && a == chain_.back()) {
            chain_.append(b);
        } else if (samePen && !chain_.isEmpty() && b == chain_.back()) {
            chain_.append(a);
        } else {
            flushLines();
            chain_ = {a, b};
            chainColor_ = color, chainWidth_ = width, chainStyle_ = style;
        }
        changed();
        return;
    }
    flushLines();
    p->setPen(pen(color, width, style));
    if (a == b)
        p->drawPoint(a);
    else
        p->drawLine(a, b);
    changed();
}

void PainterBackend::flushLines() {
    if (chain_.isEmpty()) return;
    if (QPainter* p = painter()) {
        QPen q = pen(chainColor_, chainWidth_, chainStyle_);
        q.setJoinStyle(chainWidth_ > 1 ? Qt::RoundJoin : Qt::MiterJoin);
        p->setPen(q);
        if (chain_.size() == 2)
            p->drawLine(chain_[0], chain_[1]);
        else
            p->drawPolyline(chain_);
    }
    chain_.clear();
}

void PainterBackend::point(double x, double y, int32_t color) {
    QPainter* p = painter();
    if (!p) return;
    flushLines();
    p->setPen(pen(color, 1, LineStyle::Solid));
    p->drawPoint(map(x, y));
    changed();
}

void PainterBackend::box(double x1, double y1, double x2, double y2, int32_t color, int width,
                         LineStyle style, bool filled, int32_t fillColor) {
    QPainter* p = painter();
    if (!p) return;
    flushLines();
    const QRectF r = QRectF(map(x1, y1), map(x2, y2)).normalized();
    p->setPen(pen(color, width, style));
    p->setBrush(filled ? QBrush(ink(fillColor)) : QBrush(Qt::NoBrush));
    p->drawRect(r);
    p->setBrush(Qt::NoBrush);
    changed();
}

void PainterBackend::arc(const ArcSpec& a) {
    QPainter* p = painter();
    if (!p) return;
    flushLines();
    const QPointF c = map(a.cx, a.cy);
    const double rx = a.rx * pxPerTwip_, ry = a.ry * pxPerTwip_;
    const QRectF r(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    p->setPen(pen(a.color, a.width, a.style));
    p->setBrush(a.filled ? QBrush(ink(a.fillColor)) : QBrush(Qt::NoBrush));
    if (a.full) {
        p->drawEllipse(r);
    } else {
        // From the start counter-clockwise to the end; equal ends are a whole turn.
        double sweep = a.end - a.start;
        if (sweep <= 0) sweep += kTwoPi;
        const QPointF from(c.x() + rx * std::cos(a.start), c.y() - ry * std::sin(a.start));
        QPainterPath path;
        if (a.radiusAtStart) {
            path.moveTo(c);
            path.lineTo(from);
        } else {
            path.moveTo(from);
        }
        path.arcTo(r, a.start * kDegPerRad, sweep * kDegPerRad);
        if (a.radiusAtEnd) path.lineTo(c);
        if (a.radiusAtStart && a.radiusAtEnd) path.closeSubpath();
        p->drawPath(path);
    }
    p->setBrush(Qt::NoBrush);
    changed();
}

void PainterBackend::text(double x, double y, std::string_view s, int32_t color) {
    QPainter* p = painter();
    if (!p) return;
    flushLines();
    p->setFont(font_);
    p->setPen(ink(color));
    const QFontMetricsF fm(font_, paintDevice());
    const QPointF at = map(x, y);
    p->drawText(QPointF(at.x(), at.y() + fm.ascent()), QString::fromUtf8(s.data(), qsizetype(s.size())));
    changed();
}

double PainterBackend::textHeight() const {
    const QFontMetricsF fm(font_, paintDevice());
    return fm.height() / pxPerTwip_;
}

// --- Screen picture ----------------------------------------------------------------

PictureBackend::PictureBackend(const PictureBox& picture) : picture_(picture) {
    pxPerTwip_ = 1.0 / kTwipsPerPixel;
    widthUnitPx_ = 1;
    snap_ = true;
    font_ = plotFont();
    fit();
}

PictureBackend::~PictureBackend() {
    if (painter_.isActive()) painter_.end();
}

QSize PictureBackend::pictureSize() const {
    return QSize(std::clamp(twipsToPixels(picture_.Width), 1, kMaxPicturePixels),
                 std::clamp(twipsToPixels(picture_.Height), 1, kMaxPicturePixels));
}

void PictureBackend::fit() {
    const QSize size = pictureSize();
    const int w = size.width(), h = size.height();
    if (!image_.isNull() && image_.size() == size) {
        seen_ = picture_.revision();
        return;
    }
    // The picture keeps what it shows where the new size still holds it.
    QImage grown(w, h, QImage::Format_RGB32);
    // No memory for it: the picture stays as it was and is fitted again at
    // its next use.
    if (grown.isNull()) return;
    seen_ = picture_.revision();
    grown.fill(toQColor(back_));
    if (painter_.isActive()) painter_.end();
    if (!image_.isNull()) {
        QPainter copy(&grown);
        copy.drawImage(0, 0, image_);
    }
    // Moved, not copied: a copy would be detached (copied again) as soon as
    // the painter starts on it.
    image_ = std::move(grown);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    changed();
}

QPainter* PictureBackend::painter() {
    if (picture_.revision() != seen_) fit();
    return painter_.isActive() ? &painter_ : nullptr;
}

const QImage& PictureBackend::image() {
    if (picture_.revision() != seen_) fit();
    return image_;
}

void PictureBackend::clear(int32_t backColor) {
    back_ = backColor;
    if (picture_.revision() != seen_) fit();
    image_.fill(toQColor(backColor));
    changed();
}

void PictureBackend::changed() {
    if (notified_) return;
    notified_ = true;
    if (onChange) onChange();
}

BitmapEncoder& bitmapEncoder() {
    static BitmapEncoder encoder = [](const QImage& picture, QByteArray& bytes) {
        QBuffer buffer(&bytes);
        return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP");
    };
    return encoder;
}

bool PictureBackend::saveBitmap(const QString& file, QString& why) {
    // Encoded in memory, then saved like every other file of the program
    // (temporary file renamed over the old one, a read-only file kept).
    // A picture that could not be made at its size (memory ran out) is not
    // the drawing: saving it would replace a good file with an empty one.
    const QImage& picture = image();
    if (picture.isNull() || picture.size() != pictureSize()) throw std::bad_alloc();
    QByteArray bytes;
    if (!bitmapEncoder()(picture, bytes)) {
        why = QStringLiteral("the picture could not be encoded");
        return false;
    }
    // The encoder short of memory may report success for the header of an
    // empty image: only the whole picture replaces the file.
    const std::string_view encoded(bytes.constData(), size_t(bytes.size()));
    if (!bitmapHoldsPicture(encoded, picture.width(), picture.height())) throw std::bad_alloc();
    records::FileError err;
    if (!records::writeFileAtomic(QFile::encodeName(file).toStdString(), encoded, &err)) {
        why = QString::fromStdString(err.reason);
        return false;
    }
    return true;
}

// --- Printer ------------------------------------------------------------------------

// The PDF writer's output: its bytes go into the chosen file's replacement,
// which keeps the error of a write that failed, so that a PDF cut short (no
// room left, a file-size limit) never replaces the old file. Gathered into
// chunks of its own: the writer hands out its document a few bytes at a time.
class PdfFileDevice final : public QIODevice {
  public:
    explicit PdfFileDevice(records::FileReplacement& file) : file_(file) {
        chunk_.reserve(kChunk); // writing allocates nothing more
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // Writes out what is gathered; false once any write has failed.
    bool finish() {
        const bool ok = file_.write(chunk_);
        chunk_.clear();
        return ok;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (len <= 0) return 0;
        const size_t n = size_t(len);
        if (chunk_.size() + n > kChunk && !finish()) return -1;
        if (n >= kChunk) {
            if (!file_.write(std::string_view(data, n))) return -1;
        } else {
            chunk_.append(data, n);
        }
        return len;
    }

  private:
    static constexpr size_t kChunk = size_t(64) << 10;
    records::FileReplacement& file_;
    std::string chunk_;
};

// The PDF writer of a job, told at its drop that the job's painter is gone
// (a job dropped half way is never ended).
class PdfFileWriter final : public QPdfWriter {
  public:
    using QPdfWriter::QPdfWriter;
    void forgetPainter() { painters = 0; }
};

PrinterOutput::PrinterOutput() = default;

PrinterOutput::~PrinterOutput() {
    try {
        if (painter_ && painter_->isActive()) abort();
    } catch (...) { // the job is gone whatever its painter says
    }
    dropPdfFile();
}

QPrinter& PrinterOutput::printer() {
    return plotPrinter();
}

QPaintDevice* PrinterOutput::paintDevice() const {
    if (pdf_) return pdf_.get();
    return &printer();
}

bool PrinterOutput::begin(std::string& why) {
    why.clear();
    failed_ = false;
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (painter_->isActive()) return true;
    if (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty()) {
        // Nowhere to print: no printer installed and no file chosen yet. The
        // dialog asks before its chosen file is replaced.
        auto& choose = plotPrintTargetChooser();
        if (!choose || !choose(printer()) ||
            (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty()))
            return false;
    } else if (printer().outputFormat() == QPrinter::PdfFormat && !keepOrReplaceFile()) {
        return false;
    }
    if (printer().outputFormat() == QPrinter::PdfFormat && !openPdfFile(why)) return false;
    bool begun;
    try {
        begun = painter_->begin(paintDevice());
    } catch (...) {
        // Half begun, the engine may hold an open document that would refuse
        // every later job: it goes with the painter.
        discardJob();
        throw;
    }
    if (!begun) {
        if (pdf_) {
            why = "the file " + printer().outputFileName().toStdString() + " cannot be written";
            dropPdfFile();
        } else {
            why = "the printer " + printer().printerName().toStdString() + " is not available";
        }
        return false;
    }
    const double dpi = pdf_ ? pdf_->resolution() : printer().resolution();
    pxPerTwip_ = dpi / 1440.0;
    widthUnitPx_ = dpi / 600.0; // a width unit is one dot of a 600 dpi printer
    snap_ = false;
    joinLines_ = true;
    // A printer's engine makes a grey-scale job's colours grey itself; the
    // PDF writer is handed them grey.
    gray_ = pdf_ && printer().colorMode() == QPrinter::GrayScale;
    chain_.clear();
    font_ = plotFont();
    return true;
}

bool PrinterOutput::keepOrReplaceFile() {
    const QString name = printer().outputFileName();
    if (!QFileInfo::exists(name)) return true;
    const std::string file = name.toStdString();
    if (host().askYesNo("The file " + file + " already exists. Do you want to replace it?", "Print")) return true;
    FileDialogSpec request;
    request.title = "Print to file";
    request.defaultName = QFileInfo(name).fileName().toStdString();
    request.defaultExt = "pdf";
    request.filter = "PDF (*.pdf)";
    request.initialDir = QFileInfo(name).absolutePath().toStdString();
    // The save dialog asks itself before it replaces the file chosen there.
    const std::optional<std::string> other = host().saveFileDialog(request);
    if (!other || other->empty()) return false;
    printer().setOutputFileName(QString::fromStdString(*other));
    return true;
}

void PrinterOutput::newPage() {
    flushLines();
    if (!painter()) return;
    if (!(pdf_ ? pdf_->newPage() : printer().newPage())) failed_ = true;
}

bool PrinterOutput::openPdfFile(std::string& why) {
    const QString target = printer().outputFileName();
    dropPdfFile();
    file_ = std::make_unique<records::FileReplacement>();
    records::FileError err;
    if (!file_->open(QFile::encodeName(target).toStdString(), &err)) {
        file_.reset();
        why = "the file " + target.toStdString() + " cannot be written: " + err.reason;
        return false;
    }
    try {
        out_ = std::make_unique<PdfFileDevice>(*file_);
        pdf_ = std::make_unique<PdfFileWriter>(out_.get());
        // The document as the printer's own engine makes it from its setup.
        QPrinter& p = printer();
        pdf_->setPdfVersion(p.pdfVersion());
        pdf_->setTitle(p.docName());
        pdf_->setCreator(p.creator());
        pdf_->setResolution(p.resolution());
        pdf_->setPageLayout(p.pageLayout());
    } catch (...) {
        dropPdfFile();
        throw;
    }
    return true;
}

void PrinterOutput::dropPdfFile() noexcept {
    pdf_.reset();
    out_.reset();
    file_.reset(); // removes the temporary
}

bool PrinterOutput::end(std::string& why) {
    try {
        flushLines();
        if (painter() && !painter_->end()) failed_ = true;
    } catch (...) {
        abort();
        throw;
    }
    std::string reason;
    if (file_) {
        records::FileError err;
        if (!out_->finish() || failed_) {
            failed_ = true;
            if (file_->writeError() != 0) reason = std::strerror(file_->writeError());
        } else if (!file_->commit(&err)) {
            failed_ = true;
            reason = err.reason;
        }
        dropPdfFile(); // a job that failed leaves no temporary
    } else if (printer().printerState() == QPrinter::Error) {
        failed_ = true;
    }
    if (failed_) {
        why = printer().outputFormat() == QPrinter::PdfFormat
                  ? "the file " + printer().outputFileName().toStdString() + " could not be written"
                  : "the printer " + printer().printerName().toStdString() + " reported an error";
        if (!reason.empty()) why += ": " + reason;
        return false;
    }
    return true;
}

void PrinterOutput::abort() {
    chain_.clear();
    // A dropped job is never ended: that would write the document (or send
    // it to the printer), with memory a job dropped for want of it does not
    // have. Its objects are destroyed instead, and their memory given back
    // before the next action, however the job was left.
    if (painter_ && painter_->isActive()) discardJob();
    dropPdfFile();
}

void PrinterOutput::discardJob() noexcept {
    if (painter_ && painter_->isActive()) {
        // Ended as though the engine had finished: nothing of the document
        // is written, and the painter lets its state go.
        if (QPaintEngine* engine = painter_->paintEngine()) engine->setActive(false);
    }
    painter_.reset();
    if (pdf_) {
        pdf_->forgetPainter();
        dropPdfFile(); // the writer's engine, with the dropped document's buffers
    } else {
        discardPlotPrinter();
    }
}

double PrinterOutput::pageHeightTwips() const {
    const int dpi = printer().resolution();
    return printer().pageLayout().paintRectPixels(dpi).height() * 1440.0 / dpi;
}
