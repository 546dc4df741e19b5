/*
 * Checks the seams between the program's own conventions and Qt: twips against pixels, CP1252 text
 * against QString, message requests against QMessageBox, and colours against palettes. The message
 * box test answers a real modal dialog from a timer, while the other tests work on windows,
 * widgets or strings directly.
 */
#include "app/MDIMainForm.h"
#include "core/mdlFORM.h"
#include "core/mdlPictures.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtMessageSeam.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/frmNewReading.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QApplication>
#include <QMdiArea>
#include <QRadioButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

class PlatformUi : public ProgramFolderTest {};

TEST_F(PlatformUi, ChildWindowIsPlacedInsideTheFrame) {
    MDIMainForm::instance()->resize(1200, 800);
    MDIMainForm::instance()->show();
    auto* w = frmNewReading::instance();
    ShowForm(w);
    PlaceFormTopLeft(w);
    // Positions land on whole pixels of 15 twips: 50 / 15 is 3 in integer division, and 3 * 15
    // gives 45 twips rather than 50.
    EXPECT_EQ(FormTop(w), 50 / 15 * 15);
    // The form is a single shared object: instance() hands back the same window until unloadForm.
    EXPECT_EQ(frmNewReading::instance(), w);
    frmNewReading::unloadForm();
    EXPECT_FALSE(frmNewReading::isLoaded());
    QApplication::processEvents();
}

TEST_F(PlatformUi, TextBoundaryKeepsCp1252AndLineBreaks) {
    // In CP1252 byte E9 is é and byte 80 is the euro sign. CR LF becomes a single LF in Qt text
    // and must come back as CR LF, byte for byte.
    std::string stored = "Caf\xe9\r\nline \x80";
    QString q = ToQ(stored);
    EXPECT_EQ(q, QString::fromUtf8("Café\nline €"));
    EXPECT_EQ(FromQ(q), stored);
}

TEST_F(PlatformUi, MissingPictureFallsBackToTheDefaultWithoutMessage) {
    // The fallback needs the default picture on disk, so it is written first.
    WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
    ImageBox box;
    box.setTwipsGeometry(0, 0, 735, 975);
    std::string path = CardsFolder + "nothere.bmp";
    LoadPictureFitted(&box, path, true, false);
    EXPECT_TRUE(box.hasPicture());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlatformUi, QtMessageBoxIsTitledAmbrelisWithItsIconDefaultButtonAndLines) {
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        MsgAnswer defaultButton;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButton qtDefault;
        QMessageBox::StandardButton press;
        MsgAnswer answer;
    };
    // Every row presses a button and expects that button's answer; the first, third and fourth
    // press one other than the default, so an answer taken from the default would be noticed.
    const Case cases[] = {
        {MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No, QMessageBox::Question, QMessageBox::No,
         QMessageBox::Yes, MsgAnswer::Yes},
        {MsgIcon::Critical, MsgButtons::OK, MsgAnswer::OK, QMessageBox::Critical, QMessageBox::Ok,
         QMessageBox::Ok, MsgAnswer::OK},
        {MsgIcon::Information, MsgButtons::YesNoCancel, MsgAnswer::Cancel, QMessageBox::Information,
         QMessageBox::Cancel, QMessageBox::No, MsgAnswer::No},
        {MsgIcon::None, MsgButtons::OKCancel, MsgAnswer::OK, QMessageBox::NoIcon, QMessageBox::Ok,
         QMessageBox::Cancel, MsgAnswer::Cancel},
    };
    QtMessageSeam seam;
    for (const Case& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool defaultRight = false;
        // Ask blocks until the box closes, so the timer is queued first and fires inside the box's
        // own event loop. The captured locals stay alive because Ask returns before they leave
        // scope.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return ADD_FAILURE() << "no message box";
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            defaultRight = box->defaultButton() == box->button(c.qtDefault);
            box->button(c.press)->click();
        });
        // The request separates lines with a lone CR, which the box must show as LF.
        EXPECT_EQ(seam.Ask("First line\rSecond line", c.icon, c.buttons, c.defaultButton), c.answer);
        EXPECT_EQ(title, "Ambrelis");
        EXPECT_EQ(text, "First line\nSecond line");
        EXPECT_EQ(icon, c.qtIcon);
        EXPECT_TRUE(defaultRight);
    }
}

TEST(Colours, AnOptionButtonKeepsItsMarkVisibleWhenItsCaptionIsColoured) {
    QRadioButton option;
    SetForeColor(&option, Qt::white);
    EXPECT_EQ(option.palette().color(QPalette::WindowText), QColor(Qt::white));
    // The mark is drawn in Text on Base; if Text also turned white, it would vanish on a white
    // Base.
    EXPECT_NE(option.palette().color(QPalette::Text), option.palette().color(QPalette::Base));
}
