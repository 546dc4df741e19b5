/*
 * Holds typed text to a byte limit in two ways. A line edit gets a validator that refuses the
 * whole edit, while a plain text edit takes the edit first and then loses the end of what was just
 * inserted.
 */
#include "platform/TypingLimit.h"

#include "platform/QtText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>

namespace {

// The box's text is already the new one when it is validated, so the length it had before
// (which text set by code may have made longer than the limit) is kept here.
class ByteLimit : public QValidator {
  public:
    ByteLimit(int bytes, QLineEdit* box)
        : QValidator(box), bytes_(bytes), before_(Win1252Length(box->text())) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { before_ = Win1252Length(t); });
    }
    State validate(QString& input, int&) const override {
        // With a limit of 10 and 14 bytes set by code, edits up to 14 pass; once the text is down
        // to 12, 13 is refused.
        return Win1252Length(input) <= std::max(bytes_, before_) ? Acceptable : Invalid;
    }

  private:
    int bytes_;
    int before_;
};

} // namespace

QString BoxText(const QPlainTextEdit* box) {
    QString t = box->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void LimitTyping(QLineEdit* box, int maxBytes) {
    box->setValidator(new ByteLimit(maxBytes, box));
}

bool CutTypingToFit(QPlainTextEdit* box, int position, int added, int maxBytes) {
    int over = Win1252Length(BoxText(box)) - maxBytes;
    if (over <= 0 || added <= 0) return false;
    QTextDocument* doc = box->document();
    int end = position + added;
    int start = end;
    // Works back from the end of the insertion and stops at its start, so older text stays. With a
    // limit of 10 and 8 bytes present, pasting ab, a line break and c is 3 over: c and the break
    // go, ab stays.
    while (over > 0 && start > position) {
        --start;
        QChar c = doc->characterAt(start);
        // A surrogate pair goes as a whole and counts as one byte.
        if (c.isLowSurrogate() && start > position && doc->characterAt(start - 1).isHighSurrogate()) --start;
        over -= c == QChar::ParagraphSeparator || c == QLatin1Char('\n') ? 2 : 1;
    }
    QTextCursor cut(doc);
    cut.setPosition(start);
    cut.setPosition(end, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return true;
}

void LimitTyping(QPlainTextEdit* box, int maxBytes) {
    auto* cutting = new QObject(box); // alive as long as the box; its property marks a cut
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box, cutting, maxBytes](int position, int, int added) {
                         // Removing text fires contentsChange again, and the mark stops that
                         // nested call from cutting.
                         if (cutting->property("on").toBool() || box->signalsBlocked()) return;
                         cutting->setProperty("on", true);
                         CutTypingToFit(box, position, added, maxBytes);
                         cutting->setProperty("on", false);
                     });
}
