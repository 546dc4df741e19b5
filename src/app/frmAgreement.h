#pragma once
// The agreement window: shown first; I Agree opens the main menu, Exit asks to end the program.
// It also holds the default card picture that start-up writes to Cards/.
#include "platform/SingleForm.h"

#include <QWidget>
#include <string>

class ImageBox;
class QLabel;
class QPushButton;

class frmAgreement : public QWidget, public SingleForm<frmAgreement> {
    Q_OBJECT
  public:
    frmAgreement();

    ImageBox* imgAgreement = nullptr;
    QLabel* lblSupportAddress = nullptr;
    QLabel* lblLiscence1 = nullptr;
    QLabel* lblLiscence2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblNotice = nullptr;
    QPushButton* cmdExitQX = nullptr;
    QPushButton* cmdIAgree = nullptr;
    ImageBox* imgDummy = nullptr;

    void cmdExitQX_Click();
    void cmdIAgree_Click();
    // Writes the picture of imgDummy as a bitmap file; false when it could not be written.
    bool SaveDummyPicture(const std::string& path) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void Form_Load();
};
