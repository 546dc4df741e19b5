#pragma once
// The interpretation window of one location, written once for the reading and the diary: the
// location's title, description and questions and, when a card lies there, its picture, its line
// with the orientation, its description or keywords, an enlarged picture and its sound.
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>

struct CardRecord;
struct EntryHeader;
class ImageBox;
class MediaPlayer;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What a parent window tells its interpretation window; the twins differ only in these.
struct InterpretSource {
    int location = 0;                   // the parent's QueryLocation
    bool holdsCard = false;             // as the parent decides it
    const EntryHeader* entry = nullptr; // CurrentReading or CurrentDiary
    QWidget* locationBox = nullptr;     // the parent's picLocation(QL), when there is one
    bool playerFollowsEnlarge = false;  // the reading hides its player behind the enlarged picture
    int imgCardTop = 600;
    int playerLeft = 4080;
    std::function<void()> close;
};

// The location, record and location box of a parent window (nothing when it is not loaded).
template <class Parent> InterpretSource SourceOf(Parent* parent, const EntryHeader& entry) {
    InterpretSource s;
    s.entry = &entry;
    if (!parent) return s;
    s.location = parent->QueryLocation;
    if (s.location >= 1 && s.location <= 32)
        s.locationBox = parent->picLocation[static_cast<std::size_t>(s.location)];
    return s;
}

class frmInterpretLocation : public QWidget {
    Q_OBJECT
  public:
    ~frmInterpretLocation() override;

    bool enlargedView() const { return enlarged_; }

    QLabel* lblCardTitle = nullptr;
    QPlainTextEdit* lblText = nullptr;
    ImageBox* imgCard = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;
    QRadioButton* optDescription = nullptr;
    QRadioButton* optKeywords = nullptr;
    QWidget* linSeparator = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lbltheQuestions = nullptr;
    QLabel* lblQuestions = nullptr;
    QPushButton* cmdEnlargePic = nullptr;
    QPushButton* cmdClose = nullptr;
    ImageBox* picEnlargedBackground = nullptr;
    ImageBox* imgEnlargedCard = nullptr;

  protected:
    frmInterpretLocation();
    // The window's load: fills and lays out the window for the parent's location.
    void Load(const InterpretSource& source);
    void hideEvent(QHideEvent* e) override;

  private:
    // The card the entry holds at the location; card() only when the window shows it.
    const CardRecord* entryCard() const;
    const CardRecord* card() const;
    int side() const;
    void FillText();
    void ArrangeLayout();
    void PrepareEnlargedPicture();
    void PlayCardSound();
    void ToggleEnlarged();
    void RestoreLocationBox();

    InterpretSource source_;
    QPointer<QWidget> box_;
    bool enlarged_ = false;
    bool boxRestored_ = false;
};
