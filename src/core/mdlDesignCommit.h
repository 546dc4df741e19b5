#pragma once
// A change of the design files (Decks.dck, Cards.crd, Spreads.spr, Location.loc) and their media
// in Cards/, made as one commit. Media copies go into Cards/ under fresh names that a journal
// ("Designs.run" beside the data files) names before the first is made; the new record files are
// written as temporary files; then the journal is made to name the renames and the media to
// delete, and synced, before the first rename. A kill at any step leaves a journal that the next
// start finishes (once it names the renames) or undoes (before that), so the files are all old
// or all new, and no media file that this program copied is left that no record names.
#include "core/mdlRecordFile.h"

#include <string>
#include <utility>
#include <vector>

class DesignChange {
  public:
    DesignChange() = default;
    // What is not committed is undone: the media copied under staged names go, and the journal.
    ~DesignChange();
    DesignChange(const DesignChange&) = delete;
    DesignChange& operator=(const DesignChange&) = delete;

    // Adds plain names in Cards/ that this change may create; they are in the journal on disk
    // before this returns. False (reported) when the journal cannot be written.
    bool StageMedia(const std::vector<std::string>& names);
    // Copies source into Cards/ under a staged name, never over an existing file. False (not
    // reported: the caller says what the copy was for) when it fails; errno tells why.
    bool CopyIntoCards(const std::string& source, const std::string& name);
    // Once the records are in, the staged file takes its final plain name in Cards/, over a file
    // of that name (a picture saved again under the number it had).
    void PlaceAfterCommit(const std::string& stagedName, const std::string& finalName);
    // A stored name in Cards/ to delete once the change is committed. Names that a new record
    // holds must not be given; staged names are never deleted.
    void DeleteAfterCommit(const std::string& storedName);

    // Writes the rewrites' temporary files, then commits as above. False (reported) when any step
    // fails; the data files and Cards/ are then as they were.
    bool Commit(const std::vector<PendingRewrite>& rewrites);
    // Undoes now what the destructor would.
    void Abandon();

  private:
    bool writeJournal(char phase, const std::vector<WrittenRewrite>& renames);
    // True (and said) when a journal left by an earlier change of this run still waits for the
    // next start.
    bool EarlierChangePending() const;
    std::vector<std::string> staged_;
    std::vector<std::string> created_; // staged names this run has written
    std::vector<std::string> deletions_;
    std::vector<std::pair<std::string, std::string>> places_; // staged name, final name
    bool journal_ = false;
    bool committed_ = false;
};

// "Designs.run" in the program folder.
std::string DesignJournalPath();
// Start-up: finishes or undoes the change a kill cut off, from its journal, and removes the
// journal. A journal that is not whole, or names anything but our own temporary files, data files
// and plain names in Cards/, is not acted on beyond its removal.
void FinishInterruptedDesignChange();
// A package is written under a scratch name beside its final name, wherever the user puts it: the
// name is noted in "Scratch.run" before the file is made, so that start-up can remove what a kill
// left. Only names beginning with ".package-" are ever removed.
bool NoteScratchFile(const std::string& path);
void ForgetScratchFile();

// What start-up does before anything reads the record files: finishes or undoes a design change
// and puts back an in-place record write that a kill cut off, then removes our leftover
// temporary files.
void RecoverInterruptedChanges();
