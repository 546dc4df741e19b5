/*
 * Checks how readings and diaries are named, saved, listed, deleted and opened again, against
 * record files on disk. Saving goes from CurrentReading or CurrentDiary through SaveEntry into the
 * file. Opening takes two steps: CheckEntryForOpen reads and judges the entry into an OpenBuffers,
 * and LoadCheckedEntry then copies a passed entry, its deck and its spread into the shared
 * globals. Answers to questions are queued with messages.answer before the call that asks, and
 * messages.shown records what appeared. Many tests compare raw file bytes, so that a change to a
 * neighbouring record is noticed too.
 */
#include "readings/mdlSavedEntries.h"

#include "SavedEntriesFixtures.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlWorkingDeck.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The day the program is expected to stamp on a save. It is a constant, so results do not depend
// on when the tests run.
double Today() {
    return CivilToDate(2003, 9, 27);
}

class SavedEntries : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        InstallEntryDesigns();
    }
    // Runs the checks with a prompt that records what it was asked and answers granted.
    OpenCheck check(EntryKind kind, const std::string& name, bool granted = true) {
        return CheckEntryForOpen(
            kind, name,
            [&](const std::string& stored) {
                // The prompt receives the stored password and only its answer decides; keeping the
                // text lets a test see both whether and with what it was called.
                asked.push_back(stored);
                return granted;
            },
            buffers);
    }
    // Grows over all checks of one test, so its size counts the prompts so far.
    std::vector<std::string> asked;
    // Carries the outcome of the latest check to LoadCheckedEntry, so a check has to pass before a
    // load uses it.
    OpenBuffers buffers;
};

// Gives the stored form of a name, filled with blanks to 50 characters: "Evening" has 7 and gets
// 43 blanks. The name may not exceed 50, since the subtraction is unsigned and would wrap around.
std::string Padded(const std::string& name) {
    return name + std::string(50 - name.size(), ' ');
}

// ---- save ----

TEST_F(SavedEntries, SaveOfANewNameAppendsWithTodayTheSaveCountAndTheRunWideCardTypes) {
    // An entry already in the file shows that the new one is added after it and does not replace
    // it.
    AddEntry(ReadingsFile, MakeReadingEntry("Morning"));
    std::string before = ReadFileBytes(ReadingsFile);
    CurrentReading = MakeHalfDealtReading("");
    CurrentReading.SaveCount = 0;
    // The run-wide card types are set to a pattern of their own, because a save takes them from
    // here and not from the record in the buffer.
    CardTypesUsed.fill(false);
    CardTypesUsed[2] = true;

    // The leading blanks are dropped before the name is stored.
    EXPECT_EQ(SaveEntry(EntryKind::Reading, "  Evening"), SaveOutcome::Saved);

    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(CountReadingRecords(ReadingsFile), 2);
    EXPECT_EQ(ReadFileBytes(ReadingsFile).substr(0, ReadingRecord::Length), before);
    ReadingRecord stored = ReadEntry<ReadingRecord>(ReadingsFile, 2);
    EXPECT_EQ(stored.EntryName.raw(), Padded("Evening"));
    EXPECT_EQ(stored.ModifiedOn, Today());
    EXPECT_EQ(stored.SaveCount, 1);
    EXPECT_FALSE(stored.CardTypesUsed[0]);
    EXPECT_TRUE(stored.CardTypesUsed[2]);
    EXPECT_EQ(stored.DeckID, 3);
    EXPECT_EQ(stored.DeckVersion, 1);
    EXPECT_EQ(stored.SpreadID, 5);
    EXPECT_EQ(stored.SpreadVersion, 1);
    EXPECT_EQ(stored.ShuffledCards, CurrentReading.ShuffledCards);
    // The buffer receives the same name, date, count and card types as the file, so a later save
    // continues from what is on disk.
    EXPECT_EQ(stored, CurrentReading);
}

