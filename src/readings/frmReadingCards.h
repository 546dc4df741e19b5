#pragma once
// The card strip: the reading's face-down cards fanned in rows, docked below the reading window.
// Its state lives in the deal engine and outlives the window.
#include "platform/SingleForm.h"
#include "readings/mdlDeal.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>

class frmReadingCards : public QWidget, public SingleForm<frmReadingCards> {
    Q_OBJECT
  public:
    // Loading the window opens the strip (Form_Load).
    frmReadingCards();
    ~frmReadingCards() override;

    static inline int16_t& MaxCardsUsed = ReadingStrip.MaxCardsUsed;
    static inline bool& LoadingReading = ReadingStrip.LoadingReading;
    static inline bool& StopShuffleFlag = ReadingStrip.StopShuffleFlag;

    // The strip's opening: gathers and shuffles every card of the used types and docks the strip.
    void Form_Load();
    void PickRandomCard();
    // The shuffle animation: moves face-down cards about until StopShuffle.
    void FakeShuffle();
    static void StopShuffle();
    // The stored strip, whether the window is open or not; these never open it.
    static int16_t getLocationCard(int Index);
    static bool getLocationIsUpright(int Index);
    static void setLocationCard(int Index, int16_t Value);
    static void setLocationIsUpright(int Index, bool Value);
    void MoveForm();
    // Closing the strip (its Unload); the stored strip stays.
    static void unloadForm();
    // A shuffle animation is running; commands that must not run inside one check this.
    static bool ShuffleRunning() { return shuffleDepth_ > 0; }
    // Shows exactly the positions the stored strip holds face down, in the back colour.
    void ShowStripCards();
    // Deals strip position k, as a click on it does.
    void picCard_Click(int k);

    // Strip positions 1..100 (0 unused).
    std::array<QWidget*, 101> picCard{};

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Form_Unload();
    QColor backColor_;
    bool unloaded_ = false;
    static inline int shuffleDepth_ = 0;
};
