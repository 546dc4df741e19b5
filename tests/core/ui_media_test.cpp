/*
 * Checks the media player's buttons, flags and file name without needing a playable sound. A name
 * alone enables Play and clearing it disables Play again, while a failed playback must leave the
 * player stopped and raise no message.
 */
#include "platform/MediaPlayer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

class MediaPlayerUi : public ProgramFolderTest {};

TEST_F(MediaPlayerUi, KeepsTheFileItWasGivenAndOffersPlayOnlyWithOne) {
    MediaPlayer player;
    EXPECT_TRUE(player.fileName().isEmpty());
    EXPECT_FALSE(player.cmdPlay->isEnabled());
    EXPECT_FALSE(player.autoStart());
    EXPECT_FALSE(player.autoRewind());

    // No file is created at this path: the name is accepted and Play enabled without a look at the
    // disk.
    player.setFileName(QStringLiteral("/somewhere/M000001.wav"));
    EXPECT_EQ(player.fileName(), QStringLiteral("/somewhere/M000001.wav"));
    EXPECT_TRUE(player.cmdPlay->isEnabled());
    EXPECT_FALSE(player.cmdStop->isEnabled());

    player.setFileName(QString());
    EXPECT_TRUE(player.fileName().isEmpty());
    EXPECT_FALSE(player.cmdPlay->isEnabled());
}

TEST_F(MediaPlayerUi, PlayingAFileThatCannotPlayStaysQuiet) {
    MediaPlayer player;
    player.resize(73, 41);
    player.setAutoStart(true);
    player.setAutoRewind(true);
    EXPECT_TRUE(player.autoStart());
    EXPECT_TRUE(player.autoRewind());
    player.setFileName(QString::fromStdString((root / "Cards" / "nothere.wav").string()));
    QTest::mouseClick(player.cmdPlay, Qt::LeftButton);
    // Gives events queued by the failed start a chance to arrive before Stop.
    QApplication::processEvents();
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // Stop lets go of the file but keeps its name for the next Play.
    EXPECT_EQ(player.fileName(), QString::fromStdString((root / "Cards" / "nothere.wav").string()));
    EXPECT_TRUE(messages.shown.empty());
}
