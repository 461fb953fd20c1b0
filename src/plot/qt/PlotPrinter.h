#pragma once
// The program's printer: one QPrinter for every print job, so that the printer
// setup of the main window applies to later printing.
#include "plot/daZire.h"

#include <functional>

class QPrintDialog;
class QString;
class QPrinter;
class QWidget;

QPrinter& plotPrinter();
// Drops the program's printer together with the job its engine still holds
// (a job whose painter was destroyed without ending it): the engine's buffers
// go at once, and the next plotPrinter() is a fresh printer with the same
// setup.
void discardPlotPrinter() noexcept;
// The page of the program's printer in twips, for a new plot control; A4 when
// there is no printer or its page has no size.
PrinterPage plotPrinterPage();
// The printer setup dialog (on a machine without a printer it offers a PDF file).
bool plotPrinterSetup(QWidget* parent);
// A print dialog proposes its PDF file in the home folder whenever the working
// folder lies outside it; this proposes the same file name in the working
// folder, where the program's other file dialogs open. A file already chosen
// on the printer stays.
void proposeFileInWorkingFolder(QPrintDialog& dlg, const QPrinter& printer);
// Asked when a job starts and the printer has nowhere to print (no printer
// installed and no file chosen): lets the user choose; false cancels the job.
// Tests replace it.
std::function<bool(QPrinter&)>& plotPrintTargetChooser();
