/*
 * Works the spread designer and the viewer from the spreads menu as a user would, with their
 * panels and dialogs. Edits go straight into the globals CurrentSpread and SpreadLocations and
 * raise DesignModified, while the spreads file is read back or compared to see what a save stored.
 * Several tests set DesignModified to false by hand, so that the next step is judged alone. Steps
 * inside a modal dialog are queued with WhenModal before the click that opens it; after windows
 * open or close without blocking, Settle runs before they are looked for.
 */
#include "SpreadWindowsTest.h"

#include "core/mdlRecordFile.h"
#include "support/VisibleEdge.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fs = std::filesystem;

namespace {

class Designer : public SpreadWindowsTest {
  protected:
    // The designer on a saved spread, opened by the menu's Edit.
    frmDesignSpread* Edit(const std::string& name) {
        frmSpreads* m = OpenMenu();
        // Edit works on the selected row, so the row is set first.
        int row = m->GetIndexOf(name);
        m->lstSpreads->setCurrentRow(row);
        Click(m->cmdEdit);
        Settle();
        // Null when no designer has opened, so callers check the result before they use it.
        return frmDesignSpread::loaded();
    }
    frmDesignSpread* New() {
        Click(OpenMenu()->cmdDesign);
        Settle();
        return frmDesignSpread::loaded();
    }
};

// Ids 1 and 3 are taken, so the new spread gets the gap, 2, and not 4.
TEST_F(Designer, ANewSpreadOpensEmptyOnTheDetailsPageWithAFreshId) {
    InstallSpread(1, "A", 1, {});
    InstallSpread(3, "B", 1, {});
    frmDesignSpread* d = New();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Spread Design");
    EXPECT_EQ(CurrentSpread.SpreadID, 2);
    EXPECT_EQ(d->lblModifiedOnDate->text(), "27-Sep-2003");
    EXPECT_EQ(CurrentSpread.LinkedDeckCount, 0);
    EXPECT_TRUE(d->picDesignInfo->isVisible());
    EXPECT_FALSE(d->picDesignLocations->isVisible());
    // The button of the page in view is disabled, and the card buttons wait for the spread page;
    // after the switch it is the other way round.
    EXPECT_FALSE(d->cmdDesignInfo->isEnabled());
    EXPECT_FALSE(d->cmdAddCard->isEnabled());
    EXPECT_FALSE(d->DesignModified);
    Click(d->cmdSpread);
    for (QPushButton* b : {d->cmdAddCard, d->cmdRemoveCard, d->cmdGrid, d->cmdSnap, d->cmdDesignInfo})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(d->cmdSpread->isEnabled());
    // Close without a change asks nothing and reselects what the menu had selected.
    Click(d->cmdBack);
    Settle();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(frmSpreads::loaded()->lstSpreads->currentRow(), 0);
}

TEST_F(Designer, OpeningWithTempALinkLeavesWhatTheLinkNamesAlone) {
    // The folder lies beside root and not in it, so the test has to remove it itself at the end.
    const fs::path outside = root.string() + "-outside";
    fs::create_directories(outside);
    WriteFileBytes(outside / "sprpic.bmp", "mine");
    // The link can be made only once the real folder of that name is gone.
    fs::remove_all(root / "Temp");
    fs::create_directory_symlink(outside, root / "Temp");
    InstallSpread(1, "A", 1, {});

    frmDesignSpread* d = Edit("A");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ReadFileBytes(outside / "sprpic.bmp"), "mine");
    // Opening must replace the link itself by a real folder. Clearing the folder through the link
    // would delete the outside file.
    EXPECT_FALSE(fs::is_symlink(root / "Temp"));
    EXPECT_TRUE(fs::is_directory(root / "Temp"));
    Click(d->cmdBack);
    Settle();
    // Checked again after closing, in case the clean-up on the way out follows the link.
    EXPECT_EQ(ReadFileBytes(outside / "sprpic.bmp"), "mine");
    fs::remove_all(outside);
}

