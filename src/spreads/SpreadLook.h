#pragma once
// How the spread windows build their controls (placed in twips through Placed of platform/Twips.h).
#include "platform/Twips.h"
#include "platform/TypingLimits.h"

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
