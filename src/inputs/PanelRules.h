#pragma once
// The main panel's number boxes, each with its rule, and the refusal of a
// value that breaks one. Run, every engine and every tool of the panel check
// the boxes they read here before anything is drawn; the utility board checks
// the panel's boxes it reads here too, and its own latitude by the same rule.
// A refusal is one message that names the box, the value typed and the rule.
#include <string>
#include <vector>

namespace inputs {

// What a box must hold. Every rule asks for one number within the double range
// (blanks around it aside); in a panel box a text that holds no number
// ("abc", "--5", "-") or more than one ("1.2.3", "12,5") breaks it. An empty
// box reads as 0.
enum class Rule {
    Number,      // any number
    Latitude,    // within -90 and 90
    Length,      // above 0
    Subdivision, // any number; 0 (an empty box too) reads as 1
};

// Who reads the panel. Run reads the place and the plane whatever the dial
// (the tilt only where the layout shows it); each engine and each tool reads
// the boxes its drawing depends on, shown or hidden, and no other. Every read
// goes through boxValue, so a box read without being declared here is still
// refused by name, never read past its rule; the table test of every box under
// every dial and tool finds such a read.
enum class Reader : char {
    Run = 'R',
    Vertical = 'V',
    Flat = 'F',
    Diagram = 'S',
    Mirror = 'M',
    Cylinder = 'C',
    MirrorStar = '*',    // "Mirror Star"
    MirrorAzimuth = 'A', // "Az" on the reflection dial
    PlacesMirror = 'B',  // "Base"
    MapMirror = 'm',     // map "Plot" on the reflection dial
    MapPlane = 'p',      // map "Plot" on a plane dial
    PlacesPlane = 'P',   // "P" with F ticked: the places
    OptionalPoint = 'O', // "P" without F: the optional point
    Frame = 'f',         // the "Frame" tick
    Report = 'D',        // "Data"
    Board = 'U',         // the utility board's "Calculate"
    BoardTransit = 'T',  // the same at 0:00:00 UT, a star's transit
};

struct PanelBox {
    const char* box;     // the text box
    const char* prefix;  // shown before the caption as it stands ("Q")
    const char* caption; // English, passed through the dictionary
    const char* suffix;  // shown after the caption as it stands ("x1")
    Rule rule;
    const char* readers; // the Reader codes of those who read the box
};
// The table, in the order the boxes are checked in (the panel's, but the
// cylinder's radius before the gnomon). Every box of the panel that holds a
// number is in it, and keeps the one-number edit rule.
const std::vector<PanelBox>& panelBoxes();
// The table's entry of a box, or nullptr.
const PanelBox* panelBox(const char* box);

// The message of one refused value: `box` and `rule` are translated texts,
// `typed` is the box's text as it stands, its middle left out when it is
// longer than 40 characters ("Latitude: 95 is refused; it must lie between
// -90 and 90.").
std::string refusalText(const std::string& box, const std::string& typed, const std::string& rule);
// Shows that message.
void refuseValue(const std::string& box, const std::string& typed, const std::string& rule);

// The translated rule that a panel box's `text` breaks under `rule`, or an
// empty text when it keeps it: the text must be one number (an empty box
// holds 0).
std::string boxBrokenRule(Rule rule, const std::string& text);
// The same for the utility board's own boxes, which read their text with the
// leading-number parse (a text without a number reads as 0): only a number
// beyond the range or the rule breaks it.
std::string brokenRule(Rule rule, const std::string& text);
// A latitude beyond +-90 (or beyond the number range) is refused with the
// message, under the box name given.
bool latitudeRefused(const std::string& box, const std::string& text);

// The name a box goes by in a message, for this reader: its caption as the
// panel shows it (the gnomon box is the mirror distance on the reflection dial).
std::string boxName(const PanelBox& b, Reader reader);
// Checks, in the table's order, every box that `reader` reads: the first
// value that breaks its box's rule is refused with the message and true comes
// back; nothing is shown when all keep their rules.
bool panelRefused(Reader reader);

// The checked read, the only way a drawing reads a number box of the panel:
// the value by the box's rule (an empty box as 0, an empty or zero
// subdivision as 1). A value that breaks the rule is refused with the message
// naming the box, and the whole action ends there (InputRefused).
double boxValue(const char* box);

} // namespace inputs
