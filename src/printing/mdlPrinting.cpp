/*
 * Composes the printed pages by moving a pen over one printer surface that it does not own.
 * BeginPrinting opens the document and heads its first page; the notes and location blocks then
 * draw at the pen, breaking pages through StartNewPage, and EndPrinting closes it. IsPrinting
 * gates the drawing calls, while BlocksOnPage and g_pictureBottom carry the vertical position from
 * block to block and are reset with each header.
 */
#include "printing/mdlPrinting.h"

#include "core/FixedText.h"
#include "core/mdlMessages.h"

#include <algorithm>
#include <cmath>

bool IsPrinting = false;
int16_t PageNumber = 2;
int16_t BlocksOnPage = 0;
std::string PageHeaderText;
int16_t PictureBoxWidth = 3000, PictureBoxHeight = 3000;

namespace {

constexpr int LeftMargin = 1000;
constexpr int HeaderTop = 400;
constexpr int RightMargin = 1000;
constexpr int SummaryTop = 1600;
constexpr int SpaceAboveBlock = 500;
constexpr int BlockRoom = 3900;
constexpr int ColumnGap = 100;
constexpr int PageEndAllowance = 1300;
constexpr int32_t DarkRed = RgbValue(128, 0, 0);

PrinterSurface* g_printer = nullptr;
// Bottom of the last block's picture on this page: the next block starts below it as well as
// below the block's text.
double g_pictureBottom = 0;

// Whole twips, a half going to the even neighbour.
int Whole(double v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

bool PrintHeaderLines() {
    PrinterSurface& p = *g_printer;
    // At 0 the next block takes slot 1, wherever the pen was left.
    BlocksOnPage = 0;
    g_pictureBottom = 0;
    try {
        bool italic = p.FontItalic();
        p.SetFontItalic(true);
        p.CurrentX = LeftMargin;
        p.CurrentY = HeaderTop;
        p.PrintLine(PageHeaderText);
        std::string caption = GetPageCaption();
        // Right-aligned by its measured width, so it has to be measured while the italic font is
        // set. Y is set again to share the header text's line.
        p.CurrentX = p.PageWidth() - RightMargin - p.TextWidth(caption);
        p.CurrentY = HeaderTop;
        p.PrintLine(caption);
        p.SetFontItalic(italic);
        p.CurrentX = LeftMargin;
        p.CurrentY = GetBlockTop(1);
    } catch (const PrinterError&) {
        MsgBox("Unable to initialize printer.", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

// A line too close to the page end goes on the next page.
void BreakPageIfFull() {
    // On a page 15840 high the break comes once the pen reaches 14540.
    if (g_printer->CurrentY + PageEndAllowance >= g_printer->PageHeight()) StartNewPage();
}

void PrintColumnLine(const std::string& text, double x) {
    // The break comes before X is set, because a new page's header moves the pen back to the left
    // margin.
    BreakPageIfFull();
    g_printer->CurrentX = x;
    g_printer->PrintLine(text);
}

double MeasureText(const std::string& text) {
    // Without a printer everything measures 0, so with a non-negative width text breaks only at
    // its own CRs.
    return g_printer ? g_printer->TextWidth(text) : 0;
}

} // namespace

void SetPrinter(PrinterSurface* printer) {
    g_printer = printer;
}
PrinterSurface* Printer() {
    return g_printer;
}

int GetBlockTop(int n) {
    // Slots top at 1000, 4500, 8000 and so on.
    return 1000 + (n - 1) * 3500;
}

std::string GetPageCaption() {
    return "Page " + std::to_string(PageNumber);
}

bool BeginPrinting(int count, const std::string& headerText) {
    // Tested before the open-document check, so a count of 0 also discards a document that is
    // being built.
    if (count <= 0) {
        IsPrinting = false;
        if (g_printer) g_printer->KillDoc();
        return false;
    }
    if (IsPrinting || !g_printer) return false;
    g_printer->KillDoc();
    PageHeaderText = Trim(headerText);
    PictureBoxWidth = PictureBoxHeight = 3000;
    // Set before the header is printed, since the caption reads it. If that header fails,
    // IsPrinting stays false and the drawing calls do nothing.
    PageNumber = 2;
    IsPrinting = PrintHeaderLines();
    return IsPrinting;
}

bool PrintPageHeader() {
    return IsPrinting && PrintHeaderLines();
}

bool StartNewPage() {
    if (!IsPrinting) return false;
    // Raised first so that the new header's caption carries the new number.
    ++PageNumber;
    g_printer->NewPage();
    PrintHeaderLines();
    return true;
}

bool EndPrinting() {
    if (!IsPrinting) return false;
    g_printer->EndDoc();
    IsPrinting = false;
    return true;
}

bool PrintSummaryNotes(const std::string& text) {
    if (!IsPrinting) return false;
    PrinterSurface& p = *g_printer;
    p.CurrentX = LeftMargin;
    p.CurrentY = SummaryTop;
    // Size and colour are put back after the heading, because the notes are wrapped and later
    // blocks printed with whatever font is current.
    double size = p.FontSize();
    int32_t colour = p.ForeColor();
    p.SetFontSize(size + 6);
    p.SetForeColor(DarkRed);
    p.PrintLine("Summary");
    p.PrintLine("");
    p.PrintLine("");
    p.SetFontSize(size);
    p.SetForeColor(colour);
    p.CurrentX = LeftMargin;
    PrintWrappedText(text, LeftMargin, p.CurrentY);
    // The location blocks start on a fresh page, below a header and at slot 1.
    StartNewPage();
    return true;
}

// Keeps the proportions and only ever shrinks. When both sides exceed the box, the ratio picks the
// side that binds: 4000 x 6000 in 3000 x 3000 has r = 1.5, so the height becomes 3000 and the
// width 2000. When only the width exceeds it, as with 6000 x 1500, the result is 3000 x 750. A
// picture that fits keeps its size, and one without a size gives 0 x 0.
FittedSize FitPicture(int pw, int ph, int w, int h) {
    if (pw <= 0 || ph <= 0) return {};
    double r = static_cast<double>(ph) / pw;
    double W = w, H = h;
    if (ph > h && pw > w) {
        if (r <= H / W) return {w, Whole(W * r)};
        return {Whole(H / r), h};
    }
    if (ph <= h && pw >= w) return {w, Whole(W * r)};
    if (ph >= h && pw <= w) return {Whole(H / r), h};
    return {pw, ph};
}

namespace {

// Paints the picture fitted at the pen; its right edge, and the bottom of what was painted.
int PaintFitted(const PrintPicture& picture, double& bottom) {
    PrinterSurface& p = *g_printer;
    FittedSize s = FitPicture(picture.Width(), picture.Height(), PictureBoxWidth, PictureBoxHeight);
    // Set before the early return, so an empty box reports the pen's own Y as its bottom.
    bottom = p.CurrentY;
    // A picture without a size has nothing to show: its box stays empty.
    if (s.width <= 0 || s.height <= 0) return Whole(p.CurrentX + PictureBoxWidth);
    p.PaintPicture(picture, p.CurrentX, p.CurrentY, s.width, s.height);
    bottom = p.CurrentY + s.height;
    return Whole(p.CurrentX + s.width);
}

} // namespace

int PrintFittedPicture(const PrintPicture& picture) {
    if (!IsPrinting) return 0;
    double bottom = 0;
    return PaintFitted(picture, bottom);
}

bool PrintLocationBlock(const std::string& title, const std::string& locationText,
                        const PrintPicture& picture, const std::string& cardLine,
                        const std::string& description) {
    if (!IsPrinting) return false;
    PrinterSurface& p = *g_printer;
    p.CurrentX = LeftMargin;
    // The first block of a page tops at its slot; a later one starts 500 below what was printed
    // before it, but never above its slot.
    double slot = GetBlockTop(BlocksOnPage + 1);
    double end = std::max(p.CurrentY, g_pictureBottom);
    // Slot 2 is at 4500: after a block ending at 4200 the next starts at 4700, after one ending at
    // 3800 it starts at 4500.
    p.CurrentY = BlocksOnPage > 0 && end + SpaceAboveBlock >= slot ? end + SpaceAboveBlock : slot;
    // The block moves as a whole to the next page if 3900 twips are not left. StartNewPage resets
    // the pen, so the top is read only afterwards.
    if (p.CurrentY + BlockRoom > p.PageHeight()) StartNewPage();

    int top = Whole(p.CurrentY);
    p.CurrentX = LeftMargin;
    p.CurrentY = top;
    double bottom = top;
    // The texts follow the picture's real width: painted 2000 wide at 1000, it puts the column at
    // 3100.
    double column = PaintFitted(picture, bottom) + ColumnGap;
    // Stored before the texts are printed: if they run onto a new page, its header clears this
    // value, as the picture stayed on the old page.
    g_pictureBottom = bottom;
    p.CurrentX = column;
    p.CurrentY = top;
    p.PrintLine("Location: " + Trim(title));
    PrintWrappedText(Trim(locationText), column, p.CurrentY);
    PrintColumnLine("", column);
    PrintColumnLine("", column);
    PrintColumnLine("Card: " + Trim(cardLine), column);
    PrintWrappedText(Trim(description), column, p.CurrentY);
    // Counted last, so a block whose texts ran over counts as the first one on the new page.
    ++BlocksOnPage;
    return true;
}

bool PrintWrappedText(const std::string& text, double x, double y) {
    if (!IsPrinting) return false;
    PrinterSurface& p = *g_printer;
    std::string wrapped = WrapText(text, p.PageWidth() - x - RightMargin);
    p.CurrentX = x;
    p.CurrentY = y;
    std::string line;
    // Every line gets the page-end test, the last one too, so none falls off the sheet.
    for (std::size_t i = 0; i + 1 < wrapped.size(); ++i) {
        char c = wrapped[i];
        if (c == '\r') {
            PrintColumnLine(line, x);
            line.clear();
        } else if (c != '\n') {
            line += c;
        }
    }
    PrintColumnLine(line, x);
    return true;
}

std::string WrapText(const std::string& text, double width) {
    std::string t = text + '\r';
    std::string result;
    std::size_t start = 0;
    while (start < t.size()) {
        std::string line = GetNextLine(t, static_cast<int>(start) + 1, width);
        if (!line.empty()) {
            result += line;
            result += '\r';
        }
        // Steps over the line and the CR or blank that ended it. If only "ab" of "ab cd" fits,
        // start goes from 0 to 3 and the result is "ab", CR, "cd", CR. A line empty between two
        // CRs is dropped, but with CR LF breaks the LF makes it non-empty, so the blank line
        // survives.
        start += line.size() + 1;
    }
    return result;
}

std::string GetNextLine(const std::string& text, int start, double width) {
    if (start < 1 || static_cast<std::size_t>(start) > text.size()) return {};
    std::size_t from = static_cast<std::size_t>(start) - 1;
    std::size_t end = text.find('\r', from);
    std::string whole = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (MeasureText(whole) <= width) return whole;
    std::size_t fitting = std::string::npos;
    // Searching from position 1 keeps a leading blank from producing an empty line. The last break
    // whose text is narrower than the column wins.
    for (std::size_t b = whole.find(' ', 1); b != std::string::npos; b = whole.find(' ', b + 1)) {
        if (MeasureText(whole.substr(0, b)) >= width) break;
        fitting = b;
    }
    if (fitting != std::string::npos) return whole.substr(0, fitting);
    // Not even the first word fits: it goes whole on a line of its own.
    return whole.substr(0, whole.find(' ', 1));
}
