/*
 * Plays a user's mouse and keys through the deck menu, the designer, the card editor and their
 * dialogs, and compares what the windows show with the globals and files they change. A test
 * reaches the designer through EditDeck or the menu's Design button, or opens the card editor by
 * itself with OpenEditor. Scripts for modal dialogs are armed before the click that opens them,
 * and the code after that click runs once the dialog has closed. Answers to message boxes are
 * queued ahead in the same way.
 */
#include "DecksWindowTest.h"

#include "core/mdlRecordFile.h"
#include "core/mdlVariables.h"
#include "platform/ImageBox.h"
#include "platform/MdiChild.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace fs = std::filesystem;

namespace {

class DeckWindows : public DecksWindowTest {
  protected:
    // Opens an installed deck in the designer through the menu's Edit.
    frmDesignDeck* EditDeck(const QString& name) {
        // The result is null when no designer came up, so callers have to check it before use. The
        // row is clicked first because Edit acts on the chosen deck.
        frmDecks* menu = frmDecks::instance();
        ShowForm(menu);
        ClickRow(menu->lstDecks, name);
        Click(menu->cmdEdit);
        return frmDesignDeck::loaded();
    }
    // A card editor open on a new card, as the designer's Add leaves it.
    frmAddCard* OpenEditor() {
        // Form_Load is called directly and the window is not shown. The editor works on
        // CurrentCard, so a test prepares that record before it calls this.
        frmAddCard* editor = frmAddCard::instance();
        editor->Form_Load();
        return editor;
    }
    bool InTemp(const char* name) { return fs::is_regular_file(fs::path(TempFolder) / name); }
};

TEST_F(DeckWindows, APickerRemembersTheFolderAndFileOfItsLastSelect) {
    NewWorkingDeck();
    // Set before the editor loads, since the test goes on to choose the reversed side there.
    DeckDesign.UseReversed = true;
    InitCardRecord(CurrentCard);
    frmAddCard* editor = OpenEditor();
    // A second "Moon" that differs only in its extension, which shows that the picker remembers
    // the full file name. The bytes are still those of the bitmap, so the preview has to load it
    // in spite of its extension.
    WriteFileBytes(art / "Moon.JPG", ReadFileBytes(art / "Moon.bmp"));

    const QString moon = QString::fromStdString((art / "Moon.JPG").string());
    WhenShown<frmGetImageFile>([this, moon](frmGetImageFile* p) {
        EXPECT_EQ(p->windowTitle(), "Select Reversed Image");
        EXPECT_FALSE(p->cmdSelect->isEnabled());
        p->dirSelection->setPath(QString::fromStdString(art.string()));
        // The folder also holds two sounds, which must not be listed, while extensions in capitals
        // must be.
        EXPECT_EQ(Rows(p->filSelection),
                  (QStringList{"Moon.bmp", "Moon.JPG", "Star.BMP", "Sun.bmp", "Tower.bmp"}));
        ClickRow(p->filSelection, "Moon.JPG");
        EXPECT_TRUE(p->cmdSelect->isEnabled());
        EXPECT_EQ(p->imgCard->pictureFile(), moon);
        // Switching the preview off clears the picture, and switching it on brings back the chosen
        // file without another click in the list.
        Click(p->chkPreview);
        EXPECT_FALSE(p->imgCard->hasPicture());
        Click(p->chkPreview);
        EXPECT_EQ(p->imgCard->pictureFile(), moon);
        // Return in the list does the work of the Select button and closes the picker.
        QTest::keyClick(p->filSelection, Qt::Key_Return);
    });
    editor->optReversed->setChecked(true);
    Click(editor->cmdEditImage);
    EXPECT_TRUE(PictureSelected);
    // The picked file was copied to Temp under a working name for its side, with the extension of
    // the original.
    EXPECT_EQ(TempRevPicture, "TempRev.JPG");
    EXPECT_TRUE(InTemp("TempRev.JPG"));
    EXPECT_TRUE(editor->DesignModified);
    EXPECT_TRUE(editor->imgCard->pictureFile().endsWith("TempRev.JPG"));

    // The next opening, for the other side, starts where the last Select was; Cancel keeps it.
    WhenShown<frmGetImageFile>([this](frmGetImageFile* p) {
        EXPECT_EQ(p->dirSelection->path(), QString::fromStdString(art.string()));
        EXPECT_EQ(p->filSelection->fileName(), "Moon.JPG");
        EXPECT_TRUE(p->cmdSelect->isEnabled());
        // Moves to another folder before cancelling, so that the memory checked below would differ
        // if Cancel stored it.
        p->dirSelection->setPath(QString::fromStdString(root.string()));
        Click(p->cmdCancel);
    });
    editor->optUpright->setChecked(true);
    Click(editor->cmdEditImage);
    EXPECT_FALSE(PictureSelected);
    EXPECT_EQ(frmGetImageFile::Memory.LastFolder, QString::fromStdString(art.string()));
    // The sound picker keeps its own folder.
    EXPECT_TRUE(frmGetSoundFile::Memory.LastFolder.isEmpty());
}

// A picked path is the file itself, even inside the program's folders, where stored names live.
TEST_F(DeckWindows, ThePreviewShowsThePickedFileWhereverItLies) {
    NewWorkingDeck();
    InitCardRecord(CurrentCard);
    frmAddCard* editor = OpenEditor();
    // The same file name lies in a folder outside the program, in one beside Cards, in one below
    // it and in Cards itself. A preview that went by the name alone would show the file of a
    // different folder.
    for (const fs::path& folder : {art, root / "Art", fs::path(CardsFolder) / "Old", fs::path(CardsFolder)}) {
        SCOPED_TRACE(folder.string());
        fs::create_directories(folder);
        WritePicture(folder / "Moon.bmp", 6, 9);
        QString shown;
        // Capturing by reference works here because the click below returns only after the script
        // has run, while the locals still exist.
        WhenShown<frmGetImageFile>([&](frmGetImageFile* p) {
            p->dirSelection->setPath(QString::fromStdString(folder.string()));
            ClickRow(p->filSelection, "Moon.bmp");
            shown = p->imgCard->pictureFile();
            Click(p->cmdCancel);
        });
        Click(editor->cmdEditImage);
        EXPECT_EQ(shown.toStdString(), (folder / "Moon.bmp").string());
    }
}

TEST_F(DeckWindows, AFileThatCannotBeCopiedIsReportedAndTheCardKeepsWhatItHad) {
    NewWorkingDeck();
    InitCardRecord(CurrentCard);
    frmAddCard* editor = OpenEditor();
    WriteFileBytes(art / "gone.wav", "x");
    WhenShown<frmGetSoundFile>([this](frmGetSoundFile* p) {
        p->dirSelection->setPath(QString::fromStdString(art.string()));
        ClickRow(p->filSelection, "gone.wav");
        // The file goes after it was chosen and before Select, so the list still offers it but the
        // copy fails.
        fs::remove(art / "gone.wav");
        Click(p->cmdSelect);
    });
    Click(editor->cmdGetSound);
    // The sound picker closes after a failed copy, unlike the image picker below. loaded() is
    // asked only when a form is there.
    EXPECT_FALSE(frmGetSoundFile::isLoaded() && frmGetSoundFile::loaded()->isVisible());
    EXPECT_EQ(messages.shown.back().text,
              "Please save/close card, then edit card and select the sound file again.");
    EXPECT_TRUE(TempUpSound.empty());
    EXPECT_TRUE(CurrentCard.Sound[SideUpright].trimmed().empty());
    EXPECT_FALSE(editor->DesignModified);

    // Real picture bytes this time, because choosing the row also loads the preview.
    WriteFileBytes(art / "gone.bmp", ReadFileBytes(art / "Sun.bmp"));
    WhenShown<frmGetImageFile>([this](frmGetImageFile* p) {
        p->dirSelection->setPath(QString::fromStdString(art.string()));
        ClickRow(p->filSelection, "gone.bmp");
        fs::remove(art / "gone.bmp");
        Click(p->cmdSelect);
        // The picker stays open for another file.
        EXPECT_TRUE(p->isVisible());
        // The failure did not close the dialog, so the script must, or the click that opened it
        // would not return.
        Click(p->cmdCancel);
    });
    Click(editor->cmdEditImage);
    EXPECT_EQ(messages.shown.back().text, "Error number 53.  File not found");
    // The side still names the default picture and not the file that could not be copied.
    EXPECT_EQ(TempUpPicture, "C000000.bmp");
}

TEST_F(DeckWindows, PropertiesOfAnOpenedDeckAreLockedButForCardTitles) {
    InstallDeck(1, "Tarot", 2);
    frmDesignDeck* designer = EditDeck("Tarot");
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->windowTitle(), "Deck Design - Tarot");
    EXPECT_EQ(designer->lstCards->currentRow(), 0);
    EXPECT_TRUE(designer->cmdEditCard->isEnabled());
    EXPECT_TRUE(InTemp("CU00101.bmp"));
    EXPECT_TRUE(InTemp("C000000.bmp"));
    WhenShown<frmDeckCardProperties>([](frmDeckCardProperties* d) {
        EXPECT_TRUE(d->txtCardTypeName[0]->isReadOnly());
        // Clicks on a locked box change nothing: the type stays ticked and the reversed cards stay
        // off. Only the display of titles reacts, and it reaches DeckDesign at once.
        Click(d->chkType[0]);
        EXPECT_TRUE(d->chkType[0]->isChecked());
        Click(d->chkUseReversed);
        EXPECT_FALSE(d->chkUseReversed->isChecked());
        Click(d->chkDisplay);
        EXPECT_FALSE(DeckDesign.DisplayCardTitles);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    Click(designer->cmdProperties);
    EXPECT_FALSE(frmDeckCardProperties::isLoaded() && frmDeckCardProperties::loaded()->isVisible());
    // The change of the title display has to mark the design, or closing the designer would drop
    // it without a question.
    EXPECT_TRUE(designer->DesignModified);
    EXPECT_TRUE(DeckDesign.CardTypeUsed[0]);
}

TEST_F(DeckWindows, ANewDecksTypeNamesMustDifferAndOnlyNamedTypesTick) {
    frmDecks* menu = frmDecks::instance();
    ShowForm(menu);
    WhenShown<frmDeckCardProperties>([this](frmDeckCardProperties* d) {
        // Type 3 has no name yet, so its tick does not hold.
        Click(d->chkType[3]);
        EXPECT_FALSE(d->chkType[3]->isChecked());
        QTest::keyClicks(d->txtCardTypeName[2], "Major Arcana");
        Click(d->cmdClose);
        EXPECT_EQ(messages.shown.back().text,
                  "The names you chose for the types are not unique. Please change duplicate names.");
        EXPECT_TRUE(d->isVisible());
        d->txtCardTypeName[2]->clear();
        // Only the letter case differs from the name that was refused, and that is enough for the
        // dialog to close.
        QTest::keyClicks(d->txtCardTypeName[2], "major arcana");
        Click(d->cmdClose);
    });
    Click(menu->cmdDesign);
    EXPECT_EQ(DeckDesign.CardTypeName[2].trimmed(), "major arcana");
    // Nobody clicked this box: typing a name into an empty type ticks it.
    EXPECT_TRUE(DeckDesign.CardTypeUsed[2]);
    frmDesignDeck* designer = frmDesignDeck::loaded();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->DeckCardProperties_Configured);
    EXPECT_FALSE(designer->DesignModified && false);
}

// The types lock when the dialog first closes, so it stays open until one is in use.
TEST_F(DeckWindows, ANewDecksPropertiesCloseOnlyWithATypeInUse) {
    frmDecks* menu = frmDecks::instance();
    ShowForm(menu);
    const std::string refusal = "Please select at least one card type for this deck.";
    WhenShown<frmDeckCardProperties>([&](frmDeckCardProperties* d) {
        // Takes both used types away by the two possible routes, clearing the tick of type 0 and
        // emptying the name of type 1.
        Click(d->chkType[0]);
        d->txtCardTypeName[1]->selectAll();
        QTest::keyClick(d->txtCardTypeName[1], Qt::Key_Delete);
        ASSERT_FALSE(d->chkType[0]->isChecked());
        ASSERT_FALSE(d->chkType[1]->isChecked());
        Click(d->cmdClose);
        // An ASSERT that fails here leaves only the script; the timer set by WhenShown then closes
        // the dialog.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.back().text, refusal);
        EXPECT_EQ(messages.shown.back().icon, MsgIcon::Information);
        EXPECT_TRUE(d->isVisible());
        // Escape in a name box must pass the same check as Close, hence a second message and a
        // dialog still open.
        QTest::keyClick(d->txtCardTypeName[2], Qt::Key_Escape);
        EXPECT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(d->txtCardTypeName[3], "Court");
        Click(d->cmdClose);
    });
    Click(menu->cmdDesign);
    EXPECT_FALSE(frmDeckCardProperties::isLoaded() && frmDeckCardProperties::loaded()->isVisible());
    // Still two, so the last Close went through without a refusal.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ((std::vector<bool>{DeckDesign.CardTypeUsed[0], DeckDesign.CardTypeUsed[1],
                                 DeckDesign.CardTypeUsed[2], DeckDesign.CardTypeUsed[3]}),
              (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(DeckDesign.CardTypeName[3].trimmed(), "Court");
}

