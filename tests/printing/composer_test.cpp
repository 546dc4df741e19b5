/*
 * Drives the print composer through its free functions and checks what reaches a recording
 * printer. The open document, its page number and its count of blocks are state outside the
 * fixture, so each test starts and ends with no document open, and a document must be begun before
 * anything is drawn. Positions are in twips and follow from the recorder's plain metrics, 100 wide
 * and 240 high per character at 10 points, so the expected numbers can be worked out by hand. The
 * later tests take word wrap first as a pure text function, then as lines placed on the page.
 */
#include "printing/RecordingPrinter.h"
#include "printing/mdlPrinting.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Tops = std::vector<std::pair<int, double>>;

// The printer is a member, so each test has its own recording, while the composer holds a bare
// pointer to it that must be withdrawn before the fixture goes.
class Composer : public ::testing::Test {
  protected:
    void SetUp() override {
        SetPrinter(&printer);
        // A count of 0 closes whatever document is open. It also calls KillDoc, so the counter is
        // set back to 0 for the tests that count discards.
        BeginPrinting(0, "");
        printer.killDocs = 0;
    }
    void TearDown() override {
        // This comes before the printer is withdrawn, so that KillDoc still has a printer to
        // reach. KillDoc does not call the fail hook, so a hook left set by a test cannot throw
        // here.
        BeginPrinting(0, "");
        SetPrinter(nullptr);
    }
    // A positive count opens the document. The blanks around the header let the tests see that it
    // is trimmed.
    void Begin() { ASSERT_TRUE(BeginPrinting(5, "  Header  ")); }
    void Block(const PrintPicture& picture, const std::string& description = "Short.") {
        ASSERT_TRUE(PrintLocationBlock(" Title ", "Text", picture, "Card(Upright)", description));
    }
    // n lines of text, one per CR.
    static std::string Lines(int n) {
        // Lines(3) gives "L1\rL2\rL3": the CR separates the lines and none follows the last one.
        std::string s;
        for (int i = 1; i <= n; ++i)
            s += (i > 1 ? "\r" : "") + std::string("L") + std::to_string(i);
        return s;
    }
    // Page and top of every painted picture, in order.
    std::vector<std::pair<int, double>> PictureTops() const {
        std::vector<std::pair<int, double>> tops;
        for (const auto& p : printer.pictures)
            tops.emplace_back(p.page, p.y);
        return tops;
    }

    RecordingPrinter printer;
    ScriptedMessages messages;
    // Smaller than the 3000 square in both directions, so it is painted at its own size.
    SizedPicture small{2000, 1500};
};

// Slots are 3500 apart: the 3000 picture square and a gap of 500. Four of them start at 1000,
// 4500, 8000 and 11500.
TEST_F(Composer, FourShortBlocksFillAPageAndTheFifthStartsTheNextAtItsFirstSlot) {
    for (int height : {15840, 16838}) {
        SCOPED_TRACE(height);
        printer.height = height;
        // The document of the pass before was ended, so this one is accepted, and its KillDoc
        // empties the recorded pictures and puts the page back to 0.
        Begin();
        for (int n = 0; n < 5; ++n)
            Block(small);
        EXPECT_EQ(PictureTops(), (Tops{{0, 1000}, {0, 4500}, {0, 8000}, {0, 11500}, {1, 1000}}));
        // The recorder counts from 0 but the first printer page is page 2, so its page 1 is page
        // 3.
        EXPECT_EQ(PageNumber, 3);
        EXPECT_EQ(BlocksOnPage, 1);
        for (const auto& p : printer.pictures)
            EXPECT_EQ(p.x, 1000);
        EXPECT_TRUE(EndPrinting());
    }
}

