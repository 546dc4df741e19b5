/*
 * Prints readings and diary entries by clicking cmdPrint in their windows, then judges the PDF
 * that comes out and the messages shown. The print dialog is either answered by a function that
 * sets up the QPrinter, or driven for real by DialogDriver from a timer while the click is still
 * running. Text is checked through PdfPages, while images, paper size and the frame on page one
 * are checked through the pdfimages, pdfinfo and pdftoppm programs. The tests share the output
 * path pdf, so several delete the file between prints to keep an earlier result from being taken
 * for the new one.
 */
#include "printing/PrintTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace fs = std::filesystem;

namespace {

// Images on page n of a PDF file.
int ImagesOnPage(const std::string& file, int n) {
    QProcess p;
    QString page = QString::number(n);
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"), page,
                                          QStringLiteral("-l"), page, QString::fromStdString(file)});
    // -1 also comes back when the program prints nothing: splitting empty text gives one empty
    // piece, and 1 - 2 is -1. A page without images gives the two headings alone and so 0, which
    // keeps the two cases apart.
    if (!p.waitForFinished(30000)) return -1;
    // Two heading lines, then one line per image.
    return static_cast<int>(
               QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QChar('\n')).size()) -
           2;
}

// "612 x 792" for a Letter page n, as pdfinfo gives it in points.
QString PageSize(const std::string& file, int n) {
    QProcess p;
    QString page = QString::number(n);
    p.start(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), page, QStringLiteral("-l"), page, QString::fromStdString(file)});
    if (!p.waitForFinished(30000)) return {};
    // pdfinfo names the page in the line when a range is asked for, as in "Page    2 size: 612 x
    // 792 pts (letter)", so the start and "size:" are matched separately. The first section keeps
    // what follows "size:", the second cuts at "pts", leaving "612 x 792". Text that has no such
    // line gives an empty string.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\n')))
        if (line.startsWith(QStringLiteral("Page")) && line.contains(QStringLiteral("size:")))
            return line.section(QStringLiteral("size:"), 1).section(QStringLiteral("pts"), 0, 0).trimmed();
    return {};
}

// Page n of a PDF file as pdftoppm renders it at 144 dots per inch: 10 twips a dot.
QImage RenderedPage(const std::string& file, int n) {
    // The directory and the picture in it are deleted on return. That is early enough, since
    // QImage reads the whole file in its constructor.
    QTemporaryDir dir;
    QString prefix = dir.filePath(QStringLiteral("page"));
    QString page = QString::number(n);
    QProcess p;
    // With -singlefile the output is named prefix.ppm; without it pdftoppm would add the page
    // number, padded to a width that depends on the document.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-f"), page, QStringLiteral("-l"),
             page, QStringLiteral("-singlefile"), QString::fromStdString(file), prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".ppm"));
}

// The longest straight run of black dots on a page, across or down: on the summary page, a side of
// the frame around the spread.
struct BlackRun {
    // start is the offset of the run's first dot in the direction of the scan, and along is the
    // row or column it lies in. For a run across they are x and y, for a run down y and x. A
    // length of 0 means no black dot was found.
    int start = 0, along = 0, length = 0;
};
// Scans every row (across) or column (down) and keeps the longest run. Only a strictly longer run
// replaces the best one, so among equals the topmost or leftmost wins; for a frame side several
// dots thick, that is its outer edge.
BlackRun LongestBlackRun(const QImage& page, bool across) {
    // Each channel may reach 63, so dots slightly lightened by rendering still count as black.
    auto black = [&page](int x, int y) {
        QRgb c = page.pixel(x, y);
        return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64;
    };
    BlackRun best;
    int lines = across ? page.height() : page.width(), dots = across ? page.width() : page.height();
    for (int l = 0; l < lines; ++l) {
        int from = 0;
        // d goes one past the last dot so that a run touching the page's edge is closed too; the d
        // < dots test comes first and keeps pixel() inside the image. With dots 3 to 7 black, from
        // is 3 after the white dot 2, and the white dot 8 yields 8 - 3 = 5.
        for (int d = 0; d <= dots; ++d) {
            bool on = d < dots && (across ? black(d, l) : black(l, d));
            if (on) continue;
            if (d - from > best.length) best = BlackRun{from, l, d - from};
            from = d + 1;
        }
    }
    return best;
}

