#pragma once
#include "platform/SingleForm.h"

#include <QDialog>

class frmSaveDiary : public QDialog, public SingleForm<frmSaveDiary> {
    Q_OBJECT
public:
    frmSaveDiary();
};
