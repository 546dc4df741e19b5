#pragma once
// The summary page: a page-sized template, never shown, filled from the reading or diary window
// and its entry and printed as the image of the window. It lives for one print command.
#include "platform/SingleForm.h"
#include "platform/QtPrinterSurface.h"

#include <QWidget>
#include <array>

class ImageBox;
class QFrame;
class QLabel;
struct EntryOnScreen;

class frmPrintingReading : public QWidget, public SingleForm<frmPrintingReading> {
    Q_OBJECT
  public:
    // The load: the template in its design state, with the credit lines of the spread and the deck
    // in use.
    frmPrintingReading();
    ~frmPrintingReading() override;

    void FillSummaryPage(const EntryOnScreen& source);
    // The window's image at print resolution, with the window's size on paper.
    QtPrintPicture PagePicture();

    QLabel* lblTheIssue = nullptr;
    QLabel* lblPageNumber = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QFrame*, 5> Line{}; // Line1..Line4
    QWidget* picSpread = nullptr;
    ImageBox* imgBackground = nullptr;
    // Indexed by location number 1..32 (0 unused).
    std::array<QWidget*, 33> picLocation{};
    std::array<ImageBox*, 33> imgCard{};
    std::array<QLabel*, 33> lblCardNumber{};
    std::array<QLabel*, 33> lblCardTitle{};
    std::array<QLabel*, 33> lblCardName{};
    QLabel* Label100 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label101 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label102 = nullptr;
    QLabel* lblNow = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblCpyS = nullptr;
    QLabel* lblCpyD = nullptr;

  private:
    void BuildControls();
    void BuildLocation(int i);
    void CopyLabelFontSizes(int i, const EntryOnScreen& source);
    void LoadBackground();
};

// "dddd, d mmm yyyy - h:m:s AMPM" for a reading, with hh:mm:ss for a diary entry, in the
// system's language.
QString PrintedDateTime(double now, bool twoDigitTime);
