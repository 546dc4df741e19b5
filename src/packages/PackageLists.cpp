/*
 * Builds the captioned frames, labels, buttons, read-only boxes and linked browse lists that
 * package windows are made of, placed in twips. The Qt parent passed in owns each widget, so the
 * returned pointers, and the PackageLists struct that holds three of them, may be copied freely.
 * MakePackageLists links only the drive list to the folder list. The window has to carry a folder
 * change on to the file list itself, and calls ShowPackagesFolder to open the lists.
 */
#include "packages/PackageLists.h"

#include "core/mdlVariables.h"
#include "platform/FileLists.h"
#include "platform/QtText.h"
#include "platform/Twips.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QGroupBox* MakePackageFrame(QWidget* parent, const QString& caption, int left, int top, int width,
                            int height) {
    auto* f = new QGroupBox(caption, parent);
    SetTwipsGeometry(f, left, top, width, height);
    f->setStyleSheet(QStringLiteral("QGroupBox { color: red; border: 1px solid gray; margin-top: 6px; }"
                                    "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    return f;
}

QLabel* MakePackageLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    SetTwipsGeometry(l, left, top, width, 255);
    SetForeColor(l, Qt::yellow);
    return l;
}

QPushButton* MakePackageButton(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* b = new QPushButton(text, parent);
    SetTwipsGeometry(b, left, top, width, 375);
    // Qt makes a push button in a dialog auto-default, so Enter could press it while it has the
    // focus; callers choose a default button themselves.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* MakeReadOnlyBox(QWidget* parent, int left, int top, int width, int height) {
    auto* t = new QLineEdit(parent);
    SetTwipsGeometry(t, left, top, width, height);
    t->setReadOnly(true);
    SetEdgedBoxLook(t);
    return t;
}

PackageLists MakePackageLists(QWidget* frame, int left, int top, int width, int dirHeight, int fileLeft,
                              int fileTop, int fileHeight, const QString& fileCaption) {
    PackageLists l;
    MakePackageLabel(frame, QStringLiteral("Drive:"), left, top, width);
    l.drvSelection = new DriveListBox(frame);
    SetTwipsGeometry(l.drvSelection, left, top + 240, width, 315);
    MakePackageLabel(frame, QStringLiteral("Directory:"), left, top + 660, width);
    l.dirSelection = new DirListBox(frame);
    SetTwipsGeometry(l.dirSelection, left, top + 900, width, dirHeight);
    // The caption sits 240 above the file list. frmCreatePackage passes none, because at 840 - 240
    // = 600 it would cover the file name box placed at 480 to 765.
    if (!fileCaption.isEmpty()) MakePackageLabel(frame, fileCaption, fileLeft, fileTop - 240, width);
    l.filSelection = new FileListBox(frame);
    l.filSelection->setPattern(QStringLiteral("*.pck"));
    SetTwipsGeometry(l.filSelection, fileLeft, fileTop, width, fileHeight);
    // The folder shown before a drive change, to go back to when the drive is not ready.
    auto remembered = std::make_shared<QString>();
    QObject::connect(l.drvSelection, &DriveListBox::driveChanged, frame, [l, remembered] {
        // Copied first: a folder change signalled during the call runs the lambda below, which
        // overwrites *remembered and would lose the folder to go back to.
        QString back = *remembered;
        FollowDriveChange(l.drvSelection, l.dirSelection, back);
        *remembered = l.dirSelection->path();
    });
    QObject::connect(l.dirSelection, &DirListBox::pathChanged, frame,
                     [l, remembered](const QString& folder) { *remembered = folder; });
    return l;
}

void ShowPackagesFolder(const PackageLists& lists) {
    QString folder = FromUtf8(PackagesFolder);
    // The drive goes first, since its change handler may move the folder list; the file list then
    // takes the folder that list settled on.
    lists.drvSelection->setDrive(folder);
    lists.dirSelection->setPath(folder);
    lists.filSelection->setPath(lists.dirSelection->path());
}

QString SelectedPackagePath(const PackageLists& lists) {
    QString folder = lists.filSelection->path();
    // A root such as "C:/" already ends in a slash; "C:/Packages" does not and gets one.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + lists.filSelection->fileName();
}

void SetAttachmentFilters(QFileDialog* dialog) {
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters({QStringLiteral("All Files (*)"), QStringLiteral("HTML Files (*.htm)"),
                            QStringLiteral("Document Files (*.doc)"), QStringLiteral("Text Files (*.txt)")});
    dialog->selectNameFilter(QStringLiteral("All Files (*)"));
}
