#pragma once
// What the report's routines share: the plot they write on, the panel values
// they read and the tables whose columns line up.
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace report {

inline const char* kDegree = "\u00B0";
inline const char* kPlusMinus = "\u00B1";

using engine::dialTypeChosen;
using engine::let;
using engine::panelCheck;
using engine::panelValue;

// One line of the listing, and a translated one.
inline void line(const std::string& text) { plot().Dati(text); }
std::string tr(const char* english);
inline void color(int32_t rgb) { plot().ForeColor(rgb); }
inline void palette(int index) { plot().ForeColor(Palette16(index)); }

// A table whose rows are written together: each field is padded with blanks
// so that every column starts at the same place in every row, and never
// closer to the field before it than its own separator.
class Table {
  public:
    // Starts a row; fields follow with the separator written before each.
    void row() { rows_.emplace_back(); }
    void field(const std::string& separator, const std::string& text) {
        rows_.back().push_back({separator, text});
    }
    // A line that is not part of the columns (a header, an empty line).
    void plain(const std::string& text) { rows_.push_back({{"", text}}), plain_.push_back(rows_.size() - 1); }
    void write() const;
    std::vector<std::string> lines() const;

  private:
    struct Field {
        std::string separator, text;
    };
    std::vector<std::vector<Field>> rows_;
    std::vector<size_t> plain_;
};

// atan(num / den) for a den that is 0 or positive, and at den exactly 0 the
// limit of the den just above it: the latitude 0 of a wall reads as the
// latitudes just north of it, whose tan and sin are small and positive.
inline double atanOverPositive(double num, double den, double pi) {
    return den == 0 ? Sgn(num) * pi / 2 : std::atan(num / den);
}

// Whether the hour line of the hour angle H' (degrees from noon) of the
// vertical dial the hour tables describe (its latitude and declination as
// they have set them) is parallel to its equinoctial line.
bool parallelToEquinoctial(double Hdeg);

// Where the hour line of an hour angle (degrees from noon, apparent time)
// crosses the edge lines x = xa (its y) and y = ya (its x): none where it
// meets that edge nowhere.
struct EdgeCrossings {
    std::optional<double> y, x;
};
using HourLineCrossings = std::function<EdgeCrossings(double Hdeg, double xa, double ya)>;

// The Italic or Babylonian table. On the equator every such line is an
// ordinary hour line (sunset and sunrise fall at six on every day there), and
// its row prints that line's crossings.
void hourLineTable(bool babylonian, const HourLineCrossings& hourLine);

// Length of a UTF-8 text in characters.
size_t textWidth(const std::string& s);

} // namespace report
