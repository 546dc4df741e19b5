#pragma once
// No window test ever blocks on the system's print dialog: one that is not answered through the
// seam fails the test and counts as Cancel.
#include "platform/PrintDialog.h"

#include <gtest/gtest.h>

inline void RefuseUnansweredPrintDialogs() {
    SetPrintDialogForTests([](QPrinter&) {
        ADD_FAILURE() << "the print dialog was not answered";
        return false;
    });
}
