#include "plot/daZire.h"

#include "common/Failure.h"
#include "common/Numbers.h"

#include <cmath>

RecFlag::RecFlag(const char* s) {
    std::string t = s ? s : "";
    on_ = !(t.empty() || t == "Null" || t == "False" || t == "0");
}

LayerArg::LayerArg(double v) : text_(NumToText(v)) {}

daZire::daZire() { layers_.push_back(""); }
daZire::daZire(Device& device) : daZire() { device_ = &device; }

uint32_t daZire::internLayer(std::string_view name) {
    for (uint32_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return i;
    layers_.emplace_back(name);
    return uint32_t(layers_.size() - 1);
}

namespace {
void checkFinite(std::initializer_list<double> vs) {
    for (double v : vs) fin(v);
}
} // namespace

void daZire::xLine(double x1, double y1, double x2, double Y2, int32_t Color, int32_t DrawWidth, RecFlag rec,
                   const LayerArg& Layer) {
    checkFinite({x1, y1, x2, Y2});
    if (rec.on()) {
        lines_.push_back({x1, y1, x2, Y2, Color, DrawWidth, internLayer(Layer.text())});
        drawKinds_ += 'L';
    }
}

void daZire::xPset(double x1, double y1, int32_t Color, RecFlag rec, const LayerArg& Layer) {
    checkFinite({x1, y1});
    if (x1 < -shiftX_ || x1 >= quadL_ - shiftX_ || y1 < -shiftY_ || y1 >= quadH_ - shiftY_) return;
    if (rec.on()) {
        points_.push_back({x1, y1, Color, internLayer(Layer.text())});
        drawKinds_ += 'P';
    }
}

void daZire::xCircle(double x1, double y1, double radius, int32_t Color, int32_t FillColor, double Aspetto,
                     double InizioArco, double FineArco, RecFlag rec, const LayerArg& Layer) {
    checkFinite({x1, y1, radius, Aspetto, InizioArco, FineArco});
    if (rec.on()) {
        ShapeRecord r{'C', x1, y1, radius, Aspetto, Color, FillColor, {}, {}, internLayer(Layer.text())};
        r.Extra1.number = InizioArco;
        r.Extra2.number = FineArco;
        shapes_.push_back(r);
        drawKinds_ += 'C';
    }
}

void daZire::xBox(double x1, double y1, double x2, double Y2, int32_t Color, bool Pieno, RecFlag rec,
                  const LayerArg& Layer) {
    checkFinite({x1, y1, x2, Y2});
    if (rec.on()) {
        ShapeRecord r{'B', x1, y1, x2, Y2, Color, 0, {}, {}, internLayer(Layer.text())};
        r.Extra1.type = ShapeExtra::Type::Boolean;
        r.Extra1.boolean = Pieno;
        shapes_.push_back(r);
        drawKinds_ += 'B';
    }
}

void daZire::xPlineStart(const std::string&) {}
void daZire::xPLineVertex(double, double, int32_t, const std::string&) {}
void daZire::xPlineEnd(const std::string&) {}

void daZire::Dati(const std::string& s) { Dati(s, 0, 0); }
void daZire::Dati(const std::string& s, double x, double y, RecFlag rec) {
    if (rec.on()) {
        std::string t = s.substr(0, 100);
        t.resize(100, ' ');
        texts_.push_back({x, y, t});
    }
}
void daZire::Messaggio(const std::string& m) { message_ = m; }

void daZire::ShiftX(double v) { shiftX_ = v; }
void daZire::ShiftY(double v) { shiftY_ = v; }
void daZire::QuadranteH(double v) { quadH_ = std::min(v, 15.0); }
void daZire::QuadranteL(double v) { quadL_ = std::min(v, 15.0); }
void daZire::Scala(double n) {
    scala_ = CInt(n);
    scaleFactor_ = scala_ > 0 ? TwipsPerMetre / scala_ : 1;
}
int16_t daZire::ScalaMinima() const { return 1; }
int32_t daZire::ForeColor() const { return 0; }
void daZire::ForeColor(int32_t) {}
int32_t daZire::BackColor() const { return 0; }
void daZire::BackColor(int32_t) {}
void daZire::OutputToPRN(bool v) { toPrinter_ = v; }
void daZire::Refresh() {}
void daZire::Clear() {
    drawKinds_.clear();
    points_.clear();
    lines_.clear();
    shapes_.clear();
    texts_.clear();
}
