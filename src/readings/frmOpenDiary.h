#pragma once
#include "platform/SingleForm.h"

#include <QDialog>

class frmOpenDiary : public QDialog, public SingleForm<frmOpenDiary> {
    Q_OBJECT
public:
    frmOpenDiary();
};
