#pragma once
// The reading window: the question page and the spread page with its location boxes, into
// which the card strip deals.
#include "platform/SingleForm.h"

#include <QWidget>
#include <array>
#include <climits>
#include <cstdint>

class ImageBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTimer;

class frmNewReading : public QWidget, public SingleForm<frmNewReading> {
    Q_OBJECT
  public:
    // The window's load: laid out for the buffers as they are (empty from the main menu).
    frmNewReading();
    ~frmNewReading() override;

    // Public members, in the order other windows rely on.
    bool ReadingChanged = false;
    bool frmReadingCardsIsLoaded = false;
    int16_t ThisLocationNumber = 1;
    int16_t QueryLocation = 1;
    int16_t DeckCardsLeft = 0;
    int IMGTop = 0, IMGLeft = 0, IMGWidth = 735, IMGHeight = 975;

    // Lays the window out for CurrentSpread and DeckDesign.
    void Initialize();
    // Rebuilds the window, strip included, from a saved reading in the buffers.
    void FillFields();

    // Controls other windows use, indexed by location number 1..32 (0 unused).
    std::array<QWidget*, 33> picLocation{};
    std::array<ImageBox*, 33> imgCard{};
    std::array<QLabel*, 33> lblCardTitle{};
    std::array<QLabel*, 33> lblCardName{};
    std::array<QLabel*, 33> lblCardNumber{};
    QLineEdit* txtIssue = nullptr;
    QLabel* lblTheIssue = nullptr;

    QWidget* picControlPanel = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdDeal = nullptr;
    QPushButton* cmdNextCard = nullptr;
    QPushButton* cmdAllCards = nullptr;
    QPushButton* cmdInterpret = nullptr;
    QPushButton* cmdNotes = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdFakeShuffle = nullptr;
    QPushButton* cmdQuickHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* Timer1 = nullptr;
    QWidget* picIntroduction = nullptr;
    ImageBox* imgSide = nullptr;
    QLabel* lblSpreadTitle = nullptr;
    QLabel* lblSpreadDescription = nullptr;
    QLabel* lblIssue = nullptr;
    QWidget* picSpread = nullptr;
    ImageBox* imgBackground = nullptr;

    void cmdContinue_Click();
    void cmdDeal_Click();
    void cmdNextCard_Click();
    void cmdAllCards_Click();
    void cmdInterpret_Click();
    void cmdNotes_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdQuickHelp_Click();
    void cmdClose_Click();
    // A click on location box i or on one of its labels or its card.
    void picLocation_Click(int i);

    // Shows a dealt card in location n: its picture fitted into the IMG box and its title.
    void ShowCardInLocation(int n, int16_t card, bool upright);
    // Makes the reading window the active window again.
    void GiveFocus();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void BuildControls();
    void BuildLocation(int i);
    void OpenStrip();
    void ShowSpreadPage(bool spread);
    void txtIssue_LostFocus();
    void Timer1_Timer();
    void SubWindowActivated(QMdiSubWindow* w);
    void Form_Activate();
    // The shuffle animation while a key other than Space holds the Shuffle button down.
    void KeyShuffle(int key);

    QMdiSubWindow* sub_ = nullptr;
    bool StripOpened = false;
    bool SavedDealEnabled = false;
    bool onQuestionPage_ = true;
    bool active_ = false;
    int lastTop_ = INT_MIN, lastLeft_ = INT_MIN;
    // The key that started the running shuffle animation; 0 when none did.
    int shuffleKey_ = 0;
};
