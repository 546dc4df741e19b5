#include "readings/frmSaveEntry.h"

#include "core/mdlFORM.h"
#include "core/mdlVariables.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/EntryWindows.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {
// What the user may type into the name box, in stored bytes.
constexpr int kTypedNameLimit = 30;
} // namespace

frmSaveEntry::frmSaveEntry(EntryKind kind, const QString& caption, const QString& listName, void (*unload)())
    : kind_(kind), unload_(unload) {
    setWindowTitle(caption);
    resize(TwipsToPx(3585), TwipsToPx(2835));
    SetSurfaceColor(this, Qt::black);
    lblSaveAs = Placed(NewEntryLabel(this, QStringLiteral("Save as:")), "lblSaveAs", 120, 120, 855, 255);
    txtSaveAs = Placed(new QLineEdit(this), "txtSaveAs", 120, 360, 3375, 285);
    PaintEntryBox(txtSaveAs);
    lstNames = Placed(new QListWidget(this), listName, 120, 600, 3375, 1620);
    PaintEntryBox(lstNames);
    cmdSave = Placed(new QPushButton(QStringLiteral("&Save"), this), "cmdSave", 1440, 2350, 975, 375);
    cmdSave->setEnabled(false);
    cmdCancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel", 2520, 2350, 975, 375);

    connect(txtSaveAs, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Emptying the box leaves Save as it was.
        if (!t.isEmpty()) cmdSave->setEnabled(true);
    });
    connect(txtSaveAs, &QLineEdit::textEdited, this, [this] { txtSaveAs_Edited(); });
    // Only a selected name counts: focus arriving in the list makes a row current without
    // selecting it, and must not replace the typed name.
    connect(lstNames, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = lstNames->selectedItems();
        if (!selected.isEmpty()) lstNames_Selected(lstNames->row(selected.first()));
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtSaveAs->installEventFilter(this);
    lstNames->installEventFilter(this);

    PrepareDialog(this);
    CenterForm(this);

    // The proposal may be longer than what can be typed; it is not cut.
    txtSaveAs->setText(ToQ(ProposedEntryName(kind_)));
    previousText_ = txtSaveAs->text();
    fillNames();
}

void frmSaveEntry::fillNames() {
    for (const std::string& name : SaveListNames(kind_))
        lstNames->addItem(ToQ(name));
    lstNames->setCurrentRow(-1);
    bool named = kind_ == EntryKind::Reading ? !CurrentReading.EntryName.trimmed().empty()
                                             : !CurrentDiary.EntryName.trimmed().empty();
    if (!named) return;
    QList<QListWidgetItem*> same =
        lstNames->findItems(txtSaveAs->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!same.isEmpty()) lstNames->setCurrentItem(same.first());
}

void frmSaveEntry::txtSaveAs_Edited() {
    // The typing limit counts stored bytes and lets the user shorten a longer proposal.
    QString t = txtSaveAs->text();
    int limit = std::max(kTypedNameLimit, Win1252Length(previousText_));
    if (Win1252Length(t) > limit) {
        int cursor = txtSaveAs->cursorPosition();
        while (cursor > 0 && Win1252Length(t) > limit)
            t.remove(--cursor, 1);
        QSignalBlocker block(txtSaveAs);
        txtSaveAs->setText(t);
        txtSaveAs->setCursorPosition(cursor);
    }
    previousText_ = txtSaveAs->text();
    if (!previousText_.isEmpty()) cmdSave->setEnabled(true);
}

void frmSaveEntry::lstNames_Selected(int row) {
    if (row < 0) return;
    cmdSave->setEnabled(true);
    txtSaveAs->setText(lstNames->item(row)->text());
    previousText_ = txtSaveAs->text();
}

void frmSaveEntry::cmdSave_Click() {
    if (SaveEntry(kind_, FromQ(txtSaveAs->text())) != SaveOutcome::Saved) return;
    SetEntryChanged(kind_, false);
    unload_();
}

void frmSaveEntry::cmdCancel_Click() {
    unload_();
}

void frmSaveEntry::reject() {
    cmdCancel_Click();
}

bool frmSaveEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSaveAs && event->type() == QEvent::FocusIn) {
        // The box offers its name for replacing: typing into it starts a new name. A click
        // places the cursor instead.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) txtSaveAs->selectAll();
    }
    if ((watched == txtSaveAs || watched == lstNames) && IsEnterPress(event)) {
        // Enter saves whether Save is enabled or not.
        cmdSave_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
