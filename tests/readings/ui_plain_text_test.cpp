// Record texts are shown as they stand: a title such as "<b>Sun</b>" is never taken as markup.
#include "readings/ReadingWindowTest.h"
#include "readings/frmNewDiary.h"

#include <QLabel>

namespace {

void ExpectEveryLabelPlain(QWidget* w) {
    const auto labels = w->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* l : labels)
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
}

class PlainTextLabels : public ReadingWindowTest {};

TEST_F(PlainTextLabels, ReadingAndDiaryWindowsShowMarkupAsText) {
    Prepare(3, 2);
    CurrentSpread.SpreadTitle = "<b>Sun</b>";
    frmNewReading* w = Open();
    EXPECT_EQ(w->lblSpreadTitle->text(), "<b>Sun</b>");
    ExpectEveryLabelPlain(w);
    frmNewReading::unloadForm();

    ExpectEveryLabelPlain(frmNewDiary::instance());
    frmNewDiary::unloadForm();
}

} // namespace
