/*
 * Presses Print on the reading and diary forms and examines the PDF that comes out. The print
 * dialog is replaced by a hook that names the output file or cancels, so a click runs the whole
 * path: fill the summary page, ask for the printer, print page 1 as an image, then notes and
 * location blocks as text. Text is read back page by page, which shows what was printed and in
 * which order. Records and dialog answers must be set before the click.
 */
#include "printing/PrintTestSupport.h"

#include <QCheckBox>
#include <QLabel>

namespace fs = std::filesystem;

namespace {

// Images on page n of a PDF file.
int ImagesOnPage(const std::string& file, int n) {
    QProcess p;
    QString page = QString::number(n);
    // The same number as first and last page limits the list to that page.
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"), page,
                                          QStringLiteral("-l"), page, QString::fromStdString(file)});
    // Also covers a tool that could not be started; -1 matches no expected count, so the test
    // fails instead of passing by accident.
    if (!p.waitForFinished(30000)) return -1;
    // Two heading lines, then one line per image.
    return static_cast<int>(
               QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QChar('\n')).size()) -
           2;
}

TEST_F(PrintTest, AHalfDealtReadingPrintsPageOneTheNotesAndItsDealtLocationsInOneFile) {
    frmNewReading* w = DealtReading(6, 4, 2);
    // Two cards are dealt, so the next location to deal is the third.
    ASSERT_EQ(w->ThisLocationNumber, 3);
    DeckDesign.Cards[CurrentReading.LocationCards[1]].CardTitle = "The Tower";
    // Gives one reversed card beside an upright one, so both words can be found in the output.
    CurrentReading.LocationUpright[1] = false;
    CurrentReading.Notes = "  First thoughts.\r\n\r\nSecond thoughts.  ";
    Click(w->cmdPrint);

    EXPECT_EQ(dialogShown, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(IsPrinting);
    QStringList pages = PdfPages(pdf);
    // One page for the summary image, one for the notes, and one for both blocks, as notes end
    // with a page change.
    ASSERT_EQ(pages.size(), 3);
    // Page 1 is the summary page's image; the printer pages follow it.
    EXPECT_TRUE(pages[0].trimmed().isEmpty());
    EXPECT_EQ(ImagesOnPage(pdf, 1), 1);
    EXPECT_TRUE(pages[1].contains("Printed with Ambrelis"));
    EXPECT_TRUE(pages[1].contains("Page 2"));
    EXPECT_TRUE(pages[1].contains("Summary"));
    EXPECT_TRUE(pages[1].contains("First thoughts."));
    EXPECT_TRUE(pages[1].contains("Second thoughts."));
    // Blocks printed on the notes page would show up here.
    EXPECT_FALSE(pages[1].contains("Location:"));
    EXPECT_TRUE(pages[2].contains("Printed with Ambrelis"));
    EXPECT_TRUE(pages[2].contains("Page 3"));
    EXPECT_TRUE(pages[2].contains("Location: Place 1"));
    EXPECT_TRUE(pages[2].contains("Card: The Tower(Reversed)"));
    EXPECT_TRUE(pages[2].contains("Location: Place 2"));
    EXPECT_TRUE(pages[2].contains("Card: Deck 2(Upright)"));
    EXPECT_LT(pages[2].indexOf("Place 1"), pages[2].indexOf("Place 2"));
    // Locations 3 and 4 have no card yet and are left out.
    EXPECT_FALSE(pages[2].contains("Place 3"));
    EXPECT_FALSE(pages[2].contains("Place 4"));
}

TEST_F(PrintTest, ADiaryEntryPrintsTheLocationsWithACardAndBlankNotesPrintNoNotesPage) {
    // Location 1 has card 2 and location 3 has card 5, the latter reversed. The gap at 2 shows
    // that locations are chosen by having a card, not by counting up to the last one.
    frmNewDiary* w = DiaryEntry(6, 4, {{1, 2}, {3, 5}}, {3});
    ASSERT_TRUE(w->chkReversed[3]->isChecked());
    DeckDesign.Cards[5].CardTitle = "The Tower";
    // Blanks alone count as no notes, so the blocks start on page 2 instead of page 3.
    CurrentDiary.Notes = "     ";
    Click(w->cmdPrint);

    EXPECT_TRUE(messages.shown.empty());
    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("Page 2"));
    EXPECT_FALSE(pages[1].contains("Summary"));
    EXPECT_TRUE(pages[1].contains("Location: Place 1"));
    EXPECT_TRUE(pages[1].contains("Card: Deck 2(Upright)"));
    EXPECT_TRUE(pages[1].contains("Location: Place 3"));
    EXPECT_TRUE(pages[1].contains("Card: The Tower (Reversed)"));
    // A reversed card is printed with its reversed meaning.
    EXPECT_TRUE(pages[1].contains("Deck 5 reversed meaning"));
    EXPECT_FALSE(pages[1].contains("Place 2"));
    EXPECT_FALSE(pages[1].contains("Place 4"));
}