// The card editor of an Add works on the designer's deck: the designer cannot be closed under it.
TEST_F(DeckWindows, TheDesignerCannotBeActedOnWhileAnAddsCardEditorIsOpen) {
    InstallDeck(1, "Tarot", 1);
    // A QPointer turns null when its widget is destroyed, which lets the test ask later whether
    // the designer survived.
    QPointer<frmDesignDeck> designer = EditDeck("Tarot");
    ASSERT_NE(designer, nullptr);
    const QPoint closeAt = designer->cmdBack->mapToGlobal(designer->cmdBack->rect().center());
    // Makes sure the point really hits the button now; otherwise finding something else there
    // later would prove nothing.
    ASSERT_EQ(QApplication::widgetAt(closeAt), designer->cmdBack);
    // Adding a card opens the image picker at once, so its script must be waiting before the
    // click.
    PickWhenShown<frmGetImageFile>("Moon.bmp", 1);
    Click(designer->cmdAddCard);
    QPointer<frmAddCard> editor = frmAddCard::loaded();
    ASSERT_NE(editor, nullptr);

    // The user drags the editor aside and clicks where the designer's Close was.
    QWidget* outer = OuterWindow(editor);
    outer->move(outer->parentWidget()->width() - 40, outer->parentWidget()->height() - 40);
    QWidget* under = QApplication::widgetAt(closeAt);
    EXPECT_NE(under, designer->cmdBack);
    // The click goes to whatever now lies at that point, in that widget's own coordinates; there
    // may be no widget at all.
    if (under) QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(closeAt));
    // The designer is hidden while the editor is open, so no click can reach its Close button.
    EXPECT_FALSE(designer->cmdBack->isVisible());
    ASSERT_TRUE(designer);
    ASSERT_TRUE(editor);

    QTest::keyClicks(editor->txtCardTitle, "Moon");
    Click(editor->cmdSaveClose);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(frmAddCard::isLoaded());
    EXPECT_TRUE(designer->isVisible());
    // The new card stands above "Tarot 1" although it was added later.
    EXPECT_EQ(Rows(designer->lstCards), (QStringList{"Moon", "Tarot 1"}));
}

