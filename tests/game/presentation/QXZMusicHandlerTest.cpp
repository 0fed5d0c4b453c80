/*
 * Runs the music handler against a sound backend in which a load ends, a channel ends or time
 * passes only when the test says so. Selecting a track starts a load, the end of that load starts
 * a channel, and pause, stop, mute, fade and destroy then act on that channel or on the position
 * kept for it. Loading and playing are separate steps, so most tests select, complete the load and
 * then look at the last recorded play. One test leaves the handler aside and feeds scripted random
 * numbers to the choice of battle music.
 */
#include <gtest/gtest.h>

#include "Enum/EnumLocalSave.h"
#include "PresentationPlatform.h"
#include "conf/musicConfig.h"
#include "handler/QXZMusicHandler.h"
#include "util/LocalSaver.h"

namespace presentation_test {
namespace {

class QXZMusicHandlerTest : public PresentationPlatform {
  protected:
    // Selects the track and lets its load complete.
    std::shared_ptr<plat::RecordingSound::Channel> selectAndLoad(const std::string& path,
                                                                 double volume = 1) {
        // The selection has to come first: completing a load reports true only for a track that is
        // still pending, as the test of two quick selections shows.
        QXZMusicHandler::fnGetInstance()->fnSelectMusic(path, volume);
        EXPECT_TRUE(sound->completeLoad(path));
        return sound->lastPlay();
    }
};

TEST_F(QXZMusicHandlerTest, FreshStoreGetsUnmutedFlagAndTheTrackIsHeard) {
    auto music = QXZMusicHandler::fnGetInstance();
    // The flag is read only after the handler has been fetched, because on a fresh store it is the
    // handler that writes the false found here.
    EXPECT_FALSE(*LocalSaver::instance().getFlag(EnumLocalSave::MUSIC_MUTE));
    EXPECT_FALSE(music->m_bMute());

    music->fnSelectMusic(musicConfig::GAME_MUSIC_MENU, 0.5);
    EXPECT_EQ(sound->pendingLoads(), std::vector<std::string>{"resource/music/menu.mp3"});
    EXPECT_TRUE(sound->plays().empty());  // nothing plays before the load completes
    sound->completeLoad(musicConfig::GAME_MUSIC_MENU);
    auto play = sound->lastPlay();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->soundName(), "resource/music/menu.mp3");
    EXPECT_EQ(play->startPosition(), 0);
    EXPECT_EQ(play->volume(), 0.5);
    EXPECT_TRUE(music->m_bIsPlaying);
}

TEST_F(QXZMusicHandlerTest, MutedTrackStillLoadsAndLoopsSilentlyUntilUnmuted) {
    // Stored before the handler is fetched, so that it reports itself muted without its setter
    // having been called.
    LocalSaver::instance().save(EnumLocalSave::MUSIC_MUTE, true);
    auto music = QXZMusicHandler::fnGetInstance();
    EXPECT_TRUE(music->m_bMute());
    auto first = selectAndLoad(musicConfig::GAME_MUSIC_DOUBLE, 0.5);
    // The channel plays at 0 while the handler remembers the selected 0.5, which comes back on
    // unmuting further down.
    EXPECT_EQ(first->volume(), 0);

    // The end of a channel makes the handler start the track again on a new channel, so the loop
    // must be a different object from the first play.
    sound->end(first);
    auto loop = sound->lastPlay();
    ASSERT_NE(loop, first);
    EXPECT_EQ(loop->startPosition(), 0);
    EXPECT_EQ(loop->volume(), 0);

    // Both mute changes act on the channel that is already playing: 0 to 0.5 and back to 0, with
    // no new play.
    music->m_bMute(false);
    EXPECT_EQ(loop->volume(), 0.5);
    music->m_bMute(true);
    EXPECT_EQ(loop->volume(), 0);
}

TEST_F(QXZMusicHandlerTest, PauseAndResumeContinueFromTheKeptPosition) {
    auto music = QXZMusicHandler::fnGetInstance();
    auto first = selectAndLoad(musicConfig::GAME_MUSIC_01, 0.5);
    sound->advance(1200);
    music->fnPauseMusic();
    EXPECT_TRUE(first->stopped());
    EXPECT_FALSE(music->m_bIsPlaying);
    EXPECT_EQ(music->keptPosition(), 1200);
    music->fnPauseMusic();  // a second pause keeps the same place
    EXPECT_EQ(music->keptPosition(), 1200);

    // Resuming opens a new channel at the kept position with the selected volume; the paused
    // channel stays stopped.
    music->fnResume();
    auto resumed = sound->lastPlay();
    EXPECT_EQ(resumed->startPosition(), 1200);
    EXPECT_EQ(resumed->volume(), 0.5);
    // The kept position stays until the track ends: a resume of a playing track restarts
    // from it.
    sound->advance(300);
    music->fnResume();
    EXPECT_TRUE(resumed->stopped());
    // The stopped channel had reached 1200 + 300 = 1500, so a start at 1200 shows that the kept
    // position is used and not the live one.
    EXPECT_EQ(sound->lastPlay()->startPosition(), 1200);

    sound->end(sound->lastPlay());
    // The end of the track clears the kept position, so the next loop starts at 0 and not at 1200
    // again.
    EXPECT_EQ(sound->lastPlay()->startPosition(), 0);
    EXPECT_EQ(music->keptPosition(), 0);
}

TEST_F(QXZMusicHandlerTest, ResumeBeforeAnyTrackHasLoadedDoesNothing) {
    auto music = QXZMusicHandler::fnGetInstance();
    music->fnResume();
    music->fnSelectMusic(musicConfig::GAME_MUSIC_MENU);
    // This resume falls between the selection and the end of its load, when there is still no
    // sound to start.
    music->fnResume();
    EXPECT_TRUE(sound->plays().empty());
}

TEST_F(QXZMusicHandlerTest, StopThenResumePlaysTheStoppedTrackAgain) {
    auto music = QXZMusicHandler::fnGetInstance();
    auto play = selectAndLoad(musicConfig::GAME_MUSIC_DOUBLE, 0.5);
    sound->advance(800);
    // A stop keeps the loaded track but not the place in it: the channel stood at 800, yet the
    // resume below starts at 0.
    music->fnStopMusic();
    EXPECT_TRUE(play->stopped());
    EXPECT_TRUE(music->hasLoadedTrack());
    music->fnPauseMusic();  // nothing plays: nothing to keep
    music->fnResume();
    EXPECT_EQ(sound->lastPlay()->soundName(), "resource/music/double.mp3");
    EXPECT_EQ(sound->lastPlay()->startPosition(), 0);
}

TEST_F(QXZMusicHandlerTest, OnlyTheLatestOfTwoQuickSelectionsPlays) {
    auto music = QXZMusicHandler::fnGetInstance();
    auto menu = selectAndLoad(musicConfig::GAME_MUSIC_MENU, 0.5);
    music->fnSelectMusic(musicConfig::GAME_MUSIC_02, 0.5);
    // The old track falls silent at the selection itself, not when the new track has loaded.
    EXPECT_TRUE(menu->stopped());
    EXPECT_FALSE(music->hasLoadedTrack());
    music->fnSelectMusic(musicConfig::GAME_MUSIC_DOUBLE, 0.5);
    EXPECT_EQ(sound->pendingLoads(), std::vector<std::string>{"resource/music/double.mp3"});
    // The second selection dropped this load, so completing it finds nothing pending and must not
    // start a channel.
    EXPECT_FALSE(sound->completeLoad(musicConfig::GAME_MUSIC_02));
    EXPECT_TRUE(sound->completeLoad(musicConfig::GAME_MUSIC_DOUBLE));
    ASSERT_EQ(sound->playing().size(), 1u);
    EXPECT_EQ(sound->playing()[0]->soundName(), "resource/music/double.mp3");
}

TEST_F(QXZMusicHandlerTest, DestroyDropsAPendingLoadAndTheKeptPosition) {
    auto music = QXZMusicHandler::fnGetInstance();
    selectAndLoad(musicConfig::GAME_MUSIC_03);
    sound->advance(400);
    music->fnPauseMusic();
    // A load is now pending after a pause at 400. Once the handler is destroyed neither may
    // remain: no pending load, position 0 and nothing playing.
    music->fnSelectMusic(musicConfig::GAME_MUSIC_MENU);
    music->fnDestory();
    EXPECT_TRUE(sound->pendingLoads().empty());
    EXPECT_EQ(music->keptPosition(), 0);
    EXPECT_TRUE(sound->playing().empty());
}

TEST_F(QXZMusicHandlerTest, AFailedLoadTracesAndPlaysNothing) {
    auto music = QXZMusicHandler::fnGetInstance();
    music->fnSelectMusic(musicConfig::GAME_MUSIC_MENU);
    sound->failLoad(musicConfig::GAME_MUSIC_MENU, "no such file");
    EXPECT_TRUE(sound->plays().empty());
    ASSERT_FALSE(traces.empty());
    // The trace only has to contain the path of the track; the rest of its wording is free.
    EXPECT_NE(traces.back().find("resource/music/menu.mp3"), std::string::npos);
    // A failed load leaves no loaded track behind, so a resume has nothing to play either.
    music->fnResume();
    EXPECT_TRUE(sound->plays().empty());
}

TEST_F(QXZMusicHandlerTest, BattleMusicPicksTheMiddleTrackTwiceAsOftenAsTheEnds) {
    // Each pair sits at the two ends of one range: below 0.25 gives the first track, from 0.25 up
    // to 0.75 the second, from 0.75 the third. The widths are 0.25, 0.5 and 0.25, hence twice as
    // often.
    const struct {
        double r;
        const char* path;
    } cases[] = {
        {0.0, "resource/music/01.mp3"},  {0.2499, "resource/music/01.mp3"},
        {0.25, "resource/music/02.mp3"}, {0.7499, "resource/music/02.mp3"},
        {0.75, "resource/music/03.mp3"}, {0.9999, "resource/music/03.mp3"},
    };
    // All values are queued before the first pick, and both loops run in table order, so each pick
    // meets the value of its own row.
    for (const auto& c : cases) random->values.push_back(c.r);
    for (const auto& c : cases) EXPECT_EQ(musicConfig::BATTLE_MUSIC(), c.path) << c.r;
}

}  // namespace
}  // namespace presentation_test

