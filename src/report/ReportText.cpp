/*
 * Lays out the report's tables as text: every row except the plain ones is padded with blanks into
 * aligned columns, widths are counted in UTF-8 characters, and each finished line goes to the
 * listing through line.
 */
#include "report/ReportText.h"

#include "persist/Dictionary.h"

#include <algorithm>

namespace report {

// Forwards to the dictionary's Traduci.
std::string tr(const char* english) { return Traduci(english); }

size_t textWidth(const std::string& s) {
    // Counts each byte that is not a UTF-8 continuation byte (top bits 10), so the two-byte degree
    // sign counts as one.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> Table::lines() const {
    // Where each column starts: after the widest field of the column before
    // plus the widest separator in front of this one.
    std::vector<size_t> start;
    std::vector<size_t> width;
    auto isPlain = [&](size_t r) { return std::find(plain_.begin(), plain_.end(), r) != plain_.end(); };
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (isPlain(r)) continue;
        const auto& row = rows_[r];
        // Rows may hold different numbers of fields; the widths and starts grow to fit the longest
        // row.
        if (width.size() < row.size()) width.resize(row.size(), 0), start.resize(row.size(), 0);
        for (size_t k = 0; k < row.size(); ++k) width[k] = std::max(width[k], textWidth(row[k].text));
    }
    std::vector<size_t> sep(width.size(), 0);
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (isPlain(r)) continue;
        for (size_t k = 0; k < rows_[r].size(); ++k) sep[k] = std::max(sep[k], textWidth(rows_[r][k].separator));
    }
    // With column 0 at most 3 wide, sep[0] = 0 and sep[1] = 2, column 1 starts at 0 + 3 + 2 = 5.
    for (size_t k = 0; k < width.size(); ++k) start[k] = k == 0 ? sep[0] : start[k - 1] + width[k - 1] + sep[k];

    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (size_t r = 0; r < rows_.size(); ++r) {
        const auto& row = rows_[r];
        if (isPlain(r)) {
            out.push_back(row[0].text);
            continue;
        }
        std::string s;
        size_t at = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            s.append(start[k] - at, ' ');
            s += row[k].text;
            at = start[k] + textWidth(row[k].text);
        }
        out.push_back(std::move(s));
    }
    return out;
}

void Table::write() const {
    for (const std::string& s : lines()) line(s);
}

} // namespace report
