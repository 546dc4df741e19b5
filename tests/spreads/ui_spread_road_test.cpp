// One spread from an empty library to a reading and back: designed from the spreads menu with
// the mouse and the keys, given a background, saved, linked to decks, viewed, edited, dealt on
// and deleted.
#include "SpreadWindowsTest.h"

#include "core/RecordBytes.h"
#include "core/mdlRecordFile.h"
#include "readings/frmNewReading.h"
#include "readings/frmReadingCards.h"
#include "readings/frmSelectSpread.h"
#include "readings/mdlDeal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fs = std::filesystem;

namespace {

// Adds three installed decks of six cards to the spread windows fixture, enough to deal five
// locations from one deck, and helpers for dragging boxes and filling in the attributes panel.
class SpreadRoad : public SpreadWindowsTest {
  protected:
    void SetUp() override {
        SpreadWindowsTest::SetUp();
        // The strip state outlives a single test, so it is reset both here and in TearDown.
        ResetStripState();
        InstallDeck(1, "Moon", 6);
        InstallDeck(2, "Sun", 6);
        InstallDeck(3, "Star", 6);
    }
    void TearDown() override {
        // The reading forms are unloaded before the base class tears down what they were working
        // on.
        frmReadingCards::unloadForm();
        frmNewReading::unloadForm();
        ResetStripState();
        SpreadWindowsTest::TearDown();
    }
    // Drags box i by (dx, dy) pixels, holding it at a point inside.
    static void Drag(QWidget* box, int dx, int dy) {
        QPoint at(8, 8);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        // Positions are relative to the box, and the release repeats the offset of the move. The
        // distance must count once: 300 pixels left takes box 5 from 7570 to 3070 twips, not
        // further.
        QTest::mouseMove(box, at + QPoint(dx, dy));
        QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(dx, dy));
    }
    static void TypeAttributes(int i) {
        frmLocationAttributes* p = frmLocationAttributes::loaded();
        // A fatal assertion here leaves this helper only; the calling test goes on.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Location Attriubtes - Location number %1").arg(i));
        QTest::keyClicks(p->txtTitle, QStringLiteral("Place %1").arg(i));
        QTest::keyClicks(p->txtDescription, QStringLiteral("Meaning %1").arg(i));
        QTest::keyClicks(p->txtQuestion[2], QStringLiteral("Why %1?").arg(i));
        Click(p->cmdClose);
        Settle();
    }
};

