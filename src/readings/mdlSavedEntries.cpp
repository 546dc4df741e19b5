/*
 * Lists, opens, saves and deletes stored readings and diary entries with one set of templates for
 * both kinds. ForKind turns the run-time EntryKind into ReadingKind or DiaryKind, which supply the
 * file, record type, current record and texts. Opening takes two steps that share an OpenBuffers:
 * CheckEntryForOpen fills it and refuses or asks, then LoadCheckedEntry makes its contents current
 * and loads the deck. The second step repeats none of the checks, so it must only get buffers that
 * passed.
 */
#include "readings/mdlSavedEntries.h"

#include "core/Win1252.h"
#include "core/mdlClock.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "core/mdlWorkingDeck.h"

#include <algorithm>
#include <cmath>

namespace {

// The texts in which the two kinds differ.
struct EntryTexts {
    const char* deckMissing;
    const char* tooManyCards;
    const char* deckChanged;
    const char* spreadMissing;
    const char* spreadChanged;
    const char* noLocations;
    const char* damaged;
    // Ends in an open quote; AskAndDeleteEntry adds the entry and the closing quote.
    const char* deletePrefix;
    const char* blankName;
    const char* exists;
};

// The texts fill EntryTexts by position, so their order must match its fields. Neighbouring
// literals without a comma join into one text, so a lost comma shifts all that follow.
const EntryTexts kReadingTexts{
    "This Reading cannot be opened because the deck that was used to create it is no longer installed.",
    "The reading cannot be opened because the too many cards were removed from the deck that was used to "
    "create this reading.",
    "The deck used with this reading has changed since the reading was created. Do you still want to open "
    "it?\r"
    "NOTE: If you choose 'Yes', the reading will be opened with the new deck version and the cards might be "
    "corrupted.",
    "This reading cannot be opened because the spread that was used to create it is no longer installed.",
    "The spread used with this reading has changed since the reading was created. Do you still want to open "
    "it?\r"
    "NOTE: If you choose 'Yes', the reading will be opened with the new spread and the card locations might "
    "very well be corrupted.",
    "This reading cannot be opened because the spread that was used to create it has no usable card "
    "locations.",
    "This reading cannot be opened because its record is damaged.",
    "Are you sure you want to delete reading '",
    "Please select a name to save the reading as.",
    "Reading already exists. Overwrite?",
};

const EntryTexts kDiaryTexts{
    "This diary cannot be opened because the deck that was used to create it is no longer installed.",
    "The Diary cannot be opened because the too many cards were removed from the deck that was used to "
    "create "
    "this diary.",
    "The deck used with this diary has changed since the diary was created. Do you still want to open it?\r"
    "NOTE: If you choose 'Yes', the diary will be opened with the new deck version and the cards might be "
    "corrupted.",
    "This diary cannot be opened because the spread that was used to create it is no longer installed.",
    "The spread used with this diary has changed since the diary was created. Do you still want to open it?\r"
    "NOTE: If you choose 'Yes', the diary will be opened with the new spread and the card locations might "
    "very "
    "well be corrupted.",
    "This diary cannot be opened because the spread that was used to create it has no usable card locations.",
    "This diary cannot be opened because its record is damaged.",
    "Are you sure you want to delete diary '",
    "Please select a name to save the diary as.",
    "Diary already exists. Overwrite?",
};

// The templates reach everything that differs between the kinds through these static members, so
// DiaryKind has to offer the same names. The find functions give a record number from 1 up; less
// than 1 means not found.
struct ReadingKind {
    using Record = ReadingRecord;
    static const std::string& file() { return ReadingsFile; }
    static ReadingRecord& current() { return CurrentReading; }
    static ReadingRecord& staged(OpenBuffers& b) { return b.reading; }
    static const ReadingRecord& staged(const OpenBuffers& b) { return b.reading; }
    static int16_t find(const std::string& name) { return FindReadingByName(name); }
    static int16_t find(const std::string& name, ReadingRecord& out) { return FindReadingByName(name, out); }
    static int16_t count() { return CountReadingRecords(ReadingsFile); }
    static bool remove(const std::string& name) { return DeleteReading(name); }
    static const EntryTexts& texts() { return kReadingTexts; }
};

struct DiaryKind {
    using Record = DiaryRecord;
    static const std::string& file() { return DiaryFile; }
    static DiaryRecord& current() { return CurrentDiary; }
    static DiaryRecord& staged(OpenBuffers& b) { return b.diary; }
    static const DiaryRecord& staged(const OpenBuffers& b) { return b.diary; }
    static int16_t find(const std::string& name) { return FindDiaryByName(name); }
    static int16_t find(const std::string& name, DiaryRecord& out) { return FindDiaryByName(name, out); }
    static int16_t count() { return CountDiaryRecords(DiaryFile); }
    static bool remove(const std::string& name) { return DeleteDiary(name); }
    static const EntryTexts& texts() { return kDiaryTexts; }
};

// The object passed to f is empty and only carries its type, which the lambdas recover with
// decltype. Both calls must yield compatible types, since they are the two arms of one
// conditional.
template <class F> auto ForKind(EntryKind kind, F&& f) {
    return kind == EntryKind::Reading ? f(ReadingKind{}) : f(DiaryKind{});
}

std::string NulsAsBlanks(std::string_view text) {
    std::string s(text);
    // Replaces byte for byte, so the length stays the same and offsets into the original also fit
    // the copy.
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

// A view into the record's bytes, not a copy: use it before the scan moves on.
std::string_view StoredEntryNameOf(const unsigned char* entry) {
    return StoredText(entry, KeyAt::EntryName, FixedText<50>::Width);
}

// A stored date outside the range of dates (or not a number) is shown as day 0.
double ListableDate(double d) {
    return IsDateInRange(d) ? d : 0.0;
}

// The entries of the file in file order, each written by add(text, record bytes) at the end of
// one buffer, in the case-insensitive order of their shown texts (without trailing blanks, and a
// NUL byte shown as a blank where shownBlanks), ties in file order; an empty list when the file
// cannot be read (reported).
// Lists hold thousands of entries: only their numbers are sorted.
template <class K, class Add> std::vector<std::string> EntryList(Add add, bool shownBlanks) {
    std::string text;
    // Start offset of each entry in text, closed by the end of the last one. Entries of 2 and 3
    // bytes give 0, 2, 5, so entry 1 is the 3 bytes from offset 2; an empty file gives just 0 and
    // so no entries.
    std::vector<std::size_t> at;
    if (!ScanRecords(K::file(), K::Record::Length, [&](const unsigned char* r, int) {
            at.push_back(text.size());
            add(text, r);
            return true;
        }))
        return {};
    at.push_back(text.size());
    // The shown texts differ from the entries where a name holds NUL bytes, and end at the
    // name's last character.
    const bool nul = shownBlanks && text.find('\0') != std::string::npos;
    const std::string shownCopy = nul ? NulsAsBlanks(text) : std::string();
    const std::string& shown = nul ? shownCopy : text;
    auto part = [&](const std::string& s, std::size_t i) {
        return std::string_view(s).substr(at[i], at[i + 1] - at[i]);
    };
    std::vector<std::size_t> order(at.size() - 1);
    // These views point into the buffer, so they are taken only after the scan, when it no longer
    // grows.
    std::vector<std::string_view> shownTexts(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        shownTexts[i] = TrimView(part(shown, i));
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return TextLessNoCase(shownTexts[a], shownTexts[b]);
    });
    std::vector<std::string> list;
    list.reserve(order.size());
    // Built from the original bytes and not from the shown ones: a NUL in a name survives, and the
    // name taken from the entry still matches the stored one.
    for (std::size_t i : order)
        list.emplace_back(part(text, i));
    return list;
}

void Refuse(const char* text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}
bool AskGoOn(const char* text) {
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes) == MsgAnswer::Yes;
}

