#pragma once
#include "platform/SingleForm.h"

#include <QDialog>

class frmSaveReading : public QDialog, public SingleForm<frmSaveReading> {
    Q_OBJECT
public:
    frmSaveReading();
};