// A block starts at its slot or 500 below the lower end of the text and picture before it,
// whichever is further down. It needs 3900 twips from its top to the page end, or it goes to the
// next page.
TEST_F(Composer, BlockTopsFollowWhatWasPrintedBeforeThemButNeverRiseAboveTheirSlot) {
    SizedPicture square{3000, 3000};
    struct Case {
        const char* name;
        int height;
        const PrintPicture* first;
        std::string firstDescription;
        const PrintPicture* second;
        Tops tops;
    };
    // A block's text runs from its top: Location, text, two empty lines, Card, then the description
    // (240 twips a line), so twelve lines of description end at top + 4080.
    const std::vector<Case> cases = {
        {"long text pushes the next block 500 below it",
         15840,
         &small,
         Lines(12),
         &small,
         {{0, 1000}, {0, 5580}, {0, 8000}}},
        {"a pushed picture pushes the next block below it too",
         15840,
         &small,
         Lines(12),
         &square,
         {{0, 1000}, {0, 5580}, {0, 9080}}},
        {"a block that exactly fits stays on the page",
         15400,
         &small,
         "Short.",
         &small,
         {{0, 1000}, {0, 4500}, {0, 8000}, {0, 11500}}},
        {"one twip less moves it to the next page",
         15399,
         &small,
         "Short.",
         &small,
         {{0, 1000}, {0, 4500}, {0, 8000}, {1, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.height = c.height;
        Begin();
        Block(*c.first, c.firstDescription);
        // Starts at 1 because the first block is already printed; the number of expected tops sets
        // how many blocks follow.
        for (std::size_t n = 1; n < c.tops.size(); ++n)
            Block(*c.second);
        EXPECT_EQ(PictureTops(), c.tops);
        EXPECT_TRUE(EndPrinting());
    }
}

TEST_F(Composer, ABlockPrintsItsTrimmedTextsInAColumnBesideThePicture) {
    Begin();
    ASSERT_TRUE(
        PrintLocationBlock("  Past ", " Where from.  ", small, " The Tower(Reversed) ", "  Upheaval. "));
    std::vector<std::string> texts;
    for (const auto& l : printer.OnPage(0))
        if (l.y >= 1000) {
            texts.push_back(l.text);
            EXPECT_EQ(l.x, 3100) << l.text; // 1000 + picture 2000 + 100
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"Location: Past", "Where from.", "", "",
                                               "Card: The Tower(Reversed)", "Upheaval."}));
    ASSERT_EQ(printer.pictures.size(), 1u);
    EXPECT_EQ(printer.pictures[0].width, 2000);
    EXPECT_EQ(printer.pictures[0].height, 1500);
}

// A line may be printed while its top + 1300 is less than the page height, so here tops must stay
// below 14100.
TEST_F(Composer, NoLineOfABlockComesWithin1300OfThePageEnd) {
    printer.height = 15400;
    Begin();
    for (int n = 0; n < 3; ++n)
        Block(small);
    // The fourth block tops at 11500, just fitting; its texts run over the page end.
    ASSERT_TRUE(PrintLocationBlock("Title", Lines(6), small, "Card", Lines(7)));
    for (const auto& l : printer.lines) {
        SCOPED_TRACE(l.text);
        EXPECT_LT(l.y + 1300, printer.height);
    }
    // After the break the column goes on at the top of the next page, in the same x.
    const auto next = printer.OnPage(1);
    // The first two lines of a page are its header and caption, so the text that ran over starts
    // at index 2.
    ASSERT_GE(next.size(), 3u);
    EXPECT_EQ(next[2].y, 1000);
    EXPECT_EQ(next[2].x, 3100);
    // The picture is not painted again after the break, but the block counts as the first one of
    // the new page.
    EXPECT_EQ(printer.pictures.size(), 4u);
    EXPECT_EQ(BlocksOnPage, 1);
}

TEST_F(Composer, EveryPageHasTheHeaderAndItsCaption1000FromTheRightEdge) {
    Begin();
    // Beginning printed page 2; ten more pages lead to page 12, which the recorder has as page 10.
    for (int n = 0; n < 10; ++n)
        ASSERT_TRUE(StartNewPage());
    EXPECT_EQ(GetPageCaption(), "Page 12");
    for (int page : {0, 10}) {
        SCOPED_TRACE(page);
        auto lines = printer.OnPage(page);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "Header");
        EXPECT_EQ(lines[0].x, 1000);
        EXPECT_EQ(lines[0].y, 400);
        std::string caption = page == 0 ? "Page 2" : "Page 12";
        EXPECT_EQ(lines[1].text, caption);
        // The caption is right aligned by its text width: "Page 2" is 600 wide and starts at
        // 10640, "Page 12" is 700 wide and starts at 10540.
        EXPECT_EQ(lines[1].x, 12240 - 1000 - 100.0 * caption.size());
        EXPECT_EQ(lines[1].y, 400);
        EXPECT_TRUE(lines[0].italic && lines[1].italic);
    }
    // The header leaves the font as it found it and the pen at the first slot.
    EXPECT_FALSE(printer.italic);
    EXPECT_EQ(printer.CurrentX, 1000);
    EXPECT_EQ(printer.CurrentY, 1000);
}

