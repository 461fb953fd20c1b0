#pragma once
// The input panel of the main window: every input of every dial type, with
// its name, kind, place (twips), caption or initial text, tool tip, colours
// and initial state, as the window is created.
#include "forms/Controls.h"

#include <cstdint>
#include <vector>

struct PanelControlRow {
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    const char* caption; // the initial text for a text box
    const char* toolTip;
    int32_t back, fore;  // -1: the toolkit's default
    bool visible, enabled;
    int value;           // ticked check box or selected option button
    const char* container;
};

// System colours of the panel's filter label (window background, window text).
constexpr int32_t kSystemColor5 = 0xFFFFFF;
constexpr int32_t kSystemColor8 = 0x000000;

const std::vector<PanelControlRow>& inputPanelRows();
// Creates the panel's controls on the form in their initial state.
void buildInputPanel(Form& form);
