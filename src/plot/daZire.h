#pragma once
// The plot control: a retained drawing surface in world metres. Every primitive
// records itself in the display list (unless its record flag says not to) and
// draws at once on the current device; redraws, printing and DXF export replay
// the list, so an engine draws each dial once.
#include "plot/Device.h"

#include <cstdint>
#include <string>
#include <string_view>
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
class LayerArg {
  public:
    LayerArg(const char* s) : text_(s) {}
    LayerArg(std::string s) : text_(std::move(s)) {}
    LayerArg(std::string_view s) : text_(s) {}
    LayerArg(double v);
    LayerArg(int v) : LayerArg(double(v)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Record layouts. Layers are interned: a record holds the index of its name.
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
    uint32_t text = 0; // interned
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
    std::string Text; // exactly 100 characters
};

class daZire {
  public:
    static constexpr double TwipsPerMetre = 56700;

    daZire();
    explicit daZire(Device& device);

    // --- Primitives ----------------------------------------------------------
    void xLine(double x1, double y1, double x2, double Y2, int32_t Color, int32_t DrawWidth = 0,
               RecFlag vntSalvadati = {}, const LayerArg& Layer = "Line");
    void xPset(double x1, double y1, int32_t Color, RecFlag vntSalvadati = {}, const LayerArg& Layer = "Point");
    void xCircle(double x1, double y1, double radius, int32_t Color, int32_t FillColor = -1, double Aspetto = 1,
                 double InizioArco = 0, double FineArco = 0, RecFlag vntSalvadati = {},
                 const LayerArg& Layer = "Circle");
    void xBox(double x1, double y1, double x2, double Y2, int32_t Color, bool Pieno, RecFlag vntSalvadati = {},
              const LayerArg& Layer = "Box");
    void xPlineStart(const std::string& Name);
    void xPLineVertex(double x1, double y1, int32_t Color, const std::string& Name);
    void xPlineEnd(const std::string& Name);

    // --- Texts ---------------------------------------------------------------
    void Dati(const std::string& strTesto);
    void Dati(const std::string& strTesto, double x, double y, RecFlag vntSalvadati = {});
    void Messaggio(const std::string& strMess);
    const std::string& message() const { return message_; }

    // --- Display list ----------------------------------------------------------
    const std::string& DrawKinds() const { return drawKinds_; } // one letter per primitive
    const std::vector<PointRecord>& PointRecords() const { return points_; }
    const std::vector<LineRecord>& LineRecords() const { return lines_; }
    const std::vector<ShapeRecord>& ShapeRecords() const { return shapes_; }
    const std::vector<TextRecord>& TextRecords() const { return texts_; }
    const std::string& layerName(uint32_t id) const { return layers_[id]; }
    uint32_t internLayer(std::string_view name);

    // --- View ----------------------------------------------------------------
    double ShiftX() const { return shiftX_; }
    void ShiftX(double v);
    double ShiftY() const { return shiftY_; }
    void ShiftY(double v);
    double QuadranteH() const { return quadH_; }
    void QuadranteH(double v);
    double QuadranteL() const { return quadL_; }
    void QuadranteL(double v);
    int16_t Scala() const { return scala_; }
    void Scala(double n);
    double ScaleFactor() const { return scaleFactor_; }
    int16_t ScalaMinima() const;
    double InvX = 1, InvY = 1;

    int32_t ForeColor() const;
    void ForeColor(int32_t c);
    int32_t BackColor() const;
    void BackColor(int32_t c);

    bool OutputToPRN() const { return toPrinter_; }
    void OutputToPRN(bool v);

    void Refresh();
    void Clear();

  private:
    Device* device_ = nullptr;
    std::string drawKinds_;
    std::vector<PointRecord> points_;
    std::vector<LineRecord> lines_;
    std::vector<ShapeRecord> shapes_;
    std::vector<TextRecord> texts_;
    std::vector<std::string> layers_;
    std::string message_;
    double shiftX_ = 0, shiftY_ = 0, quadH_ = 0, quadL_ = 0, scaleFactor_ = TwipsPerMetre;
    int16_t scala_ = 1;
    bool toPrinter_ = false;
};
