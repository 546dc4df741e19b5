#pragma once
// The install engine: merges a package unpacked in Temp into the record files and Cards/.
// Every design gets a fresh id and every media file a fresh name; a name already taken is
// settled through the design-clash dialog. Nothing is written before one commit of every record
// file and the media at the end: a failure or a kill leaves the files and Cards/ as they were.
#include "core/mdlDesignCommit.h"
#include "core/mdlTypes.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the engine asks of its window.
class InstallUi {
  public:
    virtual ~InstallUi() = default;
    // The attachment's save dialog; false on Cancel, else the chosen full path.
    virtual bool SaveAttachmentAs(const std::string& proposedPath, const std::string& extension,
                                  std::string& chosenPath) = 0;
    // The design-clash dialog (design 1 deck, 2 spread); sets InstallConflictChoice and, on
    // Rename, newName (30 characters, blank-padded).
    virtual void ResolveDesignClash(int design, const std::string& oldName, std::string& newName) = 0;
    // The password of a protected installed design about to be overwritten.
    virtual bool ConfirmDesignPassword(const FixedText<25>& stored) = 0;
    // The deck chooser in install mode for CurrentSpread.
    virtual void ChooseDecksForSpread() = 0;
};

// The first file of Temp whose name begins with "ATT - ", or "".
std::string FindStagedAttachment();

class PackageInstall {
  public:
    explicit PackageInstall(InstallUi& ui) : ui_(ui) {}

    // Set by the window's unpacking.
    bool AttachmentExists = false;
    std::string AttachmentFileName;
    // Results of the last install.
    bool AttachmentAdded = false;
    int16_t DecksInstalled = 0;
    int16_t SpreadsInstalled = 0;

    void Install();
    void ResetInstallState();
    bool NameIsInDeckInstalledArray(const std::string& TheString) const;
    bool NameIsInSpreadInstalledArray(const std::string& TheString) const;

    // The steps, public for the tests; Install runs them in order.
    bool PackageIsCompatible() const;
    bool AllocateCardFileNames();
    bool AllocateDeckIDs();
    bool InstallDecks();
    bool InstallCards();
    void LoadInstalledSpreads();
    void LoadPackageSpreadIDs();
    bool AllocateSpreadIDs();
    bool InstallSpreads();
    void InstallSpreadBackground();
    void LinkToExistingDecks();
    int16_t MapOldToNewID(int16_t oldID, bool forCards);
    static std::string GetExtension(const std::string& name);
    static std::string BuildAttachmentTarget(const std::string& chosenPath, const std::string& stagedName);

    // The engine's lists.
    int16_t PackageCardCount = 0;
    std::vector<std::string> NewUprightNames, NewReversedNames;
    std::vector<int16_t> PackageDeckIDs, NewDeckIDs, InstalledDeckIDs;
    std::vector<std::string> InstalledDeckNames;
    std::vector<int16_t> PackageSpreadIDs, NewSpreadIDs, InstalledSpreadIDs;
    std::vector<std::string> InstalledSpreadNames;
    struct {
        int16_t oldID = 0, newID = 0;
    } IdCache;
    bool FirstSpreadPending = true;
    int16_t SavedLinkedDeckCount = -1;
    int16_t SavedLinkedDeckIDs[10] = {};

  private:
    enum class Clash { Add, Overwrite, Skip };
    // Asks the design-clash dialog when the name is taken; renames in place on Rename.
    Clash SettleClash(int design, const std::vector<std::string>& names, FixedText<50>& nameField);
    bool OverwriteDeck(std::size_t i, const std::string& name, std::vector<int>& writtenBy);
    bool SaveAttachment();
    bool LoadRecordFiles();
    bool Commit();
    void RollBack();
    bool InstallCardMedia(CardRecord& card, std::size_t i);
    // False when the packed file is not there; a failed copy of one that is stops the install.
    bool CopyIntoCards(const std::string& packedName, const std::string& newName);
    bool OverwriteAllowed(bool isProtected, const FixedText<25>& password);
    void ReportMissingFiles();

    InstallUi& ui_;
    // Decks.dck and Spreads.spr as they will be.
    std::vector<std::string> decks_, spreads_;
    bool decksChanged_ = false, spreadsChanged_ = false;
    // Cards.crd and Location.loc are streamed at the commit: their records of these decks and
    // spreads go, and the new ones follow the others.
    std::set<int16_t> droppedDecks_, droppedSpreads_;
    std::vector<std::string> newCards_, newLocations_;
    std::vector<std::string> obsolete_; // stored names in Cards/ to delete once committed
    std::vector<std::string> missing_;  // package files that could not be installed
    std::unique_ptr<DesignChange> change_;
    bool copyFailed_ = false;
};
