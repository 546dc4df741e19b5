/*
 * Saves deck designs without any window and compares the record files and the Cards and Temp
 * folders with what the outcome promises. A test fills DeckDesign, either from NewWorkingDeck and
 * AddDesignCard or from an installed deck through OpenDeck, calls SaveDesignDeck and then reads
 * the records back from disk. CurrentDeck, DeckDesign and the names of the picked files are
 * globals that carry state from step to step, so the order of calls matters. An answer to a
 * message box has to be queued before the call that asks. Cards count from 1 in DeckDesign.Cards,
 * slot 0 being unused.
 */
#include "core/mdlClock.h"
#include "core/mdlMediaFiles.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"
#include "decks/mdlDeckDesign.h"
#include "decks/mdlSaveDeck.h"
#include "support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

bool InFolder(const std::string& folder, const std::string& name) {
    return fs::is_regular_file(fs::path(folder) / name);
}

// The deck id is -1, so a real id found in the records later can only have come from the save.
CardRecord DesignCard(const std::string& title, const std::string& up, const std::string& rev,
                      const std::string& upSound = "", const std::string& revSound = "") {
    CardRecord c = MakeCard(-1, title, 0, up, rev);
    c.Sound[SideUpright] = upSound;
    c.Sound[SideReversed] = revSound;
    return c;
}

// NumCards and the vector have to grow together: with slot 0 unused, two cards mean a size of 3.
void AddDesignCard(const CardRecord& c) {
    DeckDesign.Cards.push_back(c);
    ++DeckDesign.NumCards;
}

// Passed where no password may be asked: a call fails the test, and the false refuses the save as
// well.
bool NoPassword(const std::string&) {
    ADD_FAILURE() << "password asked";
    return false;
}

class DeckFilesTest : public ProgramFolderTest {
  protected:
    // The content is filler; the size matters only to the test that limits how far a file may
    // grow.
    void Temp(const std::string& name, int size = 10) {
        WriteFileBytes(fs::path(TempFolder) / name, std::string(static_cast<std::size_t>(size), 'x'));
    }
    void Cards(const std::string& name) { WriteFileBytes(fs::path(CardsFolder) / name, "old"); }
    // Loads an installed deck into the designer as Edit does.
    void OpenDeck(const std::string& name) {
        // A hit returns a number above 0 and leaves the deck in DeckScanBuffer, from where it must
        // reach CurrentDeck before the load. A failed ASSERT leaves only this helper, and the
        // calling test runs on.
        ASSERT_GT(FindDeckByName(name), 0);
        CurrentDeck = DeckScanBuffer;
        bool removed = false;
        ASSERT_TRUE(LoadWorkingDeck(removed));
        CopyDeckFilesToTemp(true);
    }
};

