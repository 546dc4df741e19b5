/*
 * Runs CheckPassword over a table of typed entries and stored fields. The rows fix three rules:
 * blanks at the end of either side are ignored, leading blanks and letter case count, and a blank
 * entry is Empty whatever is stored.
 */
#include "core/FixedText.h"
#include "core/mdlPasswords.h"

#include <gtest/gtest.h>

#include <string>

TEST(CheckPassword, TrailingBlanksAsideTheEntryMustEqualTheStoredPassword) {
    FixedText<25> padded;
    padded = "Secret";
    // A field holding 25 NUL characters instead of blanks; an entry of x must not match it.
    const std::string neverSet(25, '\0');
    struct Case {
        std::string entered;
        std::string stored;
        PasswordCheck result;
    } cases[] = {
        {"Secret", padded.raw(), PasswordCheck::Match},
        {"Secret   ", "Secret", PasswordCheck::Match},
        {"Caf\xe9 au lait", "Caf\xe9 au lait   ", PasswordCheck::Match},
        {"secret", padded.raw(), PasswordCheck::Mismatch},
        {" Secret", padded.raw(), PasswordCheck::Mismatch},
        {"Secret", " Secret", PasswordCheck::Mismatch},
        {"Secre", padded.raw(), PasswordCheck::Mismatch},
        {"x", neverSet, PasswordCheck::Mismatch},
        {"", padded.raw(), PasswordCheck::Empty},
        {"     ", padded.raw(), PasswordCheck::Empty},
        {"", neverSet, PasswordCheck::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("entered '" + c.entered + "'");
        EXPECT_EQ(CheckPassword(c.entered, c.stored), c.result);
    }
}