TEST_F(SavedEntries, SaveOverAnExistingNameAsksWithNoAsDefaultAndWritesInPlace) {
    AddEntry(ReadingsFile, MakeReadingEntry("Alpha"));
    AddEntry(ReadingsFile, MakeReadingEntry("Morning"));
    // Records on both sides of the target make a write at the wrong offset visible.
    AddEntry(ReadingsFile, MakeReadingEntry("Zulu"));
    std::string before = ReadFileBytes(ReadingsFile);
    CurrentReading = MakeReadingEntry("");
    CurrentReading.Notes = "changed";

    messages.answer(MsgAnswer::No);
    // The trailing blank does not make it a new name: the lookup finds "Morning" and asks.
    EXPECT_EQ(SaveEntry(EntryKind::Reading, "Morning "), SaveOutcome::NotSaved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Reading already exists. Overwrite?");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::No);
    // Answering No leaves the file as it was, and the buffer's save count stays at 2 instead of
    // counting an attempt.
    EXPECT_EQ(ReadFileBytes(ReadingsFile), before);
    EXPECT_EQ(CurrentReading.SaveCount, 2);

    messages.answer(MsgAnswer::Yes);
    EXPECT_EQ(SaveEntry(EntryKind::Reading, "Morning "), SaveOutcome::Saved);
    std::string after = ReadFileBytes(ReadingsFile);
    ASSERT_EQ(after.size(), before.size());
    // Records have a fixed length, so the second one occupies bytes L up to 2L, and everything
    // outside that range must be unchanged.
    const std::size_t L = ReadingRecord::Length;
    EXPECT_EQ(after.substr(0, L), before.substr(0, L));
    EXPECT_EQ(after.substr(2 * L), before.substr(2 * L));
    ReadingRecord stored = ReadEntry<ReadingRecord>(ReadingsFile, 2);
    EXPECT_EQ(stored.Notes.trimmed(), "changed");
    // The count goes from 2 to 3 because only the second attempt was written.
    EXPECT_EQ(stored.SaveCount, 3);
}

TEST_F(SavedEntries, TheOverwriteOfDuplicateNamesTakesTheFirstAndTheDiaryHasItsOwnTexts) {
    AddEntry(DiaryFile, MakeDiaryEntry("Twice"));
    AddEntry(DiaryFile, MakeDiaryEntry("Twice"));
    CurrentDiary = MakeDiaryEntry("Twice");
    CurrentDiary.Notes = "new";
    messages.answer(MsgAnswer::Yes);
    // With two records of the same name only the first in file order is overwritten; the second
    // keeps its notes.
    EXPECT_EQ(SaveEntry(EntryKind::Diary, "Twice"), SaveOutcome::Saved);
    EXPECT_EQ(messages.shown.at(0).text, "Diary already exists. Overwrite?");
    EXPECT_EQ(ReadEntry<DiaryRecord>(DiaryFile, 1).Notes.trimmed(), "new");
    EXPECT_EQ(ReadEntry<DiaryRecord>(DiaryFile, 2).Notes.trimmed(), "diary notes");
}

TEST_F(SavedEntries, BlankNamesAreRefusedWithTheExclamationIcon) {
    struct Case {
        EntryKind kind;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{EntryKind::Reading, "", "Please select a name to save the reading as."},
                          Case{EntryKind::Reading, "   ", "Please select a name to save the reading as."},
                          Case{EntryKind::Diary, "                              ",
                               "Please select a name to save the diary as."}}) {
        // Each case must account for its own single message.
        messages.shown.clear();
        EXPECT_EQ(SaveEntry(c.kind, c.text), SaveOutcome::NotSaved) << '"' << c.text << '"';
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 0);
    EXPECT_EQ(CountDiaryRecords(DiaryFile), 0);
    // The blank test has a length limit: 30 blanks count as no name, 31 do not.
    EXPECT_TRUE(IsBlankEntryName(std::string(30, ' ')));
    EXPECT_FALSE(IsBlankEntryName(std::string(31, ' ')));
    EXPECT_FALSE(IsBlankEntryName("  a"));
}

