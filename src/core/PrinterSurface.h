#pragma once
// The printer as the page composer draws on it. Places are twips from the top left corner of the
// printable area; text is in the printer's own font, of which only the size, the italic setting
// and the colour are ever changed. The platform layer draws on a real printer; tests record.
#include <cstdint>
#include <string>

// A printer failure, carried to the print command with the number and text it reports.
struct PrinterError {
    int Number = 0;
    std::string Description;
};

// A picture to print, with its own size in hundredths of a millimetre.
class PrintPicture {
  public:
    virtual ~PrintPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Colours are 0xBBGGRR: red in the low byte, so dark red is 128.
constexpr int32_t RgbValue(int r, int g, int b) {
    return r + g * 256 + b * 65536;
}

// Any operation may throw PrinterError.
class PrinterSurface {
  public:
    virtual ~PrinterSurface() = default;

    // The whole sheet, in twips.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;

    // The pen: where the next line or picture goes.
    double CurrentX = 0;
    double CurrentY = 0;

    virtual double FontSize() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual bool FontItalic() const = 0;
    virtual void SetFontItalic(bool italic) = 0;
    virtual int32_t ForeColor() const = 0;
    virtual void SetForeColor(int32_t rgb) = 0;

    // Draws one line of Windows-1252 text with its top left corner at the pen, then moves the pen
    // to x 0, one line of the current font down. An empty line only moves the pen.
    virtual void PrintLine(const std::string& text) = 0;
    // Width in twips in the current font; of the widest line when the text has line breaks.
    virtual double TextWidth(const std::string& text) const = 0;
    virtual void PaintPicture(const PrintPicture& picture, double x, double y, double width,
                              double height) = 0;

    // Ejects the page; the pen goes to the top left of the next one.
    virtual void NewPage() = 0;
    // Ends the document: it goes to the printer.
    virtual void EndDoc() = 0;
    // Throws away the document being built.
    virtual void KillDoc() = 0;
    // Prints a window's image as one page of its own, ahead of the document.
    virtual void PrintFormImage(const PrintPicture& image) = 0;
};
