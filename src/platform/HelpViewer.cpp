/*
 * Opens a local help file through Qt's desktop services, unless a replacement opener is installed,
 * whose result is then returned unchanged.
 */
#include "platform/HelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<bool(const QString&)> g_opener;
}

bool OpenHelpFile(const QString& path) {
    if (g_opener) return g_opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SetHelpOpenerForTests(std::function<bool(const QString&)> opener) {
    g_opener = std::move(opener);
}