// Drives the system's print dialog as a user does once it is up. A dialog the drive leaves open is
// cancelled, so no test waits on it.
class DialogDriver {
  public:
    // Must be constructed before the click that opens the dialog, because that click does not
    // return until the dialog closes. The timer fires inside the dialog's own event loop, looks
    // every 20 ms for an active modal QPrintDialog, and runs the drive once.
    explicit DialogDriver(std::function<void(QPrintDialog&)> drive) : drive_(std::move(drive)) {
        SetPrintDialogForTests({});
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Stopped before the drive, which may itself let events run; another tick would
            // otherwise start the drive again on the same dialog.
            timer_.stop();
            drive_(*dialog);
            // Reached as well when an ASSERT in the drive fails, since that returns from the
            // drive's function only and leaves the dialog open.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the print dialog stayed open";
                dialog->reject();
            }
        });
        timer_.start();
    }
    ~DialogDriver() { RefuseUnansweredPrintDialogs(); }

  private:
    std::function<void(QPrintDialog&)> drive_;
    // Declared after drive_ and therefore destroyed first, so no tick can call a drive that is
    // already gone.
    QTimer timer_;
};

// Finds a control by its Qt object name at any depth in the dialog. A missing one, or one of
// another class than W, is recorded as a failure and gives null.
template <class W> W* Control(QPrintDialog& d, const char* name) {
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "the print dialog has no " << name;
    return w;
}

// The text is compared with its access key mark, so callers pass "&Print" and not "Print".
QPushButton* Button(QPrintDialog& d, const QString& text) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "the print dialog has no button " << text.toStdString();
    return nullptr;
}

// What a user types into a box: all of it replaced.
void TypeOver(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

TEST_F(PrintTest, AHalfDealtReadingPrintsPageOneTheNotesAndItsDealtLocationsInOneFile) {
    frmNewReading* w = DealtReading(6, 4, 2);
    // Two of the four locations are dealt, so the next one is 3; this is why Place 3 and Place 4
    // must be missing from the printout below.
    ASSERT_EQ(w->ThisLocationNumber, 3);
    DeckDesign.Cards[CurrentReading.LocationCards[1]].CardTitle = "The Tower";
    CurrentReading.LocationUpright[1] = false;
    CurrentReading.Notes = "  First thoughts.\r\n\r\nSecond thoughts.  ";
    Click(w->cmdPrint);

    EXPECT_EQ(dialogShown, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(IsPrinting);
    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    // Page 1 is the summary page's image; the printer pages follow it.
    EXPECT_TRUE(pages[0].trimmed().isEmpty());
    EXPECT_EQ(ImagesOnPage(pdf, 1), 1);
    EXPECT_TRUE(pages[1].contains("Printed with Ambrelis"));
    EXPECT_TRUE(pages[1].contains("Page 2"));
    EXPECT_TRUE(pages[1].contains("Summary"));
    EXPECT_TRUE(pages[1].contains("First thoughts."));
    EXPECT_TRUE(pages[1].contains("Second thoughts."));
    EXPECT_FALSE(pages[1].contains("Location:"));
    EXPECT_TRUE(pages[2].contains("Printed with Ambrelis"));
    EXPECT_TRUE(pages[2].contains("Page 3"));
    EXPECT_TRUE(pages[2].contains("Location: Place 1"));
    EXPECT_TRUE(pages[2].contains("Card: The Tower(Reversed)"));
    EXPECT_TRUE(pages[2].contains("Location: Place 2"));
    EXPECT_TRUE(pages[2].contains("Card: Deck 2(Upright)"));
    EXPECT_LT(pages[2].indexOf("Place 1"), pages[2].indexOf("Place 2"));
    EXPECT_FALSE(pages[2].contains("Place 3"));
    EXPECT_FALSE(pages[2].contains("Place 4"));
}

TEST_F(PrintTest, ADiaryEntryPrintsTheLocationsWithACardAndBlankNotesPrintNoNotesPage) {
    // The pairs put card 2 at location 1 and card 5 at location 3, and the last list reverses
    // location 3. Locations 2 and 4 stay without a card.
    frmNewDiary* w = DiaryEntry(6, 4, {{1, 2}, {3, 5}}, {3});
    ASSERT_TRUE(w->chkReversed[3]->isChecked());
    DeckDesign.Cards[5].CardTitle = "The Tower";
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
    // The expected text has a space before "(Reversed)" here, but none before "(Upright)", and a
    // reading's "(Reversed)" has none either.
    EXPECT_TRUE(pages[1].contains("Card: The Tower (Reversed)"));
    EXPECT_TRUE(pages[1].contains("Deck 5 reversed meaning"));
    EXPECT_FALSE(pages[1].contains("Place 2"));
    EXPECT_FALSE(pages[1].contains("Place 4"));
}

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
        // Without this the count below could come from the reading's file, which also has one
        // page.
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
    CancelPrintDialog();
    Click(w->cmdPrint);
    EXPECT_EQ(dialogShown, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(pdf));
    // Lets pending events and deferred deletions run first; a form that is only waiting to be
    // deleted could otherwise still count as loaded.
    Settle();
    EXPECT_FALSE(frmPrintingReading::isLoaded());

    // The next Print builds the page again for the spread and deck then on screen.
    CurrentSpread.Designer.DesignerName = " Ann ";
    DeckDesign.Designer.DesignerName = "Bo";
    QString spreadCredit, deckCredit;
    // The credits are read while the dialog is being answered, when the summary page is filled and
    // still loaded. The spaces around " Ann " must not appear in the label.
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
    EXPECT_EQ(PdfPages(pdf).size(), 2);
}

TEST_F(PrintTest, APrinterFailureIsReportedDiscardsThePrintoutAndTheNextPrintWorks) {
    frmNewReading* w = DealtReading(6, 4, 4);
    // The folder does not exist, so the PDF file cannot be created.
    std::string unwritable = (root / "no such folder" / "out.pdf").string();
    AnswerPrintDialog(unwritable);
    Click(w->cmdPrint);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to print! 482 Printer error");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    EXPECT_FALSE(IsPrinting);
    EXPECT_FALSE(fs::exists(unwritable));

    AnswerPrintDialog(pdf);
    Click(w->cmdPrint);
    // Still the one message from the failed attempt, so the second print added none.
    EXPECT_EQ(messages.shown.size(), 1u);
    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2); // page 1 and a page of four blocks
    EXPECT_TRUE(pages[1].contains("Location: Place 4"));
}