TEST_F(SavedEntries, LongNamesAreCutToTheStoredFiftyBeforeTheyAreLookedUp) {
    std::string issue(80, 'q');
    // An inner blank belongs to the name and has to survive the cut, unlike blanks at the ends.
    issue[10] = ' ';
    CurrentReading = MakeReadingEntry("");
    CurrentReading.Issue = issue;
    CurrentSpread.SpreadName = "Celtic Cross";
    // The proposal is the whole issue of 80 characters; the cut to 50 happens only on saving.
    EXPECT_EQ(ProposedEntryName(EntryKind::Reading), issue);

    ASSERT_EQ(SaveEntry(EntryKind::Reading, issue), SaveOutcome::Saved);
    EXPECT_EQ(ReadEntry<ReadingRecord>(ReadingsFile, 1).EntryName.raw(), issue.substr(0, 50));

    // Another name alike in its first 50 characters is the same stored name.
    messages.answer(MsgAnswer::Yes);
    // The lookup uses the cut name. If it compared the full text, it would find no match and
    // append a second record with the same stored name.
    ASSERT_EQ(SaveEntry(EntryKind::Reading, issue.substr(0, 50) + "different tail"), SaveOutcome::Saved);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 1);
    EXPECT_EQ(StoredEntryName("  x  "), "x");
}

TEST_F(SavedEntries, TheProposalFallsBackFromNameToIssueToSpreadName) {
    // The blanks around each text are trimmed from the proposal, whichever of the three sources it
    // comes from.
    CurrentDiary = MakeDiaryEntry("  Named ");
    CurrentSpread.SpreadName = "  Horseshoe ";
    EXPECT_EQ(ProposedEntryName(EntryKind::Diary), "Named");
    // Blanking the name makes the issue the next choice, and blanking the issue below leaves the
    // spread name.
    CurrentDiary.EntryName.clearBlank();
    CurrentDiary.Issue = "   Career ";
    EXPECT_EQ(ProposedEntryName(EntryKind::Diary), "Career");
    CurrentDiary.Issue.clearBlank();
    EXPECT_EQ(ProposedEntryName(EntryKind::Diary), "Horseshoe");
}

TEST_F(SavedEntries, AFailedWriteIsReportedAndLeavesTheBufferUnsaved) {
    fs::remove(ReadingsFile);
    // A directory in place of the file makes the write fail.
    fs::create_directory(ReadingsFile);
    CurrentReading = MakeReadingEntry("");
    ReadingRecord before = CurrentReading;
    EXPECT_EQ(SaveEntry(EntryKind::Reading, "Evening"), SaveOutcome::NotSaved);
    EXPECT_FALSE(messages.shown.empty());
    // Name, date and save count must not be updated in the buffer when the write fails, or it
    // would look saved.
    EXPECT_EQ(CurrentReading, before);
}

TEST_F(SavedEntries, AnOverwriteThatFailsPartWayKeepsTheOldRecordWhole) {
    AddEntry(DiaryFile, MakeDiaryEntry("Morning"));
    AddEntry(DiaryFile, MakeDiaryEntry("Evening"));
    const std::string before = ReadFileBytes(DiaryFile);
    CurrentDiary = MakeDiaryEntry("");
    CurrentDiary.Notes = "new notes";
    DiaryRecord unsaved = CurrentDiary;
    messages.answer(MsgAnswer::Yes); // overwrite
    // Starts with the value that would be wrong, so the check below fails if the save never ran.
    SaveOutcome outcome = SaveOutcome::Saved;
    // The disk fills up half-way through the second record.
    WithFileSizeLimit(DiaryRecord::Length + 1000, [&] { outcome = SaveEntry(EntryKind::Diary, "Evening"); });
    EXPECT_EQ(outcome, SaveOutcome::NotSaved);
    EXPECT_EQ(ReadFileBytes(DiaryFile), before);
    EXPECT_EQ(CurrentDiary, unsaved);
    // The first message is the overwrite question, the second the report of the failure.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find("Nothing was changed."), std::string::npos)
        << messages.shown[1].text;
}

