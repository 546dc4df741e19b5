#pragma once
// The drive, folder and file lists both package windows browse with, and the looks they share.
#include <QString>

class DirListBox;
class DriveListBox;
class FileListBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

struct PackageLists {
    DriveListBox* drvSelection = nullptr;
    DirListBox* dirSelection = nullptr;
    FileListBox* filSelection = nullptr;
};

// A frame with a red caption, black inside.
QGroupBox* MakePackageFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                            int height);
QLabel* MakePackageLabel(QWidget* parent, const QString& text, int left, int top, int width);
QPushButton* MakePackageButton(QWidget* parent, const QString& text, int left, int top, int width = 1095);
// A read-only box of white text on black.
QLineEdit* MakeReadOnlyBox(QWidget* parent, int left, int top, int width, int height = 285);

// The lists under "Drive:", "Directory:" and the file label, with the file pattern "*.pck",
// opened on the Packages folder. A drive that is not ready sends the lists back to the folder
// they showed.
// The drive and folder lists stand in one column at left, top; the file list, under its
// caption, at fileLeft, fileTop.
PackageLists MakePackageLists(QWidget* frame, int left, int top, int width, int dirHeight, int fileLeft,
                              int fileTop, int fileHeight, const QString& fileCaption);
// Opens the lists on the Packages folder.
void ShowPackagesFolder(const PackageLists& lists);
// The file list's folder with a '/' added, followed by the selected file's name.
QString SelectedPackagePath(const PackageLists& lists);

// The attachment dialogs' file types, all files first.
void SetAttachmentFilters(QFileDialog* dialog);
