#pragma once
#include "platform/SingleForm.h"

#include <QWidget>

class frmDiaryNotes : public QWidget, public SingleForm<frmDiaryNotes> {
    Q_OBJECT
public:
    frmDiaryNotes();
};
