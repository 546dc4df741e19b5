#pragma once
// The main menu: loaded once, afterwards only hidden and shown. Its buttons start the activities.
#include "platform/SingleForm.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>

class ImageBox;
class QLabel;

class frmMainScreen : public QWidget, public SingleForm<frmMainScreen> {
    Q_OBJECT
  public:
    frmMainScreen();
    // Starts the activity of button index (1-9, 11); any other index does nothing.
    void lblButton_Click(int16_t index);

    // The back colour of a pressed button.
    QColor PressedColor;

    ImageBox* imgMainScreen = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblSubTitle = nullptr;
    QLabel* lblReadings = nullptr;
    QLabel* lblDiary = nullptr;
    QLabel* lblTools = nullptr;
    QLabel* lblPackage = nullptr;
    QLabel* lblFileMenu = nullptr;
    // Indexes 1-9 and 11; the others stay empty.
    std::array<QLabel*, 12> lblButton{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    void ShowHelp();
    int16_t IndexOf(QObject* o) const;
};
