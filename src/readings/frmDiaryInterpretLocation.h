#pragma once
#include "platform/SingleForm.h"

#include <QWidget>

class frmDiaryInterpretLocation : public QWidget, public SingleForm<frmDiaryInterpretLocation> {
    Q_OBJECT
public:
    frmDiaryInterpretLocation();
};