TEST_F(SavedEntries, ResavingAReopenedReadingChangesOnlyItsDateAndSaveCount) {
    AddEntry(ReadingsFile, MakeHalfDealtReading("Morning"));
    std::string before = ReadFileBytes(ReadingsFile);
    ASSERT_EQ(check(EntryKind::Reading, "Morning"), OpenCheck::Passed);
    // The load matters for more than the record: it also sets the run-wide card types, which the
    // save writes back. Without it those bytes could differ from the saved ones.
    ASSERT_EQ(LoadCheckedEntry(EntryKind::Reading, buffers), OpenLoad::Loaded);

    messages.answer(MsgAnswer::Yes);
    ASSERT_EQ(SaveEntry(EntryKind::Reading, ProposedEntryName(EntryKind::Reading)), SaveOutcome::Saved);

    std::string after = ReadFileBytes(ReadingsFile);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The date is an eight-byte double in bytes 2 to 9 and the save count takes two bytes, 348
        // and 349. A change in the record layout has to be followed here.
        bool dateOrCount = (i >= 2 && i < 10) || (i >= 348 && i < 350);
        if (!dateOrCount) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    ReadingRecord stored = ReadEntry<ReadingRecord>(ReadingsFile, 1);
    EXPECT_EQ(stored.ModifiedOn, Today());
    EXPECT_EQ(stored.SaveCount, 3);
}

// ---- listing and delete ----

TEST_F(SavedEntries, TheOpenListStandsByDateThenNameWithoutCase) {
    AddEntry(ReadingsFile, MakeReadingEntry("Morning", CivilToDate(2003, 9, 27)));
    AddEntry(ReadingsFile, MakeReadingEntry("evening", CivilToDate(2003, 9, 20)));
    AddEntry(ReadingsFile, MakeReadingEntry("alpha", CivilToDate(2003, 9, 27)));
    AddEntry(ReadingsFile, MakeReadingEntry("Beta", CivilToDate(2003, 9, 27)));
    // The earlier day comes first although "evening" was added second; within the same day
    // "alpha", "Beta" and "Morning" follow by name, where a comparison by bytes would put "alpha"
    // last.
    std::vector<std::string> expected = {"2003/09/20 - " + Padded("evening"),
                                         "2003/09/27 - " + Padded("alpha"), "2003/09/27 - " + Padded("Beta"),
                                         "2003/09/27 - " + Padded("Morning")};
    EXPECT_EQ(OpenListEntries(EntryKind::Reading), expected);
    // The name cut out of a list entry keeps its padding, so it is trimmed before comparing.
    EXPECT_EQ(Trim(NameOfListEntry(expected[0])), "evening");
    // The list for saving ignores the date and holds unpadded names, so "evening" moves between
    // "Beta" and "Morning".
    EXPECT_EQ(SaveListNames(EntryKind::Reading),
              (std::vector<std::string>{"alpha", "Beta", "evening", "Morning"}));
    EXPECT_TRUE(OpenListEntries(EntryKind::Diary).empty());
}

