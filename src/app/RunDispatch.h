#pragma once
// The Run button and a new drawing.
#include <functional>

// Works out the run values from the panel and starts the engine of the first
// checked dial-type item; the dial's state takes the new values only when the
// engine accepts the dial. Also called by the project loader. A cylinder, or
// the vertical dial's half analemma, with neither option of the pair
// "Concave"/"Convex" ("22D-21J"/"22J-21D") selected is refused with one
// message and changes nothing.
void CmdRun_Click();

// Runs a user action that draws from the dial's state all or nothing: when it
// is refused (InputRefused) or abandoned (a failure or exhausted memory
// escaping it), the dial's state, the texts of the panel's boxes, the display
// list and the title line are put back as they were before it, and the
// exception goes on to the event boundary. Check boxes keep what the action
// set (a refused southern flat dial ticks F for the next Run).
void allOrNothing(const std::function<void()>& action);

// A new, empty drawing: the plot window is closed and opened again (unless the
// user keeps it open), and its title line is emptied.
void NuovoGrafico();
