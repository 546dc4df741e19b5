#pragma once
// The card sound player: a small box with Play and Stop that plays one WAV or MP3 file. The
// windows give it a file name (empty for none); it builds its audio back end only when a sound is
// actually played, and a machine without a sound device just stays silent.
#include <QString>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QToolButton;

class MediaPlayer : public QWidget {
    Q_OBJECT
  public:
    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    // The file to play; an empty name leaves the player without a file.
    void setFileName(const QString& file);
    QString fileName() const { return file_; }

    // Start playing as soon as a file name is set.
    void setAutoStart(bool on) { autoStart_ = on; }
    bool autoStart() const { return autoStart_; }
    // Go back to the start when the sound has played to its end.
    void setAutoRewind(bool on) { autoRewind_ = on; }
    bool autoRewind() const { return autoRewind_; }

    void Play();
    // Stops playing and lets go of the file, so that it may be replaced on disk.
    void Stop();
    bool isPlaying() const;

    QToolButton* cmdPlay = nullptr;
    QToolButton* cmdStop = nullptr;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    bool ensureBackend();
    void release();
    void updateButtons();

    QString file_;
    bool autoStart_ = false;
    bool autoRewind_ = false;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
};
