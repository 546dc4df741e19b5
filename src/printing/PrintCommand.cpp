#include "printing/PrintCommand.h"

#include "core/FixedText.h"
#include "core/mdlMessages.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "platform/PrintDialog.h"
#include "platform/QtPrinterSurface.h"
#include "printing/frmPrintingReading.h"
#include "printing/mdlPrintBlocks.h"
#include "printing/mdlPrinting.h"

#include <QPrinter>
#include <algorithm>
#include <new>

bool EntryOnScreen::HoldsCard(int i) const {
    if (i < 1 || i > 32) return false;
    bool holds = kind == PrintedEntry::Reading ? i <= ThisLocationNumber - 1 : entry.LocationCards[i] >= 1;
    // A card index the deck does not have is no card: nothing is read past the card list.
    return holds && DeckCard(entry.LocationCards[i]) != nullptr;
}

const CardRecord& EntryOnScreen::Card(int i) const {
    return *DeckCard(entry.LocationCards[i]);
}

int EntryOnScreen::Side(int i) const {
    return entry.LocationUpright[i] ? SideUpright : SideReversed;
}

namespace {

// The composer draws on this command's printer only while the command runs.
struct PrinterInUse {
    explicit PrinterInUse(PrinterSurface& p) { SetPrinter(&p); }
    ~PrinterInUse() { SetPrinter(nullptr); }
};

std::string FailureMessage(PrintedEntry kind) {
    return std::string("Could not print ") + (kind == PrintedEntry::Reading ? "the reading" : "the diary") +
           " properly. Please make sure that the selected printer is ready.";
}

std::string OrientationWord(const EntryOnScreen& e, int i) {
    return e.kind == PrintedEntry::Reading
               ? ReadingOrientationWord(e.entry.LocationUpright[i])
               : DiaryOrientationWord(e.locations[static_cast<std::size_t>(i)].reversedTicked);
}

// Steps after the print dialog; throws PrinterError.
void PrintPages(const EntryOnScreen& e, QtPrinterSurface& surface) {
    try {
        surface.PrintFormImage(frmPrintingReading::instance()->PagePicture());
    } catch (const PrinterError& err) {
        // A printer that cannot take a window's image gets the printer pages alone.
        if (err.Number != 486) throw;
    }
    frmPrintingReading::unloadForm();

    if (!BeginPrinting(e.count, PrintHeaderText)) {
        surface.Finish();
        return;
    }
    bool ok = true;
    std::string notes = Trim(e.notes);
    if (!notes.empty()) ok = PrintSummaryNotes(notes);
    int count = std::clamp<int>(CurrentSpread.LocationCount, 0, static_cast<int>(SpreadLocations.size()) - 1);
    for (int i = 1; i <= std::min(count, 32); ++i) {
        if (!e.HoldsCard(i)) continue;
        const LocationRecord& l = SpreadLocations[static_cast<std::size_t>(i)];
        const CardRecord& c = e.Card(i);
        QtPrintPicture picture(e.locations[static_cast<std::size_t>(i)].picture);
        ok =
            PrintLocationBlock(l.LocationTitle.trimmed(), LocationPrintText(l), picture,
                               CardPrintLine(c, OrientationWord(e, i)), c.Description[e.Side(i)].trimmed()) &&
            ok;
    }
    ok = EndPrinting() && ok;
    surface.Finish();
    if (!ok) MsgBox(FailureMessage(e.kind), MsgButtons::OK, MsgIcon::Critical);
}

} // namespace

void PrintEntry(const EntryOnScreen& e) {
    QPrinter& printer = RunPrinter();
    QtPrinterSurface surface(printer);
    PrinterInUse inUse(surface);
    PrinterError failure;
    try {
        frmPrintingReading::instance()->FillSummaryPage(e);
        if (!ShowPrinter(printer)) {
            frmPrintingReading::unloadForm();
            return;
        }
        // Each print builds its pages on a surface of its own, so no earlier document is open.
        PrintPages(e, surface);
        return;
    } catch (const PrinterError& err) {
        failure = err;
    } catch (const std::bad_alloc&) {
        failure = PrinterError{7, "Out of memory"};
    }
    MsgBox("Unable to print! " + std::to_string(failure.Number) + " " + failure.Description);
    // Nothing of a half-built printout goes to the printer after the message.
    BeginPrinting(0, "");
    frmPrintingReading::unloadForm();
}
