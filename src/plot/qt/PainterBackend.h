#pragma once
// QPainter back-ends of the plot control's devices: the screen picture (a
// QImage that keeps what was drawn) and the printer (QPrinter, also PDF).
#include "common/Records.h"
#include "plot/Device.h"
#include "plot/Printing.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <functional>
#include <memory>

class PictureBox;
class PdfFileDevice;
class PdfFileWriter;
class QPrinter;

// Encodes the picture as a Windows bitmap into the bytes; false when it could
// not. The toolkit's encoder unless replaced (tests).
using BitmapEncoder = std::function<bool(const QImage&, QByteArray&)>;
BitmapEncoder& bitmapEncoder();

// Paints in twips on a QPainter: coordinates are scaled to device pixels, a
// line width counts in units of `widthUnitPx` device pixels.
class PainterBackend : public DeviceBackend {
  public:
    void line(double x1, double y1, double x2, double y2, int32_t color, int width, LineStyle style) override;
    void point(double x, double y, int32_t color) override;
    void box(double x1, double y1, double x2, double y2, int32_t color, int width, LineStyle style,
             bool filled, int32_t fillColor) override;
    void arc(const ArcSpec& a) override;
    void text(double x, double y, std::string_view s, int32_t color) override;
    double textHeight() const override;

    // Draws the polyline of joined segments that is waiting, if any.
    void flushLines();

  protected:
    // The painter to draw with; nullptr paints nothing.
    virtual QPainter* painter() = 0;
    virtual QPaintDevice* paintDevice() const = 0;
    // Something was painted.
    virtual void changed() {}
    QPen pen(int32_t color, int width, LineStyle style) const;
    // The colour as painted: its grey under a grey-scale print.
    QColor ink(int32_t color) const;
    QPointF map(double x, double y) const;
    double pxPerTwip_ = 1.0 / 15;
    double widthUnitPx_ = 1;
    bool snap_ = true; // whole pixels (screen)
    bool gray_ = false; // colours painted as their greys
    // Segments that continue one another go out as one polyline (printer):
    // a family's sweep draws its line as a run of joined segments.
    bool joinLines_ = false;
    QPolygonF chain_;
    int32_t chainColor_ = 0;
    int chainWidth_ = 0;
    LineStyle chainStyle_ = LineStyle::Solid;
    QFont font_;
};

// The picture picPlot: an image as large as the picture model says, kept
// between paints, scrolled by the widget that shows it.
class PictureBackend final : public PainterBackend {
  public:
    explicit PictureBackend(const PictureBox& picture);
    ~PictureBackend() override;
    void clear(int32_t backColor) override;
    // The image as it is now (resized to the picture first).
    const QImage& image();
    // Saves the image as a Windows bitmap; the file is replaced only when
    // the whole image was encoded. An encoding that does not hold the picture
    // counts as memory run out (std::bad_alloc), the old file kept.
    bool saveBitmap(const QString& file, QString& why);
    // Called once after the first change that follows each call of `shown`.
    std::function<void()> onChange;
    void shown() { notified_ = false; }

  protected:
    QPainter* painter() override;
    QPaintDevice* paintDevice() const override { return const_cast<QImage*>(&image_); }
    void changed() override;

  private:
    void fit();
    QSize pictureSize() const; // in pixels, as the picture model says
    const PictureBox& picture_;
    QImage image_;
    QPainter painter_;
    uint64_t seen_ = ~uint64_t(0);
    int32_t back_ = 0xFFFFFF;
    bool notified_ = false;
};

// The printer as a drawing device and a print job.
class PrinterOutput final : public PainterBackend, public PrintJob {
  public:
    // Prints on the program's printer (plotPrinter()), whichever it is at the time.
    PrinterOutput();
    ~PrinterOutput() override;
    void clear(int32_t) override {}
    void newPage() override;

    bool begin(std::string& why) override;
    bool end(std::string& why) override;
    void abort() override;
    double pageHeightTwips() const override;

  protected:
    QPainter* painter() override { return painter_ && painter_->isActive() ? painter_.get() : nullptr; }
    QPaintDevice* paintDevice() const override;

  private:
    // A job to an existing file asks before replacing it, and offers another
    // name instead; false when the user cancelled.
    bool keepOrReplaceFile();
    // A PDF is written as every file the program writes: into a temporary
    // file beside the chosen one, renamed over it once whole, so that a job
    // that fails or is dropped half way leaves the old file as it was. Its
    // bytes go through that replacement, so a write that fails (no room left,
    // a file-size limit) fails the job. False (with `why`) when the file may
    // not be replaced or the folder takes none.
    bool openPdfFile(std::string& why);
    // Drops the PDF's writer and its file's replacement (the temporary removed).
    void dropPdfFile() noexcept;
    // A job dropped before its end: its painter and the engine, with the
    // document's buffers, are destroyed, never ended.
    void discardJob() noexcept;
    static QPrinter& printer();
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
    // While a PDF is written: the chosen file's replacement, the device that
    // writes into it and the PDF writer on that device.
    std::unique_ptr<records::FileReplacement> file_;
    std::unique_ptr<PdfFileDevice> out_;
    std::unique_ptr<PdfFileWriter> pdf_;
};
