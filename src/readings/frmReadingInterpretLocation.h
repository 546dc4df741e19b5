#pragma once
#include "platform/SingleForm.h"

#include <QWidget>

class frmReadingInterpretLocation : public QWidget, public SingleForm<frmReadingInterpretLocation> {
    Q_OBJECT
public:
    frmReadingInterpretLocation();
};
