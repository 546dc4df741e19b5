#pragma once
// The notes window of readings and diary entries: edits the entry buffer's notes in place and
// closes when another window of the frame becomes active. frmReadingNotes and frmDiaryNotes
// are its two kinds.
#include "platform/SidePanel.h"
#include "readings/mdlSavedEntries.h"

#include <QString>
#include <QWidget>

class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;

// The size of a notes window and of its parts, in twips.
struct NotesLayout {
    int width, height;
    int textWidth, textHeight;
    int closeLeft, closeTop;
};

class frmEntryNotes : public QWidget {
    Q_OBJECT
  public:
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdClose = nullptr;

    // Close and Esc: the window ends and gives the keyboard back to the window that opened it.
    void cmdClose_Click();

  protected:
    // unload is the kind's own unload, so the window can end itself.
    frmEntryNotes(EntryKind kind, const QString& caption, const NotesLayout& layout, void (*unload)());
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void txtComments_Change(int position, int removed, int added);
    void storeNotes();
    void unloadNotes();
    void otherWindowActivated(QMdiSubWindow* active);

    EntryKind kind_;
    void (*unload_)();
    PanelOpener opener_;
    QMdiSubWindow* sub_ = nullptr;
    // The text the box showed when the window was loaded.
    QString loadedText_;
    bool cutting_ = false;
    bool closing_ = false;
};
