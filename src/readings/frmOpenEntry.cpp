/*
 * Lists the saved readings or diary entries and deletes or opens the selected one; kind_ picks the
 * store and the window to fill. The constructor ends in fillList, and each action starts from
 * selectedEntry, which gives back the stored bytes of the row. Opening goes in fixed steps: check
 * into buffers_, load, unload the dialog, then have the entry window rebuild itself.
 */
#include "readings/frmOpenEntry.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/EntryWindows.h"
#include "platform/Shell.h"

#include <QByteArray>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// The stored bytes of a list entry travel with its row, so the name is taken back unchanged.
constexpr int kEntryRole = Qt::UserRole;
} // namespace

frmOpenEntry::frmOpenEntry(EntryKind kind, const QString& caption, const QString& label,
                           const QString& listName, void (*unload)())
    : kind_(kind), unload_(unload) {
    setWindowTitle(caption);
    resize(TwipsToPx(4185), TwipsToPx(3615));
    SetSurfaceColor(this, Qt::black);
    lblSelectSpread = Placed(NewEntryLabel(this, label), "lblSelectSpread", 120, 120, 1575, 255);
    lstEntries = Placed(new QListWidget(this), listName, 120, 360, 3975, 2595);
    PaintEntryBox(lstEntries);
    // A long name ends in an ellipsis rather than calling up a scroll bar.
    lstEntries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cmdDelete = Placed(new QPushButton(QStringLiteral("&Delete"), this), "cmdDelete", 960, 3120, 975, 375);
    cmdOpen = Placed(new QPushButton(QStringLiteral("&Open"), this), "cmdOpen", 2040, 3120, 975, 375);
    cmdCancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel", 3120, 3120, 975, 375);

    // This handler can only enable the buttons; disabling them is left to fillList.
    connect(lstEntries, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedEntry().empty()) {
            cmdDelete->setEnabled(true);
            cmdOpen->setEnabled(true);
        }
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    lstEntries->installEventFilter(this);

    PrepareDialog(this);
    // Enter opens, as in the list; Delete asks first, and only when pressed itself.
    SetDefaultButton(this, cmdOpen);
    // Comes last, since selecting the first row fires the selection handler, which needs the
    // connection and both buttons in place.
    fillList();
}

void frmOpenEntry::fillList() {
    CenterForm(this);
    // Disabled before the list is cleared; selecting row 0 below enables both again. With no
    // entries they stay disabled.
    cmdDelete->setEnabled(false);
    cmdOpen->setEnabled(false);
    lstEntries->clear();
    for (const std::string& entry : OpenListEntries(kind_)) {
        // The list is passed as parent, so the item is appended to it and owned by it, and clear()
        // frees it.
        auto* item = new QListWidgetItem(ToQ(ListEntryText(entry)), lstEntries);
        item->setData(kEntryRole, QByteArray::fromStdString(entry));
    }
    if (lstEntries->count() > 0) lstEntries->setCurrentRow(0);
}

std::string frmOpenEntry::selectedEntry() const {
    const QList<QListWidgetItem*> items = lstEntries->selectedItems();
    if (items.isEmpty()) return {};
    return items.first()->data(kEntryRole).toByteArray().toStdString();
}

void frmOpenEntry::cmdDelete_Click() {
    std::string entry = selectedEntry();
    if (entry.empty()) return;
    if (!AskAndDeleteEntry(kind_, entry)) return;
    // Reached after a deletion; otherwise the list and its selection stay as they were.
    fillList();
}

// Each step can end the attempt and leave the dialog open: no selection, a check that does not
// pass, a missing deck or a failed load.
void frmOpenEntry::cmdOpen_Click() {
    std::string entry = selectedEntry();
    if (entry.empty()) return;
    auto askPassword = [](const std::string& stored) { return AskPassword(stored); };
    if (CheckEntryForOpen(kind_, NameOfListEntry(entry), askPassword, buffers_) != OpenCheck::Passed) return;
    // The diary window clears this at the end of FillFields and whenever it loads.
    if (kind_ == EntryKind::Diary) frmNewDiary::instance()->LoadingDiary = true;
    switch (LoadCheckedEntry(kind_, buffers_)) {
    case OpenLoad::Loaded:
        break;
    case OpenLoad::DeckRemoved: {
        // The record stays in the file; without its deck it cannot be opened now.
        QListWidgetItem* gone = lstEntries->selectedItems().value(0);
        // Deleting an item also takes it out of its list; a null pointer would do nothing.
        delete gone;
        lstEntries->setCurrentRow(-1);
        // Leaves no row chosen, so Open and Delete return at once until the user picks another
        // entry.
        lstEntries->clearSelection();
        return;
    }
    case OpenLoad::Failed:
        return;
    }
    unload_();
    fillEntryWindow();
}

void frmOpenEntry::fillEntryWindow() {
    if (kind_ == EntryKind::Reading)
        frmNewReading::instance()->FillFields();
    else
        frmNewDiary::instance()->FillFields();
    // Runs after FillFields, so that filling the window does not mark the entry as changed.
    SetEntryChanged(kind_, false);
}

void frmOpenEntry::unloadEntryWindow() {
    if (kind_ == EntryKind::Reading)
        frmNewReading::unloadForm();
    else
        frmNewDiary::unloadForm();
}

// Cancelling closes the entry window as well as the dialog, so the main menu is what remains.
void frmOpenEntry::cmdCancel_Click() {
    unload_();
    unloadEntryWindow();
    ShowMainMenu();
}

// QDialog calls this for Esc and when the window is closed. The default would merely hide the
// dialog, without unloading the forms or showing the main menu.
void frmOpenEntry::reject() {
    cmdCancel_Click();
}

bool frmOpenEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstEntries && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (IsEnterKey(key)) {
            cmdOpen_Click();
            // The key is consumed, as Enter would otherwise travel on to the dialog and press the
            // default Open button too.
            return true;
        }
        if (key == Qt::Key_Delete) {
            cmdDelete_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
