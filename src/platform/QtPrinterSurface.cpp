/*
 * Records pages in twips and paints them only at the end. PrintLine and PaintPicture add items to
 * the open document, EndDoc moves its pages to the waiting job, KillDoc drops them, and Finish
 * turns twips into dots and paints the job. PrintFormImage puts its page straight into the job, so
 * it must run before EndDoc to come out first. Each text item keeps a copy of the font and colour,
 * so later changes leave recorded lines alone.
 */
#include "platform/QtPrinterSurface.h"

#include "core/Win1252.h"
#include "platform/ImageBox.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440;
constexpr double HimetricPerInch = 2540;

// One line of stored text as Qt draws it; line breaks are never drawn.
QString LineText(std::string_view cp1252) {
    QString s = QString::fromStdString(Win1252ToUtf8(cp1252));
    s.remove(QChar('\r'));
    s.remove(QChar('\n'));
    return s;
}

PrinterError PrinterFailure() {
    return PrinterError{482, "Printer error"};
}

// How far into an image anything shows, from its top left corner: the dots that differ from its
// far corner, which holds the window's own background. Empty for a blank image.
QSize InkedExtent(const QImage& picture) {
    // The scan lines are read as QRgb below, which needs 32 bits per dot.
    const QImage image = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    const QRgb blank = image.pixel(image.width() - 1, image.height() - 1);
    int width = 0, height = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int last = image.width() - 1;
        while (last >= 0 && line[last] == blank)
            --last;
        // A blank row does not raise height, so blank rows between drawn ones count but those at
        // the bottom do not.
        if (last < 0) continue;
        width = std::max(width, last + 1);
        height = y + 1;
    }
    return QSize(width, height);
}

// A window's image from the printable area's top left corner, at its own size (given in dots)
// when what it shows fits the printable area: only its blank edge is cut off. A window whose
// drawing does not fit shrinks until it does.
void PaintWholeImage(QPainter& painter, const QImage& image, QSizeF size, QSizeF printable) {
    if (image.isNull()) return;
    const QSize inked = InkedExtent(image);
    const double pixelsPerDotX = image.width() / size.width(), pixelsPerDotY = image.height() / size.height();
    // Example: an image of 1000 dots across drawn 2000 printer dots wide gives 0.5. With 900 of
    // them inked and 1500 printable, k is 1500 * 0.5 / 900 = 0.83; the target is then cut to 1500
    // and the source to 1500 * 0.5 / 0.83 = 900, just the inked part.
    double k = 1;
    if (!inked.isEmpty())
        k = std::min({1.0, printable.width() * pixelsPerDotX / inked.width(),
                      printable.height() * pixelsPerDotY / inked.height()});
    // Nothing is drawn outside the printable area.
    QRectF target(0, 0, std::min(size.width() * k, printable.width()),
                  std::min(size.height() * k, printable.height()));
    QRectF source(0, 0, target.width() * pixelsPerDotX / k, target.height() * pixelsPerDotY / k);
    painter.drawImage(target, image, source);
}

} // namespace

// The size is worked out from image_, since the argument has been moved from; image_ must stay
// declared before himetric_. A null image measures 0 by 0 whatever size was given.
QtPrintPicture::QtPrintPicture(QImage image, QSize himetric)
    : image_(std::move(image)), himetric_(himetric.isEmpty() ? PictureSizeHimetric(image_) : himetric) {
    if (image_.isNull()) himetric_ = QSize(0, 0);
}

// The printer's default font is pinned, so word wrap is the same on every machine.
QtPrinterSurface::QtPrinterSurface(QPrinter& printer)
    : printer_(printer), font_(VbFont(QStringLiteral("Arial"), 10)) {}

double QtPrinterSurface::TwipsPerDot() const {
    return TwipsPerInch / printer_.resolution();
}

int QtPrinterSurface::PageWidth() const {
    // A point is 20 twips, so A4, 595 points wide, gives 11900. This is the full paper, margins
    // included.
    return static_cast<int>(std::lround(printer_.pageLayout().fullRect(QPageLayout::Point).width() * 20));
}

int QtPrinterSurface::PageHeight() const {
    return static_cast<int>(std::lround(printer_.pageLayout().fullRect(QPageLayout::Point).height() * 20));
}

int32_t QtPrinterSurface::ForeColor() const {
    return RgbValue(colour_.red(), colour_.green(), colour_.blue());
}