TEST_F(SavedEntries, DeleteAsksWithTheWholeListEntryAndRemovesEveryRecordOfTheName) {
    AddEntry(DiaryFile, MakeDiaryEntry("Morning", Today()));
    // This longer name and the lower-case one below are near misses that must survive the
    // deletion.
    AddEntry(DiaryFile, MakeDiaryEntry("Mornings"));
    AddEntry(DiaryFile, MakeDiaryEntry("Morning"));
    AddEntry(DiaryFile, MakeDiaryEntry("morning"));
    std::string before = ReadFileBytes(DiaryFile);
    // The last entry is the one with the latest date, since the other three carry an earlier one.
    std::string entry = OpenListEntries(EntryKind::Diary).back();
    ASSERT_EQ(Trim(entry), "2003/09/27 - Morning");

    messages.answer(MsgAnswer::No);
    EXPECT_FALSE(AskAndDeleteEntry(EntryKind::Diary, entry));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question shows the date and the name without the padding that the list entry has.
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to delete diary '2003/09/27 - Morning' ?");
    EXPECT_EQ(messages.shown[0].defaultButton, MsgAnswer::No);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(ReadFileBytes(DiaryFile), before);

    messages.answer(MsgAnswer::Yes);
    EXPECT_TRUE(AskAndDeleteEntry(EntryKind::Diary, entry));
    const std::size_t L = DiaryRecord::Length;
    // Records 1 and 3 go, although only the first has the date in the chosen entry: the name alone
    // decides. Records 2 and 4 remain, moved together in their old order.
    EXPECT_EQ(ReadFileBytes(DiaryFile), before.substr(L, L) + before.substr(3 * L, L));
}

TEST_F(SavedEntries, ANameHoldingANulByteIsShownWithABlankAndOpensAndDeletes) {
    // The length is given explicitly, because a string built from the bare literal would end at
    // the NUL and hold only "Ann".
    const std::string stored("Ann\0Lee", 7);
    for (EntryKind kind : {EntryKind::Reading, EntryKind::Diary}) {
        SCOPED_TRACE(kind == EntryKind::Reading ? "reading" : "diary");
        const std::string& file = kind == EntryKind::Reading ? ReadingsFile : DiaryFile;
        if (kind == EntryKind::Reading) {
            ReadingRecord r = MakeReadingEntry("");
            // The name is set on the finished record, so all seven characters including the NUL
            // reach the field.
            r.EntryName.set(stored);
            AddEntry(file, r);
            AddEntry(file, MakeReadingEntry("Ann Lee"));
        } else {
            DiaryRecord r = MakeDiaryEntry("");
            r.EntryName.set(stored);
            AddEntry(file, r);
            AddEntry(file, MakeDiaryEntry("Ann Lee"));
        }
        std::vector<std::string> list = OpenListEntries(kind);
        ASSERT_EQ(list.size(), 2u);
        // Both show alike; the one whose name holds the NUL is the one listed first (file order).
        EXPECT_EQ(ListEntryText(list[0]), ListEntryText(list[1]));
        EXPECT_EQ(ListEntryText(list[0]), "2003/09/20 - Ann Lee");
        // Only the shown text replaces the NUL by a blank. The entry itself keeps the byte, and
        // that is how opening and deleting tell this record from its twin.
        ASSERT_EQ(Trim(NameOfListEntry(list[0])), stored);

        EXPECT_EQ(check(kind, NameOfListEntry(list[0])), OpenCheck::Passed);
        EXPECT_EQ(kind == EntryKind::Reading ? buffers.reading.EntryName.trimmed()
                                             : buffers.diary.EntryName.trimmed(),
                  stored);

        messages.answer(MsgAnswer::Yes);
        EXPECT_TRUE(AskAndDeleteEntry(kind, list[0]));
        // The question must use the shown form, as a NUL in a message could cut the text short.
        EXPECT_EQ(messages.shown.back().text.find('\0'), std::string::npos);
        list = OpenListEntries(kind);
        ASSERT_EQ(list.size(), 1u);
        // Deleting by the stored name leaves the twin with the real blank alone.
        EXPECT_EQ(Trim(NameOfListEntry(list[0])), "Ann Lee");
    }
}

