/*
 * Shows Qt's file-open dialog with the request's filter converted to Qt's form, unless a stored
 * test function answers in its place.
 */
#include "platform/FileDialogs.h"

#include "platform/Shell.h"

#include <QFileDialog>

namespace {
// Returning a reference to the one static lets the setter replace the function that the dialog
// call later reads.
std::function<std::optional<QString>(const FileOpenRequest&)>& TestAnswer() {
    static std::function<std::optional<QString>(const FileOpenRequest&)> answer;
    return answer;
}
} // namespace

QStringList QtNameFilters(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs, so a last description without patterns is dropped. "Pictures
    // (*.bmp)|*.bmp;*.jpg" becomes "Pictures (*.bmp *.BMP *.jpg *.JPG)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description may name its patterns already: Qt reads them from the brackets we add.
        int bracket = description.indexOf(QLatin1Char('('));
        // A bracket at position 0 is kept, since cutting there would leave no description.
        if (bracket > 0) description = description.left(bracket).trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << p.trimmed();
            if (p.trimmed().toUpper() != p.trimmed()) patterns << p.trimmed().toUpper();
        }
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

std::optional<QString> ShowFileOpenDialog(const FileOpenRequest& request) {
    if (TestAnswer()) return TestAnswer()(request);
    QFileDialog dialog(FrameWindow(), request.title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList filters = QtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // The index counts from 1; one out of range leaves the dialog's own initial choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

void SetFileOpenDialogForTests(std::function<std::optional<QString>(const FileOpenRequest&)> answer) {
    TestAnswer() = std::move(answer);
}
