// Window tests run under the offscreen platform with one QApplication.
#include "support/PrintDialogAnswers.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    RefuseUnansweredPrintDialogs();
    return RUN_ALL_TESTS();
}
