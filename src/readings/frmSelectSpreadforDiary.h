#pragma once
#include "platform/SingleForm.h"

#include <QDialog>

class frmSelectSpreadforDiary : public QDialog, public SingleForm<frmSelectSpreadforDiary> {
    Q_OBJECT
public:
    frmSelectSpreadforDiary();
};
