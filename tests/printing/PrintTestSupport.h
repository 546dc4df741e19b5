#pragma once
// Print tests: the reading or diary window on an installed deck and spread, the print dialog
// answered through its seam with a PDF file, and the PDF read back with poppler's pdftotext. Each
// test starts with a printer nobody has chosen yet.
#include "printing/frmPrintingReading.h"
#include "printing/mdlPrinting.h"
#include "platform/PrintDialog.h"
#include "readings/ReadingWindowTest.h"
#include "readings/frmNewDiary.h"
#include "support/PrintDialogAnswers.h"

#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

class PrintTest : public ReadingWindowTest {
  protected:
    void SetUp() override {
        ReadingWindowTest::SetUp();
        ForgetPrinterForTests();
        pdf = (root / "out.pdf").string();
        AnswerPrintDialog(pdf);
    }
    void TearDown() override {
        RefuseUnansweredPrintDialogs();
        frmPrintingReading::unloadForm();
        frmNewDiary::unloadForm();
        ReadingWindowTest::TearDown();
    }

    static void Settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The print dialog chooses an A4 PDF file, or is cancelled.
    void AnswerPrintDialog(const std::string& file) {
        dialogShown = 0;
        SetPrintDialogForTests([this, file](QPrinter& p) {
            ++dialogShown;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(file));
            p.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
    }
    void CancelPrintDialog() {
        dialogShown = 0;
        SetPrintDialogForTests([this](QPrinter&) {
            ++dialogShown;
            return false;
        });
    }

    // The text of each page of a PDF file, in reading order.
    static QStringList PdfPages(const std::string& file) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << file << ": " << p.readAllStandardError().toStdString();
            return {};
        }
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
    // The reading window on the spread page with the first n locations dealt.
    frmNewReading* DealtReading(int16_t cards, int16_t locations, int dealt) {
        Prepare(cards, locations);
        random.push(IdentityShuffle(cards));
        frmNewReading* w = Open();
        Click(w->cmdContinue);
        for (int n = 1; n <= dealt; ++n)
            if (frmReadingCards* strip = frmReadingCards::loaded()) Click(strip->picCard[n]);
        return w;
    }
    // The diary window on a stored entry: card k at location i for each pair.
    frmNewDiary* DiaryEntry(int16_t cards, int16_t locations, std::vector<std::pair<int, int16_t>> chosen,
                            std::vector<int> reversed = {}) {
        Prepare(cards, locations, false, true);
        // The window loads before the open dialog fills the entry.
        frmNewDiary* w = frmNewDiary::instance();
        ClearCurrentDiary();
        CurrentDiary.SpreadID = CurrentSpread.SpreadID;
        CurrentDiary.DeckID = DeckDesign.DeckID;
        CurrentDiary.UseReversed = true;
        for (int i = 1; i <= 32; ++i)
            CurrentDiary.LocationUpright[i] = true;
        for (auto [i, k] : chosen)
            CurrentDiary.LocationCards[i] = k;
        for (int i : reversed)
            CurrentDiary.LocationUpright[i] = false;
        w->LoadingDiary = true;
        w->FillFields();
        return w;
    }

    std::string pdf;
    int dialogShown = 0;
};
