#pragma once
// Dial-type selection: the five items of "Types of sundials" and the layout of
// the input panel that each applies. A layout is a list of property
// assignments made in order; what it does not assign keeps its value.
#include "forms/Controls.h"

#include <array>
#include <cstdint>
#include <vector>

enum class DialType { VertSph, Uni, Dia, Mirror, CCs };

// The menu items that hold the dial type, in Run's order of testing.
inline constexpr std::array<const char*, 5> kDialTypeItems = {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror",
                                                              "mnuCCs"};
inline constexpr const char* dialTypeItem(DialType t) {
    return kDialTypeItems[size_t(t)];
}

// Windows system colours used by the layouts (button text, highlighted text).
// Button text is the check boxes' own default text colour.
constexpr int32_t kSystemColor18 = -1;
constexpr int32_t kSystemColor14 = 0xFFFFFF;

enum class LayoutProp : uint8_t {
    Visible,
    Enabled,
    Caption,           // constant caption
    TranslatedCaption, // caption passed through the dictionary as it is assigned
    ToolTip,
    Text,
    BackColor,
    ForeColor,
    VisibleFromWindow, // visibility read from the main window itself
};

struct LayoutAssignment {
    const char* control;
    LayoutProp prop;
    const char* text; // caption, tool tip or text
    int32_t value;    // visible/enabled flag or colour
};

const std::vector<LayoutAssignment>& layoutOf(DialType t);

// Checks the type's item, unchecks the other four and applies the layout.
void applyLayout(Form& form, DialType t);

// The words the checked dial type's layout gives the panel's labels, in the
// panel's language: a loaded project brings back the dial, not the language
// its labels were saved in.
void applyLayoutWords(Form& form);

// Forgets what a layout put aside (the user's "Zodiac" tick while the
// diagram shows it ticked): after a project load the boxes hold what the
// file says, and no later layout gives an earlier tick back over it.
void forgetPutAside(Form& form);

// Menu handlers of the five items and of the two sub-menus.
void mnuVertSph_Click();
void mnuUni_Click();
void mnuDia_Click();
void mnuMirror_Click();
void mnuCCs_Click();
void O_PIANI_Click();
void mnuStereo_Click();
