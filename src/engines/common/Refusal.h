#pragma once
// Inputs that no dial can have are refused before anything is drawn, with
// one message that names the box, the value typed and the range allowed.
// Every engine's input step and the utility board's Calculate use these.
#include <initializer_list>
#include <string>

namespace engine {

// The message of one refused value: `box` and `rule` are translated texts,
// `typed` is the box's text as it stands ("Latitude: 95 is refused; it must
// lie between -90 and 90.").
std::string refusalText(const std::string& box, const std::string& typed, const std::string& rule);
// Shows that message.
void refuseValue(const std::string& box, const std::string& typed, const std::string& rule);

// A latitude beyond +-90 (or beyond the number range) is refused. The text is
// read with the leading-number parse, so an empty box is 0, the equator.
bool latitudeRefused(const std::string& box, const std::string& text);
// A length of 0 or less (an empty box reads as 0) is refused.
bool lengthRefused(const std::string& box, const std::string& text);

// The lengths of the main panel an engine needs.
enum class PanelLength {
    Gnomon,         // TxtStilo, the gnomon of a plane or cylindrical dial
    MirrorDistance, // TxtStilo, the mirror's distance from the plane
    Radius,         // TxtRadius, the cylinder's radius
};
// The main panel's latitude, then the given lengths in order: the first that
// cannot be right is refused and true comes back.
bool panelInputsRefused(std::initializer_list<PanelLength> lengths = {});

} // namespace engine