// The list sorts by the shown text, where a NUL byte of a name is a blank: such a name ties with
// its blank twin (file order decides) and follows a name with a lower byte in that place.
TEST_F(SavedEntries, TheOpenListSortsNamesHoldingNulBytesByTheirShownText) {
    // The bytes in the fourth place are chosen around the blank (0x20): 0x1f lies just below it
    // and "!" (0x21) just above.
    const std::string names[] = {"Ann Lee", std::string("Ann\0Lee", 7), "Ann\x1fLee", "ann!lee", "ANN LEE"};
    for (const auto& name : names) {
        ReadingRecord r = MakeReadingEntry("");
        r.EntryName.set(name);
        AddEntry(ReadingsFile, r);
    }
    std::vector<std::string> expected;
    // Indexes into names in the expected order: 2 has the lower byte; 0, 1 and 4 tie once the NUL
    // reads as a blank and case is ignored, so they keep file order; 3 has the higher byte.
    for (int i : {2, 0, 1, 4, 3})
        expected.push_back("2003/09/20 - " + names[i] + std::string(50 - names[i].size(), ' '));
    EXPECT_EQ(OpenListEntries(EntryKind::Reading), expected);
}

// ---- open ----

TEST_F(SavedEntries, APassingOpenFillsTheSharedBuffersAndTheRunWideOptions) {
    ReadingRecord saved = MakeHalfDealtReading("Morning");
    AddEntry(ReadingsFile, saved);
    // These globals are set away from the saved values, so that a load which forgot one of them
    // would show.
    UseReversedCards = false;
    AllowDuplicateCards = false;
    CardTypesUsed.fill(false);
    ASSERT_EQ(check(EntryKind::Reading, " Morning"), OpenCheck::Passed);
    EXPECT_TRUE(asked.empty());
    // A passed check fills only the buffers; the shared reading changes in the load that follows.
    EXPECT_NE(CurrentReading, saved);

    ASSERT_EQ(LoadCheckedEntry(EntryKind::Reading, buffers), OpenLoad::Loaded);
    EXPECT_EQ(CurrentReading, saved);
    EXPECT_EQ(CurrentSpread, ReadEntry<SpreadRecord>(SpreadsFile, 1));
    EXPECT_EQ(CurrentDeck, ReadEntry<DeckRecord>(DecksFile, 1));
    EXPECT_EQ(DeckDesign.NumCards, 40);
    // Cards count from 1, so index 40 is the last card of the 40-card deck.
    EXPECT_EQ(DeckDesign.Cards[40].CardTitle.trimmed(), "Rider 40");
    EXPECT_TRUE(UseReversedCards);
    EXPECT_TRUE(AllowDuplicateCards);
    EXPECT_EQ(CardTypesUsed, saved.CardTypesUsed);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SavedEntries, AProtectedEntryOpensOnlyWithItsPassword) {
    DiaryRecord d = MakeDiaryEntry("Secret");
    d.IsProtected = true;
    d.Password = "Open Sesame";
    AddEntry(DiaryFile, d);
    // A wrong password refuses the entry without a message from the check itself.
    EXPECT_EQ(check(EntryKind::Diary, "Secret", false), OpenCheck::Refused);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Trim(asked[0]), "Open Sesame");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(check(EntryKind::Diary, "Secret", true), OpenCheck::Passed);
    // The prompt comes again on each check; an earlier answer is not remembered.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SavedEntries, RefusalsShowTheirMessageAndQuestionsDefaultToYes) {
    struct Case {
        const char* what;
        // Alters one valid record just before it is stored, so each case differs from a passing
        // entry only in what it changes.
        std::function<void(ReadingRecord&)> change;
        // The replies to queue, in order. An empty list means that the case raises no question,
        // only a notice or nothing at all.
        std::vector<MsgAnswer> answers;
        OpenCheck result;
        std::vector<std::string> texts;
    };
    const std::string deckChanged = "The deck used with this reading has changed since the reading was "
                                    "created. Do you still want to open it?\r"
                                    "NOTE: If you choose 'Yes', the reading will be opened with the new deck "
                                    "version and the cards might be "
                                    "corrupted.";
    const std::string spreadChanged = "The spread used with this reading has changed since the reading was "
                                      "created. Do you still want to open "
                                      "it?\rNOTE: If you choose 'Yes', the reading will be opened with the "
                                      "new spread and the card locations "
                                      "might very well be corrupted.";
    const std::string tooMany =
        "The reading cannot be opened because the too many cards were removed from the deck "
        "that was used to create this reading.";
    // The unaltered record has version 1 for both deck and spread, and any difference counts as
    // changed, whether lower (0) or higher (2 or 7). Cards out of range are refused before the
    // version question is put, so such a case shows a single notice even with a changed deck. In
    // the strip of shuffled cards only the positions not yet dealt have to lie within the deck: 45
    // is refused at position 12 and accepted at position 3.
    const std::vector<Case> cases = {
        {"deck missing",
         [](ReadingRecord& r) { r.DeckID = 9; },
         {},
         OpenCheck::Refused,
         {"This Reading cannot be opened because the deck that was used to create it is no longer "
          "installed."}},
        {"spread missing",
         [](ReadingRecord& r) { r.SpreadID = 9; },
         {},
         OpenCheck::Refused,
         {"This reading cannot be opened because the spread that was used to create it is no longer "
          "installed."}},
        {"deck changed, yes",
         [](ReadingRecord& r) { r.DeckVersion = 0; },
         {MsgAnswer::Yes},
         OpenCheck::Passed,
         {deckChanged}},
        {"deck changed, no",
         [](ReadingRecord& r) { r.DeckVersion = 0; },
         {MsgAnswer::No},
         OpenCheck::Refused,
         {deckChanged}},
        {"spread changed, yes",
         [](ReadingRecord& r) { r.SpreadVersion = 2; },
         {MsgAnswer::Yes},
         OpenCheck::Passed,
         {spreadChanged}},
        {"spread changed, no",
         [](ReadingRecord& r) { r.SpreadVersion = 2; },
         {MsgAnswer::No},
         OpenCheck::Refused,
         {spreadChanged}},
        {"both changed",
         [](ReadingRecord& r) { r.DeckVersion = 7, r.SpreadVersion = 7; },
         {MsgAnswer::Yes, MsgAnswer::Yes},
         OpenCheck::Passed,
         {deckChanged, spreadChanged}},
        // Location 20 refers to card 41 of a 40-card deck: refused whether or not the version changed.
        {"card beyond the deck, deck changed",
         [](ReadingRecord& r) { r.DeckVersion = 0, r.LocationCards[20] = 41; },
         {},
         OpenCheck::Refused,
         {tooMany}},
        {"card beyond the deck, same version",
         [](ReadingRecord& r) { r.LocationCards[20] = 41; },
         {},
         OpenCheck::Refused,
         {tooMany}},
        {"last card of the deck",
         [](ReadingRecord& r) { r.DeckVersion = 0, r.LocationCards[20] = 40; },
         {MsgAnswer::Yes},
         OpenCheck::Passed,
         {deckChanged}},
        {"face-down strip card beyond the deck",
         [](ReadingRecord& r) { r.ShuffledCards[12] = 45; },
         {},
         OpenCheck::Refused,
         {tooMany}},
        {"dealt strip position beyond the deck",
         [](ReadingRecord& r) { r.ShuffledCards[3] = 45; },
         {},
         OpenCheck::Passed,
         {}},
        {"dealt count beyond the locations",
         [](ReadingRecord& r) { r.DealtCount = 33; },
         {},
         OpenCheck::Refused,
         {"This reading cannot be opened because its record is damaged."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the file leaves one entry of this name, so the lookup cannot find the record of
        // an earlier case.
        WriteFileBytes(ReadingsFile, "");
        ReadingRecord r = MakeHalfDealtReading("Entry");
        c.change(r);
        AddEntry(ReadingsFile, r);
        ClearCurrentReading();
        ReadingRecord current = CurrentReading;
        messages.shown.clear();
        for (MsgAnswer a : c.answers)
            messages.answer(a);

        EXPECT_EQ(check(EntryKind::Reading, "Entry"), c.result);

        ASSERT_EQ(messages.shown.size(), c.texts.size());
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(messages.shown[i].text, c.texts[i]);
            // No case mixes questions and notices, so one flag fits all of its messages.
            bool question = !c.answers.empty();
            EXPECT_EQ(messages.shown[i].icon, question ? MsgIcon::Question : MsgIcon::Information);
            EXPECT_EQ(messages.shown[i].buttons, question ? MsgButtons::YesNo : MsgButtons::OK);
            if (question) {
                EXPECT_EQ(messages.shown[i].defaultButton, MsgAnswer::Yes);
            }
        }
        // Holds for passed cases too: checking never touches the shared reading, so the user can
        // still back out.
        EXPECT_EQ(CurrentReading, current);
    }
}

