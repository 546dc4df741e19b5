#include "readings/frmEntryNotes.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/EntryWindows.h"
#include "platform/Shell.h"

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

FixedText<2500>& NotesOf(EntryKind kind) {
    return kind == EntryKind::Reading ? CurrentReading.Notes : CurrentDiary.Notes;
}

// The box's text exactly as typed: plain-text export would turn no-break spaces into blanks.
QString BoxText(const QPlainTextEdit* box) {
    QString t = box->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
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
    loadedText_ = BoxText(txtComments);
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
    if (cutting_) return;
    // Typing or pasting past the limit keeps only the part of the new text that fits.
    int over = Win1252Length(BoxText(txtComments)) - kNotesLimit;
    if (over > 0 && added > 0) {
        QTextDocument* doc = txtComments->document();
        int end = position + added;
        int start = end;
        while (over > 0 && start > position) {
            --start;
            QChar c = doc->characterAt(start);
            if (c.isLowSurrogate() && start > position && doc->characterAt(start - 1).isHighSurrogate())
                --start;
            over -= c == QChar::ParagraphSeparator || c == QLatin1Char('\n') ? 2 : 1;
        }
        QTextCursor cut(doc);
        cut.setPosition(start);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cutting_ = true;
        cut.removeSelectedText();
        cutting_ = false;
    }
    storeNotes();
}

void frmEntryNotes::storeNotes() {
    NotesOf(kind_) = FromQ(BoxText(txtComments));
}

void frmEntryNotes::cmdClose_Click() {
    if (closing_) return;
    closing_ = true;
    if (BoxText(txtComments) != loadedText_) SetEntryChanged(kind_, true);
    unload_();
}

void frmEntryNotes::otherWindowActivated(QMdiSubWindow* active) {
    // Only another window of the frame takes the activation away; a dialog over the frame does not.
    if (active && active != sub_) cmdClose_Click();
}

bool frmEntryNotes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
