#pragma once
#include "platform/SingleForm.h"

#include <QWidget>

class frmQuickHelp : public QWidget, public SingleForm<frmQuickHelp> {
    Q_OBJECT
public:
    frmQuickHelp();
};
