#pragma once
// The program's printer: one QPrinter for every print job, so that the printer
// setup of the main window applies to later printing.
#include "plot/daZire.h"

#include <functional>

class QPrinter;
class QWidget;

QPrinter& plotPrinter();
// The page of the program's printer in twips, for a new plot control; A4 when
// there is no printer or its page has no size.
PrinterPage plotPrinterPage();
// The printer setup dialog (on a machine without a printer it offers a PDF file).
bool plotPrinterSetup(QWidget* parent);
// Asked when a job starts and the printer has nowhere to print (no printer
// installed and no file chosen): lets the user choose; false cancels the job.
// Tests replace it.
std::function<bool(QPrinter&)>& plotPrintTargetChooser();
