#pragma once
// Drive, folder and file list boxes: the three lists with which the pickers and the package
// windows browse the file system. A drive is a mounted volume, named by its root folder ("/" is
// always listed); the folder list shows the chain of folders down to the current one, then its
// subfolders; the file list shows the regular files (or links to them) of one folder that match a
// pattern, letter case aside, and is filled at once, so a position set right after a folder change
// finds its file.
#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <functional>

// A mounted volume; ready is false when it cannot be read now (an empty drive, a lost share).
struct Volume {
    QString root;
    QString name;
    bool ready = true;
};
// The volumes to list, "/" always among them, in order of their roots.
QList<Volume> MountedVolumes();
// Tests replace the system's volumes; an empty function restores them.
void SetVolumeSourceForTests(std::function<QList<Volume>()> source);
// The root of the listed volume that holds path: the longest root that path lies under.
QString DriveOf(const QString& path);

class DriveListBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // The root of the chosen volume.
    QString drive() const;
    // Chooses the volume that holds path; driveChanged follows when the choice changes.
    void setDrive(const QString& path);
    // Whether the volume of that root can be read now.
    bool isReady(const QString& root) const;
    // Lists the volumes again, keeping the choice where it is still listed.
    void refresh();

  signals:
    // The choice changed, by the user or by code.
    void driveChanged(const QString& root);

  private:
    QList<Volume> volumes_;
};

class DirListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit DirListBox(QWidget* parent = nullptr);
    // The current folder, without a trailing '/' except for "/".
    QString path() const { return path_; }
    // Makes folder current; false (and nothing changes) when it is not a folder that can be listed.
    bool setPath(const QString& folder);
    // The folder of the highlighted entry (the current folder when none is highlighted).
    QString highlighted() const;
    // Opens the highlighted folder, as a double click or Enter does.
    bool openHighlighted();
    // Typing moves to the next folder whose name starts with the typed text.
    void keyboardSearch(const QString& search) override;

  signals:
    // The current folder changed, by the user or by code.
    void pathChanged(const QString& folder);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void fill();
    QString path_;
};

class FileListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FileListBox(QWidget* parent = nullptr);
    // Patterns separated by ';', such as "*.bmp;*.jpg".
    void setPattern(const QString& pattern);
    QString pattern() const { return pattern_; }
    // Lists the matching files of folder at once; no file is selected afterwards.
    void setPath(const QString& folder);
    QString path() const { return path_; }
    // Lists the folder again.
    void refresh();
    // The selected file's name, empty when none is selected.
    QString fileName() const;
    // The selected position from 0, -1 when none is selected.
    int listIndex() const;
    // Selects the position (fileClicked follows); false when it lies outside the list.
    bool setListIndex(int index);

  signals:
    // A file became selected, by mouse, keys or code.
    void fileClicked();
    void fileDoubleClicked();

  private:
    QString pattern_;
    QString path_;
};

// The drive change the pickers and package windows share: moves the folder list to the chosen
// drive. A drive that is not ready is reported ("This device is currently unavailable!") and the
// lists go back to rememberedPath; false then.
bool FollowDriveChange(DriveListBox* drives, DirListBox* folders, const QString& rememberedPath);
