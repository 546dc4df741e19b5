#pragma once
#include "platform/SingleForm.h"

#include <QDialog>

class frmOpenReading : public QDialog, public SingleForm<frmOpenReading> {
    Q_OBJECT
public:
    frmOpenReading();
};
