#pragma once
// The diary window: the question page and the spread page, where the user states the real card
// that fell on each location.
#include "platform/SingleForm.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

class ImageBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNewDiary : public QWidget, public SingleForm<frmNewDiary> {
    Q_OBJECT
public:
    frmNewDiary();
    ~frmNewDiary() override;

    std::string NONE_CardName = " [Select]";
    bool DiaryChanged = false;
    bool LoadingDiary = false;
    int16_t ThisLocationNumber = 1;
    int16_t QueryLocation = 1;

    void Initialize();
    void FillFields();
    void GiveFocusToCard(int index);
    // List index of " [Select]" in location index's card list, 0 when absent.
    int getIndexOfNONE(int index) const;
    // The current entry of location i's card list is a card, not " [Select]".
    bool LocationHasCard(int i) const;

    // Controls other windows use, indexed by location number 1..32 (0 unused).
    std::array<QWidget*, 33> picLocation{};
    std::array<ImageBox*, 33> imgCard{};
    std::array<QLabel*, 33> lblCardTitle{};
    std::array<QLabel*, 33> lblCardNumber{};
    std::array<QCheckBox*, 33> chkReversed{};
    std::array<QPushButton*, 33> cmdCardTitle{};
    QLineEdit* txtIssue = nullptr;
    QLabel* lblTheIssue = nullptr;
};