TEST_F(PrintTest, ABackgroundThatCannotBeLoadedEndsThePrintWithItsMessage) {
    frmNewReading* w = DealtReading(6, 4, 2);
    CurrentSpread.BackgroundPicture = "S000001.bmp";
    Click(w->cmdPrint);
    // The background is loaded before the dialog is offered, so the failure comes before the user
    // is asked anything.
    EXPECT_EQ(dialogShown, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to print! 53 File not found");
    EXPECT_FALSE(fs::exists(pdf));
    Settle();
    EXPECT_FALSE(frmPrintingReading::isLoaded());
}

TEST_F(PrintTest, TheNextPrintOffersThePrinterPaperAndFileChosenLast) {
    frmNewReading* w = DealtReading(6, 4, 1);
    SetPrintDialogForTests([this](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf));
        p.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    });
    Click(w->cmdPrint);
    ASSERT_EQ(PageSize(pdf, 1), "612 x 792");
    fs::remove(pdf);

    // The next dialog starts from that choice, and taking it as it is prints the same way.
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString file;
    QPageSize::PageSizeId paper = QPageSize::A4;
    SetPrintDialogForTests([&](QPrinter& p) {
        format = p.outputFormat();
        file = p.outputFileName();
        paper = p.pageLayout().pageSize().id();
        return true;
    });
    Click(w->cmdPrint);
    EXPECT_EQ(format, QPrinter::PdfFormat);
    EXPECT_EQ(file.toStdString(), pdf);
    EXPECT_EQ(paper, QPageSize::Letter);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(PdfPages(pdf).size(), 2);
    EXPECT_EQ(PageSize(pdf, 2), "612 x 792");
}