TEST_F(Designer, RetypingTheTitleChangesNothingAndOtherTextsMarkTheDesign) {
    InstallSpread(1, "A", 1, {});
    frmDesignSpread* d = Edit("A");
    ASSERT_NE(d, nullptr);
    // A blank typed at the end leaves the stored, blank-padded title as it was.
    d->txtSpreadTitle->end(false);
    QTest::keyClicks(d->txtSpreadTitle, " ");
    EXPECT_FALSE(d->DesignModified);
    // Takes the blank away again, so that the next key gives "A titlex" and not "A title x".
    QTest::keyClick(d->txtSpreadTitle, Qt::Key_Backspace);
    QTest::keyClicks(d->txtSpreadTitle, "x");
    EXPECT_TRUE(d->DesignModified);
    EXPECT_EQ(CurrentSpread.SpreadTitle.trimmed(), "A titlex");
    // Without this reset the mark left by the title would hide a description that fails to set it.
    d->DesignModified = false;
    QTest::keyClicks(d->txtSpreadDescription, "d");
    EXPECT_TRUE(d->DesignModified);
    // Typing stops at the field's width in stored bytes.
    d->txtSpreadDesigner->clear();
    // 45 letters are typed and the field holds 40, so the last five are refused.
    QTest::keyClicks(d->txtSpreadDesigner, QString(45, 'n'));
    EXPECT_EQ(d->txtSpreadDesigner->text().size(), 40);
}

TEST_F(Designer, RemovingRenumbersAndParksAndTheLimitIsThirtyTwo) {
    InstallSpread(1, "A", 4, {});
    frmDesignSpread* d = Edit("A");
    ASSERT_NE(d, nullptr);
    Click(d->cmdSpread);
    SpreadSurface* s = d->picDesignLocations;
    // Noted before the removal, as the boxes behind the removed one move down a number and take
    // their positions with them.
    BoxPosition third = s->Model.Box[3], fourth = s->Model.Box[4];
    // Opening the attributes of box 2 and closing them again makes it the current location, so the
    // test can see where CurrentLocation goes when that location is removed.
    Click(Box(s, 2)->cmdCardAttributes);
    Settle();
    frmLocationAttributes::Close();
    Settle();
    EXPECT_EQ(CurrentLocation, 2);
    messages.answer(MsgAnswer::Yes);
    QTest::keyClick(Box(s, 2), Qt::Key_Delete);
    EXPECT_EQ(messages.shown.back().text, "Are you sure you want to completely remove location number 2 ?");
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::Yes);
    EXPECT_EQ(CurrentSpread.LocationCount, 3);
    // Box 3 becomes 2 and box 4 becomes 3, each with its old position. Slot 4 is no longer in use
    // and gets a parking position.
    EXPECT_EQ(s->Model.Box[2], third);
    EXPECT_EQ(s->Model.Box[3], fourth);
    EXPECT_EQ(s->Model.Box[4], (BoxPosition{6480, 240}));
    // The title has moved along with its location, but the number shown is that of the slot:
    // "Place 3" is now number 2.
    EXPECT_EQ(Box(s, 2)->lblCardTitle->text(), "Place 3");
    EXPECT_EQ(Box(s, 2)->lblCardNumber->text(), "2");
    EXPECT_FALSE(Box(s, 4)->isVisible());
    EXPECT_EQ(CurrentLocation, 3);
    EXPECT_TRUE(d->DesignModified);

    // Runs 29 times, from 3 locations up to the limit of 32.
    for (int i = 3; i < 32; ++i)
        Click(d->cmdAddCard);
    EXPECT_EQ(CurrentSpread.LocationCount, 32);
    Click(d->cmdAddCard);
    EXPECT_EQ(messages.shown.back().text, "The number of locations in a spread cannot exceed 32.");
    EXPECT_EQ(messages.shown.back().icon, MsgIcon::Critical);
    EXPECT_EQ(CurrentSpread.LocationCount, 32);
}

TEST_F(Designer, RemovingTheOnlyLocationLeavesNoneToRemove) {
    InstallSpread(1, "A", 1, {});
    frmDesignSpread* d = Edit("A");
    Click(d->cmdSpread);
    messages.answer(MsgAnswer::Yes);
    Click(d->cmdRemoveCard);
    EXPECT_EQ(CurrentSpread.LocationCount, 0);
    // With nothing left the button gives a notice in place of the question, so no answer is queued
    // for it.
    Click(d->cmdRemoveCard);
    EXPECT_EQ(messages.shown.back().text, "There are no locations to be removed.");
    EXPECT_EQ(messages.shown.back().icon, MsgIcon::Exclamation);
}

