#pragma once
// The key filter of the panel's numeric boxes and the hour-subdivision guard.
#include <cstdint>
#include <string_view>
#include <vector>

// Returns the character code the box receives for a typed key: digits, "-"
// and "." pass, "," becomes ".", Backspace and the clipboard and undo
// shortcuts (kCtrlA ... kCtrlZ) pass; anything else beeps and becomes 0
// (dropped).
int16_t FiltroNumerico(int16_t KeyAscii);
// The same for a key typed into `text` over the selection [selStart,
// selStart + selLength) (the caret when the length is 0): a second decimal
// point, a minus anywhere but first and anything typed before a leading
// minus beep and are dropped too, so a box only ever holds one number.
int16_t FiltroNumerico(int16_t KeyAscii, std::string_view text, int selStart, int selLength);

// The panel's boxes whose keys pass through FiltroNumerico.
const std::vector<std::string_view>& filteredBoxes();

// Change handler of TxtHour: a subdivision that reads as 0 becomes "1".
void TxtHour_Change();