// Without any card there is nothing for the printer pages, and the notes are left out as well,
// though both entries have some.
TEST_F(PrintTest, AnEntryWithoutCardsPrintsPageOneAlone) {
    {
        SCOPED_TRACE("reading with nothing dealt");
        frmNewReading* w = DealtReading(6, 4, 0);
        CurrentReading.Notes = "Notes that stay off the printout.";
        Click(w->cmdPrint);
        EXPECT_EQ(PdfPages(pdf).size(), 1);
        frmNewReading::unloadForm();
    }
    {
        SCOPED_TRACE("diary entry with every list at [Select]");
        // Otherwise the file of the reading could be counted for the diary entry.
        fs::remove(pdf);
        frmNewDiary* w = DiaryEntry(6, 4, {});
        CurrentDiary.Notes = "Notes";
        Click(w->cmdPrint);
        EXPECT_EQ(PdfPages(pdf).size(), 1);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(IsPrinting);
}

TEST_F(PrintTest, CancelPrintsNothingAndTheNextPrintFillsANewSummaryPage) {
    frmNewReading* w = DealtReading(6, 4, 1);
    // The cancelled dialog still counts as shown; no file and no message may follow from it.
    CancelPrintDialog();
    Click(w->cmdPrint);
    EXPECT_EQ(dialogShown, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(pdf));
    Settle();
    EXPECT_FALSE(frmPrintingReading::isLoaded());

    // The next Print builds the page again for the spread and deck then on screen.
    CurrentSpread.Designer.DesignerName = " Ann ";
    DeckDesign.Designer.DesignerName = "Bo";
    QString spreadCredit, deckCredit;
    // The credits are copied while the dialog is up, because the summary page is already filled by
    // then and may be gone once the click returns. Returning true stands for accepting the dialog.
    SetPrintDialogForTests([&](QPrinter& p) {
        if (frmPrintingReading* page = frmPrintingReading::loaded()) {
            spreadCredit = page->lblCpyS->text();
            deckCredit = page->lblCpyD->text();
        }
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    Click(w->cmdPrint);
    EXPECT_EQ(spreadCredit, "Spread designed by Ann.");
    EXPECT_EQ(deckCredit, "Deck designed by Bo.");
    // One dealt card gives page 1 and a single page of blocks.
    EXPECT_EQ(PdfPages(pdf).size(), 2);
}

TEST_F(PrintTest, APrinterFailureIsReportedDiscardsThePrintoutAndTheNextPrintWorks) {
    frmNewReading* w = DealtReading(6, 4, 4);
    // The folder does not exist, so the PDF cannot be opened for writing and printing fails with
    // error 482.
    std::string unwritable = (root / "no such folder" / "out.pdf").string();
    AnswerPrintDialog(unwritable);
    Click(w->cmdPrint);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to print! 482 Printer error");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    // An open document left behind would make the next print be refused.
    EXPECT_FALSE(IsPrinting);
    EXPECT_FALSE(fs::exists(unwritable));

    AnswerPrintDialog(pdf);
    Click(w->cmdPrint);
    // Still the one message from the failed attempt, so the second print reported nothing.
    EXPECT_EQ(messages.shown.size(), 1u);
    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2); // page 1 and a page of four blocks
    EXPECT_TRUE(pages[1].contains("Location: Place 4"));
}

TEST_F(PrintTest, ABackgroundThatCannotBeLoadedEndsThePrintWithItsMessage) {
    frmNewReading* w = DealtReading(6, 4, 2);
    // No such picture is written in this test, so loading it fails with error 53.
    CurrentSpread.BackgroundPicture = "S000001.bmp";
    Click(w->cmdPrint);
    // The summary page is filled before the dialog is asked for, so the failure comes first and
    // the dialog does not appear.
    EXPECT_EQ(dialogShown, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to print! 53 File not found");
    EXPECT_FALSE(fs::exists(pdf));
    Settle();
    // The half-filled page must be unloaded on failure too, or the next print would find it.
    EXPECT_FALSE(frmPrintingReading::isLoaded());
}

} // namespace