// Every card index the entry window will use lies in the deck: the 32 locations (0 = no card)
// and, of a reading, each strip position left face down when it was saved. The deck's id and
// version alone prove nothing, since ids are reused.
template <class R> bool LocationCardsWithinDeck(const R& r, int numCards) {
    // The last card itself is allowed: with 78 cards, 0 to 78 pass and 79 or -1 fails.
    for (int i = 1; i <= 32; ++i)
        if (r.LocationCards[i] < 0 || r.LocationCards[i] > numCards) return false;
    return true;
}

bool CardsWithinDeck(const ReadingRecord& r, int numCards) {
    if (!LocationCardsWithinDeck(r, numCards)) return false;
    // A position that still shows a card must really hold one, so 0 is refused here, unlike in a
    // location.
    for (int i = 1; i <= numCards; ++i)
        if (r.DeckCardShown[i] && (r.ShuffledCards[i] < 1 || r.ShuffledCards[i] > numCards)) return false;
    return true;
}

bool CardsWithinDeck(const DiaryRecord& r, int numCards) {
    return LocationCardsWithinDeck(r, numCards);
}

// A dealt count the locations cannot hold would index past them.
bool RecordIsSound(const ReadingRecord& r) {
    return r.DealtCount >= 0 && r.DealtCount <= 32;
}
bool RecordIsSound(const DiaryRecord&) {
    return true;
}