TEST_F(SavedEntries, ADeckThatKeptItsIdAndVersionButLostCardsRefusesTheDiary) {
    // The old deck was removed and a smaller one took its id with the same version.
    WriteFileBytes(DecksFile, "");
    WriteFileBytes(CardsFile, "");
    // The same id 3 as before but 39 cards instead of 40. Comparing versions finds nothing here,
    // so the card numbers have to be checked against the deck's real size.
    InstallDeck(3, "Smaller", 39);
    AddEntry(DiaryFile, MakeDiaryEntry("Job"));
    EXPECT_EQ(check(EntryKind::Diary, "Job"), OpenCheck::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The Diary cannot be opened because the too many cards were removed from the "
              "deck that was used to create this diary.");
}

TEST_F(SavedEntries, ASpreadWithoutUsableLocationsIsRefused) {
    AddEntry(DiaryFile, MakeDiaryEntry("Job"));
    // None, a negative number and one more than 32 are refused alike.
    for (int16_t count : {int16_t(0), int16_t(-1), int16_t(33)}) {
        WriteFileBytes(SpreadsFile, "");
        // The replacement keeps id 5, so the spread is found and it is the location count that
        // causes the refusal.
        AddSpread(MakeSpread(5, "Celtic Cross", count, {3}));
        messages.shown.clear();
        EXPECT_EQ(check(EntryKind::Diary, "Job"), OpenCheck::Refused) << count;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "This diary cannot be opened because the spread that was used to create it "
                  "has no usable card locations.");
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    }
}

