/*
 * Has either the system dialog or an installed answer function set up the caller's printer, then
 * resets the choices that must not reach the printout.
 */
#include "platform/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {
std::function<bool(QPrinter&)> g_answer;
} // namespace

void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer) {
    g_answer = std::move(answer);
}

bool ShowPrinter(QPrinter& printer) {
    // Set before the branch, so both ways of answering start with collation on.
    printer.setCollateCopies(true);
    bool accepted = false;
    if (g_answer) {
        accepted = g_answer(printer);
    } else {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return false;
    // These resets run only after acceptance; a cancelled call leaves the printer as the dialog or
    // answer function left it.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setPageOrientation(QPageLayout::Portrait);
    return true;
}