namespace presentation_test {
namespace {

TEST_F(QXZMusicHandlerTest, FadeInRaisesTheVolumeFromSilenceToTheSelectionVolume) {
    auto music = QXZMusicHandler::fnGetInstance();
    // The third argument is the length of the fade in seconds, so half of it has passed after 1000
    // ms.
    music->fnSelectMusic(musicConfig::GAME_MUSIC_MENU, 0.5, 2);
    sound->completeLoad(musicConfig::GAME_MUSIC_MENU);
    auto play = sound->lastPlay();
    EXPECT_EQ(play->volume(), 0);
    advanceMs(1000);
    EXPECT_NEAR(play->volume(), 0.25, 0.02);  // easeInOutQuad is half way at half time
    // The total is now 2100 ms, past the end of the 2 second fade, so the volume must have reached
    // 0.5 and not just come near it.
    advanceMs(1100);
    EXPECT_DOUBLE_EQ(play->volume(), 0.5);
}

TEST_F(QXZMusicHandlerTest, FadeOutLowersTheVolumeThenStopsAndIsSkippedWhileMuted) {
    auto music = QXZMusicHandler::fnGetInstance();
    auto play = selectAndLoad(musicConfig::GAME_MUSIC_02, 0.5);
    music->fnFadeOut(1);
    advanceMs(500);
    EXPECT_GT(play->volume(), 0);
    EXPECT_LT(play->volume(), 0.5);
    EXPECT_TRUE(play->playing());
    // 1100 ms have passed of a 1 second fade. Its end stops the channel but keeps the track
    // loaded, which the resume below depends on.
    advanceMs(600);
    EXPECT_TRUE(play->stopped());
    EXPECT_FALSE(music->m_bIsPlaying);
    EXPECT_TRUE(music->hasLoadedTrack());

    music->fnResume();
    music->m_bMute(true);
    music->fnFadeOut(1);
    // While muted no tween is created at all; the count of 0 also shows that the first fade left
    // none behind.
    EXPECT_EQ(tweens->count(), 0u);
}

}  // namespace
}  // namespace presentation_test