TEST_F(DeckFilesTest, FreeBasesSkipPicturesAndSoundsInBothFoldersInAnyCase) {
    Cards("CU00001.bmp");
    Cards("mcu00002.WAV");
    Temp("cu00003.JPG");
    Temp("CR00001.gif");
    Temp("MCR00002.mp3");
    Temp("CU00004"); // no extension still names the base
    Temp("CU00005x.bmp");
    struct Case {
        int side;
        std::vector<std::string> folders;
        std::vector<std::string> expected;
    };
    // With both folders, upright number 1 is taken by a picture, 2 by a sound whose base follows
    // the M, 3 by a lower-case name and 4 by a name without extension. CU00005x is a different
    // base, so 5 and 6 are free. Cards alone holds 1 and 2, which gives 3 and 4, and without
    // folders the count starts at 1.
    const Case cases[] = {
        {SideUpright, {CardsFolder, TempFolder}, {"CU00005", "CU00006"}},
        {SideReversed, {CardsFolder, TempFolder}, {"CR00003", "CR00004"}},
        {SideUpright, {CardsFolder}, {"CU00003", "CU00004"}},
        {SideReversed, {}, {"CR00001", "CR00002"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeMediaBases(c.side, 2, c.folders), c.expected);
}

TEST_F(DeckFilesTest, ANewDeckGetsFreshMediaNamesAnIdAndItsRecords) {
    InstallDeck(1, "Other", 1);
    NewWorkingDeck();
    DeckDesign.UseReversed = true;
    DeckDesign.DeckTitle = "Moon Deck";
    Temp("CU00001.bmp");
    Temp("MCU00001.wav");
    Temp("CR00001.gif");
    Temp("MCU00002.wav");
    AddDesignCard(DesignCard("Moon", "CU00001.bmp", "CR00001.gif", "MCU00001.wav"));
    // The default picture's name is written with its trailing blank, 12 characters in all, which
    // the raw comparison further down expects unchanged.
    AddDesignCard(DesignCard("Sun", "C000000.bmp ", "C000000.bmp ", "MCU00002.wav"));

    // The blanks around the name are there to be dropped: the record must read "Moon Deck".
    ASSERT_EQ(SaveDesignDeck("  Moon Deck ", NoPassword), DeckSaveOutcome::Saved);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(CountDeckRecords(DecksFile), 2);
    DeckRecord d;
    ASSERT_TRUE(ReadRecord(DecksFile, 2, d));
    EXPECT_EQ(d.DeckName.trimmed(), "Moon Deck");
    EXPECT_EQ(d.DeckID, 2);
    EXPECT_EQ(d.DeckVersion, 1);
    EXPECT_EQ(d.ModifiedOn, TodayDate());
    EXPECT_EQ(d.NumCards, 2);
    EXPECT_EQ(DeckDesign.DeckID, 2);

    ASSERT_EQ(CountCardRecords(CardsFile), 3);
    CardRecord moon, sun;
    // Card record 1 belongs to the other deck, so this design's two cards are records 2 and 3.
    ASSERT_TRUE(ReadRecord(CardsFile, 2, moon));
    ASSERT_TRUE(ReadRecord(CardsFile, 3, sun));
    EXPECT_EQ(moon.DeckID, 2);
    EXPECT_EQ(sun.DeckID, 2);
    // The other deck's CU00101 and the working copies' names are taken.
    EXPECT_EQ(moon.Picture[SideUpright].trimmed(), "CU00003.bmp");
    // Picture and sound of one side share a base. Upright 1 and 2 are in use in Temp, the 2 only
    // by a sound, so both get 3; the reversed side counts for itself and goes from 1 to 2.
    EXPECT_EQ(moon.Sound[SideUpright].trimmed(), "MCU00003.wav");
    EXPECT_EQ(moon.Picture[SideReversed].trimmed(), "CR00002.gif");
    EXPECT_EQ(sun.Picture[SideUpright].raw(), "C000000.bmp ");
    // A sound beside the default picture gets a base of its own.
    EXPECT_EQ(sun.Sound[SideUpright].trimmed(), "MCU00004.wav");
    // The new names must exist in Cards for the records and in Temp for the designer, which goes
    // on working with the same design.
    for (const char* f : {"CU00003.bmp", "MCU00003.wav", "CR00002.gif", "MCU00004.wav"}) {
        EXPECT_TRUE(InFolder(CardsFolder, f)) << f;
        EXPECT_TRUE(InFolder(TempFolder, f)) << f;
    }
    // The working files were renamed, not duplicated: their earlier names are gone from Temp.
    for (const char* f : {"CU00001.bmp", "MCU00001.wav", "CR00001.gif", "MCU00002.wav"})
        EXPECT_FALSE(InFolder(TempFolder, f)) << f;
    EXPECT_EQ(DeckDesign.Cards[1].Picture[SideUpright].trimmed(), "CU00003.bmp");

    // A second save of the same design overwrites the first, keeping its id.
    messages.answer(MsgAnswer::Yes);
    ASSERT_EQ(SaveDesignDeck("Moon Deck", NoPassword), DeckSaveOutcome::Saved);
    EXPECT_EQ(messages.shown.back().text, "Deck already exists. Overwrite?");
    // No is the default button, so a careless Enter does not replace a deck.
    EXPECT_EQ(messages.shown.back().defaultButton, MsgAnswer::No);
    EXPECT_EQ(CountDeckRecords(DecksFile), 2);
    EXPECT_EQ(CountCardRecords(CardsFile), 3);
    ASSERT_TRUE(ReadRecord(DecksFile, 2, d));
    EXPECT_EQ(d.DeckID, 2);
    EXPECT_EQ(d.DeckVersion, 2);
    // Overwriting does not reuse names. The media are copied under fresh ones and the files of the
    // replaced version are then deleted, so the records must now name other files that exist.
    for (const char* f : {"CU00003.bmp", "MCU00003.wav", "CR00002.gif", "MCU00004.wav"})
        EXPECT_FALSE(InFolder(CardsFolder, f)) << f;
    ASSERT_TRUE(ReadRecord(CardsFile, 2, moon));
    EXPECT_TRUE(InFolder(CardsFolder, moon.Picture[SideUpright].trimmed()));
    EXPECT_TRUE(InFolder(CardsFolder, "CU00101.bmp"));
}

TEST_F(DeckFilesTest, OverwritingTheOpenedDeckKeepsItsIdAndTheOtherDecks) {
    InstallDeck(1, "First", 1);
    InstallDeck(5, "Tarot", 2, true);
    // The spread refers to the deck by its id 5. Keeping that id is what lets the spreads file
    // stay the same byte for byte.
    AddSpread(MakeSpread(1, "Cross", 1, {5}));
    OpenDeck("Tarot");
    EXPECT_TRUE(InFolder(TempFolder, "CU00501.bmp"));
    EXPECT_TRUE(InFolder(TempFolder, "CR00502.bmp"));
    std::string spreads = ReadFileBytes(SpreadsFile);

    messages.answer(MsgAnswer::Yes);
    ASSERT_EQ(SaveDesignDeck("Tarot", NoPassword), DeckSaveOutcome::Saved);
    ASSERT_EQ(CountDeckRecords(DecksFile), 2);
    DeckRecord d;
    ASSERT_TRUE(ReadRecord(DecksFile, 2, d));
    EXPECT_EQ(d.DeckName.trimmed(), "Tarot");
    EXPECT_EQ(d.DeckID, 5);
    EXPECT_EQ(d.DeckVersion, 2);
    EXPECT_EQ(ReadFileBytes(SpreadsFile), spreads);
    for (const char* f : {"CU00501.bmp", "CU00502.bmp", "CR00501.bmp", "CR00502.bmp"})
        EXPECT_FALSE(InFolder(CardsFolder, f)) << f;
    EXPECT_TRUE(InFolder(CardsFolder, "CU00101.bmp"));
    bool removed = false;
    // Loads the deck again from the record just read, so the pictures checked are those the files
    // name and not those left in memory.
    CurrentDeck = d;
    ASSERT_TRUE(LoadWorkingDeck(removed));
    ASSERT_EQ(DeckDesign.NumCards, 2);
    for (int k = 1; k <= 2; ++k)
        for (int s = SideUpright; s <= SideReversed; ++s)
            EXPECT_TRUE(InFolder(CardsFolder, DeckDesign.Cards[k].Picture[s].trimmed()));

    // Saved under a new name the old deck stays whole and the new one has its own files.
    OpenDeck("Tarot");
    // No answer is queued, because a name that no deck has raises no question.
    ASSERT_EQ(SaveDesignDeck("Tarot II", NoPassword), DeckSaveOutcome::Saved);
    // Ids 1 and 5 are in use and the new deck gets 2: a gap is filled instead of going on with 6.
    EXPECT_EQ(DeckDesign.DeckID, 2);
    // d still holds the old deck's record; loading it replaces the design just saved and shows
    // that its files were left alone.
    CurrentDeck = d;
    ASSERT_TRUE(LoadWorkingDeck(removed));
    for (int k = 1; k <= 2; ++k)
        EXPECT_TRUE(InFolder(CardsFolder, DeckDesign.Cards[k].Picture[SideUpright].trimmed()));
}

TEST_F(DeckFilesTest, AProtectedDeckOfAnotherDesignAsksItsPassword) {
    DeckRecord locked = MakeDeck(3, "Locked", 0);
    locked.IsProtected = true;
    locked.Password = "secret";
    AddDeck(locked);
    // A new design has the id -1 and so is not the locked deck itself; that is why the password is
    // asked.
    NewWorkingDeck();
    std::string asked;
    messages.answer(MsgAnswer::Yes);
    // The queued Yes gets past the overwrite question, which leaves the refused password as the
    // reason for NotSaved.
    EXPECT_EQ(SaveDesignDeck("Locked",
                             [&](const std::string& p) {
                                 asked = p;
                                 return false;
                             }),
              DeckSaveOutcome::NotSaved);
    EXPECT_EQ(Trim(asked), "secret");
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    // A refused save must not give the design the id of the deck it failed to replace.
    EXPECT_EQ(DeckDesign.DeckID, -1);
}

TEST_F(DeckFilesTest, BlankNamesAndNoToOverwriteChangeNothing) {
    InstallDeck(1, "Tarot", 1);
    NewWorkingDeck();
    std::string before = ReadFileBytes(DecksFile);
    for (const char* name : {"", "   "}) {
        EXPECT_TRUE(IsBlankSaveName(name));
        EXPECT_EQ(SaveDesignDeck(name, NoPassword), DeckSaveOutcome::NotSaved);
        EXPECT_EQ(messages.shown.back().text, "Please select a name to save the deck as.");
        EXPECT_EQ(messages.shown.back().icon, MsgIcon::Exclamation);
    }
    EXPECT_FALSE(IsBlankSaveName(" a"));
    messages.answer(MsgAnswer::No);
    EXPECT_EQ(SaveDesignDeck("Tarot", NoPassword), DeckSaveOutcome::NotSaved);
    // Letter case makes another name: no question.
    EXPECT_EQ(SaveDesignDeck("tarot", NoPassword), DeckSaveOutcome::Saved);
    // Two messages for the two blank names and one overwrite question; "tarot" added none.
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(CountDeckRecords(DecksFile), 2);
    // The new record was appended: the bytes that were there before are unchanged at the start of
    // the file.
    EXPECT_EQ(ReadFileBytes(DecksFile).substr(0, before.size()), before);
}

TEST_F(DeckFilesTest, AMissingWorkingCopyOrAFailedCopyLeavesTheOldDeckWhole) {
    InstallDeck(5, "Tarot", 2);
    OpenDeck("Tarot");
    std::string decks = ReadFileBytes(DecksFile), cards = ReadFileBytes(CardsFile);
    // A picked picture whose working copy is gone: nowhere to take it from.
    DeckDesign.Cards[2].Picture[SideUpright] = "TempUp.bmp";
    messages.answer(MsgAnswer::Yes);
    EXPECT_EQ(SaveDesignDeck("Tarot", NoPassword), DeckSaveOutcome::NotSaved);
    EXPECT_EQ(messages.shown.back().text, "Error number 53.  File not found");
    // Puts the valid name back, so that the next failure can come only from the file size.
    DeckDesign.Cards[2].Picture[SideUpright] = "CU00502.bmp";

    // The second copy fails: a file may not grow past 100 bytes.
    Temp("CU00501.bmp", 20);
    // 20 bytes fit under the limit of 100 and 300 do not. The first copy, CU00001.bmp, therefore
    // succeeds and the second, CU00002.bmp, fails, which leaves one finished copy that has to be
    // taken back.
    Temp("CU00502.bmp", 300);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
    // error that the save can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered; with the hard limit untouched the process may raise it again
    // afterwards.
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    messages.answer(MsgAnswer::Yes);
    DeckSaveOutcome outcome = SaveDesignDeck("Tarot", NoPassword);
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // may go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(outcome, DeckSaveOutcome::NotSaved);
    // The real cause, and the truth about what changed.
    EXPECT_EQ(messages.shown.back().text,
              "Unable to write the file 'CU00002.bmp'.\rFile too large. Nothing was changed.");
    EXPECT_EQ(ReadFileBytes(DecksFile), decks);
    EXPECT_EQ(ReadFileBytes(CardsFile), cards);
    EXPECT_TRUE(InFolder(CardsFolder, "CU00501.bmp"));
    EXPECT_TRUE(InFolder(CardsFolder, "CU00502.bmp"));
    EXPECT_FALSE(InFolder(CardsFolder, "CU00001.bmp"));
    // The design in memory must keep its old names too, or the next attempt would look for files
    // that were never made.
    EXPECT_EQ(DeckDesign.Cards[1].Picture[SideUpright].trimmed(), "CU00501.bmp");
    EXPECT_TRUE(InFolder(TempFolder, "CU00501.bmp"));
}

TEST_F(DeckFilesTest, PicksTakeCardNamesAndSoundsBesideTheDefaultPictureGetTheirOwnBase) {
    Temp("CU00001.bmp");
    Temp("TempUp.JPG");
    Temp("TsndUp.wav");
    Temp("TsndRev.mp3");
    // These globals name the files waiting in Temp for the card being edited; the reversed side
    // has a new sound but keeps the default picture.
    TempUpPicture = "TempUp.JPG";
    TempRevPicture = "C000000.bmp ";
    TempUpSound = "TsndUp.wav";
    TempRevSound = "TsndRev.mp3";
    CardRecord card = DesignCard("Moon", "C000000.bmp ", "C000000.bmp ");
    ASSERT_TRUE(NameCardPicks(card));
    // CU00001 is taken, so picture and sound of the upright side share base 2, and the extension
    // keeps its capitals. The default picture is never renamed; its sound takes the first free
    // reversed base, 1.
    EXPECT_EQ(card.Picture[SideUpright].trimmed(), "CU00002.JPG");
    EXPECT_EQ(card.Sound[SideUpright].trimmed(), "MCU00002.wav");
    EXPECT_EQ(card.Picture[SideReversed].raw(), "C000000.bmp ");
    EXPECT_EQ(card.Sound[SideReversed].trimmed(), "MCR00001.mp3");
    for (const char* f : {"CU00002.JPG", "MCU00002.wav", "MCR00001.mp3"})
        EXPECT_TRUE(InFolder(TempFolder, f)) << f;
    for (const char* f : {"TempUp.JPG", "TsndUp.wav", "TsndRev.mp3"})
        EXPECT_FALSE(InFolder(TempFolder, f)) << f;
    // The picks are emptied once they are named, so a second call does not look for files that
    // have already moved.
    EXPECT_TRUE(TempUpPicture.empty());
    EXPECT_TRUE(TempUpSound.empty());

    // A pick file that is gone is reported and its working name kept.
    TempUpSound = "TsndUp.wav";
    // The file named here was renamed by the first call, so this one finds nothing to take.
    EXPECT_FALSE(NameCardPicks(card));
    EXPECT_EQ(messages.shown.back().text, "Error number 53.  File not found");
    EXPECT_EQ(TempUpSound, "TsndUp.wav");
}

TEST_F(DeckFilesTest, CardsAreFoundAndDeletedByPosition) {
    NewWorkingDeck();
    Temp("CU00001.bmp");
    Temp("CU00002.bmp");
    Temp("MCU00002.wav");
    AddDesignCard(DesignCard("Twin", "CU00001.bmp", "C000000.bmp "));
    AddDesignCard(DesignCard("Twin", "CU00002.bmp", "C000000.bmp ", "MCU00002.wav"));
    AddDesignCard(DesignCard("Last", "C000000.bmp ", "C000000.bmp "));
    // Blanks around the title are ignored and the first of two equal titles wins; letter case
    // counts, so "twin" gives -1.
    EXPECT_EQ(GetCardIndexByTitle(" Twin "), 1);
    EXPECT_EQ(GetCardIndexByTitle("twin"), -1);
    // Deletes the second twin by position. Only its own media may go, and "Last" moves up from 3
    // to 2.
    DeleteDesignCard(2);
    EXPECT_EQ(DeckDesign.NumCards, 2);
    EXPECT_EQ(DeckDesign.Cards.size(), 3u);
    EXPECT_EQ(DeckDesign.Cards[1].Picture[SideUpright].trimmed(), "CU00001.bmp");
    EXPECT_EQ(DeckDesign.Cards[2].CardTitle.trimmed(), "Last");
    EXPECT_TRUE(InFolder(TempFolder, "CU00001.bmp"));
    EXPECT_FALSE(InFolder(TempFolder, "CU00002.bmp"));
    EXPECT_FALSE(InFolder(TempFolder, "MCU00002.wav"));

    CardRecord edited = DeckDesign.Cards[1];
    // The second argument is the card's own position, which is left out of the comparison. With -1
    // nothing is left out, and the card collides with itself at position 1.
    EXPECT_TRUE(IsCardTitleUnique(edited, 1));
    EXPECT_FALSE(IsCardTitleUnique(edited, -1));
    edited.CardTitle = "twin";
    EXPECT_TRUE(IsCardTitleUnique(edited, -1));
    // True appends and returns the new position, here 3; false replaces the card at the given
    // position, here 2.
    EXPECT_EQ(StoreCardInDeck(edited, true, -1), 3);
    EXPECT_EQ(StoreCardInDeck(edited, false, 2), 2);
    EXPECT_EQ(DeckDesign.Cards[2].CardTitle.trimmed(), "twin");
}

TEST_F(DeckFilesTest, TypeNamesAndSoleDecks) {
    using Names = std::array<std::string, 4>;
    EXPECT_TRUE(TypeNamesAreUnique(Names{"Major", "major", "", ""}));
    // Names are compared without the blanks around them, while empty names never count as
    // duplicates and letter case makes a difference.
    EXPECT_FALSE(TypeNamesAreUnique(Names{"Major", "", " Major ", ""}));
    EXPECT_TRUE(TypeNamesAreUnique(Names{"", "", "", "A"}));
    AddSpread(MakeSpread(1, "Two", 1, {3, 7}));
    AddSpread(MakeSpread(2, "All", 1, {-1}));
    // Deck 7 shares the first spread with deck 3, and the second lists -1 instead of a deck's id,
    // so neither depends on deck 7 alone. The third lists nothing else.
    EXPECT_FALSE(IsSoleDeckOfSpread(7));
    AddSpread(MakeSpread(3, "One", 1, {7}));
    EXPECT_TRUE(IsSoleDeckOfSpread(7));
}

} // namespace

// A save killed at any step (a media copy, a rename, the deletion of the old media) is, after the
// next start, either not done at all or done whole: never cards under an id that no deck has,
// never a record naming a picture that is gone, never a copy that no record names.
TEST_F(DeckFilesTest, ASaveKilledAtAnyStepIsAllOldOrAllNewAfterTheNextStart) {
    InstallDeck(5, "Tarot", 3, true);
    InstallDeck(7, "Other", 2);
    OpenDeck("Tarot");
    struct Case {
        const char* what;
        std::string name;
        bool overwrite;
    } cases[] = {{"under a new name", "New Tarot", false}, {"over itself", "Tarot", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int steps = ExpectAllOldOrAllNewAfterAKillAtEachStep([&] {
            // Queued inside the lambda, so that every run of it brings its own Yes.
            if (c.overwrite) messages.answer(MsgAnswer::Yes);
            SaveDesignDeck(c.name, NoPassword);
        });
        // Staging, six copies, the journal, two renames and the clean-up.
        EXPECT_GE(steps, 11);
    }
}

// Older data and packages may give a deck without reversed cards the names of second-side media.
// A save keeps those names in its records, so it must keep their files: a later deck given a freed
// name would otherwise share it, and deleting the first deck would take the later deck's picture.
TEST_F(DeckFilesTest, ASaveKeepsTheFilesThatItsCardsStillName) {
    AddDeck(MakeDeck(5, "Plain", 1, false));
    WritePicture(fs::path(CardsFolder) / "CU00501.bmp");
    WritePicture(fs::path(CardsFolder) / "CR00501.bmp");
    WriteFileBytes(fs::path(CardsFolder) / "MCR00501.wav", "sound");
    // The deck is made without reversed cards, yet its card names a reversed picture and sound.
    CardRecord card = MakeCard(5, "One", 0, "CU00501.bmp", "CR00501.bmp");
    card.Sound[SideReversed] = "MCR00501.wav";
    AddCard(card);
    OpenDeck("Plain");
    messages.answer(MsgAnswer::Yes);
    ASSERT_EQ(SaveDesignDeck("Plain", NoPassword), DeckSaveOutcome::Saved);

    std::vector<CardRecord> cards;
    ASSERT_TRUE(ReadAllRecords(CardsFile, cards));
    ASSERT_EQ(cards.size(), 1u);
    for (const std::string& named :
         {cards[0].Picture[SideUpright].trimmed(), cards[0].Picture[SideReversed].trimmed(),
          cards[0].Sound[SideReversed].trimmed()})
        EXPECT_TRUE(InFolder(CardsFolder, named)) << named;
    // The reversed name is carried over as it stands, so deleting the replaced version's media
    // must spare this file.
    EXPECT_EQ(cards[0].Picture[SideReversed].trimmed(), "CR00501.bmp");
    // The upright side was copied under a fresh name and its old file went.
    EXPECT_FALSE(InFolder(CardsFolder, "CU00501.bmp"));
}

// On a full disk the designer's working copies cannot be made. The save then copies the deck's own
// pictures from Cards/ and, when that fails too, says why and changes nothing; it never moves or
// deletes a file of the deck it came from.
TEST_F(DeckFilesTest, ADeckWithoutWorkingCopiesSavesFromItsOwnPictures) {
    InstallDeck(5, "Tarot", 2);
    ASSERT_GT(FindDeckByName("Tarot"), 0);
    CurrentDeck = DeckScanBuffer;
    bool removed = false;
    ASSERT_TRUE(LoadWorkingDeck(removed));
    // A bitmap's file header alone is longer than 5 bytes, so no working copy can be completed.
    WithFileSizeLimit(5, [] { CopyDeckFilesToTemp(true); });
    ASSERT_FALSE(InFolder(TempFolder, "CU00501.bmp"));
    const auto before = DesignFolderSnapshot();

    // Drops what the failed copying may have reported, so that the single message counted below
    // belongs to the save.
    messages.shown.clear();
    // Starts as Saved, so the check for NotSaved passes only if the save really ran and set it.
    DeckSaveOutcome outcome = DeckSaveOutcome::Saved;
    WithFileSizeLimit(5, [&] { outcome = SaveDesignDeck("Copy", NoPassword); });
    EXPECT_EQ(outcome, DeckSaveOutcome::NotSaved);
    EXPECT_EQ(DesignFolderSnapshot(), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("File too large. Nothing was changed."), std::string::npos)
        << messages.shown[0].text;

    // The same design saves once the limit is gone, so the failed attempt left it usable.
    EXPECT_EQ(SaveDesignDeck("Copy", NoPassword), DeckSaveOutcome::Saved);
    EXPECT_TRUE(InFolder(CardsFolder, "CU00501.bmp"));
    EXPECT_TRUE(InFolder(CardsFolder, "CU00502.bmp"));
    std::vector<CardRecord> cards;
    ASSERT_TRUE(ReadAllRecords(CardsFile, cards));
    // Two records of the old deck and two of the copy; all four must name pictures that exist.
    ASSERT_EQ(cards.size(), 4u);
    for (const auto& c : cards)
        EXPECT_TRUE(InFolder(CardsFolder, c.Picture[SideUpright].trimmed()))
            << c.Picture[SideUpright].trimmed();
    // The saved copies serve the designer from now on.
    EXPECT_TRUE(InFolder(TempFolder, DeckDesign.Cards[1].Picture[SideUpright].trimmed()));
}