TEST_F(SpreadRoad, DesignedSavedLinkedViewedDealtAndDeleted) {
    // An empty library: only New and Close.
    Click(frmMainScreen::instance()->lblButton[6]);
    Settle();
    frmSpreads* menu = frmSpreads::loaded();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(MenuVisible());
    EXPECT_EQ(menu->lstSpreads->count(), 0);
    EXPECT_FALSE(menu->cmdEdit->isEnabled());
    // New has to stay enabled in an empty library, being the way to a first spread.
    EXPECT_TRUE(menu->cmdDesign->isEnabled());
    Click(menu->cmdDesign);
    Settle();

    frmDesignSpread* d = frmDesignSpread::loaded();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(frmSpreads::isLoaded());
    EXPECT_EQ(d->windowTitle(), "Spread Design");
    EXPECT_EQ(CurrentSpread.SpreadID, 1);
    // The ampersand must survive as typed: Qt reads it as a shortcut mark in some widgets, yet the
    // field and the record keep it literally.
    QTest::keyClicks(d->txtSpreadTitle, "Five & more");
    QTest::keyClicks(d->txtSpreadDescription, "First line");
    QTest::keyClick(d->txtSpreadDescription, Qt::Key_Return);
    QTest::keyClicks(d->txtSpreadDescription, "second");
    Click(d->chkQuestion);
    EXPECT_TRUE(d->DesignModified);

    // Five locations; the last added lies on top at the top right.
    Click(d->cmdSpread);
    SpreadSurface* surface = d->picDesignLocations;
    for (int i = 1; i <= 5; ++i)
        Click(d->cmdAddCard);
    EXPECT_EQ(CurrentLocation, 5);
    // New boxes all start at this spot, 7570 twips across and 120 down, which is where the sums
    // for the drags below begin.
    EXPECT_EQ(surface->Model.Box[5], (BoxPosition{7570, 120}));
    // Dragged by the mouse: 15 twips a pixel; one drag ends partly outside and is clamped.
    Drag(Box(surface, 5), -300, 150);
    // 7570 - 300 * 15 = 3070 across and 120 + 150 * 15 = 2370 down.
    EXPECT_EQ(surface->Model.Box[5], (BoxPosition{3070, 2370}));
    Drag(Box(surface, 1), -600, 400);
    // Unclamped this would be 7570 - 9000 = -1430 across and 120 + 6000 = 6120 down; the edges of
    // the surface hold it at 0 and 4920.
    EXPECT_EQ(surface->Model.Box[1], (BoxPosition{0, 4920}));
    // Pressing on the title label has to drag the whole box, as the label covers part of it: 7570
    // - 200 * 15 = 4570.
    Drag(Box(surface, 2)->lblCardTitle, -200, 0);
    EXPECT_EQ(surface->Model.Box[2], (BoxPosition{4570, 120}));
    // Moved by the keys: only Shift with the arrows counts.
    QWidget* four = Box(surface, 4)->cmdCardAttributes;
    Click(four);
    Settle();
    // The click that makes box 4 current also opens its attributes panel, which is closed again
    // before the keys are sent.
    Click(frmLocationAttributes::loaded()->cmdClose);
    Settle();
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(four, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(four, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(CurrentLocation, 4);
    QTest::keyClick(four, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(four, Qt::Key_Down);
    // A key step is 120 twips: three to the left give 7570 - 360 = 7210 and one down gives 240.
    // The presses with Ctrl added and without Shift move nothing.
    EXPECT_EQ(surface->Model.Box[4], (BoxPosition{7210, 240}));
    Drag(Box(surface, 3), -100, 200);
    // Copies of the final positions, kept by value as the reference for the saved records, the
    // viewer, the reopened designer and the reading. Entry 0 is empty so that the index equals the
    // location number.
    const std::array<BoxPosition, 6> placed = {BoxPosition{},         surface->Model.Box[1],
                                               surface->Model.Box[2], surface->Model.Box[3],
                                               surface->Model.Box[4], surface->Model.Box[5]};
    // The boxes' geometry follows the model.
    EXPECT_EQ(Box(surface, 5)->pos(), QPoint(TwipsToPx(3070), TwipsToPx(2370)));

    // Texts through the attributes panel: by its button, and by Enter on the box.
    for (int i = 1; i <= 5; ++i) {
        // Location 3 opens its panel by Enter on the box, the other four by their button; both
        // ways must lead to the same panel.
        if (i == 3)
            QTest::keyClick(Box(surface, 3), Qt::Key_Return);
        else
            Click(Box(surface, i)->cmdCardAttributes);
        Settle();
        TypeAttributes(i);
        EXPECT_EQ(Box(surface, i)->lblCardTitle->text(), QStringLiteral("Place %1").arg(i));
    }

    // A background picked through the file dialog, from a folder of the user's.
    fs::create_directories(root / "pictures");
    WritePicture(root / "pictures" / "moon.GIF", 40, 30);
    QString picked = QString::fromStdString((root / "pictures" / "moon.GIF").string());
    FileOpenRequest asked;
    // Replaces the system's file dialog: it keeps the request for the checks below and returns the
    // picture's path at once.
    SetFileOpenDialogForTests([&](const FileOpenRequest& r) -> std::optional<QString> {
        asked = r;
        return picked;
    });
    // The steps inside the dialog are handed over before the click, because a modal dialog holds
    // up the click until it is closed.
    WhenModal([&] {
        auto* g = frmGetSpreadBackground::loaded();
        ASSERT_NE(g, nullptr);
        Click(g->cmdBrowse);
        EXPECT_EQ(g->txtFilename->text(), picked);
        Click(g->cmdOK);
    });
    Click(d->cmdPicture);
    Settle();
    EXPECT_EQ(asked.title, "Select Background Picture");
    EXPECT_EQ(asked.filterIndex, 4);
    // The chosen file is copied under a fixed working name with its own extension, so moon.GIF
    // becomes sprpic.GIF and the user's file is not the one being worked on.
    EXPECT_EQ(CurrentSpread.BackgroundPicture.trimmed(), "sprpic.GIF");
    EXPECT_TRUE(surface->HasBackground());
    EXPECT_TRUE(fs::is_regular_file(fs::path(TempFolder) / "sprpic.GIF"));

    // Save proposes the title; the name typed goes in trimmed.
    WhenModal([] {
        auto* s = frmSaveSpread::loaded();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->txtSaveAs->text(), "Five & more");
        EXPECT_TRUE(s->cmdSave->isEnabled());
        // Selecting everything makes the typed name replace the proposed title instead of being
        // added to it.
        s->txtSaveAs->selectAll();
        QTest::keyClicks(s->txtSaveAs, "  Cross of Five");
        QTest::keyClick(s->txtSaveAs, Qt::Key_Return);
    });
    Click(d->cmdSave);
    Settle();
    EXPECT_FALSE(d->DesignModified);
    ASSERT_EQ(CountSpreadRecords(SpreadsFile), 1);
    EXPECT_TRUE(fs::is_regular_file(fs::path(CardsFolder) / "S000001.GIF"));

    // The records as laid down byte by byte: a few fields of each at their offsets.
    std::string spread = ReadFileBytes(SpreadsFile);
    EXPECT_EQ(spread.substr(0, 50), RecordBytes(50).text(0, 50, "Cross of Five").b);
    // The title at offset 50 is separate from the name at 0: saving under another name leaves
    // "Five & more" as it was.
    EXPECT_EQ(spread.substr(50, 11), "Five & more");
    EXPECT_EQ(spread.substr(100, 2), RecordBytes(2).i16(0, 1).b);
    EXPECT_EQ(spread.substr(2439, 2), RecordBytes(2).boolean(0, true).b);
    // Two numbers side by side: five locations at 2501 and version 1 at 2503.
    EXPECT_EQ(spread.substr(2501, 4), RecordBytes(4).i16(0, 5).i16(2, 1).b);
    EXPECT_EQ(spread.substr(2507, 11), "S000001.GIF");
    // The line break typed with Return is stored as two characters, so the text takes 10 + 2 + 6 =
    // 18 bytes.
    EXPECT_EQ(spread.substr(262, 18), "First line\r\nsecond");
    std::string locations = ReadFileBytes(LocationsFile);
    ASSERT_EQ(locations.size(), 5 * LocationRecord::Length);
    for (int i = 1; i <= 5; ++i) {
        // Locations are numbered from 1 but bytes from 0, so location i starts after i - 1 whole
        // records.
        std::string l = locations.substr((i - 1) * LocationRecord::Length, LocationRecord::Length);
        RecordBytes want(LocationRecord::Length);
        want.text(0, 50, "Place " + std::to_string(i)).i16(50, 1).i16(52, i);
        want.text(54, 650, "Meaning " + std::to_string(i));
        want.i16(1079, placed[static_cast<std::size_t>(i)].Left)
            .i16(1081, placed[static_cast<std::size_t>(i)].Top);
        // The first 704 bytes are title 50, spread id 2, location number 2 and description 650.
        // The question and the position lie further on and are compared on their own below.
        EXPECT_EQ(l.substr(0, 704), want.b.substr(0, 704)) << i;
        EXPECT_EQ(Trim(l.substr(829, 125)), "Why " + std::to_string(i) + "?") << i;
        EXPECT_EQ(l.substr(1079, 4), want.b.substr(1079, 4)) << i;
    }

    // Close: the menu comes back on the saved spread.
    Click(d->cmdBack);
    Settle();
    // Saving cleared DesignModified, so leaving the designer has nothing to ask about.
    EXPECT_TRUE(messages.shown.empty());
    menu = frmSpreads::loaded();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Rows(menu->lstSpreads), QStringList{"Cross of Five"});
    EXPECT_EQ(menu->lblCardsField->text(), "5");
    // No link yet shows as "0", which differs from "All", the text for a count of -1.
    EXPECT_EQ(menu->lblDecksField->text(), "0");
    EXPECT_EQ(menu->lblQueryField->text(), "Y");

    // Manage: two decks linked, then Close asks nothing.
    Click(menu->cmdManager);
    Settle();
    frmDeckChooser* c = frmDeckChooser::loaded();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(frmSpreads::isLoaded());
    EXPECT_EQ(c->windowTitle(), "Choose decks to work with spread: Cross of Five");
    EXPECT_EQ(Rows(c->lstAvailableDecks), (QStringList{"Moon", "Star", "Sun"}));
    ClickRow(c->lstAvailableDecks, 0);
    Click(c->cmdAddDeck);
    // Adding Moon takes it out of the available list, leaving Star and Sun, so row 1 is now Sun.
    ClickRow(c->lstAvailableDecks, 1);
    Click(c->cmdAddDeck);
    EXPECT_EQ(Rows(c->lstDecks), (QStringList{"Moon", "Sun"}));
    Click(c->cmdLink);
    Click(c->cmdClose);
    Settle();
    EXPECT_TRUE(messages.shown.empty());
    SpreadRecord linked;
    ASSERT_TRUE(ReadRecord(SpreadsFile, 1, linked));
    EXPECT_EQ(linked.LinkedDeckCount, 2);
    // The slots hold deck ids, not rows of the list: Moon is 1 and Sun is 2, although Star sorts
    // between them.
    EXPECT_EQ(linked.LinkedDeckIDs[1], 1);
    EXPECT_EQ(linked.LinkedDeckIDs[2], 2);
    EXPECT_EQ(linked.LinkedDeckIDs[3], -1);
    // Linking decks writes the record but leaves the version alone; saving a design over itself is
    // what raises it.
    EXPECT_EQ(linked.SpreadVersion, 1);

    // View: the same texts, positions and background, read-only.
    menu = frmSpreads::loaded();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lblDecksField->text(), "2");
    Click(menu->cmdInfo);
    Settle();
    frmSpreadInfo* v = frmSpreadInfo::loaded();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Spread View - Cross of Five");
    EXPECT_EQ(v->Details.txtSpreadTitle->text(), "Five & more");
    // The stored two-character line break comes back as the single newline that Qt's text editor
    // uses.
    EXPECT_EQ(v->Details.txtSpreadDescription->toPlainText(), "First line\nsecond");
    // The box was ticked in the designer. A click in the viewer must not clear it, as the viewer
    // is read-only.
    Click(v->Details.chkQuestion);
    EXPECT_TRUE(v->Details.chkQuestion->isChecked());
    Click(v->cmdSpread);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(v->picDesignLocations->Model.Box[static_cast<std::size_t>(i)],
                  placed[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Box(v->picDesignLocations, i)->lblCardTitle->text(), QStringLiteral("Place %1").arg(i));
    }
    EXPECT_TRUE(v->picDesignLocations->HasBackground());
    Click(Box(v->picDesignLocations, 2)->cmdCardAttributes);
    Settle();
    ASSERT_TRUE(frmSpreadInfo_LocationAttributes::isLoaded());
    EXPECT_EQ(frmSpreadInfo_LocationAttributes::loaded()->txtQuestion[2]->text(), "Why 2?");
    EXPECT_TRUE(frmSpreadInfo_LocationAttributes::loaded()->txtTitle->isReadOnly());
    Click(v->cmdClose);
    Settle();

    // Edit: the designer finds the same again; closing unchanged asks nothing.
    menu = frmSpreads::loaded();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->lstSpreads->currentRow(), 0);
    Click(menu->cmdEdit);
    Settle();
    d = frmDesignSpread::loaded();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Spread Design - Cross of Five");
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(d->picDesignLocations->Model.Box[static_cast<std::size_t>(i)],
                  placed[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(d->picDesignLocations->HasBackground());
    // A stored spread's working picture keeps its stored name, unlike the newly picked one, which
    // was called sprpic.
    EXPECT_TRUE(fs::is_regular_file(fs::path(TempFolder) / "S000001.GIF"));
    Click(d->cmdBack);
    Settle();
    EXPECT_TRUE(messages.shown.empty());

    // A reading laid on it: the boxes stand where the designer put them.
    Click(frmSpreads::loaded()->cmdClose);
    Settle();
    EXPECT_TRUE(MenuVisible());
    WhenModal([] {
        auto* s = frmSelectSpread::loaded();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->lstSpreads->count(), 1);
        // Three decks are installed, but the two linked to this spread are the ones offered.
        EXPECT_EQ(s->lstDecks->count(), 2);
        Click(s->cmdSelect);
    });
    // The spread dialog runs inside this call, so by the time it returns the reading form is there
    // to be fetched.
    frmMainScreen::instance()->lblButton_Click(1);
    frmNewReading* r = frmNewReading::loaded();
    ASSERT_NE(r, nullptr);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r->picLocation[static_cast<std::size_t>(i)]->pos(),
                  QPoint(TwipsToPx(placed[static_cast<std::size_t>(i)].Left),
                         TwipsToPx(placed[static_cast<std::size_t>(i)].Top)));
    Click(r->cmdContinue);
    Click(r->cmdAllCards);
    for (int i = 1; i <= 5; ++i)
        EXPECT_GE(CurrentReading.LocationCards[i], 1);
    messages.answer(MsgAnswer::No);
    Click(r->cmdClose);
    Settle();
    EXPECT_TRUE(MenuVisible());

    // Delete: the record, its locations and its background go.
    Click(frmMainScreen::instance()->lblButton[6]);
    Settle();
    menu = frmSpreads::loaded();
    ASSERT_NE(menu, nullptr);
    messages.answer(MsgAnswer::Yes);
    Click(menu->cmdDelete);
    EXPECT_EQ(messages.shown.back().text, "Are you sure you want to delete spread 'Cross of Five' ?");
    // No is the default button, so pressing Enter by habit does not delete the spread.
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::No);
    EXPECT_EQ(CountSpreadRecords(SpreadsFile), 0);
    // The five location records go with the spread. Left behind, they could be taken for those of
    // a later spread given the same id.
    EXPECT_EQ(CountLocationRecords(LocationsFile), 0);
    EXPECT_FALSE(fs::exists(fs::path(CardsFolder) / "S000001.GIF"));
    EXPECT_EQ(menu->lstSpreads->count(), 0);
    EXPECT_TRUE(menu->lblTitleField->text().isEmpty());
    EXPECT_FALSE(menu->cmdInfo->isEnabled());
}

} // namespace