TEST_F(Composer, NotesComeUnderALargerDarkRedSummaryAndThenANewPage) {
    Begin();
    ASSERT_TRUE(PrintSummaryNotes("First.\r\n\r\nSecond."));
    auto lines = printer.OnPage(0);
    ASSERT_EQ(lines.size(), 8u); // header, caption, heading, two empty lines, three lines of notes
    EXPECT_EQ(lines[2].text, "Summary");
    EXPECT_EQ(lines[2].x, 1000);
    EXPECT_EQ(lines[2].y, 1600);
    EXPECT_EQ(lines[2].size, 16);
    EXPECT_EQ(lines[2].colour, 128);
    // The empty lines under the heading keep its 16 points, so they are higher than the lines of
    // the notes.
    EXPECT_EQ(lines[4].size, 16);
    // Heading and two empty lines at 16 * 24 = 384 each take 1152, so the notes start at 2752.
    const double notesTop = 1600 + 3 * 16 * 24;
    EXPECT_EQ(lines[5].text, "First.");
    EXPECT_EQ(lines[5].y, notesTop);
    EXPECT_EQ(lines[6].text, "");
    EXPECT_EQ(lines[7].text, "Second.");
    for (std::size_t n = 5; n < lines.size(); ++n) {
        EXPECT_EQ(lines[n].x, 1000);
        EXPECT_EQ(lines[n].size, 10);
        EXPECT_EQ(lines[n].colour, 0);
    }
    EXPECT_EQ(printer.page, 1);
    EXPECT_EQ(PageNumber, 3);
    // Notes end with a page change, so the first block finds an unused page and takes the slot at
    // 1000.
    Block(small);
    EXPECT_EQ(PictureTops(), (Tops{{1, 1000}}));
}

// Setup leaves no document open. Refusal is a false result, or 0 from the picture call, and
// nothing may reach the printer.
TEST_F(Composer, EveryCallIsRefusedWhileNoDocumentIsOpen) {
    EXPECT_FALSE(IsPrinting);
    EXPECT_FALSE(PrintLocationBlock("T", "L", small, "C", "D"));
    EXPECT_FALSE(PrintSummaryNotes("Notes"));
    EXPECT_FALSE(PrintWrappedText("Text", 1000, 1000));
    EXPECT_FALSE(PrintPageHeader());
    EXPECT_FALSE(StartNewPage());
    EXPECT_FALSE(EndPrinting());
    EXPECT_EQ(PrintFittedPicture(small), 0);
    EXPECT_TRUE(printer.lines.empty());
    EXPECT_TRUE(printer.pictures.empty());
    EXPECT_EQ(printer.page, 0);
    EXPECT_EQ(printer.endDocs, 0);
}

