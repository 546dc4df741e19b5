/*
 * Fills the summary page, the form that becomes page 1 of a printout, from a reading or a diary
 * entry on screen and checks its labels, boxes and background. The entry form is set up first, the
 * global spread and reading records are changed where a test needs it, and the page is then filled
 * from an on-screen view of that form. Expected places are worked out from the same global
 * location records, scaled from the entry form's spread area to the page's.
 */
#include "core/mdlClock.h"
#include "platform/ImageBox.h"
#include "platform/Twips.h"
#include "printing/PrintTestSupport.h"
#include "readings/frmEntryPrint.h"

#include <QLabel>
#include <QLocale>

namespace fs = std::filesystem;

namespace {

class SummaryPage : public PrintTest {
  protected:
    // The page comes from a static accessor and is not owned by the caller. A test that wants an
    // unused page for a second fill unloads the first one.
    frmPrintingReading* Fill(const EntryOnScreen& e) {
        frmPrintingReading* page = frmPrintingReading::instance();
        page->FillSummaryPage(e);
        return page;
    }
    // Position of location box i among its siblings, bottom first.
    static int Stacking(frmPrintingReading* page, int i) {
        return static_cast<int>(page->picSpread->children().indexOf(page->picLocation[i]));
    }
};

TEST_F(SummaryPage, AReadingShowsItsSpreadAsLaidOutWithTheDealtCardsOnTop) {
    frmNewReading* w = DealtReading(6, 4, 2);
    // The records are changed before the fill, since the page takes its texts at that moment. The
    // blanks around them test the trimming.
    CurrentReading.Issue = "  Will it rain?  ";
    CurrentSpread.Designer.DesignerName = "  Ann Lee ";
    frmPrintingReading* page = Fill(ReadingOnScreen(*w));

    EXPECT_EQ(page->size(), QSize(TwipsToPx(11970), TwipsToPx(15855)));
    EXPECT_EQ(page->lblTheIssue->text(), "Printed with Ambrelis");
    EXPECT_EQ(page->lblPageNumber->text(), "Page 1");
    EXPECT_EQ(page->Label2->text(), "Spread");
    EXPECT_EQ(page->Label3->text(), "Deck");
    EXPECT_EQ(page->lblTitle->text(), "Will it rain?");
    // The credit lines name the designers of the spread and deck in use, trimmed.
    EXPECT_EQ(page->lblCpyS->text(), "Spread designed by Ann Lee.");
    EXPECT_EQ(page->lblCpyD->text(), "");
    EXPECT_EQ(page->lblNow->text(), PrintedDateTime(NowDateTime(), false));

    // The reading's spread area is 9615 wide: lefts grow by 10095 / 9615; tops stay.
    for (int i = 1; i <= 4; ++i) {
        // Example of the scaling: a left of 1923 becomes 1923 * 10095 / 9615 = 2019. The box
        // itself keeps its size of 1695 x 975.
        SCOPED_TRACE(i);
        const LocationRecord& l = SpreadLocations[static_cast<std::size_t>(i)];
        EXPECT_FALSE(page->picLocation[i]->isHidden());
        EXPECT_EQ(page->picLocation[i]->geometry(),
                  TwipsRect(static_cast<int>(std::lround(l.Left * 10095.0 / 9615)), l.Top, 1695, 975));
        EXPECT_EQ(page->lblCardTitle[i]->text(), QString("Place %1").arg(i));
        EXPECT_EQ(page->lblCardTitle[i]->font().pointSizeF(), w->lblCardTitle[i]->font().pointSizeF() - 1);
        EXPECT_EQ(page->lblCardName[i]->font().pointSizeF(), w->lblCardName[i]->font().pointSizeF() - 1);
        // Two of the four locations have a card. Those show picture and name; the others show
        // their number in place of them.
        bool dealt = i <= 2;
        EXPECT_EQ(page->lblCardNumber[i]->isHidden(), dealt);
        EXPECT_EQ(page->imgCard[i]->hasPicture(), dealt);
        EXPECT_EQ(page->lblCardName[i]->text(), dealt ? w->lblCardName[i]->text() : QString());
        if (!dealt) {
            EXPECT_EQ(page->lblCardNumber[i]->text(), QString::number(i));
        }
    }
    // The page has a box for up to 32 locations, and those the spread does not use must be hidden.
    for (int i = 5; i <= 32; ++i)
        EXPECT_TRUE(page->picLocation[i]->isHidden()) << i;
    // Bottom to top the order is 3, 4, 1, 2: boxes with cards are above the empty ones, and among
    // themselves they keep their order.
    EXPECT_LT(Stacking(page, 3), Stacking(page, 4));
    EXPECT_LT(Stacking(page, 4), Stacking(page, 1));
    EXPECT_LT(Stacking(page, 1), Stacking(page, 2));
    EXPECT_FALSE(page->imgBackground->hasPicture());
}

// The pair {2, 4} puts card 4 on location 2. Unlike a reading, a diary has its tops scaled too:
// 1305 becomes 1305 * 5895 / 6525 = 1179.
TEST_F(SummaryPage, ADiaryEntryShowsItsChosenCardsInItsScaledSpread) {
    frmNewDiary* w = DiaryEntry(6, 3, {{2, 4}});
    frmPrintingReading* page = Fill(DiaryOnScreen(*w, 1));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const LocationRecord& l = SpreadLocations[static_cast<std::size_t>(i)];
        // The diary's spread area is 9615 x 6525.
        EXPECT_EQ(page->picLocation[i]->geometry(),
                  TwipsRect(static_cast<int>(std::lround(l.Left * 10095.0 / 9615)),
                            static_cast<int>(std::lround(l.Top * 5895.0 / 6525)), 1695, 975));
        // Without card-name labels of its own, a diary's name takes the number's size.
        EXPECT_EQ(page->lblCardName[i]->font().pointSizeF(), page->lblCardNumber[i]->font().pointSizeF());
        EXPECT_EQ(page->lblCardNumber[i]->isHidden(), i == 2);
    }
    EXPECT_EQ(page->lblCardName[2]->text(), "Deck 4");
    // The box with the card is not lifted here: location 2 stays between 1 and 3.
    EXPECT_LT(Stacking(page, 1), Stacking(page, 2));
    EXPECT_LT(Stacking(page, 2), Stacking(page, 3));
}

