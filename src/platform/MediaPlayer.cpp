/*
 * Plays one sound file through a Qt media player that is created on the first Play and then
 * reused. The media source doubles as state: an empty source means the file is not held, and the
 * next Play loads it again. Signals from the player lead back to updateButtons, so Stop is enabled
 * only while sound is playing.
 */
#include "platform/MediaPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {
    cmdPlay = new QToolButton(this);
    cmdPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    cmdPlay->setToolTip(QStringLiteral("Play"));
    cmdStop = new QToolButton(this);
    cmdStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    cmdStop->setToolTip(QStringLiteral("Stop"));
    connect(cmdPlay, &QToolButton::clicked, this, &MediaPlayer::Play);
    connect(cmdStop, &QToolButton::clicked, this, &MediaPlayer::Stop);
    updateButtons();
}

MediaPlayer::~MediaPlayer() {
    release();
}

void MediaPlayer::setFileName(const QString& file) {
    // The old source must go first, because Play loads file_ only when the source is empty;
    // otherwise the previous sound would play again.
    release();
    file_ = file;
    updateButtons();
    if (autoStart_) Play();
}

bool MediaPlayer::ensureBackend() {
    // Later calls return here, so the signals are connected only once.
    if (player_) return true;
    // No sound device: nothing to play on, and nothing worth a message.
    if (QMediaDevices::audioOutputs().isEmpty()) return false;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    // A file that cannot be played just stays silent.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { updateButtons(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia && autoRewind_) player_->setPosition(0);
        updateButtons();
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { updateButtons(); });
    return true;
}

void MediaPlayer::Play() {
    if (file_.isEmpty() || !ensureBackend()) return;
    // After a sound ends by itself its source is still set, so playing again needs no reload.
    if (player_->source().isEmpty()) player_->setSource(QUrl::fromLocalFile(file_));
    player_->play();
}

void MediaPlayer::Stop() {
    if (!player_) return;
    player_->stop();
    // Clearing the source is what lets go of the file; stopping alone keeps it loaded.
    player_->setSource(QUrl());
    updateButtons();
}

bool MediaPlayer::isPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

void MediaPlayer::release() {
    if (!player_) return;
    player_->stop();
    player_->setSource(QUrl());
}

void MediaPlayer::updateButtons() {
    cmdPlay->setEnabled(!file_.isEmpty());
    cmdStop->setEnabled(isPlaying());
}

void MediaPlayer::resizeEvent(QResizeEvent*) {
    // Two buttons side by side, filling the box.
    int half = width() / 2;
    cmdPlay->setGeometry(0, 0, half, height());
    // Stop takes the odd pixel: a width of 101 gives 50 and 51.
    cmdStop->setGeometry(half, 0, width() - half, height());
}
