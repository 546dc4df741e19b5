#pragma once
// Window tests of the set-up dialogs, the diary window and its chooser: a shown frame, a small
// installed spread and deck, and every window of the activity unloaded afterwards.
#include "app/MDIMainForm.h"
#include "app/frmMainScreen.h"
#include "core/mdlVariables.h"
#include "platform/MdiChild.h"
#include "readings/frmDiaryCards.h"
#include "readings/frmDiaryHelp.h"
#include "readings/frmDiaryInterpretLocation.h"
#include "readings/frmDiaryNotes.h"
#include "readings/frmNewDiary.h"
#include "readings/frmNewReading.h"
#include "readings/frmSaveDiary.h"
#include "readings/frmSelectSpread.h"
#include "readings/frmSelectSpreadforDiary.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

class ReadingsUiTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 20, 30);
        MDIMainForm::instance()->show();
    }
    void TearDown() override {
        frmDiaryCards::unloadForm();
        frmSelectSpread::unloadForm();
        frmSelectSpreadforDiary::unloadForm();
        frmDiaryInterpretLocation::unloadForm();
        frmDiaryNotes::unloadForm();
        frmDiaryHelp::unloadForm();
        frmSaveDiary::unloadForm();
        frmNewDiary::unloadForm();
        frmNewReading::unloadForm();
        Settle();
        ProgramFolderTest::TearDown();
    }
    // Lets unloaded windows go.
    static void Settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QStringList Rows(const QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // What the main menu's Diary New does, with the set-up's Select pressed.
    static frmNewDiary* NewDiaryEntry() {
        ClearCurrentSpread();
        ClearCurrentDiary();
        ShowForm(frmNewDiary::instance());
        frmSelectSpreadforDiary::instance()->cmdSelect_Click();
        Settle();
        return frmNewDiary::loaded();
    }
    // Buttons and text boxes on coloured surfaces keep the application's colours, enabled and disabled.
    static void ExpectOrdinaryColors(const QWidget* w) {
        const QPalette app = QApplication::palette(w);
        const std::vector<QPalette::ColorRole> roles =
            w->inherits("QLineEdit") ? std::vector{QPalette::Base, QPalette::Text}
                                     : std::vector{QPalette::Button, QPalette::ButtonText};
        for (auto group : {QPalette::Active, QPalette::Disabled})
            for (auto role : roles)
                EXPECT_EQ(w->palette().color(group, role), app.color(group, role))
                    << w->metaObject()->className() << " group " << group << " role " << role;
    }
    // Runs a modal dialog's exec() while act drives it; the dialog is cancelled if act leaves it open.
    template <class D> static void WhileModal(std::function<void(D*)> act, std::function<void()> open) {
        QTimer::singleShot(0, [act] {
            if (D* d = D::loaded())
                act(d);
            else
                ADD_FAILURE() << "the dialog did not open";
            if (D* d = D::loaded()) d->reject();
        });
        open();
    }
};