// The order counts: the password comes before any message about the entry's contents, and the deck
// must be found before its card count can be used. Each version question is asked only if the
// versions differ, so the user may have to answer two.
template <class K>
OpenCheck CheckOpen(const std::string& name, const PasswordPrompt& askPassword, OpenBuffers& b) {
    const EntryTexts& t = K::texts();
    auto& entry = K::staged(b);
    if (K::find(name, entry) < 1) return OpenCheck::Refused;
    // A protected entry is refused when there is no prompt to ask with; an unprotected one never
    // calls the prompt.
    if (entry.IsProtected && !(askPassword && askPassword(entry.Password.raw()))) return OpenCheck::Refused;
    if (!RecordIsSound(entry)) {
        Refuse(t.damaged);
        return OpenCheck::Refused;
    }

    if (FindDeckByID(entry.DeckID, b.deck) < 1) {
        Refuse(t.deckMissing);
        return OpenCheck::Refused;
    }
    // Comes before the version question, because agreeing to a changed deck cannot bring back
    // cards it does not hold.
    if (!CardsWithinDeck(entry, ClampNumCards(b.deck.NumCards))) {
        Refuse(t.tooManyCards);
        return OpenCheck::Refused;
    }
    if (b.deck.DeckVersion != entry.DeckVersion && !AskGoOn(t.deckChanged)) return OpenCheck::Refused;

    if (FindSpreadByID(entry.SpreadID, b.spread) < 1) {
        Refuse(t.spreadMissing);
        return OpenCheck::Refused;
    }
    // The entry window lays out locations 1..LocationCount and reads location 1 at least.
    if (b.spread.LocationCount < 1 || b.spread.LocationCount > 32) {
        Refuse(t.noLocations);
        return OpenCheck::Refused;
    }
    if (b.spread.SpreadVersion != entry.SpreadVersion && !AskGoOn(t.spreadChanged)) return OpenCheck::Refused;
    return OpenCheck::Passed;
}

template <class K> OpenLoad LoadChecked(const OpenBuffers& b) {
    const auto& entry = K::staged(b);
    // The current records are replaced before the deck is loaded. If loading fails they stay
    // replaced, while the three deal options below keep their former values.
    K::current() = entry;
    CurrentSpread = b.spread;
    CurrentDeck = b.deck;
    bool removed = false;
    // removed tells the two failures apart for the caller.
    if (!LoadWorkingDeck(removed)) return removed ? OpenLoad::DeckRemoved : OpenLoad::Failed;
    UseReversedCards = entry.UseReversed;
    AllowDuplicateCards = entry.AllowDuplicates;
    CardTypesUsed = entry.CardTypesUsed;
    return OpenLoad::Loaded;
}

