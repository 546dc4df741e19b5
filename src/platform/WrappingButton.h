#pragma once
// A push button whose caption wraps onto more lines, and takes a smaller font where it must, so
// the whole caption shows within the button's fixed size. Its text stays the caption as set.
#include <QPushButton>

class WrappingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override;
};
