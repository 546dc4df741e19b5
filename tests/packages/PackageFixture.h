/*
 * Packs designs into package bytes and installs such bytes again, with the engine's questions
 * answered by a script in place of windows. A typical round is Pack, then EmptyInstallation, then
 * InstallPackage, followed by checks on the record files and on what the script recorded. The
 * program's temp folder is the staging area for both directions, so it is cleared before and after
 * each use. Answers must be put into ui before InstallPackage runs.
 */
#pragma once
// A program folder that packs its own designs and installs packages, with the engine's window
// calls answered from scripts.
#include "core/mdlRecordFile.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "packages/mdlInstall.h"
#include "packages/mdlPackages.h"
#include "packages/mdlPacking.h"
#include "support/TestSupport.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

class ScriptedInstallUi : public InstallUi {
  public:
    bool SaveAttachmentAs(const std::string& proposed, const std::string& extension,
                          std::string& chosen) override {
        proposedAttachment = proposed;
        attachmentExtension = extension;
        // A cancel leaves chosen untouched, but the proposed name and extension are already
        // recorded by then.
        if (cancelAttachment) return false;
        chosen = attachmentChoice.empty() ? proposed : attachmentChoice;
        return true;
    }
    void ResolveDesignClash(int design, const std::string& oldName, std::string& newName) override {
        clashes.push_back({design, oldName});
        // An unscripted clash is answered with 3. Each scripted 1 also needs an entry in renames,
        // because front() on an empty deque is undefined.
        int a = clashAnswers.empty() ? 3 : clashAnswers.front();
        if (!clashAnswers.empty()) clashAnswers.pop_front();
        if (a == 1) {
            newName = renames.front();
            renames.pop_front();
            // Pads or cuts the new name to exactly 30 characters: "Cross" gets 25 blanks.
            newName.resize(30, ' ');
        }
        // The choice reaches the engine through this setter; the method itself returns nothing.
        SetInstallConflictChoice(static_cast<int16_t>(a));
    }
    bool ConfirmDesignPassword(const FixedText<25>& stored) override {
        passwordsAsked.push_back(stored.trimmed());
        // Only the stored password is trimmed, so typedPassword must be given without blanks at
        // its ends.
        return Trim(stored.raw()) == typedPassword;
    }
    void ChooseDecksForSpread() override {
        ++choosers;
        CurrentSpread.LinkedDeckCount = static_cast<int16_t>(links.size());
        // Moves from links, counted from 0, to slots 1 to 10 and fills the rest with -1: {4, 7}
        // gives 4, 7 and eight times -1. Give at most ten links, since the count is taken from
        // links but no more than ten are copied.
        for (int k = 1; k <= 10; ++k)
            CurrentSpread.LinkedDeckIDs[k] = k <= static_cast<int>(links.size()) ? links[k - 1] : -1;
        // Overrides the count set above; -1 stands for all decks, and the slots keep their values.
        if (allDecks) CurrentSpread.LinkedDeckCount = -1;
        InstallAllWithSameDecks = sameForAll;
    }

    struct Clash {
        int design;
        std::string name;
    };
    std::vector<Clash> clashes;
    std::deque<int> clashAnswers;
    std::deque<std::string> renames;
    std::vector<std::string> passwordsAsked;
    std::string typedPassword;
    int choosers = 0;
    std::vector<int16_t> links;
    bool allDecks = false;
    bool sameForAll = true;
    bool cancelAttachment = false;
    std::string attachmentChoice;
    std::string proposedAttachment, attachmentExtension;
};

class PackageTest : public ProgramFolderTest {
  protected:
    ScriptedInstallUi ui;
    // engine is built from ui, and members are constructed in order of declaration, so ui must
    // stay above it.
    PackageInstall engine{ui};

    // Packs the named designs of this folder; the package's bytes.
    std::string Pack(std::vector<std::string> decks, std::vector<std::string> spreads,
                     const std::string& attachment = "") {
        PackingState s;
        s.TickedDecks = std::move(decks);
        s.TickedSpreads = std::move(spreads);
        if (!attachment.empty()) {
            s.AttachmentPath = attachment;
            s.AttachmentTitle = std::filesystem::path(attachment).filename().string();
        }
        // Files left from an earlier step would otherwise end up in the package, which is made
        // from the whole temp folder.
        ClearTempFolder();
        EXPECT_TRUE(GatherPackageFiles(s));
        std::string path = (root / "made.pck").string();
        EXPECT_TRUE(CreatePackageFile(TempFolder, path));
        ClearTempFolder();
        // Read before the file is removed; from here on the package exists only as these bytes.
        std::string bytes = ReadFileBytes(path);
        std::filesystem::remove(path);
        return bytes;
    }
    // Forgets every design: the folder becomes an empty installation.
    void EmptyInstallation() {
        // Empties the record files but keeps them in place, so later reads find zero records and
        // not a missing file.
        for (const auto& f : {SpreadsFile, LocationsFile, DecksFile, CardsFile})
            WriteFileBytes(f, "");
        DeleteFilesIn(CardsFolder);
    }
    // Unpacks as the install window does and installs.
    void InstallPackage(const std::string& bytes) {
        ClearTempFolder();
        std::string path = (root / "in.pck").string();
        WriteFileBytes(path, bytes);
        // A failed extraction ends this helper before anything is installed, but not the test that
        // called it.
        ASSERT_TRUE(ExtractPackageFile(path, TempFolder));
        std::string att = FindStagedAttachment();
        // The staged name has six characters in front of the real one, so "abcdefnotes.txt"
        // becomes "notes.txt".
        engine.AttachmentFileName = att.empty() ? "" : att.substr(6);
        engine.AttachmentExists = !att.empty();
        // Counters, clash choice and engine state start afresh, so a second install in one test is
        // not steered by the answers to the first.
        engine.AttachmentAdded = false;
        engine.DecksInstalled = 0;
        engine.SpreadsInstalled = 0;
        SetInstallConflictChoice(0);
        engine.ResetInstallState();
        engine.Install();
        ClearTempFolder();
    }
    template <class R> static std::vector<R> All(const std::string& path) {
        std::vector<R> out;
        EXPECT_TRUE(ReadAllRecords(path, out));
        return out;
    }
    static bool InCards(const std::string& name) {
        // Plain joining of strings, so CardsFolder has to end with a separator.
        return std::filesystem::is_regular_file(CardsFolder + name);
    }
    static std::vector<std::string> MessageTexts(const ScriptedMessages& m) {
        std::vector<std::string> out;
        for (const auto& s : m.shown)
            out.push_back(s.text);
        return out;
    }
};
