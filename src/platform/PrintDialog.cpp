#include "platform/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {
std::function<bool(QPrinter&)> g_answer;

std::unique_ptr<QPrinter>& HeldPrinter() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}
} // namespace

void SetPrintDialogForTests(std::function<bool(QPrinter&)> answer) {
    g_answer = std::move(answer);
}

QPrinter& RunPrinter() {
    std::unique_ptr<QPrinter>& printer = HeldPrinter();
    if (!printer) {
        static bool registered = false;
        // Let go of it with the application, while the print support is still there.
        if (!registered) qAddPostRoutine([] { HeldPrinter().reset(); });
        registered = true;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer;
}

void ForgetPrinterForTests() {
    HeldPrinter().reset();
}

bool ShowPrinter(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    printer.setCollateCopies(true);
    bool accepted = false;
    if (g_answer) {
        accepted = g_answer(printer);
    } else {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // With the page range turned off this Qt still offers "Pages from ... to" and hands the
        // range to CUPS alone, so a PDF file would get every page. With it on, the range comes
        // back on the printer for every kind of output, and the printout prints only those pages.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return false;
    printer.setCopyCount(1);
    printer.setPageOrientation(QPageLayout::Portrait);
    return true;
}
