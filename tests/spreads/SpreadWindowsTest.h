/*
 * Provides the spread window tests with a fixture built on RoadTest, whose helpers open the spread
 * menu, read and click list rows and reach a location's box, and with a function that answers the
 * password prompt. A test calls AnswerPassword before the action that opens the prompt, because
 * the prompt blocks that action until it is closed.
 */
#pragma once
// Window tests of the spread library: a shown frame with the main menu, and every spread window
// unloaded afterwards.
#include "platform/FileDialogs.h"
#include "readings/RoadTest.h"
#include "spreads/SpreadSurface.h"
#include "spreads/frmDeckChooser.h"
#include "spreads/frmDesignSpread.h"
#include "spreads/frmGetSpreadBackground.h"
#include "spreads/frmLocationAttributes.h"
#include "spreads/frmSaveSpread.h"
#include "spreads/frmSpreadComments.h"
#include "spreads/frmSpreadInfo.h"
#include "spreads/frmSpreadInfo_LocationAttributes.h"
#include "spreads/frmSpreads.h"
#include "core/frmGetPassword.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

class SpreadWindowsTest : public RoadTest {
  protected:
    // The spread windows go first and the base class comes last, so no form is left when RoadTest
    // undoes its own set-up.
    void TearDown() override {
        SetFileOpenDialogForTests({});
        frmGetSpreadBackground::unloadForm();
        frmSaveSpread::unloadForm();
        frmLocationAttributes::unloadForm();
        frmSpreadComments::unloadForm();
        frmSpreadInfo_LocationAttributes::unloadForm();
        frmDesignSpread::unloadForm();
        frmSpreadInfo::unloadForm();
        frmDeckChooser::unloadForm();
        frmSpreads::unloadForm();
        frmGetPassword::unloadForm();
        Settle();
        RoadTest::TearDown();
    }
    static QStringList Rows(QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // The click goes to the viewport because visualItemRect gives viewport coordinates. The row
    // must exist and be scrolled into view.
    static void ClickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Here i is the location number, counted from 1.
    static LocationBox* Box(SpreadSurface* s, int i) { return s->picLocation[static_cast<std::size_t>(i)]; }
    // The menu opened from the main menu's Spreads button.
    frmSpreads* OpenMenu() {
        frmMainScreen::instance()->lblButton_Click(6);
        Settle();
        return frmSpreads::loaded();
    }
};

#include <QLineEdit>

// Answers the next password prompt with text.
inline void AnswerPassword(const QString& text) {
    // The text is captured by value, as the lambda runs after this function has returned.
    WhenModal([text] {
        auto* p = frmGetPassword::loaded();
        ASSERT_NE(p, nullptr);
        p->txtPassword->setText(text);
        Click(p->cmdOK);
    });
}
