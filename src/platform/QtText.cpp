/*
 * Converts text between Windows-1252 bytes, UTF-8 and QString, adjusting line breaks on the way.
 */
#include "platform/QtText.h"

#include "core/Win1252.h"

QString ToQ(std::string_view cp1252) {
    QString s = QString::fromStdString(Win1252ToUtf8(cp1252));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::string FromQ(const QString& s) {
    QString t = s;
    // Existing pairs are reduced first; otherwise the next step would turn "\r\n" into "\r\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return Utf8ToWin1252(t.toStdString());
}

std::string FromQTrim(const QString& s) {
    return Trim(FromQ(s));
}

QString AsButtonText(const QString& text) {
    QString t = text;
    t.replace(QChar('&'), QStringLiteral("&&"));
    return t;
}

QString FromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

int Win1252Length(const QString& s) {
    // A line break counts as two bytes: "a\nb" gives 4.
    return static_cast<int>(FromQ(s).size());
}