TEST_F(Designer, SnapAndGridShareTheirSpacings) {
    InstallSpread(1, "A", 0, {});
    frmDesignSpread* d = New();
    Click(d->cmdSpread);
    Click(d->cmdAddCard);
    SpreadSurface* s = d->picDesignLocations;
    // Adding the card has marked the design; cleared so that the mark checked below can come only
    // from the snapping.
    d->DesignModified = false;
    Click(d->cmdSnap);
    EXPECT_EQ(d->cmdSnap->text(), "Don't S&nap");
    EXPECT_EQ(s->Model.Box[1], (BoxPosition{7511, 0}));
    EXPECT_TRUE(d->DesignModified);
    // A second box added while snapping is on stays where it was put.
    Click(d->cmdAddCard);
    EXPECT_EQ(s->Model.Box[2], (BoxPosition{7570, 120}));
    d->DesignModified = false;
    // Off and on again: it is the switching on that moves the boxes already there, so box 2 snaps
    // now.
    Click(d->cmdSnap);
    Click(d->cmdSnap);
    // Box 2 stood at 7570, 120. With columns of 203 and rows of 247, the spacings the viewer's
    // grid shows as well, 37 columns make 7511, and 120 is less than half a row, so it goes to 0.
    EXPECT_EQ(s->Model.Box[2], (BoxPosition{7511, 0}));
    Click(d->cmdSnap);
    Click(d->cmdGrid);
    EXPECT_TRUE(s->GridShown());
    EXPECT_EQ(d->cmdGrid->text(), "Hide &Grid");
    Click(d->cmdGrid);
    EXPECT_EQ(d->cmdGrid->text(), "Show &Grid");
}

TEST_F(Designer, CloseWithChangesAsksAndClosesEvenWhenTheSaveIsCancelled) {
    InstallSpread(1, "A", 1, {});
    frmDesignSpread* d = Edit("A");
    QTest::keyClicks(d->txtSpreadDescription, "more");
    messages.answer(MsgAnswer::Cancel);
    Click(d->cmdBack);
    EXPECT_TRUE(frmDesignSpread::isLoaded());
    std::string before = ReadFileBytes(SpreadsFile);
    // The Yes leads on to the save dialog, and Cancel there gives up the save but not the closing.
    // Both steps are queued before Esc, which does not return until they are done.
    messages.answer(MsgAnswer::Yes);
    WhenModal([] { Click(frmSaveSpread::loaded()->cmdCancel); });
    QTest::keyClick(d->txtSpreadTitle, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(frmDesignSpread::isLoaded());
    EXPECT_EQ(ReadFileBytes(SpreadsFile), before);
    EXPECT_EQ(messages.shown.back().text, "Save changes to the spread?");
    ASSERT_TRUE(frmSpreads::isLoaded());
}

TEST_F(Designer, PanelsEditTheLocationAndTheNotesAndFillingCountsAsNoChange) {
    SpreadRecord s = MakeSpread(1, "A", 2, {});
    // Longer than the notes box lets a user type, to see that a stored text is not cut when the
    // panel is filled.
    s.Comments = std::string(600, 'c');
    AddSpread(s);
    AddLocation(MakeLocation(1, 1, "One"));
    AddLocation(MakeLocation(1, 2, "Two"));
    frmDesignSpread* d = Edit("A");
    Click(d->cmdSpread);
    Click(Box(d->picDesignLocations, 2)->cmdCardAttributes);
    Settle();
    frmLocationAttributes* p = frmLocationAttributes::loaded();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->txtTitle->text(), "Two");
    EXPECT_FALSE(d->DesignModified);
    QTest::keyClicks(p->txtTitle, "!");
    EXPECT_EQ(Box(d->picDesignLocations, 2)->lblCardTitle->text(), "Two!");
    // The panel has no save step of its own: a key typed in it changes the box on the surface and
    // the location's record at once.
    EXPECT_EQ(SpreadLocations[2].LocationTitle.trimmed(), "Two!");
    EXPECT_TRUE(d->DesignModified);
    QTest::keyClick(p->txtTitle, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(frmLocationAttributes::isLoaded());

    d->DesignModified = false;
    Click(d->cmdComments);
    Settle();
    frmSpreadComments* n = frmSpreadComments::loaded();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), "Spread Notes");
    // Notes longer than can be typed come in whole and are kept.
    EXPECT_EQ(n->txtComments->toPlainText().size(), 600);
    EXPECT_FALSE(d->DesignModified);
    n->txtComments->moveCursor(QTextCursor::End);
    // Refused, as the text is already over the limit. Had the x gone in, the two backspaces would
    // leave 599 characters and not 598. Deleting must still work on such a text.
    QTest::keyClicks(n->txtComments, "x");
    EXPECT_EQ(CurrentSpread.Comments.trimmed().size(), 600u);
    QTest::keyClick(n->txtComments, Qt::Key_Backspace);
    QTest::keyClick(n->txtComments, Qt::Key_Backspace);
    EXPECT_EQ(CurrentSpread.Comments.trimmed().size(), 598u);
    EXPECT_TRUE(d->DesignModified);
}

