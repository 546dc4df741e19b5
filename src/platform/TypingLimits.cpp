#include "platform/TypingLimits.h"

#include "platform/QtText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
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
        return Win1252Length(input) <= std::max(bytes_, before_) ? Acceptable : Invalid;
    }

  private:
    int bytes_;
    int before_;
};

int StoredLength(const QString& s) {
    return static_cast<int>(FromQ(s).size());
}

} // namespace

void LimitTyping(QLineEdit* box, int bytes) {
    box->setValidator(new ByteLimit(bytes, box));
}

void LimitTyping(QPlainTextEdit* box, int bytes) {
    // The text before each edit, so an edit past the limit is taken back.
    box->setProperty("textBefore", box->toPlainText());
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, bytes] {
        QString previous = box->property("textBefore").toString();
        QString now = box->toPlainText();
        if (StoredLength(now) <= std::max(bytes, StoredLength(previous))) {
            box->setProperty("textBefore", now);
            return;
        }
        int cursor = box->textCursor().position() - static_cast<int>(now.size() - previous.size());
        {
            QSignalBlocker block(box);
            box->setPlainText(previous);
        }
        QTextCursor c = box->textCursor();
        c.setPosition(std::clamp(cursor, 0, static_cast<int>(previous.size())));
        box->setTextCursor(c);
    });
}

void FillText(QPlainTextEdit* box, const QString& text) {
    box->setProperty("textBefore", text);
    box->setPlainText(text);
}
