#pragma once
#include "platform/SingleForm.h"

#include <QWidget>

class frmReadingNotes : public QWidget, public SingleForm<frmReadingNotes> {
    Q_OBJECT
public:
    frmReadingNotes();
};
