/*
 * Creates the labels, buttons and panels of the spread windows and puts together their Details
 * page. Each helper makes a widget under the given parent, which owns it from then on, and places
 * it in twips relative to that parent. BuildSpreadDetails returns plain pointers to the controls
 * of the page, and FillSpreadDetails later writes a record into them, so the pointers are good
 * only while the page exists.
 */
#include "spreads/SpreadLook.h"

#include <QLabel>
#include <QPushButton>

QLabel* SpreadLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                    const QColor& fore) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    SetForeColor(l, fore);
    SetTwipsGeometry(l, left, top, width, height);
    return l;
}

QPushButton* PanelButton(QWidget* panel, const QString& name, const QString& caption, int left, int top) {
    return Placed(new QPushButton(caption, panel), name, left, top, 975, 375);
}

QWidget* ControlPanel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlControl"));
    SetTwipsGeometry(panel, left, top, width, height);
    SetSurfaceColor(panel, QColor(64, 64, 64));
    return panel;
}

#include "platform/QtText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

void FillText(QPlainTextEdit* box, const QString& text) {
    // The property is set first because setPlainText emits textChanged before it returns; a slot
    // run by that signal already finds the new text here.
    box->setProperty("textBefore", text);
    box->setPlainText(text);
}

#include "core/mdlSubRoutines.h"
#include "core/mdlTypes.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

QGroupBox* Frame(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* f = new QGroupBox(caption, parent);
    SetTwipsGeometry(f, left, top, width, height);
    // Only the caption: the text boxes inside keep their own text colour.
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    f->setPalette(p);
    return f;
}

QLineEdit* DetailBox(QWidget* parent, const QString& name, int left, int top, int width) {
    return Placed(new QLineEdit(parent), name, left, top, width, 285);
}

} // namespace

SpreadDetails BuildSpreadDetails(QWidget* parent, int width, bool viewer) {
    SpreadDetails d;
    d.picDesignInfo = new QWidget(parent);
    d.picDesignInfo->setObjectName(QStringLiteral("picDesignInfo"));
    SetTwipsGeometry(d.picDesignInfo, 120, 120, width, 5895);
    SetSurfaceColor(d.picDesignInfo, Qt::black);
    // Leaves a margin of 120 on each side for the frames and text boxes within the page.
    const int inner = width - 240;

    QGroupBox* info = Frame(d.picDesignInfo, QStringLiteral(" Spread Design Info "), 120, 60, inner, 855);
    SpreadLabel(info, QStringLiteral("Title:"), 120, 375, 1095, 255);
    d.txtSpreadTitle = DetailBox(info, QStringLiteral("txtSpreadTitle"), 1320, 345, 4695);
    SpreadLabel(info, QStringLiteral("Latest Modification:"), 6240, 375, 1575, 255);
    // The label starts with no text and no size; Placed gives it its name and real position, and
    // FillSpreadDetails its date.
    d.lblModifiedOnDate = Placed(SpreadLabel(info, QString(), 0, 0, 0, 0, Qt::white),
                                 QStringLiteral("lblModifiedOnDate"), 7860, 375, 1275, 255);

    QString contactCaption =
        viewer ? QStringLiteral(" Design Contact Info ") : QStringLiteral(" Designer Contact Info ");
    QGroupBox* contact = Frame(d.picDesignInfo, contactCaption, 120, 1020, inner, 1275);
    SpreadLabel(contact, QStringLiteral("Designer:"), 120, 375, 1095, 255);
    d.txtSpreadDesigner = DetailBox(contact, QStringLiteral("txtSpreadDesigner"), 1320, 345, 3375);
    SpreadLabel(contact, QStringLiteral("Email Address:"), 4800, 375, 1215, 255);
    // The box takes what is left of the frame, less a margin of 120: with inner at 9600 it is 3420
    // wide and ends at 9480. The web page box below ends at the same edge.
    d.txtDesignerEmail = DetailBox(contact, QStringLiteral("txtDesignerEmail"), 6060, 345, inner - 6180);
    SpreadLabel(contact, QStringLiteral("Web Page:"), 120, 825, 1095, 255);
    d.txtDesignerWebPage = DetailBox(contact, QStringLiteral("txtDesignerWebPage"), 1320, 795, inner - 1440);

    QGroupBox* allow = Frame(d.picDesignInfo, QStringLiteral(" Allow "), 120, 2400, 2655, 615);
    d.chkQuestion = Placed(new QCheckBox(QStringLiteral("Question or Query"), allow),
                           QStringLiteral("chkQuestion"), 120, 255, 2295, 255);
    // Without its own colour the check box would take over the yellow caption colour from its
    // frame's palette.
    SetForeColor(d.chkQuestion, Qt::white);

    // The viewer puts description and notes side by side with a gap of 120. With inner at 9600
    // each is 4740 wide: the first runs from 120 to 4860, the second from 4980 to 9720, which is
    // the right edge of the frames above.
    const int textWidth = viewer ? inner / 2 - 60 : inner;
    SpreadLabel(d.picDesignInfo,
                viewer ? QStringLiteral("Spread Description:") : QStringLiteral("Description:"), 120, 3120,
                1695, 255);
    d.txtSpreadDescription = Placed(new QPlainTextEdit(d.picDesignInfo),
                                    QStringLiteral("txtSpreadDescription"), 120, 3390, textWidth, 2385);
    if (viewer) {
        SpreadLabel(d.picDesignInfo, QStringLiteral("Notes:"), 240 + textWidth, 3120, 1695, 255);
        // Only this branch creates txtComments; in the designer it stays null, which
        // FillSpreadDetails checks for.
        d.txtComments = Placed(new QPlainTextEdit(d.picDesignInfo), QStringLiteral("txtComments"),
                               240 + textWidth, 3390, textWidth, 2385);
        // Read-only boxes, unlike disabled ones, still let the user select and copy the text.
        for (QLineEdit* b : {d.txtSpreadTitle, d.txtSpreadDesigner, d.txtDesignerEmail, d.txtDesignerWebPage})
            b->setReadOnly(true);
        for (QPlainTextEdit* b : {d.txtSpreadDescription, d.txtComments}) {
            b->setReadOnly(true);
            b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    return d;
}

// Expects a page made by BuildSpreadDetails: apart from txtComments the pointers are used without
// a null check.
void FillSpreadDetails(const SpreadDetails& d, const SpreadRecord& s) {
    d.txtSpreadTitle->setText(ToQTrim(s.SpreadTitle));
    d.lblModifiedOnDate->setText(ToQ(FormatDisplayDate(s.ModifiedOn)));
    d.txtSpreadDesigner->setText(ToQTrim(s.Designer.DesignerName));
    d.txtDesignerEmail->setText(ToQTrim(s.Designer.DesignerEmail));
    d.txtDesignerWebPage->setText(ToQTrim(s.Designer.DesignerWebPage));
    d.chkQuestion->setChecked(s.AllowQuestion);
    FillText(d.txtSpreadDescription, ToQTrim(s.SpreadDescription));
    if (d.txtComments) FillText(d.txtComments, ToQTrim(s.Comments));
}
