/*
 * Edits the notes of the current reading or diary entry directly in the shared entry record. Each
 * edit is cut to the limit and stored at once, so closing has nothing to save and just decides
 * whether the entry counts as changed. The window ends through its Close button, Esc or the
 * activation of another window in the frame, and these paths meet in unloadNotes.
 */
#include "readings/frmEntryNotes.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/EntryWindows.h"
#include "platform/Shell.h"
#include "platform/TypingLimit.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// What the user may type, in stored bytes (a line break is stored as two).
constexpr int kNotesLimit = 2500;

// Returns a reference into the global record, so assigning to the result changes the entry itself.
FixedText<2500>& NotesOf(EntryKind kind) {
    return kind == EntryKind::Reading ? CurrentReading.Notes : CurrentDiary.Notes;
}

} // namespace

frmEntryNotes::frmEntryNotes(EntryKind kind, const QString& caption, const NotesLayout& layout,
                             void (*unload)())
    : kind_(kind), unload_(unload) {
    setWindowTitle(caption);
    resize(TwipsToPx(layout.width), TwipsToPx(layout.height));
    SetSurfaceColor(this, Qt::black);
    txtComments =
        Placed(new QPlainTextEdit(this), "txtComments", 120, 120, layout.textWidth, layout.textHeight);
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PaintEntryBox(txtComments);
    cmdClose = Placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", layout.closeLeft,
                      layout.closeTop, 975, 375);

    txtComments->setPlainText(ToQ(NotesOf(kind_).trimmed()));
    // Read back from the box, not from the record, so the comparison at closing sets two texts of
    // the same form side by side.
    loadedText_ = BoxText(txtComments);
    // Connected after the first setPlainText, so loading the notes does not run the change
    // handler.
    connect(txtComments->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { txtComments_Change(position, removed, added); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    txtComments->installEventFilter(this);
    cmdClose->installEventFilter(this);

    sub_ = AttachToFrame(this);
    PlaceFormTopRight(this);
    connect(FrameArea(), &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* active) { otherWindowActivated(active); });
}

void frmEntryNotes::txtComments_Change(int position, int, int added) {
    // Cutting edits the document and raises contentsChange again; the flag ends that inner call.
    if (cutting_) return;
    // Typing or pasting past the limit keeps only the part of the new text that fits.
    cutting_ = true;
    CutTypingToFit(txtComments, position, added, kNotesLimit);
    cutting_ = false;
    storeNotes();
}

void frmEntryNotes::storeNotes() {
    NotesOf(kind_) = FromQ(BoxText(txtComments));
}

void frmEntryNotes::cmdClose_Click() {
    if (closing_) return;
    // Copied to the stack because unloadNotes ends this window, after which its members must not
    // be read.
    PanelOpener opener = opener_;
    unloadNotes();
    opener.GiveFocusBack();
}

void frmEntryNotes::unloadNotes() {
    if (closing_) return;
    // Set before unload_, since ending the window can move the activation and call back in here.
    closing_ = true;
    // Compares texts instead of noting edits: a text typed and then deleted again leaves the entry
    // unmarked.
    if (BoxText(txtComments) != loadedText_) SetEntryChanged(kind_, true);
    unload_();
}

void frmEntryNotes::otherWindowActivated(QMdiSubWindow* active) {
    // Only another window of the frame takes the activation away; a dialog over the frame does not.
    if (active && active != sub_) unloadNotes();
}

// Installed on the text box and the button, because a key press goes first to the child with the
// focus. Returning true keeps Esc from travelling further.
bool frmEntryNotes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
