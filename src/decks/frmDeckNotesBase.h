#pragma once
// The Deck Notes window of the designer and of the viewer: the deck's notes at the top right of
// the frame; it closes on Close, on Esc and when another window of the frame becomes active.
#include "platform/SidePanel.h"

#include <QWidget>

class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;

class frmDeckNotesBase : public QWidget {
    Q_OBJECT
  public:
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdClose = nullptr;
    // Close and Esc: the window ends and gives the keyboard back to the window that opened it.
    void cmdClose_Click();

  protected:
    // unload is the window's own unload.
    explicit frmDeckNotesBase(void (*unload)());
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void unloadNotes();

    void (*unload_)();
    PanelOpener opener_;
    QMdiSubWindow* sub_ = nullptr;
    bool closing_ = false;
};
