/*
 * Builds the labels, frames, panels, buttons, boxes and lists of the deck windows, so that their
 * colours and geometry are decided in one place. Each builder creates its widget as a child of the
 * given parent, which then owns and deletes it, and returns the pointer for further set-up.
 * Positions and sizes are in twips. AddSorted serves the finished lists and keeps their entries in
 * order.
 */
#include "decks/DeckLook.h"

#include "core/mdlSubRoutines.h"
#include "platform/QtText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <memory>

namespace {
const QColor kDarkGrey(64, 64, 64);
const QColor kLightYellow(255, 255, 192);
} // namespace

void DeckWindowLook(QWidget* window) {
    SetSurfaceColor(window, Qt::black);
    window->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QLabel* DeckLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    // Without this Qt guesses the format, and a text that looks like HTML would be shown as
    // markup.
    l->setTextFormat(Qt::PlainText);
    SetForeColor(l, PaletteQColor(14));
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

QGroupBox* DeckFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                     int width, int height) {
    auto* f = Placed(new QGroupBox(caption, parent), name, left, top, width, height);
    SetForeColor(f, QColor(255, 0, 0));
    return f;
}

QWidget* DeckPanel(QWidget* parent, const QString& name, const QString& heading, int left, int top, int width,
                   int height) {
    auto* p = Placed(new QWidget(parent), name, left, top, width, height);
    SetSurfaceColor(p, kDarkGrey);
    // The heading is inset by 120 twips on both sides, hence width - 240: a panel 3000 wide gets a
    // heading of 2760.
    auto* l = DeckLabel(p, heading, 120, 60, width - 240, 255);
    // Must follow DeckLabel, which has already given the label its own colour.
    SetForeColor(l, kLightYellow);
    return p;
}

QPushButton* DeckButton(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    return Placed(new QPushButton(caption, parent), name, left, top, 975, 375);
}

QLineEdit* DeckLineBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* b = Placed(new QLineEdit(parent), name, left, top, width, height);
    SetEdgedBoxLook(b);
    return b;
}

QPlainTextEdit* DeckTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* b = Placed(new QPlainTextEdit(parent), name, left, top, width, height);
    b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetEdgedBoxLook(b);
    return b;
}

QListWidget* DeckList(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* l = Placed(new QListWidget(parent), name, left, top, width, height);
    SetEdgedBoxLook(l);
    return l;
}

int AddSorted(QListWidget* list, const QString& text, int data) {
    std::string key = text.toStdString();
    int row = 0;
    // Finds the first entry that sorts after the new text, which requires the list to be in this
    // order already. Equal texts are passed over: adding "Carl" to "Anna", "carl" gives row 2.
    while (row < list->count() && !TextLessNoCase(key, list->item(row)->text().toStdString()))
        ++row;
    auto* item = new QListWidgetItem(text);
    // Stored with the item itself, so the number stays with its text when later insertions shift
    // the rows.
    item->setData(Qt::UserRole, data);
    // The list takes ownership of the item here.
    list->insertItem(row, item);
    return row;
}