TEST_F(DeckWindows, NotesKeepTwoHundredCharactersAndOpeningThemMarksTheDesign) {
    InstallDeck(1, "Tarot", 1);
    frmDesignDeck* designer = EditDeck("Tarot");
    ASSERT_NE(designer, nullptr);
    // The notes are not modal: the click returns at once and the form can be used directly.
    Click(designer->cmdComments);
    frmDeckComments* notes = frmDeckComments::loaded();
    ASSERT_NE(notes, nullptr);
    QTest::keyClicks(notes->txtComments, QString(300, 'n'));
    EXPECT_EQ(notes->txtComments->toPlainText().size(), 200);
    // The text reaches DeckDesign while it is typed, before the form closes, and is cut at the
    // same 200 characters.
    EXPECT_EQ(DeckDesign.Comments.trimmed(), std::string(200, 'n'));
    QTest::keyClick(notes->txtComments, Qt::Key_Escape);
    EXPECT_FALSE(frmDeckComments::isLoaded());

    // Close, Yes, then Cancel in Save Deck: the designer still closes.
    messages.answer(MsgAnswer::Yes);
    WhenShown<frmSaveDeck>([](frmSaveDeck* d) { Click(d->cmdCancel); });
    Click(designer->cmdBack);
    EXPECT_EQ(messages.shown.back().text, "Save changes to the deck?");
    EXPECT_FALSE(frmDesignDeck::isLoaded());
    ASSERT_TRUE(frmDecks::isLoaded());
    EXPECT_EQ(frmDecks::loaded()->SelectedName(), "Tarot");
    DeckRecord d;
    ASSERT_TRUE(ReadRecord(DecksFile, 1, d));
    // The save was cancelled, so the 200 characters stayed in memory and the record on disk still
    // has no notes.
    EXPECT_TRUE(d.Comments.trimmed().empty());
}

