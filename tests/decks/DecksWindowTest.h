/*
 * Sets up the ground that tests of the deck windows share and drives modal dialogs from outside. A
 * click that opens such a dialog does not return until the dialog closes, so a test first arms
 * WhenShown or PickWhenShown and then clicks; the armed timer plays the script from within the
 * dialog's own event loop. The list helpers find and click rows by their trimmed text, and the
 * pickers' static memory is cleared before a test so that none starts in the folder of the one
 * before.
 */
#pragma once
// Window tests of the deck library: a shown frame, a program folder with a folder of pictures and
// sounds to pick from, and every deck window unloaded afterwards.
#include "app/MDIMainForm.h"
#include "core/frmGetPassword.h"
#include "core/mdlVariables.h"
#include "decks/frmAddCard.h"
#include "decks/frmDeckCardProperties.h"
#include "decks/frmDeckCardPropertiesInfo.h"
#include "decks/frmDeckComments.h"
#include "decks/frmDeckCommentsInfo.h"
#include "decks/frmDeckInfo.h"
#include "decks/frmDecks.h"
#include "decks/frmDesignDeck.h"
#include "decks/frmGetImageFile.h"
#include "decks/frmGetSoundFile.h"
#include "decks/frmSaveDeck.h"
#include "decks/frmViewCard.h"
#include "platform/FileLists.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

class DecksWindowTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        frmGetImageFile::Memory = {};
        frmGetSoundFile::Memory = {};
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp");
        // The user's pictures lie outside the program folder.
        art = root.parent_path() / (root.filename().string() + "-art");
        std::filesystem::create_directories(art);
        // Star.BMP has its extension in capitals, so a listing also shows whether the file filter
        // minds letter case.
        for (const char* f : {"Moon.bmp", "Star.BMP", "Sun.bmp", "Tower.bmp"})
            WritePicture(art / f, 6, 9);
        for (const char* f : {"bell.wav", "wind.mp3"})
            WriteFileBytes(art / f, std::string("RIFF0000WAVE") + f);
        MDIMainForm::instance()->show();
    }
    void TearDown() override {
        frmGetImageFile::unloadForm();
        frmGetSoundFile::unloadForm();
        frmSaveDeck::unloadForm();
        frmDeckCardProperties::unloadForm();
        frmDeckCardPropertiesInfo::unloadForm();
        frmGetPassword::unloadForm();
        frmDeckComments::unloadForm();
        frmDeckCommentsInfo::unloadForm();
        frmAddCard::unloadForm();
        frmViewCard::unloadForm();
        frmDesignDeck::unloadForm();
        frmDeckInfo::unloadForm();
        frmDecks::unloadForm();
        QApplication::processEvents();
        // Widgets given to deleteLater die only when an event loop takes their DeferredDelete
        // event; no loop runs here, so those events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::error_code ec;
        // The folder is a sibling of root and needs its own removal. With an error code remove_all
        // reports instead of throwing, so the base TearDown still runs.
        std::filesystem::remove_all(art, ec);
        ProgramFolderTest::TearDown();
    }

    static QStringList Rows(QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text().trimmed();
        return rows;
    }
    static void ClickRow(QListWidget* list, int row) {
        // visualItemRect gives viewport coordinates: a row scrolled out of view would put the
        // click outside the viewport.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Gives the first match, or -1; of two rows with the same text the lower one cannot be reached
    // this way.
    static int RowOf(QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == text) return i;
        return -1;
    }
    static void ClickRow(QListWidget* list, const QString& text) {
        int row = RowOf(list, text);
        ASSERT_GE(row, 0) << text.toStdString();
        ClickRow(list, row);
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // Runs drive once the modal dialog of that class is up (and ready holds); a dialog still
    // open after a few seconds fails the test and is closed, so no test can hang.
    template <class Dialog>
    static void WhenShown(std::function<void(Dialog*)> drive, std::function<bool(Dialog*)> ready = {}) {
        // The timer takes a copy of the function at every round, so the count sits behind a shared
        // pointer that the copies have in common.
        auto tries = std::make_shared<int>(0);
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [drive, ready, tries, poll] {
            QPointer<Dialog> d = Dialog::loaded();
            // A visible dialog may still lie under another modal one, so it must also be the
            // active one. 300 further looks, 10 ms apart, give it about three seconds.
            if (!d || !d->isVisible() || QApplication::activeModalWidget() != d.data() ||
                (ready && !ready(d))) {
                if (++*tries > 300) return (void)(ADD_FAILURE() << "dialog not shown");
                QTimer::singleShot(10, *poll);
                return;
            }
            // Set before drive runs, because drive may itself block in a second dialog. With the
            // dialog as context the timer lapses when the dialog is destroyed.
            QTimer::singleShot(5000, d, [d] {
                if (d && d->isVisible()) {
                    ADD_FAILURE() << "dialog left open";
                    d->done(QDialog::Rejected);
                }
            });
            drive(d);
        };
        QTimer::singleShot(0, *poll);
    }

    // In an open picker: goes to the art folder, clicks the file and Select.
    template <class Picker> void Pick(Picker* p, const QString& file) {
        p->dirSelection->setPath(QString::fromStdString(art.string()));
        ClickRow(p->filSelection, file);
        Click(p->cmdSelect);
    }
    // Waits for the picker of the given side, so the script cannot act on one opened for the
    // other. The values are captured by copy, since the lambdas run after this has returned.
    template <class Picker> void PickWhenShown(const QString& file, int side) {
        WhenShown<Picker>([this, file](Picker* p) { Pick(p, file); },
                          [side](Picker* p) { return p->GetPictureCode == side; });
    }

    std::filesystem::path art;
};
