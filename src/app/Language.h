#pragma once
// The Language menu: each item replaces the active dictionary file in the
// current folder (English deletes it) and asks for a restart; the choice then
// takes effect at the next start. The menu is disabled after a successful
// choice, so one language can be chosen per run.

void mnuInglese_Click();
void mnuItalian_Click();
void mnuFrancais_Click();
void mnuEspanol_Click();
