/*
 * Wraps each window test between the base fixture's set-up, which runs first, and its clean-up,
 * which runs last, so the windows live and die while the program folder is in place. The tests
 * open the windows themselves. They can compare a list widget's contents as a whole through Rows,
 * which copies the item texts in display order.
 */
#pragma once
// Window tests of the save, open and notes windows: the designs of SavedEntriesFixtures.h
// installed, the frame shown, and every window of theirs unloaded afterwards.
#include "SavedEntriesFixtures.h"
#include "app/MDIMainForm.h"
#include "core/frmGetPassword.h"
#include "readings/frmDiaryNotes.h"
#include "readings/frmNewDiary.h"
#include "readings/frmNewReading.h"
#include "readings/frmOpenDiary.h"
#include "readings/frmOpenReading.h"
#include "readings/frmReadingNotes.h"
#include "readings/frmSaveDiary.h"
#include "readings/frmSaveReading.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>

class EntryWindowsTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        InstallEntryDesigns();
        MDIMainForm::instance()->show();
    }
    void TearDown() override {
        frmSaveReading::unloadForm();
        frmSaveDiary::unloadForm();
        frmOpenReading::unloadForm();
        frmOpenDiary::unloadForm();
        frmReadingNotes::unloadForm();
        frmDiaryNotes::unloadForm();
        frmGetPassword::unloadForm();
        frmNewReading::unloadForm();
        frmNewDiary::unloadForm();
        // Handles the events still pending after the unloads before the base fixture cleans up.
        QApplication::processEvents();
        ProgramFolderTest::TearDown();
    }
    static QStringList Rows(QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
};
