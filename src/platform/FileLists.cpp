/*
 * Fills three list widgets for choosing a file: mounted volumes, the folder chain with its
 * subfolders, and the files of one folder. The volume list announces a new choice by signal, and
 * FollowDriveChange then moves the folder list there or puts both lists back. Folder and file
 * lists each hold their own cleaned path, which a caller has to pass from one to the other.
 * Rebuilding a list blocks its signals, so only real choices are announced.
 */
#include "platform/FileLists.h"

#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>

namespace {

// While this is empty, MountedVolumes asks the system.
std::function<QList<Volume>()> g_volumeSource;

bool LessNoCase(const QString& a, const QString& b) {
    return TextLessNoCase(a.toStdString(), b.toStdString());
}

// Gives an absolute path without ".." or a trailing slash. Under and DirListBox compare paths as
// plain text and rely on this form; links are not resolved.
QString Cleaned(const QString& folder) {
    QString p = QDir::cleanPath(QDir(folder).absolutePath());
    return p.isEmpty() ? QStringLiteral("/") : p;
}

// The slash is part of the comparison, so "/mnt/usb2" does not count as under "/mnt/usb". The root
// needs its own case because adding a slash to it would give "//".
bool Under(const QString& path, const QString& root) {
    if (root == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

QList<Volume> SystemVolumes() {
    QList<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        // Only volumes on devices and the root: no proc, sys or memory file systems.
        if (!s.isValid() || (s.rootPath() != QLatin1String("/") && !s.device().startsWith("/dev/"))) continue;
        QFileInfo root(s.rootPath());
        // A volume that cannot be entered is still listed, but as not ready, which
        // FollowDriveChange turns into a message.
        out.push_back({s.rootPath(), s.name(), s.isReady() && root.isReadable() && root.isExecutable()});
    }
    return out;
}

} // namespace

QList<Volume> MountedVolumes() {
    QList<Volume> v = g_volumeSource ? g_volumeSource() : SystemVolumes();
    // DriveOf falls back to "/", so the list must always have an entry for it.
    if (std::none_of(v.begin(), v.end(), [](const Volume& x) { return x.root == QLatin1String("/"); }))
        v.push_back({QStringLiteral("/"), QString(), true});
    std::sort(v.begin(), v.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return v;
}

void SetVolumeSourceForTests(std::function<QList<Volume>()> source) {
    g_volumeSource = std::move(source);
}

// The longest matching root wins: with "/" and "/media/disk" mounted, "/media/disk/a" belongs to
// "/media/disk", though both contain it.
QString DriveOf(const QString& path) {
    QString p = Cleaned(path);
    QString best = QStringLiteral("/");
    for (const Volume& v : MountedVolumes())
        if (Under(p, v.root) && v.root.size() > best.size()) best = v.root;
    return best;
}

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) emit driveChanged(drive());
    });
}

QString DriveListBox::drive() const {
    int i = currentIndex();
    return i >= 0 && i < volumes_.size() ? volumes_[i].root : QStringLiteral("/");
}

void DriveListBox::setDrive(const QString& path) {
    QString root = DriveOf(path);
    for (int i = 0; i < volumes_.size(); ++i)
        if (volumes_[i].root == root) setCurrentIndex(i);
}

bool DriveListBox::isReady(const QString& root) const {
    for (const Volume& v : volumes_)
        if (v.root == root) return v.ready;
    return false;
}

void DriveListBox::refresh() {
    // Read before clear(), since drive() needs the old index and volumes. The first call finds an
    // empty box and starts from the working folder.
    QString was = count() > 0 ? drive() : QDir::currentPath();
    QSignalBlocker block(this);
    clear();
    volumes_ = MountedVolumes();
    for (const Volume& v : volumes_)
        addItem(v.name.isEmpty() ? v.root : v.root + QStringLiteral(" [") + v.name + QLatin1Char(']'));
    // If the old volume is gone, this yields the one now enclosing its path, so "/media/disk"
    // becomes "/". No driveChanged tells of it.
    QString root = DriveOf(was);
    for (int i = 0; i < volumes_.size(); ++i)
        if (volumes_[i].root == root) setCurrentIndex(i);
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    path_ = Cleaned(QDir::currentPath());
    fill();
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { openHighlighted(); });
}

// A folder that cannot be listed and entered is refused, with path and list left as they were.
// Setting the same path again rereads the folder but emits nothing.
bool DirListBox::setPath(const QString& folder) {
    QString p = Cleaned(folder);
    QFileInfo fi(p);
    if (!fi.isDir() || !fi.isReadable() || !fi.isExecutable()) return false;
    bool changed = p != path_;
    path_ = p;
    fill();
    if (changed) emit pathChanged(path_);
    return true;
}

