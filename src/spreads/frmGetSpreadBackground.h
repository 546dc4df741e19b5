#pragma once
// Chooses or removes the picture under the design surface: checks the file, puts a working copy
// of it into Temp/ and shows it in the designer.
#include "platform/SingleForm.h"

#include <QDialog>

class ImageBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class frmGetSpreadBackground : public QDialog, public SingleForm<frmGetSpreadBackground> {
    Q_OBJECT
  public:
    frmGetSpreadBackground();

    QLineEdit* txtFilename = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QCheckBox* chkStretchPicture = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    ImageBox* Image1 = nullptr;

    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ValidatePictureFile();
    void ReportFileNotFound();
};