TEST_F(Designer, TheBackgroundDialogChecksThePickedFile) {
    frmDesignSpread* d = New();
    fs::create_directories(root / "p");
    WriteFileBytes(root / "p" / "text.jpg", "not a picture");
    WritePicture(root / "p" / "moon.jpeg");
    struct Case {
        std::string file, message;
    };
    // Each file is stopped by a different check: it does not exist, its extension is not accepted
    // although it holds a picture, or its extension is fine but its content cannot be loaded.
    const Case cases[] = {
        {"missing.bmp", "There is no file with the name you provided!"},
        {"moon.jpeg", "Unsupported file type. Only files of type BMP, JPG and GIF are currently supported."},
        {"text.jpg", "Unable to open the file you selected. Please make sure it is of a valid type."},
    };
    for (const Case& c : cases) {
        QString path = QString::fromStdString((root / "p" / c.file).string());
        WhenModal([path] {
            auto* g = frmGetSpreadBackground::loaded();
            g->txtFilename->setText(path);
            QTest::keyClick(g->txtFilename, Qt::Key_Return);
            // A refused file leaves the dialog open, so it must be cancelled for the click on the
            // picture button to return.
            EXPECT_TRUE(frmGetSpreadBackground::isLoaded());
            Click(g->cmdCancel);
        });
        Click(d->cmdPicture);
        Settle();
        EXPECT_EQ(messages.shown.back().text, c.message) << c.file;
        EXPECT_EQ(messages.shown.back().icon, MsgIcon::Critical);
    }
    EXPECT_FALSE(d->DesignModified);
    // A refused file leaves no working copy behind.
    EXPECT_TRUE(fs::is_empty(TempFolder));

    // An empty name on a spread without background asks nothing and marks the design.
    WhenModal([] {
        auto* g = frmGetSpreadBackground::loaded();
        EXPECT_TRUE(g->txtFilename->text().isEmpty());
        EXPECT_TRUE(g->chkStretchPicture->isChecked());
        Click(g->chkStretchPicture);
        Click(g->cmdOK);
    });
    // The messages of the three refused files are still in the list, so the count is compared and
    // not tested for zero.
    std::size_t before = messages.shown.size();
    Click(d->cmdPicture);
    EXPECT_EQ(messages.shown.size(), before);
    // No picture has changed here; unticking the stretch box is a change to the spread in itself.
    EXPECT_TRUE(d->DesignModified);
    EXPECT_FALSE(CurrentSpread.StretchBackground);
}

TEST_F(Designer, RemovingTheBackgroundAsksAndDropsTheWorkingCopy) {
    SpreadRecord s = MakeSpread(1, "A", 0, {});
    s.BackgroundPicture = "S000003.bmp";
    AddSpread(s);
    // The name on disk differs in case from the one in the record. The working copy in Temp goes
    // by the record's spelling.
    WritePicture(fs::path(CardsFolder) / "s000003.BMP");
    frmDesignSpread* d = Edit("A");
    ASSERT_NE(d, nullptr);
    // Found whatever the case of its name on disk.
    EXPECT_TRUE(d->picDesignLocations->HasBackground());
    EXPECT_TRUE(fs::is_regular_file(fs::path(TempFolder) / "S000003.bmp"));
    messages.answer(MsgAnswer::Yes);
    // OK with no name typed asks to remove the background of a spread that has one.
    WhenModal([] { Click(frmGetSpreadBackground::loaded()->cmdOK); });
    Click(d->cmdPicture);
    EXPECT_EQ(messages.shown.back().text,
              "Are you sure you want to remove the currently selected background picture?");
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::Yes);
    EXPECT_FALSE(d->picDesignLocations->HasBackground());
    EXPECT_TRUE(CurrentSpread.BackgroundPicture.trimmed().empty());
}

TEST_F(Designer, AMissingBackgroundIsReportedAndDropped) {
    SpreadRecord s = MakeSpread(1, "A", 0, {});
    s.BackgroundPicture = "S000003.bmp";
    AddSpread(s);
    frmDesignSpread* d = Edit("A");
    ASSERT_NE(d, nullptr);
    // The report comes while the designer opens, which it still does. The name is cleared from
    // CurrentSpread as well, so that a later save does not store it again.
    EXPECT_EQ(messages.shown.back().text, "The background picture of this spread could not be loaded.");
    EXPECT_FALSE(d->picDesignLocations->HasBackground());
    EXPECT_TRUE(CurrentSpread.BackgroundPicture.trimmed().empty());
}

