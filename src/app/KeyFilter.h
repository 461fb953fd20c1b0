#pragma once
// The key filter of the panel's numeric boxes and the hour-subdivision guard.
#include <cstdint>
#include <string_view>
#include <vector>

// Returns the character code the box receives for a typed key: digits, "-"
// and "." pass, "," becomes ".", Backspace passes; anything else beeps and
// becomes 0 (dropped). It looks at the key only, never at the box's text.
int16_t FiltroNumerico(int16_t KeyAscii);

// The panel's boxes whose keys pass through FiltroNumerico.
const std::vector<std::string_view>& filteredBoxes();

// Change handler of TxtHour: a subdivision that reads as 0 becomes "1".
void TxtHour_Change();
