#pragma once
// The page composer: the printer document that follows the summary page. Every page carries a
// header with its caption ("Page 2" on the first), the first may carry the entry's notes, and each
// location with a card gets a block of its picture fitted into a square with its texts beside it.
// One document at a time; all measures in twips.
#include "core/PrinterSurface.h"

#include <cstdint>
#include <string>

// The fixed text at the top left of page 1 and of every printer page.
inline constexpr const char* PrintHeaderText = "Printed with Ambrelis";

// The printer the composer draws on; nullptr for none.
void SetPrinter(PrinterSurface* printer);
PrinterSurface* Printer();

// State of the document being built.
extern bool IsPrinting;
extern int16_t PageNumber;
extern int16_t BlocksOnPage;
extern std::string PageHeaderText;
extern int16_t PictureBoxWidth, PictureBoxHeight;

// Each drawing call returns false, printing nothing, while no document is open.
// Opens a document for count location blocks and prints the first header. A count of 0 or less
// discards the printer's document and leaves none open.
bool BeginPrinting(int count, const std::string& headerText);
bool PrintPageHeader();
bool StartNewPage();
bool EndPrinting();
// The notes under the heading "Summary", then a new page.
bool PrintSummaryNotes(const std::string& text);
bool PrintLocationBlock(const std::string& title, const std::string& locationText,
                        const PrintPicture& picture, const std::string& cardLine,
                        const std::string& description);
// Paints the picture fitted into the picture box at the pen; the x of its right edge.
int PrintFittedPicture(const PrintPicture& picture);
int GetBlockTop(int n);
std::string GetPageCaption();

// The size a picture of pw x ph prints at inside a box of w x h, whole twips.
struct FittedSize {
    int width = 0;
    int height = 0;
};
FittedSize FitPicture(int pw, int ph, int w, int h);

// Word wrap in a column from x to 1000 twips from the page's right edge, measured in the
// printer's current font. CR ends a line; LF is carried along and never printed.
bool PrintWrappedText(const std::string& text, double x, double y);
// The text with a CR after every line of output.
std::string WrapText(const std::string& text, double width);
// The next line of output from character position start (1-based).
std::string GetNextLine(const std::string& text, int start, double width);