template <class K> SaveOutcome Save(std::string_view text) {
    const EntryTexts& t = K::texts();
    if (IsBlankEntryName(text)) {
        MsgBox(t.blankName, MsgButtons::OK, MsgIcon::Exclamation);
        return SaveOutcome::NotSaved;
    }
    // Looked up as it will be stored, so two long names alike in their first 50 characters meet.
    std::string name = StoredEntryName(text);
    int16_t rec = K::find(name);
    if (rec > 0) {
        if (MsgBox(t.exists, MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
            return SaveOutcome::NotSaved;
    } else {
        // A new name goes behind the last record: with 12 in the file it becomes number 13. A
        // known name keeps its number and is overwritten in place.
        rec = static_cast<int16_t>(K::count() + 1);
    }
    // Name, date and count change in a copy only: if the write fails, a SaveCount of 3 is still 3
    // in the current record, and the next try writes 4, not 5.
    typename K::Record saved = K::current();
    saved.EntryName = name;
    // The card types come from the run-wide choice, the counterpart of LoadChecked; the reversed
    // and duplicates options are written as the record holds them.
    saved.CardTypesUsed = CardTypesUsed;
    saved.ModifiedOn = TodayDate();
    saved.SaveCount = static_cast<int16_t>(saved.SaveCount + 1);
    // A failed write was reported; the buffer keeps its unsaved state.
    if (!WriteRecord(K::file(), rec, saved)) return SaveOutcome::NotSaved;
    // From here on ProposedEntryName offers the name just saved.
    K::current() = saved;
    return SaveOutcome::Saved;
}

} // namespace

// The sortable date stands in front, so sorting by text puts the entries in order of their last
// change, and those of one day in order of name.
std::vector<std::string> OpenListEntries(EntryKind kind) {
    return ForKind(kind, [](auto k) {
        using K = decltype(k);
        return EntryList<K>(
            [](std::string& text, const unsigned char* r) {
                text += FormatSortableDate(ListableDate(DecodeDate(r + KeyAt::EntryModifiedOn)));
                text += " - ";
                text += StoredEntryNameOf(r);
            },
            true);
    });
}

std::string ListEntryText(std::string_view listEntry) {
    // NULs become blanks first, so a name padded with them loses the padding too: "ab" and two
    // NULs is shown as "ab". For display only; lookups need the untouched entry.
    return RTrim(NulsAsBlanks(listEntry));
}

std::string NameOfListEntry(std::string_view listEntry) {
    // Skips what OpenListEntries puts before the name: 10 characters of date and 3 of " - ".
    // Change the two together. An entry with nothing behind the prefix gives an empty name.
    return listEntry.size() > 13 ? std::string(listEntry.substr(13)) : std::string();
}

std::vector<std::string> SaveListNames(EntryKind kind) {
    return ForKind(kind, [](auto k) {
        using K = decltype(k);
        return EntryList<K>(
            [](std::string& text, const unsigned char* r) { text += Trim(StoredEntryNameOf(r)); }, false);
    });
}

bool AskAndDeleteEntry(EntryKind kind, const std::string& listEntry) {
    return ForKind(kind, [&](auto k) {
        using K = decltype(k);
        // The question shows the whole entry, date included, converted from the stored
        // Windows-1252 to UTF-8.
        std::string question =
            K::texts().deletePrefix + Win1252ToUtf8(Trim(ListEntryText(listEntry))) + "' ?";
        if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
            return false;
        // Deletes by the name's stored bytes, not by the text shown in the question. False
        // therefore means either declined or not deleted.
        return K::remove(NameOfListEntry(listEntry));
    });
}

OpenCheck CheckEntryForOpen(EntryKind kind, const std::string& name, const PasswordPrompt& askPassword,
                            OpenBuffers& buffers) {
    return ForKind(kind, [&](auto k) { return CheckOpen<decltype(k)>(name, askPassword, buffers); });
}

OpenLoad LoadCheckedEntry(EntryKind kind, const OpenBuffers& buffers) {
    return ForKind(kind, [&](auto k) { return LoadChecked<decltype(k)>(buffers); });
}

std::string ProposedEntryName(EntryKind kind) {
    return ForKind(kind, [](auto k) {
        using K = decltype(k);
        const auto& e = K::current();
        std::string name = e.EntryName.trimmed();
        // An entry without a name is offered its issue, and failing that the spread's name. The
        // result can be empty if all three are blank, and a long issue is cut only when it is
        // saved.
        if (name.empty()) name = e.Issue.trimmed();
        if (name.empty()) name = CurrentSpread.SpreadName.trimmed();
        return name;
    });
}

bool IsBlankEntryName(std::string_view text) {
    // Blank means sorting before 31 spaces: the empty text and up to 30 spaces, which is the save
    // dialog's typing limit. "a" sorts after a space, so it counts as a name.
    return CompareTextNoCase(std::string(31, ' '), text) > 0;
}

std::string StoredEntryName(std::string_view text) {
    // Trimmed before it is cut, so leading blanks use up none of the width: two blanks and 50
    // letters keep all 50 letters.
    std::string name = Trim(text);
    if (name.size() > FixedText<50>::Width) name.resize(FixedText<50>::Width);
    return name;
}

// Writes the current record of the kind, so the entry window's state must already be stored there.
// A blank name, a declined overwrite and a failed write all give NotSaved, on which the save
// dialog stays open.
SaveOutcome SaveEntry(EntryKind kind, std::string_view text) {
    return ForKind(kind, [&](auto k) { return Save<decltype(k)>(text); });
}