TEST_F(Designer, SaveKeepsTheLinksLessMissingDecksInNameOrder) {
    AddDeck(MakeDeck(7, "Zed", 3));
    AddDeck(MakeDeck(2, "Alpha", 3));
    // Deck 3 is not installed. The save drops it and puts the others in order of name, Alpha (2)
    // before Zed (7), so the slots become 2, 7, -1.
    InstallSpread(1, "A", 1, {7, 3, 2});
    frmDesignSpread* d = Edit("A");
    messages.answer(MsgAnswer::Yes);
    WhenModal([] {
        auto* s = frmSaveSpread::loaded();
        EXPECT_EQ(s->txtSaveAs->text(), "A");
        EXPECT_EQ(Rows(s->lstSpreadNames), QStringList{"A"});
        // The name stands in the text box, but no row of the list is selected for it.
        EXPECT_EQ(s->lstSpreadNames->currentRow(), -1);
        ExpectVisibleEdge(s->lstSpreadNames);
        Click(s->cmdSave);
    });
    Click(d->cmdSave);
    SpreadRecord saved;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, saved));
    EXPECT_EQ(saved.LinkedDeckCount, 2);
    EXPECT_EQ(saved.LinkedDeckIDs[1], 2);
    EXPECT_EQ(saved.LinkedDeckIDs[2], 7);
    EXPECT_EQ(saved.LinkedDeckIDs[3], -1);
    // A save from the designer raises the version, unlike a change of links in the deck chooser.
    EXPECT_EQ(saved.SpreadVersion, 2);
    // Lets the menu select the saved spread when it comes back.
    EXPECT_EQ(d->LastListSelection, "A");
}

TEST_F(Designer, TheViewerShowsASpreadWithoutNameAndItsGridFromItsOwnSurface) {
    AddSpread(MakeSpread(1, "", 0, {}));
    frmSpreads* m = OpenMenu();
    Click(m->cmdInfo);
    Settle();
    frmSpreadInfo* v = frmSpreadInfo::loaded();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Spread View");
    EXPECT_FALSE(v->cmdGrid->isEnabled());
    Click(v->cmdSpread);
    Click(v->cmdGrid);
    EXPECT_TRUE(v->picDesignLocations->GridShown());
    // The spacings are set on the viewer's own surface, with no designer open to supply them.
    EXPECT_EQ(v->picDesignLocations->Model.GridRowHeight, 247);
    EXPECT_EQ(v->picDesignLocations->Model.GridColumnWidth, 203);
    QTest::keyClick(v->cmdGrid, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(frmSpreadInfo::isLoaded());
    EXPECT_TRUE(frmSpreads::isLoaded());
}

TEST_F(Designer, TheViewersPanelClosesWhenTheViewerIsClickedAndFocusesItsBox) {
    InstallSpread(1, "A", 5, {});
    frmSpreads* m = OpenMenu();
    Click(m->cmdInfo);
    Settle();
    frmSpreadInfo* v = frmSpreadInfo::loaded();
    ASSERT_NE(v, nullptr);
    Click(v->cmdSpread);
    // The last of five boxes, so a return of the focus to the first one would be noticed.
    Click(Box(v->picDesignLocations, 5)->cmdCardAttributes);
    Settle();
    ASSERT_TRUE(frmSpreadInfo_LocationAttributes::isLoaded());
    EXPECT_EQ(frmSpreadInfo_LocationAttributes::loaded()->windowTitle(),
              "Location Attriubtes - Location number 5");
    EXPECT_EQ(frmSpreadInfo_LocationAttributes::loaded()->txtTitle->text(), "Place 5");
    // A click on the viewer activates it: the panel goes and box 5 has the focus again.
    Click(v->cmdGrid);
    Settle();
    EXPECT_FALSE(frmSpreadInfo_LocationAttributes::isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), Box(v->picDesignLocations, 5)->cmdCardAttributes);
    // The viewer's boxes stay grey and do not move.
    QTest::keyClick(Box(v->picDesignLocations, 5), Qt::Key_Right, Qt::ShiftModifier);
    // Box 5 is still in the fifth place of the row, 120 + 4 * 1800 = 7320 across and 120 down;
    // Shift and Right have not shifted it.
    EXPECT_EQ(v->picDesignLocations->Model.Box[5], (BoxPosition{120 + 1800 * 4, 120}));
}

} // namespace
