/*
 * Installs deck 3, then checks the record count, a blank-tolerant name lookup and that the next
 * new ID is 1, not 4.
 */
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlVariables.h"
#include "support/TestSupport.h"

class Smoke : public ProgramFolderTest {};

TEST_F(Smoke, DeckRoundTrip) {
    InstallDeck(3, "Moon", 2);
    EXPECT_EQ(CountDeckRecords(DecksFile), 1);
    EXPECT_EQ(FindDeckByName(" Moon "), 1);
    EXPECT_EQ(NewDeckID(), 1);
}
