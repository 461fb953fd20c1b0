#pragma once
// The Run button and a new drawing.

// Sets the run values from the panel (no validation) and starts the engine of
// the first checked dial-type item. Also called by the project loader.
void CmdRun_Click();

// A new, empty drawing: the plot window is closed and opened again (unless the
// user keeps it open), and its title line is emptied.
void NuovoGrafico();