TEST_F(SummaryPage, TheTimeOfPrintingHasTwoDigitsInADiaryOnly) {
    // A time is the fraction of a day added to the date: 9:05:07 is 32707 of 86400 seconds. Such
    // fractions are not exact, so the conversion back has to find the right second.
    double morning = CivilToDate(2003, 9, 27) + (9 * 3600 + 5 * 60 + 7) / 86400.0;
    double evening = CivilToDate(2003, 9, 27) + (23 * 3600 + 59 * 60 + 59) / 86400.0;
    // Day, month and AM/PM texts come from the system locale, so the test does not depend on the
    // language of the machine. Day 6 is Saturday, as Qt counts from Monday as 1.
    const QLocale locale = QLocale::system();
    QString date = locale.dayName(6) + ", 27 " + locale.monthName(9, QLocale::ShortFormat) + " 2003 - ";
    EXPECT_EQ(PrintedDateTime(morning, false), date + "9:5:7 " + locale.amText());
    EXPECT_EQ(PrintedDateTime(morning, true), date + "09:05:07 " + locale.amText());
    EXPECT_EQ(PrintedDateTime(evening, false), date + "11:59:59 " + locale.pmText());
    // Midnight is hour 0 and has to appear as 12 with the AM text.
    EXPECT_EQ(PrintedDateTime(CivilToDate(2003, 9, 27), true), date + "12:00:00 " + locale.amText());
}

TEST_F(SummaryPage, TheBackgroundIsStretchedOrAtItsOwnSize) {
    frmNewReading* w = DealtReading(6, 2, 0);
    // The file has to exist before the page is filled, because filling loads it.
    WritePicture(fs::path(CardsFolder) / "S000001.bmp", 40, 30);
    CurrentSpread.BackgroundPicture = "S000001.bmp";
    for (bool stretch : {true, false}) {
        CurrentSpread.StretchBackground = stretch;
        frmPrintingReading* page = Fill(ReadingOnScreen(*w));
        EXPECT_TRUE(page->imgBackground->hasPicture());
        EXPECT_EQ(page->imgBackground->stretch(), stretch);
        // The picture box covers the same area in both cases; the stretch flag alone decides how
        // the 40 x 30 picture is shown in it.
        EXPECT_EQ(page->imgBackground->geometry(), TwipsRect(0, 0, 10095, 5850));
        // Without this the second pass would fill the page that still holds the first background.
        frmPrintingReading::unloadForm();
        Settle();
    }
}

} // namespace
