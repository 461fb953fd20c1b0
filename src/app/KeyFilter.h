#pragma once
// The key filter and the edit rule of the panel's number boxes.
#include <cstdint>
#include <string_view>
#include <vector>

// Returns the character code the box receives for a typed key: digits, "-"
// and "." pass, "," becomes ".", Backspace and the clipboard and undo
// shortcuts (kCtrlA ... kCtrlZ) pass; anything else beeps and becomes 0
// (dropped).
int16_t FiltroNumerico(int16_t KeyAscii);
// The same for a key typed into `text` over the selection [selStart,
// selStart + selLength) (the caret when the length is 0): a key whose text
// breaks the one-number rule (OneNumberEdit) beeps and is dropped too, so a
// second decimal point, a minus anywhere but first and anything typed before
// a leading minus never enter the box.
int16_t FiltroNumerico(int16_t KeyAscii, std::string_view text, int selStart, int selLength);

// How far a text is from being one number: each character that is no digit,
// decimal point or minus, each decimal point after the first and each minus
// not in first place counts one. "", "-", "." and "-12.5" have none.
int numberFaults(std::string_view text);
// The one-number rule of the filtered boxes, judged on the text an edit
// leaves, whatever the edit (a key, Delete, a paste, an input method's text,
// a drop, an undo): the edit is taken when the text after it has no more
// faults than the text before. A box that holds one number keeps holding one;
// a text that came from elsewhere (a project file) does not lock the box, and
// deleting is always taken.
bool OneNumberEdit(std::string_view before, std::string_view after);
// The edit rule of a filtered box: OneNumberEdit, beeping when it refuses.
bool FiltroModifica(const std::string& before, const std::string& after);

// The panel's boxes whose keys pass through FiltroNumerico: every box that
// holds a number (the box table's). None is refilled while the user edits
// it; an empty box is read by its rule when a Run or a tool reads it.
const std::vector<std::string_view>& filteredBoxes();
