#pragma once
// Window tests of the package windows: a shown frame, and modal windows answered as they come up.
#include "packages/PackageFixture.h"

#include "app/MDIMainForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>

class PackageUiTest : public PackageTest {
  protected:
    void SetUp() override {
        PackageTest::SetUp();
        MDIMainForm::instance()->show();
    }
    void TearDown() override {
        StopModal();
        Settle();
        PackageTest::TearDown();
    }
    // Lets unloaded windows go.
    static void Settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A check box is clicked on its tick box, as a caption shorter than the box leaves blank space.
    static void ClickTick(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Clicks an entry at x pixels from its left edge (its middle when x is negative).
    static void ClickRow(QListWidget* list, int row, int x = -1) {
        ASSERT_GE(row, 0);
        QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          x < 0 ? r.center() : QPoint(r.left() + x, r.center().y()));
    }
    static int RowOf(const QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return i;
        return -1;
    }
    // Answers each modal window as it comes up, until StopModal.
    void WhileModal(std::function<void(QWidget*)> answer) {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [answer] {
            if (QWidget* w = QApplication::activeModalWidget()) answer(w);
        });
        t->start(20);
        timers_.push_back(t);
    }
    void StopModal() {
        for (auto* t : timers_)
            delete t;
        timers_.clear();
    }

  private:
    std::vector<QTimer*> timers_;
};
