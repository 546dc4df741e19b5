#pragma once
// The system's file-open dialog behind a seam, so tests can answer it.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct FileOpenRequest {
    QString title;
    // "Description|patterns|Description|patterns...", patterns separated by ';'.
    QString filter;
    // The filter shown first, counted from 1.
    int filterIndex = 1;
};

// The chosen file's full path; nothing when the user cancelled.
std::optional<QString> ShowFileOpenDialog(const FileOpenRequest& request);
// Tests answer the dialog; an empty function restores the system's dialog.
void SetFileOpenDialogForTests(std::function<std::optional<QString>(const FileOpenRequest&)> answer);

// The filter as Qt's dialog takes it: one "Description (patterns)" entry per pair, each pattern
// also in upper case, since file names of designs made on Windows differ in case.
QStringList QtNameFilters(const QString& filter);
