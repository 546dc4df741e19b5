#pragma once
// The system's print dialog, as the print commands show it: no selection or page range to choose,
// collation ticked. Only the printer chosen counts: copies, page range and orientation go back to
// their defaults. Tests answer it through a seam, choosing PDF output or Cancel.
#include <functional>

class QPrinter;

// False when the user cancelled.
bool ShowPrinter(QPrinter& printer);
// The seam sets up the printer as a user would and returns false for Cancel; empty restores the
// system dialog.
void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer);