// The full path is kept in the item's data, because its text is only an indented name.
QString DirListBox::highlighted() const {
    QListWidgetItem* it = currentItem();
    return it ? it->data(Qt::UserRole).toString() : path_;
}

bool DirListBox::openHighlighted() {
    QString target = highlighted();
    if (target == path_) return true;
    if (setPath(target)) return true;
    MsgBox("Unable to open the folder '" + target.toStdString() + "'.", MsgButtons::OK, MsgIcon::Critical);
    return false;
}

void DirListBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter stops here and is not passed on, so it opens the folder without also pressing a
        // dialog's default button.
        openHighlighted();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void DirListBox::keyboardSearch(const QString& search) {
    // The entries are indented with blanks, which the search must look past.
    int start = currentRow();
    // Starts below the current row and wraps, trying the current row last: with 5 rows and row 3
    // current, the order is 4, 0, 1, 2, 3.
    for (int step = 1; step <= count(); ++step) {
        int row = (start + step) % count();
        if (item(row)->text().trimmed().startsWith(search, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}

void DirListBox::fill() {
    QSignalBlocker block(this);
    clear();
    // The chain from the root down to the current folder, each one step further in.
    QStringList chain;
    // Ends because path_ is absolute and cleaned. "/usr/share" gives "/", "/usr" and "/usr/share",
    // indented by 0, 2 and 4 blanks; its subfolders then get 6.
    for (QString p = path_;; p = QFileInfo(p).path()) {
        chain.prepend(p);
        if (p == QLatin1String("/")) break;
    }
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& p : chain) {
        QString name = p == QLatin1String("/") ? p : QFileInfo(p).fileName();
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        it->setData(Qt::UserRole, p);
        current = it;
        ++depth;
    }
    QDir dir(path_);
    QStringList subs;
    // The filter also lets through a link to a pipe or a device.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.isDir()) subs << f.fileName();
    std::sort(subs.begin(), subs.end(), LessNoCase);
    for (const QString& s : subs) {
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, this);
        it->setData(Qt::UserRole, dir.filePath(s));
    }
    // The last link of the chain is path_ itself, so after a refill highlighted() returns the open
    // folder.
    setCurrentItem(current);
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    path_ = Cleaned(QDir::currentPath());
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a selected file counts: focus arriving in the list makes a row current without
    // selecting it.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection raises this signal too, and that is no click.
        if (listIndex() >= 0) emit fileClicked();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit fileDoubleClicked(); });
}

void FileListBox::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refresh();
}

void FileListBox::setPath(const QString& folder) {
    path_ = Cleaned(folder);
    refresh();
}

// A name needs to match just one of the patterns in full, in either letter case; with no patterns
// all files are listed. The selection is lost without a signal.
void FileListBox::refresh() {
    QList<QRegularExpression> patterns;
    for (const QString& p : pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns.push_back(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p.trimmed()),
                                              QRegularExpression::CaseInsensitiveOption));
    QStringList names;
    for (const QFileInfo& f : QDir(path_).entryInfoList(QDir::Files)) {
        // The filter also lets through a link to a pipe or a device, which opening would hang on.
        if (!f.isFile()) continue;
        QString n = f.fileName();
        if (patterns.isEmpty() || std::any_of(patterns.begin(), patterns.end(),
                                              [&](const auto& re) { return re.match(n).hasMatch(); }))
            names << n;
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    QSignalBlocker block(this);
    clear();
    addItems(names);
    clearSelection();
    setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

QString FileListBox::fileName() const {
    int i = listIndex();
    return i >= 0 ? item(i)->text() : QString();
}

int FileListBox::listIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

// An index outside -1 to count() - 1 is refused and changes nothing; -1 clears the selection.
bool FileListBox::setListIndex(int index) {
    if (index < -1 || index >= count()) return false;
    if (index == listIndex()) {
        // Setting the position again still counts as a click.
        if (index >= 0) emit fileClicked();
        return true;
    }
    if (index < 0) {
        clearSelection();
        return true;
    }
    // Selects the row as well, which emits fileClicked through the selection signal, so it is not
    // emitted here.
    setCurrentRow(index);
    return true;
}

bool FollowDriveChange(DriveListBox* drives, DirListBox* folders, const QString& rememberedPath) {
    QString root = drives->drive();
    if (drives->isReady(root) && folders->setPath(root)) return true;
    MsgBox("This device is currently unavailable!", MsgButtons::OK, MsgIcon::Critical);
    {
        // Without the block, restoring the drive would emit driveChanged again in the middle of
        // handling the first change.
        QSignalBlocker block(drives);
        drives->setDrive(rememberedPath);
    }
    folders->setPath(rememberedPath);
    return false;
}
