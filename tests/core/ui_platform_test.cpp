#include "core/MDIMainForm.h"
#include "core/mdlFORM.h"
#include "core/mdlPictures.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Twips.h"
#include "readings/frmNewReading.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMdiArea>

class PlatformUi : public ProgramFolderTest {};

TEST_F(PlatformUi, ChildWindowIsPlacedInsideTheFrame) {
    MDIMainForm::instance()->resize(1200, 800);
    MDIMainForm::instance()->show();
    auto* w = frmNewReading::instance();
    ShowForm(w);
    PlaceFormTopLeft(w);
    EXPECT_EQ(FormTop(w), 50 / 15 * 15);
    EXPECT_EQ(frmNewReading::instance(), w);
    frmNewReading::unloadForm();
    EXPECT_FALSE(frmNewReading::isLoaded());
    QApplication::processEvents();
}

TEST_F(PlatformUi, TextBoundaryKeepsCp1252AndLineBreaks) {
    std::string stored = "Caf\xe9\r\nline \x80";
    QString q = ToQ(stored);
    EXPECT_EQ(q, QString::fromUtf8("Café\nline €"));
    EXPECT_EQ(FromQ(q), stored);
}

TEST_F(PlatformUi, MissingPictureFallsBackToTheDefaultWithoutMessage) {
    WritePicture(std::filesystem::path(CardsFolder) / "C000000.bmp", 121, 153);
    ImageBox box;
    box.setTwipsGeometry(0, 0, 735, 975);
    std::string path = CardsFolder + "nothere.bmp";
    LoadPictureFitted(&box, path, true, false);
    EXPECT_TRUE(box.hasPicture());
    EXPECT_TRUE(messages.shown.empty());
}
