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
// Refuses typing that would take the box past its limit; text set by code is not checked, and a
// longer text may still be shortened.
class TypingLimit : public QValidator {
  public:
    TypingLimit(QLineEdit* box, int maxBytes) : QValidator(box), box_(box), max_(maxBytes) {}
    State validate(QString& input, int&) const override {
        bool grows = input.size() > box_->text().size();
        return grows && Win1252Length(input) > max_ ? Invalid : Acceptable;
    }

  private:
    QLineEdit* box_;
    int max_;
};

} // namespace

void DeckBoxLook(QWidget* box, const char* type) {
    box->setStyleSheet(
        QString::fromLatin1(type) +
        QStringLiteral(" { background: black; color: white; border: 1px solid rgb(128,128,128); }"));
}

void DeckWindowLook(QWidget* window) {
    SetSurfaceColor(window, Qt::black);
    window->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QLabel* DeckLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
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
    auto* l = DeckLabel(p, heading, 120, 60, width - 240, 255);
    SetForeColor(l, kLightYellow);
    return p;
}

QPushButton* DeckButton(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    return Placed(new QPushButton(caption, parent), name, left, top, 975, 375);
}

QLineEdit* DeckLineBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* b = Placed(new QLineEdit(parent), name, left, top, width, height);
    SetColors(b, Qt::black, Qt::white);
    DeckBoxLook(b, "QLineEdit");
    return b;
}

QPlainTextEdit* DeckTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* b = Placed(new QPlainTextEdit(parent), name, left, top, width, height);
    b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetColors(b, Qt::black, Qt::white);
    DeckBoxLook(b, "QPlainTextEdit");
    return b;
}

QListWidget* DeckList(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* l = Placed(new QListWidget(parent), name, left, top, width, height);
    SetColors(l, Qt::black, Qt::white);
    DeckBoxLook(l, "QListWidget");
    return l;
}

void LimitTyping(QLineEdit* box, int maxBytes) {
    box->setValidator(new TypingLimit(box, maxBytes));
}

QString BoxText(const QPlainTextEdit* box) {
    QString t = box->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void LimitTyping(QPlainTextEdit* box, int maxBytes) {
    auto cutting = std::make_shared<bool>(false);
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box, cutting, maxBytes](int position, int, int added) {
                         if (*cutting || added <= 0 || box->signalsBlocked()) return;
                         int over = Win1252Length(BoxText(box)) - maxBytes;
                         if (over <= 0) return;
                         // Keeps only the part of the new text that fits.
                         QTextDocument* doc = box->document();
                         int end = position + added, start = end;
                         while (over > 0 && start > position) {
                             --start;
                             QChar c = doc->characterAt(start);
                             over -= c == QChar::ParagraphSeparator || c == QLatin1Char('\n') ? 2 : 1;
                         }
                         QTextCursor cut(doc);
                         cut.setPosition(start);
                         cut.setPosition(end, QTextCursor::KeepAnchor);
                         *cutting = true;
                         cut.removeSelectedText();
                         *cutting = false;
                     });
}

int AddSorted(QListWidget* list, const QString& text, int data) {
    std::string key = text.toStdString();
    int row = 0;
    while (row < list->count() && !TextLessNoCase(key, list->item(row)->text().toStdString()))
        ++row;
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(row, item);
    return row;
}
