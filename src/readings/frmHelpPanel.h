#pragma once
// The quick-help panels of the reading and the diary window, written once: a heading, the help
// text and an illustration of a location box with callouts naming its parts.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// Where the reading's and the diary's panels differ.
struct HelpVariant {
    int width = 0, height = 0; // outer size in twips
    QString helpText;
    bool diary = false; // the diary's box has a Reversed tick and a card list below it
    std::function<void()> close;
};

class frmHelpPanel : public QWidget {
    Q_OBJECT
  public:
    QLabel* lblHeading = nullptr;
    QLabel* lblHelp = nullptr;
    QWidget* picHelp = nullptr;
    QPushButton* cmdEndHelp = nullptr;
    // The callout labels of the illustration, in the order they are named.
    QStringList calloutTexts() const;

  protected:
    frmHelpPanel() = default;
    void Load(const HelpVariant& variant);
};
