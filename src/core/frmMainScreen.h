#pragma once
// The main menu: loaded once, afterwards only hidden and shown.
#include "platform/SingleForm.h"

#include <QWidget>
#include <cstdint>

class frmMainScreen : public QWidget, public SingleForm<frmMainScreen> {
    Q_OBJECT
public:
    frmMainScreen();
    void lblButton_Click(int16_t index);
};
