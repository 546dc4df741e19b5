#pragma once
// The picture and sound pickers: modal dialogs that copy a file chosen anywhere on the machine
// into Temp/ under the side's working name and call the card editor back. frmGetImageFile and
// frmGetSoundFile are the two kinds.
#include <QDialog>
#include <QString>
#include <cstdint>

class DirListBox;
class DriveListBox;
class FileListBox;
class ImageBox;
class MediaPlayer;
class QCheckBox;
class QGroupBox;
class QPushButton;

// What a picker keeps from one opening to the next, for the life of the program.
struct PickerMemory {
    QString LastFolder;
    int16_t LastFileIndex = 0;
    // The full path of the file last clicked for side 1 and side 2.
    QString chosen[2];
};

class frmGetMediaFile : public QDialog {
    Q_OBJECT
  public:
    // The side being chosen: 1 upright, 2 reversed.
    int32_t GetPictureCode = 0;

    QGroupBox* fraLocate = nullptr;
    DriveListBox* drvSelection = nullptr;
    DirListBox* dirSelection = nullptr;
    FileListBox* filSelection = nullptr;
    ImageBox* imgCard = nullptr;
    QCheckBox* chkPreview = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;
    QWidget* picCommands = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSelect_Click();
    void cmdCancel_Click();
    // Esc anywhere in the dialog: Cancel.
    void reject() override { cmdCancel_Click(); }
    int exec() override;

  protected:
    enum class Kind { Picture, Sound };
    frmGetMediaFile(Kind kind, PickerMemory& memory, void (*unload)());
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    void drvSelection_Change(const QString& root);
    void dirSelection_Change();
    void filSelection_Click();
    void chkPreview_Click();
    void ShowPreview();
    void SoundPreview();
    QString SelectedPath() const;
    bool Previewing() const;

    Kind kind_;
    PickerMemory& memory_;
    void (*unload_)();
    QString folderBeforeDrive_;
    int imgLeft_ = 0, imgTop_ = 0, imgWidth_ = 0, imgHeight_ = 0;
};
