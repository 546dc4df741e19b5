#pragma once
// The designer's notes panel: the spread's notes.
#include "platform/SingleForm.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class frmSpreadComments : public QWidget, public SingleForm<frmSpreadComments> {
    Q_OBJECT
  public:
    frmSpreadComments();
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdClose = nullptr;
};
