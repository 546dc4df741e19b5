#pragma once
// The printer surface on a QPrinter: a real printer through CUPS or a PDF file. Text is measured
// at the printer's own resolution, so layout in twips holds on any printer. Pages are kept until
// Finish, which sends page 1 and the ended document as one print job, page 1 first: a discarded
// document never reaches the printer, and a file holds the whole printout. Page 1 keeps its size on
// paper where its drawing fits the printable area.
#include "core/PrinterSurface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPrinter;

class QtPrintPicture : public PrintPicture {
  public:
    // himetric is the picture's own size; empty means the image's size at the screen's resolution.
    explicit QtPrintPicture(QImage image, QSize himetric = QSize());
    int Width() const override { return himetric_.width(); }
    int Height() const override { return himetric_.height(); }
    const QImage& image() const { return image_; }

  private:
    QImage image_;
    QSize himetric_;
};

class QtPrinterSurface : public PrinterSurface {
  public:
    explicit QtPrinterSurface(QPrinter& printer);

    int PageWidth() const override;
    int PageHeight() const override;
    double FontSize() const override { return font_.pointSizeF(); }
    void SetFontSize(double points) override { font_.setPointSizeF(points); }
    bool FontItalic() const override { return font_.italic(); }
    void SetFontItalic(bool italic) override { font_.setItalic(italic); }
    int32_t ForeColor() const override;
    void SetForeColor(int32_t rgb) override;
    void PrintLine(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    void PaintPicture(const PrintPicture& picture, double x, double y, double width, double height) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    void PrintFormImage(const PrintPicture& image) override;

    // Prints what is waiting as one job, only the pages chosen in the print dialog; throws
    // PrinterError when the printer refuses it.
    void Finish();

  private:
    // One thing drawn on a page, in twips from the printable area's top left.
    struct Drawn {
        QRectF rect;
        QString text; // empty for a picture
        QFont font;
        QColor colour;
        QImage image;
    };
    struct Page {
        std::vector<Drawn> items;
        bool wholeImage = false; // a window's image, fitted into the printable area
    };
    Page& CurrentPage();
    // Page n of the printout (1 is the summary page) is among the pages the dialog chose.
    bool Chosen(int page) const;
    double TwipsPerDot() const;

    QPrinter& printer_;
    QFont font_;
    QColor colour_ = Qt::black;
    std::vector<Page> document_;
    std::vector<Page> job_;
};
