#pragma once
// How the spread windows build their controls: named and placed in twips, as the designs give them.
#include "platform/Twips.h"
#include "platform/TypingLimit.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A label of plain text, so a record's "&" or "<b>" shows as typed.
QLabel* SpreadLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                    const QColor& fore = QColor(255, 255, 0));
// A button of a control panel, 975 x 375 twips.
QPushButton* PanelButton(QWidget* panel, const QString& name, const QString& caption, int left, int top);
// The dark grey control panel of the designer and the viewer.
QWidget* ControlPanel(QWidget* parent, int left, int top, int width, int height);

class QLineEdit;
class QPlainTextEdit;
// Typing limits in stored bytes (a line break takes two). Text set by code is never cut; a
// longer text stays and may only be shortened.
// Text set by code: it may be longer than what can be typed.
void FillText(QPlainTextEdit* box, const QString& text);

class QCheckBox;
struct SpreadRecord;
// The Details page of the designer (editable) and of the viewer (read-only, with the notes).
struct SpreadDetails {
    QWidget* picDesignInfo = nullptr;
    QLineEdit* txtSpreadTitle = nullptr;
    QLabel* lblModifiedOnDate = nullptr;
    QLineEdit* txtSpreadDesigner = nullptr;
    QLineEdit* txtDesignerEmail = nullptr;
    QLineEdit* txtDesignerWebPage = nullptr;
    QCheckBox* chkQuestion = nullptr;
    QPlainTextEdit* txtSpreadDescription = nullptr;
    QPlainTextEdit* txtComments = nullptr; // the viewer's only
};
SpreadDetails BuildSpreadDetails(QWidget* parent, int width, bool viewer);
// Fills the page with the record's texts, trimmed.
void FillSpreadDetails(const SpreadDetails& d, const SpreadRecord& s);