TEST_F(Composer, BeginAndEndOpenAndCloseOneDocument) {
    // The result is false because no document was opened, yet the printer's document has been
    // discarded.
    EXPECT_FALSE(BeginPrinting(0, "Header"));
    EXPECT_EQ(printer.killDocs, 1);
    Begin();
    EXPECT_EQ(printer.killDocs, 2);
    EXPECT_TRUE(IsPrinting);
    EXPECT_EQ(PageHeaderText, "Header");
    EXPECT_EQ(PageNumber, 2);
    EXPECT_EQ(PictureBoxWidth, 3000);
    EXPECT_EQ(PictureBoxHeight, 3000);
    // A second document is refused while one is open, and leaves the first alone.
    EXPECT_FALSE(BeginPrinting(3, "Other"));
    EXPECT_EQ(PageHeaderText, "Header");
    // The refusal comes before KillDoc, otherwise the first document would lose its recorded
    // lines.
    EXPECT_EQ(printer.killDocs, 2);
    EXPECT_TRUE(EndPrinting());
    EXPECT_EQ(printer.endDocs, 1);
    EXPECT_FALSE(IsPrinting);
    // A count of 0 or less discards the printer's document.
    Begin();
    EXPECT_FALSE(BeginPrinting(-1, "Header"));
    EXPECT_FALSE(IsPrinting);
    EXPECT_TRUE(printer.lines.empty());
}

// Opening a document prints its first header, so a failing PrintLine shows up inside
// BeginPrinting. There it becomes a warning and a false result; while a block is printed the error
// passes through.
TEST_F(Composer, APrinterErrorInTheHeaderWarnsAndOpensNoDocument) {
    printer.fail = [](const std::string& op) {
        if (op == "PrintLine") throw PrinterError{482, "Printer error"};
    };
    EXPECT_FALSE(BeginPrinting(2, "Header"));
    EXPECT_FALSE(IsPrinting);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to initialize printer.");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::OK);
    // Any other printer error reaches the caller.
    printer.fail = {};
    Begin();
    printer.fail = [](const std::string& op) {
        if (op == "PaintPicture") throw PrinterError{482, "Printer error"};
    };
    EXPECT_THROW(PrintLocationBlock("T", "L", small, "C", "D"), PrinterError);
}

// A picture is scaled down by one factor until both sides fit and is not enlarged: 6000 x 4500 is
// halved to 3000 x 2250, while 2000 x 1500 stays as it is.
TEST_F(Composer, PicturesAreFittedIntoTheirSquareWithEvenRounding) {
    struct Case {
        int pw, ph, width, height;
    };
    const Case cases[] = {
        {2000, 1500, 2000, 1500},
        {6000, 3000, 3000, 1500},
        {3000, 6000, 1500, 3000},
        {4000, 2000, 3000, 1500},
        {6000, 4500, 3000, 2250},
        {3000, 3000, 3000, 3000},
        {3000, 1000, 3000, 1000},
        {1000, 3000, 1000, 3000},
        // Halves go to the even neighbour: 187.5, 562.5, 1.5 and 2.5.
        {3008, 188, 3000, 188},
        {3008, 564, 3000, 562},
        {2, 4000, 2, 3000},
        {3, 3600, 2, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pw) + " x " + std::to_string(c.ph));
        FittedSize s = FitPicture(c.pw, c.ph, 3000, 3000);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
    Begin();
    printer.CurrentX = 1000;
    printer.CurrentY = 1200;
    // The result is the right edge of the picture, 1000 + 3000, which is where a block's text
    // column takes its start from.
    EXPECT_EQ(PrintFittedPicture(SizedPicture(6000, 3000)), 4000);
    ASSERT_EQ(printer.pictures.size(), 1u);
    EXPECT_EQ(printer.pictures[0].x, 1000);
    EXPECT_EQ(printer.pictures[0].y, 1200);
}

TEST_F(Composer, APictureWithoutASizePrintsNothingAndTheBlockGoesOn) {
    Begin();
    ASSERT_TRUE(PrintLocationBlock("T", "L", SizedPicture(0, 0), "C", "D"));
    EXPECT_TRUE(printer.pictures.empty());
    const auto* location = printer.Find("Location: T");
    ASSERT_NE(location, nullptr);
    // 1000 + the full box width of 3000 + 100; a painted picture would count with its own width
    // instead.
    EXPECT_EQ(location->x, 4100); // the empty box keeps its place
    EXPECT_NE(printer.Find("D"), nullptr);
}

// ---- word wrap ----

class WordWrap : public Composer {};