TEST_F(SavedEntries, ADeckWithMissingCardRecordsIsRemovedOnlyWhenTheUserAgrees) {
    WriteFileBytes(DecksFile, "");
    // The deck claims 41 cards while 40 card records are installed.
    AddDeck(MakeDeck(3, "Rider", 41));
    AddEntry(ReadingsFile, MakeReadingEntry("Morning"));
    // The check passes because it does not look for the card records; the gap appears when the
    // load reads them.
    ASSERT_EQ(check(EntryKind::Reading, "Morning"), OpenCheck::Passed);
    messages.answer(MsgAnswer::No);
    EXPECT_EQ(LoadCheckedEntry(EntryKind::Reading, buffers), OpenLoad::Failed);
    // After No the deck stays installed and the open simply fails, so the same buffers can be
    // tried again.
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    UseReversedCards = false;
    messages.answer(MsgAnswer::Yes);
    EXPECT_EQ(LoadCheckedEntry(EntryKind::Reading, buffers), OpenLoad::DeckRemoved);
    EXPECT_EQ(CountDeckRecords(DecksFile), 0);
    // A load that ends with the deck removed must not have applied the options of the reading.
    EXPECT_FALSE(UseReversedCards);
    // Only the deck is removed; the reading that used it stays in its file.
    EXPECT_EQ(CountReadingRecords(ReadingsFile), 1);
}

} // namespace
