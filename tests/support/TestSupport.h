#pragma once
// Shared test scaffolding: a temporary program folder, scripted message boxes, record builders.
#include "core/mdlMessages.h"
#include "core/mdlTypes.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Records every message and answers from a queue; an unscripted question is a test failure
// answered with its default button.
class ScriptedMessages : public MessageSeam {
  public:
    struct Shown {
        std::string text;
        MsgIcon icon;
        MsgButtons buttons;
        MsgAnswer defaultButton;
    };
    ScriptedMessages();
    ~ScriptedMessages() override;
    MsgAnswer Ask(const std::string& text, MsgIcon icon, MsgButtons buttons,
                  MsgAnswer defaultButton) override;
    void answer(MsgAnswer a) { answers.push_back(a); }
    std::vector<Shown> shown;
    std::deque<MsgAnswer> answers;
    // Plain OK messages need no scripted answer.
    bool failOnUnscriptedQuestion = true;

  private:
    MessageSeam* previous_;
};

// A fresh program folder with Cards/, Temp/, Packages/ and the six empty record files.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path root;
    ScriptedMessages messages;
};

std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);
// A small valid BMP picture of w x h pixels.
void WritePicture(const std::filesystem::path& p, int w = 4, int h = 6);

// Runs body with writes past limit bytes of any file failing (as on a full disk; root too).
void WithFileSizeLimit(std::size_t limit, const std::function<void()>& body);
// Runs body in a child process that ends with status 0 when body returns; body may end it early
// (an interruption) with _exit. The child's status, or -1 when it was still running after
// timeoutSeconds and had to be killed.
int RunInChild(const std::function<void()>& body, int timeoutSeconds = 10);

// The program folder's files (the record files, leftovers beside them and Cards/), by name
// ("Cards/<name>" for media), with their bytes; Temp/ is left out, since start-up empties it.
std::map<std::string, std::string> DesignFolderSnapshot(bool withTemp = false);
// Makes the program folder hold exactly a snapshot taken with its Temp/.
void RestoreFolderSnapshot(const std::map<std::string, std::string>& snapshot);
// Runs action in a child process killed at its first, second, ... step of a file change (the
// steps the record files' step hook tells), each time followed by start-up's recovery: the
// program folder must then hold exactly what it held before the action or what an uninterrupted
// run leaves. Returns how many steps the action took; the folder is left as before.
int ExpectAllOldOrAllNewAfterAKillAtEachStep(const std::function<void()>& action);

// Takes from this process root's power to read and write any file, so permissions count (meant
// for a child of RunInChild). False when the process could not give it up.
bool DropFileOverrideCapabilities();

// Builders with sensible contents.
DeckRecord MakeDeck(int16_t id, const std::string& name, int16_t numCards, bool useReversed = false);
CardRecord MakeCard(int16_t deckID, const std::string& title, int16_t cardType = 0,
                    const std::string& upright = "C000000.bmp ",
                    const std::string& reversed = "C000000.bmp ");
SpreadRecord MakeSpread(int16_t id, const std::string& name, int16_t locationCount,
                        std::vector<int16_t> linkedDecks = {});
LocationRecord MakeLocation(int16_t spreadID, int16_t number, const std::string& title, int16_t left = 100,
                            int16_t top = 100);

// Appends records to the program folder's files (fails the test on error).
void AddDeck(const DeckRecord& d);
void AddCard(const CardRecord& c);
void AddSpread(const SpreadRecord& s);
void AddLocation(const LocationRecord& l);
// A deck with numCards cards titled "<name> 1".., each with its own picture files in Cards/.
void InstallDeck(int16_t id, const std::string& name, int16_t numCards, bool useReversed = false,
                 int16_t cardType = 0);
// A spread with locations titled "Place 1"...
void InstallSpread(int16_t id, const std::string& name, int16_t locationCount,
                   std::vector<int16_t> linkedDecks);