// Two different tests of width are at work: the whole rest of a paragraph may be exactly as wide
// as the column, but a part cut off at a blank must be narrower.
TEST_F(WordWrap, LinesBreakAtTheLastBlankThatLeavesThemNarrowerThanTheColumn) {
    struct Case {
        const char* name;
        std::string text;
        double width;
        std::string wrapped;
    };
    const std::vector<Case> cases = {
        {"fits", "abc def", 1000, "abc def\r"},
        {"exactly as wide fits", "abc def", 700, "abc def\r"},
        {"a part must be strictly narrower", "abc def ghi", 700, "abc\rdef ghi\r"},
        {"breaks at the last part that fits", "ab cd ef gh", 650, "ab cd\ref gh\r"},
        {"a word wider than the column goes whole", "abcdefghij kl mn", 500, "abcdefghij\rkl mn\r"},
        {"no blank after the first character", " abcdefgh", 300, " abcdefgh\r"},
        {"two blanks: the next line begins with the second", "aaa  bbb", 400, "aaa\r bbb\r"},
        {"paragraphs keep their empty line", "p1\r\n\r\np2", 1000, "p1\r\n\r\np2\r"},
        {"a first carriage return is dropped", "\rabc", 1000, "abc\r"},
        {"two carriage returns give no empty line", "a\r\rb", 1000, "a\rb\r"},
        {"empty text", "", 1000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapText(c.text, c.width), c.wrapped);
    }
    EXPECT_EQ(GetNextLine("xx abc def\r", 4, 500), "abc");
    EXPECT_EQ(GetNextLine("abc\r", 5, 500), "");
}

TEST_F(WordWrap, PrintedTextFillsTheColumnToTheRightMargin) {
    Begin();
    // Column from 5240 to 1000 before the right edge: 60 characters of 100 twips.
    std::string word = "abcd ";
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += word;
    ASSERT_TRUE(PrintWrappedText(text, 5240, 2000));
    auto lines = printer.OnPage(0);
    ASSERT_EQ(lines.size(), 2u + 3u);
    // Twelve words are 60 characters or 6000 twips, not narrower than the column. Breaking at the
    // last blank leaves 59 characters, and that blank is dropped.
    EXPECT_EQ(lines[2].text.size(), 59u); // 12 words less the last blank
    EXPECT_EQ(lines[2].x, 5240);
    EXPECT_EQ(lines[2].y, 2000);
    EXPECT_EQ(lines[3].y, 2240);
    // 150 characters less two lines of 60 leave 30; they fit as a whole, so no break is sought and
    // the blank at the end stays.
    EXPECT_EQ(lines[4].text, "abcd abcd abcd abcd abcd abcd "); // the last line is whole
    EXPECT_EQ(printer.CurrentX, 0);
    EXPECT_EQ(printer.CurrentY, 2720);
}

// WrapText gives nothing for an empty text, yet the printing call still puts out one line and
// moves the pen down by 240.
TEST_F(WordWrap, AnEmptyTextPrintsOneEmptyLine) {
    Begin();
    ASSERT_TRUE(PrintWrappedText("", 1000, 3000));
    auto lines = printer.OnPage(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(printer.CurrentY, 3240);
}

// The test is strict: L2 at 14300 gives 15600 and stays, L3 at 14540 gives exactly 15840 and moves
// over.
TEST_F(WordWrap, ALineTooCloseToThePageEndGoesOnTheNextPageInTheSameColumn) {
    Begin();
    // 15840 - 1300 = 14540: the line at 14540 and every later one goes over.
    ASSERT_TRUE(PrintWrappedText(Lines(4), 2500, 14060));
    auto first = printer.OnPage(0), next = printer.OnPage(1);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[3].y, 14300);
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[0].text, "Header");
    EXPECT_EQ(next[1].text, "Page 3");
    EXPECT_EQ(next[2].text, "L3");
    EXPECT_EQ(next[2].x, 2500);
    EXPECT_EQ(next[2].y, 1000);
    // The last line is tested too.
    EXPECT_EQ(next[3].text, "L4");
    EXPECT_EQ(next[3].y, 1240);
}

} // namespace
