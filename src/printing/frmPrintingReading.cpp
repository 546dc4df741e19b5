/*
 * Lays out a one-page summary of a spread as a widget, fills it and renders it to an image for the
 * printer. The constructor builds the controls in their design state, FillSummaryPage then sets
 * texts, pictures and box positions, and PagePicture paints whatever the controls hold, so filling
 * has to come first. The spread's layout and colours come from shared program state, the cards and
 * font sizes from the entry passed in. A background that fails to load leaves the filling by an
 * exception.
 */
#include "printing/frmPrintingReading.h"

#include "core/FixedText.h"
#include "core/mdlClock.h"
#include "core/mdlPictures.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "platform/ImageBox.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "printing/PrintCommand.h"
#include "printing/mdlPrintBlocks.h"
#include "printing/mdlPrinting.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// In twips, about 8.3 by 11 inches; at 15 twips a pixel the widget is 798 by 1057 pixels.
constexpr int PageWidth = 11970, PageHeight = 15855;
constexpr int SpreadWidth = 10095, SpreadHeight = 5895;
// The page is drawn at three times the screen's size, about 290 dots per inch on paper.
constexpr int PrintScale = 3;

QLabel* PageLabel(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* l = new QLabel(parent);
    // Plain text keeps a title that looks like markup from being interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    l->setFont(font);
    l->setAlignment(align);
    SetForeColor(l, Qt::black);
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

QFont Arial(double points, bool bold = false, bool italic = false) {
    return VbFont(QStringLiteral("Arial"), points, bold, italic);
}

void SetPointSize(QLabel* l, double points) {
    QFont f = l->font();
    // Qt accepts only point sizes above zero, and the callers subtract one from the window's size,
    // so 1 is the floor.
    f.setPointSizeF(std::max(1.0, points));
    l->setFont(f);
}

} // namespace

frmPrintingReading::frmPrintingReading() {
    // PagePicture takes its pixel size from the widget but its paper size from the same two
    // constants, so the two must agree or the page is printed distorted.
    resize(TwipsToPx(PageWidth), TwipsToPx(PageHeight));
    setWindowTitle(QStringLiteral("Summary"));
    // PagePicture reads this Window colour back to fill its image.
    SetSurfaceColor(this, palette().color(QPalette::HighlightedText));
    BuildControls();
    lblCpyS->setText(ToQ(CreditLine("Spread designed by ", CurrentSpread.Designer)));
    lblCpyD->setText(ToQ(CreditLine("Deck designed by ", DeckDesign.Designer)));
}

frmPrintingReading::~frmPrintingReading() = default;

