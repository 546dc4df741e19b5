#pragma once
#include "platform/SingleForm.h"

#include <QDialog>

class frmSelectSpread : public QDialog, public SingleForm<frmSelectSpread> {
    Q_OBJECT
public:
    frmSelectSpread();
};
