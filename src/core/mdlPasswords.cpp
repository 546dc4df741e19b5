/*
 * Compares two passwords with trailing blanks removed; a blank entry is Empty even when the stored
 * one is blank too.
 */
#include "core/mdlPasswords.h"

#include "core/FixedText.h"

PasswordCheck CheckPassword(std::string_view entered, std::string_view stored) {
    const std::string typed = RTrim(entered);
    if (typed.empty()) return PasswordCheck::Empty;
    return typed == RTrim(stored) ? PasswordCheck::Match : PasswordCheck::Mismatch;
}
