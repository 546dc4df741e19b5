#pragma once
// The reading window: the question page and the spread page with its location boxes, into
// which the card strip deals.
#include "platform/SingleForm.h"

#include <QWidget>
#include <array>
#include <cstdint>

class ImageBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmNewReading : public QWidget, public SingleForm<frmNewReading> {
    Q_OBJECT
public:
    frmNewReading();
    ~frmNewReading() override;

    // Public members, in the order other windows rely on.
    bool ReadingChanged = false;
    bool frmReadingCardsIsLoaded = false;
    int16_t ThisLocationNumber = 1;
    int16_t QueryLocation = 1;
    int16_t DeckCardsLeft = 0;
    int IMGTop = 0, IMGLeft = 0, IMGWidth = 735, IMGHeight = 975;

    void Initialize();
    void FillFields();

    // Controls other windows use, indexed by location number 1..32 (0 unused).
    std::array<QWidget*, 33> picLocation{};
    std::array<ImageBox*, 33> imgCard{};
    std::array<QLabel*, 33> lblCardTitle{};
    std::array<QLabel*, 33> lblCardName{};
    std::array<QLabel*, 33> lblCardNumber{};
    QLineEdit* txtIssue = nullptr;
    QLabel* lblTheIssue = nullptr;
};
