#pragma once
// Packing: the chosen designs staged in Temp as the record files' own formats, with the media
// they name and the attachment, then written as one package.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// What the create window hands over, and what packing reports back.
struct PackingState {
    // Ticked entries in the lists' (sorted) order, as the lists show them.
    std::vector<std::string> TickedDecks;
    std::vector<std::string> TickedSpreads;
    bool ProtectAll = false;     // chkPassword
    std::string PackagePassword; // Windows-1252 bytes
    std::string AttachmentPath;  // txtAttachment, trimmed
    std::string AttachmentTitle; // the attachment's own file name
    std::string CreateFolder;    // the folder list's path
    std::string CreateFileName;  // with the extension added
    bool ProtectedNoticeShown = false;

    int16_t DecksPacked = 0;
    int16_t SpreadsPacked = 0;
    bool AttachmentCopied = false;
    std::vector<int16_t> PackedDeckIDs;
    int16_t PackedDeckCache = 0;
    std::set<std::string> StagedFiles; // media names this packing has copied into Temp
};

// Staging names in Temp.
inline constexpr const char* StagedDecks = "Temp.dck";
inline constexpr const char* StagedCards = "Temp.crd";
inline constexpr const char* StagedSpreads = "Temp.spr";
inline constexpr const char* StagedLocations = "Temp.loc";
inline constexpr const char* AttachmentPrefix = "ATT - ";

// ".pck" is added unless the name, in lower case, holds ".pck" anywhere.
std::string AddPackageExtension(const std::string& name);
// The first of "Ambrelis Package - 1.pck" .. "- 1000.pck" not in folder; empty when all are.
std::string ProposePackageName(const std::string& folder);
// A name the file system takes as a file name: not blank, none of \ / : * ? < > | or control bytes.
bool IsValidPackageFileName(const std::string& name);
// The folder is Temp or lies under it, however it is spelled (separators, "..", links).
bool IsInTempFolder(const std::string& folder);

// Fills Temp with every ticked design; false, after one message, when a design or a file it
// names could not be read or a staging file could not be written.
bool GatherPackageFiles(PackingState& s);
bool PackDecks(PackingState& s);
bool PackCards(PackingState& s);
bool PackSpreads(PackingState& s);
void AddPackedDeckID(PackingState& s, int16_t id);
bool DeckIsPacked(PackingState& s, int16_t id);
void ShowProtectedNotice(PackingState& s);
// Writes Temp into CreateFolder/CreateFileName.
bool WritePackage(const PackingState& s);
void ClearTempFolder();
