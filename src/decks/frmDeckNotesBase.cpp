/*
 * Builds the notes window shared by the designer and the viewer, and sees that it closes once.
 * Close, Esc and the activation of another child window all end in unloadNotes, which calls the
 * unload function given by the derived form; only Close and Esc return the focus to the opener.
 */
#include "decks/frmDeckNotesBase.h"

#include "core/mdlFORM.h"
#include "decks/DeckLook.h"
#include "platform/MdiChild.h"
#include "platform/Shell.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

frmDeckNotesBase::frmDeckNotesBase(void (*unload)()) : unload_(unload) {
    setWindowTitle(QStringLiteral("Deck Notes"));
    resize(TwipsToPx(4530), TwipsToPx(4050));
    DeckWindowLook(this);
    txtComments = DeckTextBox(this, "txtComments", 120, 120, 4335, 3375);
    txtComments->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: rgb(64,64,64); color: white; border: 1px solid rgb(128,128,128); }"));
    cmdClose = DeckButton(this, "cmdClose", QStringLiteral("&Close"), 3480, 3600);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    txtComments->installEventFilter(this);
    cmdClose->installEventFilter(this);
    sub_ = AttachToFrame(this);
    PlaceFormTopRight(this);
    connect(FrameArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        // A dialog over the frame does not take the activation away; another child window does.
        if (active && active != sub_) unloadNotes();
    });
}

void frmDeckNotesBase::cmdClose_Click() {
    if (closing_) return;
    // Copied to a local because unloading gives up this object, and opener_ with it, before the
    // focus is returned.
    PanelOpener opener = opener_;
    unloadNotes();
    opener.GiveFocusBack();
}

void frmDeckNotesBase::unloadNotes() {
    if (closing_) return;
    // Set before unloading, which can itself activate another window and lead back here; the flag
    // ends that second call.
    closing_ = true;
    unload_();
}

bool frmDeckNotesBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