TEST_F(PrintTest, ThePagesChosenInThePrintDialogAreThePagesPrintedAndTheNextPrintHasAllAgain) {
    frmNewReading* w = DealtReading(6, 4, 4);
    CurrentReading.Notes = "Notes on a page of their own.";
    {
        DialogDriver driver([this](QPrintDialog& d) {
            QTest::keyClick(Control<QComboBox>(d, "printers"), Qt::Key_End); // Print to File (PDF)
            TypeOver(Control<QLineEdit>(d, "filename"), QString::fromStdString(pdf));
            QTest::mouseClick(Button(d, QStringLiteral("&Options >>")), Qt::LeftButton);
            auto* range = Control<QRadioButton>(d, "printRange");
            ASSERT_TRUE(range->isEnabled());
            // Clicks near the left edge, on the radio button's indicator, because the middle of a
            // wide control can lie beyond its label, where a click does nothing.
            QTest::mouseClick(range, Qt::LeftButton, {}, QPoint(5, range->height() / 2));
            ASSERT_TRUE(range->isChecked());
            TypeOver(Control<QSpinBox>(d, "from"), QStringLiteral("2"));
            TypeOver(Control<QSpinBox>(d, "to"), QStringLiteral("3"));
            QTest::mouseClick(Button(d, QStringLiteral("&Print")), Qt::LeftButton);
        });
        Click(w->cmdPrint);
    }
    EXPECT_TRUE(messages.shown.empty());
    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);
    // Pages keep their numbers from the whole printout: the notes are still "Page 2" although they
    // come first in this file. Page one, the only one with an image, is left out.
    EXPECT_TRUE(pages[0].contains("Page 2"));
    EXPECT_TRUE(pages[0].contains("Summary"));
    EXPECT_TRUE(pages[1].contains("Page 3"));
    EXPECT_TRUE(pages[1].contains("Location: Place 4"));
    EXPECT_EQ(ImagesOnPage(pdf, 1), 0);
    fs::remove(pdf);

    // The file stays chosen; the range was for that printout only.
    QString fileShown;
    bool allPages = false;
    {
        DialogDriver driver([&](QPrintDialog& d) {
            fileShown = Control<QLineEdit>(d, "filename")->text();
            allPages = Control<QRadioButton>(d, "printAll")->isChecked();
            QTest::mouseClick(Button(d, QStringLiteral("&Print")), Qt::LeftButton);
        });
        Click(w->cmdPrint);
    }
    EXPECT_EQ(fileShown.toStdString(), pdf);
    EXPECT_TRUE(allPages);
    EXPECT_EQ(PdfPages(pdf).size(), 3);
    fs::remove(pdf);

    // Pages past the printout's end: nothing printed, and it is said.
    {
        DialogDriver driver([this](QPrintDialog& d) {
            QTest::mouseClick(Button(d, QStringLiteral("&Options >>")), Qt::LeftButton);
            auto* range = Control<QRadioButton>(d, "printRange");
            QTest::mouseClick(range, Qt::LeftButton, {}, QPoint(5, range->height() / 2));
            // The whole printout has three pages (summary page, notes, locations), so 8 to 9 lies
            // entirely past its end.
            TypeOver(Control<QSpinBox>(d, "to"), QStringLiteral("9"));
            TypeOver(Control<QSpinBox>(d, "from"), QStringLiteral("8"));
            QTest::mouseClick(Button(d, QStringLiteral("&Print")), Qt::LeftButton);
        });
        Click(w->cmdPrint);
    }
    EXPECT_FALSE(fs::exists(pdf));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to print! 380 None of the pages chosen is in the printout");
}

TEST_F(PrintTest, PageOneKeepsItsSizeOnPaperWhereItFitsAndShrinksOnlyWhereItDoesNot) {
    frmNewReading* w = DealtReading(6, 4, 2);
    // The frame around the spread, three dots of the window wide, has its outer edge at (705, 2745)
    // and (11085, 8925) twips on the page, whose printable area starts 10 points (200 twips) in;
    // on paper at its size it is 1038 by 618 dots at 10 twips a dot.
    const struct {
        QPageSize::PageSizeId paper;
        bool fits;
    } papers[] = {{QPageSize::A4, true}, {QPageSize::Letter, true}, {QPageSize::A5, false}};
    for (const auto& c : papers) {
        SCOPED_TRACE(QPageSize::name(c.paper).toStdString());
        fs::remove(pdf);
        SetPrintDialogForTests([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf));
            p.setPageSize(QPageSize(c.paper));
            p.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
            return true;
        });
        Click(w->cmdPrint);
        QImage page = RenderedPage(pdf, 1);
        ASSERT_FALSE(page.isNull());
        BlackRun across = LongestBlackRun(page, true), down = LongestBlackRun(page, false);
        if (c.fits) {
            EXPECT_NEAR(across.length, 1038, 3);
            EXPECT_NEAR(down.length, 618, 3);
            // The frame's corner plus the 200 twips of margin, at 10 twips a dot: (705 + 200) / 10
            // = 90.5 across and (2745 + 200) / 10 = 294.5 down.
            EXPECT_NEAR(across.start, 90, 2);
            EXPECT_NEAR(down.start, 294, 2);
        } else {
            // Shrunk to the printable area, with the whole frame on the sheet.
            EXPECT_LT(across.length, 1000);
            EXPECT_GT(across.length, 600);
            // 20 dots are the 10 point margin at 144 dots per inch, so the frame must end inside
            // the printable area on the right and at the bottom.
            EXPECT_LE(across.start + across.length, page.width() - 20);
            EXPECT_LE(down.start + down.length, page.height() - 20);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