void frmPrintingReading::BuildControls() {
    lblTheIssue = PageLabel(this, 480, 240, 7215, 375, Arial(8.25, false, true));
    lblPageNumber =
        PageLabel(this, 9000, 240, 2055, 375, Arial(8.25, false, true), Qt::AlignRight | Qt::AlignTop);
    Label1 = PageLabel(this, 1680, 1560, 8175, 495, VbFont(QStringLiteral("Times New Roman"), 21.75, true),
                       Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(QStringLiteral("Ambrelis"));

    // A frame of four lines, 3 pixels wide, round the spread.
    const int left = 720, top = 2760, right = 11040, bottom = 8880;
    // The extra 3 pixels close the corners: the top line starts at x 48 and is 691 long, so it
    // ends at 739, the outer edge of the right line, which starts at 736 and is 3 wide.
    const QRect sides[] = {QRect(TwipsToPx(left), TwipsToPx(top) - 1, TwipsToPx(right - left) + 3, 3),
                           QRect(TwipsToPx(right), TwipsToPx(top) - 1, 3, TwipsToPx(bottom - top) + 3),
                           QRect(TwipsToPx(left), TwipsToPx(bottom) - 1, TwipsToPx(right - left) + 3, 3),
                           QRect(TwipsToPx(left) - 1, TwipsToPx(top) - 1, 3, TwipsToPx(bottom - top) + 3)};
    for (int n = 1; n <= 4; ++n) {
        auto* line = new QFrame(this);
        line->setGeometry(sides[n - 1]);
        SetSurfaceColor(line, Qt::black);
        Line[static_cast<std::size_t>(n)] = line;
    }

    picSpread = new QWidget(this);
    SetTwipsGeometry(picSpread, 840, 2880, SpreadWidth, SpreadHeight);
    SetSurfaceColor(picSpread, Qt::white);
    imgBackground = new ImageBox(picSpread);
    imgBackground->setTwipsGeometry(0, 0, SpreadWidth, 5850);
    // All 32 boxes are built whatever the spread needs; FillSummaryPage shows those in use and
    // hides the rest.
    for (int i = 1; i <= 32; ++i)
        BuildLocation(i);

    QFont bold = Arial(9.75, true), plain = Arial(9.75);
    Label100 = PageLabel(this, 1680, 10560, 975, 255, bold);
    Label100->setText(QStringLiteral("Spread:"));
    Label2 = PageLabel(this, 3000, 10560, 7455, 255, plain);
    Label101 = PageLabel(this, 1680, 11040, 975, 255, bold);
    Label101->setText(QStringLiteral("Deck:"));
    Label3 = PageLabel(this, 3000, 11040, 7455, 255, plain);
    Label102 = PageLabel(this, 1680, 11520, 1335, 255, bold);
    Label102->setText(QStringLiteral("Date & Time:"));
    lblNow = PageLabel(this, 3000, 11520, 7455, 255, plain);
    Label5 = PageLabel(this, 1680, 12000, 1335, 255, bold);
    Label5->setText(QStringLiteral("Title:"));
    lblTitle = PageLabel(this, 3000, 12000, 7455, 855, plain);
    lblTitle->setWordWrap(true);
    lblCpyS = PageLabel(this, 1680, 13080, 8415, 255, bold);
    lblCpyD = PageLabel(this, 1680, 13560, 8415, 255, bold);
}

// Builds the box for location i, hidden and at the origin until FillSummaryPage places it, and
// files its parts under the same index in each array.
void frmPrintingReading::BuildLocation(int i) {
    auto at = static_cast<std::size_t>(i);
    auto* box = new QWidget(picSpread);
    SetTwipsGeometry(box, 0, 0, 1695, 975);
    box->hide();
    auto* card = new ImageBox(box);
    card->setTwipsGeometry(0, 0, 735, 975);
    card->setStretch(true);
    // Created after the picture and therefore stacked above it, which is why FillSummaryPage hides
    // the number when a card is shown.
    QLabel* number = PageLabel(box, 240, 360, 255, 255, Arial(8.25), Qt::AlignCenter);
    SetForeColor(number, Qt::white);
    QLabel* title = PageLabel(box, 720, 0, 975, 435, Arial(8.25), Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(true);
    SetForeColor(title, Qt::yellow);
    QLabel* name = PageLabel(box, 720, 525, 975, 435, Arial(8.25), Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);
    picLocation[at] = box;
    imgCard[at] = card;
    lblCardNumber[at] = number;
    lblCardTitle[at] = title;
    lblCardName[at] = name;
}

void frmPrintingReading::CopyLabelFontSizes(int i, const EntryOnScreen& source) {
    auto at = static_cast<std::size_t>(i);
    const LocationOnScreen& l = source.locations[at];
    // One point below the window's size, so 8.25 becomes 7.25.
    SetPointSize(lblCardTitle[at], l.titleSize - 1);
    SetPointSize(lblCardNumber[at], l.numberSize - 1);
    // The diary's boxes have no card-name label: its name takes the number's size.
    SetPointSize(lblCardName[at], source.kind == PrintedEntry::Reading
                                      ? l.nameSize - 1
                                      : lblCardNumber[at]->font().pointSizeF());
}

void frmPrintingReading::FillSummaryPage(const EntryOnScreen& source) {
    const QColor back = PaletteQColor(LocationBackColor), fore = PaletteQColor(LocationForeColor);
    // Positions are scaled from the window's spread to the page's: a window spread 20190 wide
    // gives 0.5, so a Left of 3000 becomes 1500. A size of zero or less leaves positions unscaled.
    // The boxes themselves keep a fixed size.
    const double sx = source.spreadWidth > 0 ? static_cast<double>(SpreadWidth) / source.spreadWidth : 1;
    const double sy = source.spreadHeight > 0 ? static_cast<double>(SpreadHeight) / source.spreadHeight : 1;
    // Limits the loop both to the 32 boxes built and to the location list, whose entry 0 is
    // skipped.
    const int count = std::clamp<int>(CurrentSpread.LocationCount, 0,
                                      std::min(32, static_cast<int>(SpreadLocations.size()) - 1));

    for (int i = 1; i <= count; ++i) {
        auto at = static_cast<std::size_t>(i);
        const LocationRecord& l = SpreadLocations[at];
        QWidget* box = picLocation[at];
        box->show();
        SetTwipsGeometry(box, static_cast<int>(std::lround(l.Left * sx)),
                         static_cast<int>(std::lround(l.Top * sy)), 1695, 975);
        SetBackColor(box, back);
        SetForeColor(lblCardTitle[at], fore);
        SetForeColor(lblCardNumber[at], fore);
        CopyLabelFontSizes(i, source);
        lblCardTitle[at]->setText(ToQ(l.LocationTitle.trimmed()));
        imgCard[at]->setTwipsGeometry(0, 0, 735, 975);
        // Card(i) dereferences the deck lookup, so it may be called only after HoldsCard(i) has
        // found a card.
        if (source.HoldsCard(i)) {
            const CardRecord& c = source.Card(i);
            lblCardNumber[at]->hide();
            SetForeColor(lblCardName[at], Qt::white);
            LoadCardPicture(imgCard[at], c, source.Side(i));
            lblCardName[at]->setText(ToQ(c.CardTitle.trimmed()));
        } else {
            lblCardNumber[at]->show();
            lblCardNumber[at]->setText(QString::number(i));
            SetForeColor(lblCardName[at], fore);
            imgCard[at]->clearPicture();
            lblCardName[at]->clear();
        }
    }
    // Dealt boxes lie above the undealt ones; within each group a higher number lies above.
    const int first = std::clamp<int>(source.ThisLocationNumber, 1, count + 1);
    // Each raise puts a box on top of its siblings, so the last one raised lies highest. With five
    // locations and ThisLocationNumber 3 the order is 3, 4, 5, 1, 2, which leaves 2 on top.
    for (int i = first; i <= count; ++i)
        picLocation[static_cast<std::size_t>(i)]->raise();
    for (int i = 1; i < first; ++i)
        picLocation[static_cast<std::size_t>(i)]->raise();
    for (int i = count + 1; i <= 32; ++i)
        picLocation[static_cast<std::size_t>(i)]->hide();

    lblTheIssue->setText(QString::fromLatin1(PrintHeaderText));
    lblTitle->setText(ToQ(source.entry.Issue.trimmed()));
    Label2->setText(ToQ(Trim(GetSpreadNameByID(source.entry.SpreadID))));
    Label3->setText(ToQ(Trim(GetDeckNameByID(source.entry.DeckID))));
    // Only a diary entry gets the two-digit time.
    lblNow->setText(PrintedDateTime(NowDateTime(), source.kind == PrintedEntry::Diary));
    lblPageNumber->setText(QStringLiteral("Page 1"));
    LoadBackground();
}

// Sets the spread's background picture, or leaves it blank when the spread names none. A
// PrinterError thrown here passes through FillSummaryPage to PrintEntry, which shows its number
// and text and unloads the page before the print dialog has appeared.
void frmPrintingReading::LoadBackground() {
    std::string name = CurrentSpread.BackgroundPicture.trimmed();
    imgBackground->clearPicture();
    // A name without a dot counts as no background; the old picture is already cleared by then.
    if (name.find('.') == std::string::npos) return;
    imgBackground->setStretch(CurrentSpread.StretchBackground);
    // A background that cannot be loaded ends the print with the loader's error.
    std::string file = ResolvePicturePath(CardsFolder + name);
    if (file.empty()) throw PrinterError{53, "File not found"};
    QImage img = LoadPictureFile(QString::fromStdString(file));
    if (img.isNull()) throw PrinterError{481, "Invalid picture"};
    imgBackground->setPicture(QPixmap::fromImage(img));
    imgBackground->setPictureFile(QString::fromStdString(file));
}

QtPrintPicture frmPrintingReading::PagePicture() {
    // Three times 798 by 1057 gives an image of 2394 by 3171 pixels.
    QImage image(size() * PrintScale, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    {
        // The inner block destroys the painter, and so ends the painting, before the image is
        // handed on.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaling the painter instead of a finished screen image lets text be drawn at the full
        // print resolution.
        painter.scale(PrintScale, PrintScale);
        render(&painter);
    }
    // On paper the page keeps the window's size in twips.
    auto himetric = [](int twips) { return static_cast<int>(std::lround(twips * 2540.0 / 1440.0)); };
    // The paper size is in hundredths of a millimetre: 11970 twips become 21114 and 15855 become
    // 27966.
    return QtPrintPicture(image, QSize(himetric(PageWidth), himetric(PageHeight)));
}

QString PrintedDateTime(double now, bool twoDigitTime) {
    const QLocale locale = QLocale::system();
    // The whole part of now is the day and the fraction the time of day.
    double day = std::floor(now);
    CivilDate c = DateToCivil(day);
    QDate date(c.year, c.month, c.day);
    // The remainder keeps a time that rounds up to 86400 seconds from giving hour 24; it gives 0
    // instead.
    int seconds = static_cast<int>(std::lround((now - day) * 86400)) % 86400;
    int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    int h12 = h % 12 == 0 ? 12 : h % 12;
    auto num = [twoDigitTime](int v) {
        return twoDigitTime ? QStringLiteral("%1").arg(v, 2, 10, QChar('0')) : QString::number(v);
    };
    // The names of day and month follow the system's language, but the order of the parts is
    // fixed.
    QString text = locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ") +
                   QString::number(c.day) + QChar(' ') + locale.monthName(c.month, QLocale::ShortFormat) +
                   QChar(' ') + QString::number(c.year);
    // A fraction of 0.5625 is 48600 seconds, or 13:30:00. With English AM/PM texts a reading shows
    // 1:30:0 PM and a diary entry 01:30:00 PM.
    return text + QStringLiteral(" - ") + num(h12) + QChar(':') + num(m) + QChar(':') + num(s) + QChar(' ') +
           (h < 12 ? locale.amText() : locale.pmText());
}
