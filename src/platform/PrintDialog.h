#pragma once
// The system's print dialog, as the print commands show it, and the one printer it sets up. The
// printer lasts for the program's run, so each dialog offers the printer, paper and file chosen
// last. Each printout starts with all its pages; copies and orientation go back to their defaults
// after the dialog. Tests answer it through a seam, choosing PDF output or Cancel.
#include <functional>

class QPrinter;

// The printer every printout goes to, made at its first use.
QPrinter& RunPrinter();
// False when the user cancelled. On accept the printer holds the pages chosen: all of them, or
// the range "Pages from ... to", which the printout honours.
bool ShowPrinter(QPrinter& printer);
// The seam sets up the printer as a user would and returns false for Cancel; empty restores the
// system dialog.
void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer);
// Tests start with a printer nobody has chosen yet.
void ForgetPrinterForTests();
