#pragma once
#include "platform/SingleForm.h"

#include <QWidget>

class frmDiaryHelp : public QWidget, public SingleForm<frmDiaryHelp> {
    Q_OBJECT
public:
    frmDiaryHelp();
};