void QtPrinterSurface::SetForeColor(int32_t rgb) {
    // Red sits in the lowest byte: 0x0000FF is pure red.
    colour_ = QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QtPrinterSurface::Page& QtPrinterSurface::CurrentPage() {
    // The first page is made on demand, so a document nobody drew on adds no page to the job.
    if (document_.empty()) document_.emplace_back();
    return document_.back();
}

void QtPrinterSurface::PrintLine(const std::string& text) {
    QFontMetricsF metrics(font_, &printer_);
    double lineHeight = metrics.lineSpacing() * TwipsPerDot();
    QString line = LineText(text);
    if (!line.isEmpty()) {
        Drawn d;
        d.rect = QRectF(CurrentX, CurrentY, metrics.horizontalAdvance(line) * TwipsPerDot(), lineHeight);
        d.text = line;
        d.font = font_;
        d.colour = colour_;
        CurrentPage().items.push_back(std::move(d));
    }
    // An empty line records nothing but still moves down by one line.
    CurrentX = 0;
    CurrentY += lineHeight;
}

double QtPrinterSurface::TextWidth(const std::string& text) const {
    QFontMetricsF metrics(font_, &printer_);
    double widest = 0;
    std::size_t from = 0;
    // The widest line counts. CR LF yields an empty piece between its two characters, which adds
    // no width; a break at the very end yields one last empty piece, and then from passes the size
    // and the loop stops.
    while (from <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos) end = text.size();
        widest = std::max(
            widest, metrics.horizontalAdvance(LineText(std::string_view(text).substr(from, end - from))));
        from = end + 1;
    }
    return widest * TwipsPerDot();
}

void QtPrinterSurface::PaintPicture(const PrintPicture& picture, double x, double y, double width,
                                    double height) {
    auto* p = dynamic_cast<const QtPrintPicture*>(&picture);
    // A picture of another class or without an image is skipped silently.
    if (!p || p->image().isNull()) return;
    Drawn d;
    d.rect = QRectF(x, y, width, height);
    d.image = p->image();
    CurrentPage().items.push_back(std::move(d));
}

void QtPrinterSurface::NewPage() {
    // Makes sure the page being left exists, so NewPage on an empty document leaves a blank page
    // before the new one.
    CurrentPage();
    document_.emplace_back();
    CurrentX = 0;
    CurrentY = 0;
}

void QtPrinterSurface::EndDoc() {
    job_.insert(job_.end(), std::make_move_iterator(document_.begin()),
                std::make_move_iterator(document_.end()));
    document_.clear();
    CurrentX = CurrentY = 0;
}

void QtPrinterSurface::KillDoc() {
    // Pages already ended are in job_ and stay there.
    document_.clear();
    CurrentX = CurrentY = 0;
}

void QtPrinterSurface::PrintFormImage(const PrintPicture& image) {
    auto* p = dynamic_cast<const QtPrintPicture*>(&image);
    // The platform's "cannot print a window's image on this printer".
    if (!p || p->image().isNull()) throw PrinterError{486, "Can't print form image to this type of printer"};
    Page page;
    page.wholeImage = true;
    Drawn d;
    // A picture 2540 hundredths of a millimetre wide becomes 1440 twips, one inch.
    d.rect = QRectF(0, 0, p->Width() * TwipsPerInch / HimetricPerInch,
                    p->Height() * TwipsPerInch / HimetricPerInch);
    d.image = p->image();
    page.items.push_back(std::move(d));
    job_.push_back(std::move(page));
}

bool QtPrinterSurface::Chosen(int page) const {
    if (printer_.printRange() != QPrinter::PageRange) return true;
    const QPageRanges ranges = printer_.pageRanges();
    // A page range without any pages in it means the whole printout.
    return ranges.isEmpty() || ranges.contains(page);
}

void QtPrinterSurface::Finish() {
    if (job_.empty()) return;
    std::vector<Page> job;
    // Pages count from 1, the summary page, as the printout runs.
    for (std::size_t n = 0; n < job_.size(); ++n)
        if (Chosen(static_cast<int>(n) + 1)) job.push_back(std::move(job_[n]));
    // Emptied before anything can throw, so a failed printout is not sent again by the next
    // Finish.
    job_.clear();
    // Pages chosen past the printout's end print nothing, and that is said.
    if (job.empty()) throw PrinterError{380, "None of the pages chosen is in the printout"};
    QPainter painter;
    if (!painter.begin(&printer_)) throw PrinterFailure();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 600 dots per inch a dot is 2.4 twips, so 1440 twips become 600 dots.
    const double dots = 1 / TwipsPerDot();
    auto toDots = [dots](const QRectF& r) {
        return QRectF(r.x() * dots, r.y() * dots, r.width() * dots, r.height() * dots);
    };
    const QRectF printable = printer_.pageRect(QPrinter::DevicePixel);
    for (std::size_t n = 0; n < job.size(); ++n) {
        // The painter starts on the first page, so a new one is asked for only between pages.
        if (n > 0 && !printer_.newPage()) {
            painter.end();
            throw PrinterFailure();
        }
        for (const Drawn& d : job[n].items) {
            QRectF r = toDots(d.rect);
            if (job[n].wholeImage) {
                PaintWholeImage(painter, d.image, r.size(), printable.size());
            } else if (d.text.isEmpty()) {
                painter.drawImage(r, d.image);
            } else {
                painter.setFont(d.font);
                painter.setPen(d.colour);
                // drawText takes the baseline, so the ascent is added to the top of the line.
                painter.drawText(QPointF(r.x(), r.y() + QFontMetricsF(d.font, &printer_).ascent()), d.text);
            }
        }
    }
    if (!painter.end()) throw PrinterFailure();
}
