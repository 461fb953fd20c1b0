#pragma once
// The main panel's number boxes, each with its rule, and the refusal of a
// value that breaks one. Run, every engine and every tool of the panel check
// the boxes they read here before anything is drawn; the utility board checks
// the panel's boxes it reads here too, and its own latitude by the same rule.
// A refusal is one message that names the box, the value typed and the rule.
#include <optional>
#include <string>
#include <vector>

struct AcceptedPanel;
struct DialPlane;

namespace inputs {

// What a box must hold. Every rule asks for one number within the double range
// (blanks around it aside); in a panel box a text that holds no number
// ("abc", "--5", "-") or more than one ("1.2.3", "12,5") breaks it. An empty
// box reads as 0.
enum class Rule {
    Number,      // any number
    Latitude,    // within -90 and 90
    Length,      // above 0
    Subdivision, // not below 0; 0 (an empty box too) reads as 1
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
    MapLoad = 'L',       // "Load..": the world map's hour angles from the site's longitude
    Report = 'D',        // "Data"
    Board = 'U',         // the utility board's "Calculate"
    BoardTransit = 'T',  // the same at 0:00:00 UT, a star's transit
};

struct PanelBox {
    const char* box;     // the text box
    const char* label;   // the control whose caption the panel shows beside (or above) the box
    const char* prefix;  // shown before the caption as it stands ("Q")
    const char* caption; // the label's English caption, for a form that lacks the label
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
// The light spot's two boxes, where Mirror Star writes a spot and the utility
// board's mirror survey reads it. No dial reads them, so they stand apart from
// the dials' table; they keep the same one-number rule, in an edit as in a read.
const std::vector<PanelBox>& spotBoxes();
// Whether the panel shows a light spot to survey: both boxes shown (the
// reflection dial's panel alone) and holding one number each. The answer a
// survey writes there ("ds = 159.997"), a word or the boxes' first "x" and "y"
// is no spot.
bool spotTyped();

// The message of one refused value: `box` and `rule` are translated texts,
// `typed` is the box's text as it stands, its middle left out when it is
// longer than 40 characters ("Latitude: 95 is refused; it must lie between
// -90 and 90.").
std::string refusalText(const std::string& box, const std::string& typed, const std::string& rule);
// Shows that message.
void refuseValue(const std::string& box, const std::string& typed, const std::string& rule);

// The number a box's `text` holds by the one-number rule: nullopt when it is
// not one number, or one beyond the double range. An empty box holds 0.
std::optional<double> heldNumber(const std::string& text);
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

// The name a box goes by in a message: its label's caption as the panel shows
// it now, in the panel's language and the layout's words (the gnomon box is
// the mirror distance on the reflection dial, the mirror's angles "dec" and
// "inc"), blanks around it left out.
std::string boxName(const PanelBox& b);
// Checks, in the table's order, every box that `reader` reads: the first
// value that breaks its box's rule is refused with the message and true comes
// back; nothing is shown when all keep their rules.
bool panelRefused(Reader reader);

// The checked read, the only way a drawing reads a number box of the panel:
// the value by the box's rule (an empty box as 0, an empty or zero
// subdivision as 1). A value that breaks the rule is refused with the message
// naming the box, and the whole action ends there (InputRefused).
double boxValue(const char* box);

// The accepted dial. A Run that is accepted keeps the panel as it left it
// (panelSnapshot into the dial's state); while Data or a tool runs (a
// ToolScope is open), every read of a box, a check box or an option button
// that is not the tool's own takes the value kept there, never what was typed
// since. Outside a tool, or before the first accepted Run, the panel is read
// as it stands.
AcceptedPanel panelSnapshot();
class ToolScope {
  public:
    explicit ToolScope(Reader reader);
    ~ToolScope();
    ToolScope(const ToolScope&) = delete;
    ToolScope& operator=(const ToolScope&) = delete;

  private:
    std::optional<Reader> outer_;
};
// The controls a tool reads as they stand when it is pressed (P's hour angle
// and declination, the map's filter and hour window, Mirror Star's time, the
// Az box, the sign switch "Inv", the tool's own tick), by control name.
const std::vector<const char*>& ownControls(Reader reader);
// The text of a panel box, the value of a check box and whether an option
// button is selected, as the reader in scope takes them.
const std::string& boxText(const char* box);
int checkValue(const char* box);
bool optionValue(const char* name);
// Whether the layout shows a box, as the reader in scope takes it.
bool boxShown(const char* box);
// Whether a dial-type menu item is checked, as the reader in scope takes it.
bool menuChecked(const char* item);
// The hemisphere of the panel's place: +1 for a latitude of 0 or north, -1
// south (read by the latitude's rule).
double panelHemisphere();
// The dial's plane as the panel gives it, the one reading Run makes and every
// other window that needs the plane (the utility board) takes: the tilt where
// the layout shows it (an upright plane where it hides it), from the
// horizontal when that option is chosen, the flat dial's rule when the flat
// dial is chosen; worked out by DialPlaneOf.
DialPlane panelPlane(double hemisphere);
// Whether a dial-type menu item is checked for the dial on screen, whoever
// asks: the one of the last accepted Run (another type picked since counts
// from its Run), or the menu as it stands before the first Run.
bool dialOnScreen(const char* item);

} // namespace inputs
