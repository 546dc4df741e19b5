#pragma once
// The frame: a maximised multiple-document window without menu bar; every working window is a
// child in it and every dialog is modal over it.
#include <QMainWindow>

class QMdiArea;

class MDIMainForm : public QMainWindow {
    Q_OBJECT
public:
    static MDIMainForm* instance();
    static bool exists();
    QMdiArea* mdiArea() const { return mdiArea_; }

private:
    MDIMainForm();
    QMdiArea* mdiArea_ = nullptr;
};