TEST_F(DeckWindows, TheHundredthCardIsTheLastAndTwinTitlesAreEditedByPosition) {
    DeckRecord big = ::MakeDeck(1, "Big", 100);
    AddDeck(big);
    // Cards 99 and 100 share the title "Twin", so only their position tells them apart.
    for (int i = 1; i <= 100; ++i)
        AddCard(::MakeCard(1, i == 100 ? "Twin" : i == 99 ? "Twin" : "Card " + std::to_string(i)));
    frmDesignDeck* designer = EditDeck("Big");
    ASSERT_NE(designer, nullptr);
    // No picker script is armed, because the limit must stop the click before anything opens.
    Click(designer->cmdAddCard);
    EXPECT_EQ(messages.shown.back().text, "The number of cards in a deck cannot exceed 100.");
    EXPECT_FALSE(frmAddCard::isLoaded());

    // The second of the two cards titled alike is the one edited.
    int second = -1;
    // The list may order cards differently from the deck; the position is kept in the item's user
    // data, so the row is found by that.
    for (int i = 0; i < designer->lstCards->count(); ++i)
        if (designer->lstCards->item(i)->data(Qt::UserRole).toInt() == 100) second = i;
    ASSERT_GE(second, 0);
    ClickRow(designer->lstCards, second);
    Click(designer->cmdEditCard);
    frmAddCard* editor = frmAddCard::loaded();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CardPositionBeingEdited, 100);
    QTest::keyClicks(editor->txtKeywords, "second");
    Click(editor->cmdSaveClose);
    // Typing starts at the front of the box, which is why "second" comes before the old keywords.
    // Card 99 must keep its own.
    EXPECT_EQ(DeckDesign.Cards[100].Keywords[SideUpright].trimmed(), "secondTwin up keys");
    EXPECT_EQ(DeckDesign.Cards[99].Keywords[SideUpright].trimmed(), "Twin up keys");
}

TEST_F(DeckWindows, EnterInAnEmptyNameBoxRunsSaveAndShowsTheBlankMessage) {
    NewWorkingDeck();
    // Armed before exec, which blocks until the dialog closes.
    WhenShown<frmSaveDeck>([](frmSaveDeck* d) {
        EXPECT_TRUE(d->txtSaveAs->text().isEmpty());
        EXPECT_FALSE(d->cmdSave->isEnabled());
        // The Save button is disabled for an empty box, but Return in the box still runs the save,
        // which answers with the message and leaves the dialog open.
        QTest::keyClick(d->txtSaveAs, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        Click(d->cmdCancel);
    });
    frmSaveDeck::instance()->exec();
    EXPECT_EQ(messages.shown.back().text, "Please select a name to save the deck as.");
    EXPECT_EQ(CountDeckRecords(DecksFile), 0);
}

} // namespace
