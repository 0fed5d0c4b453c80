/*
 * Checks the player of short sound effects. Each operation opens a channel of its own and any
 * number may sound together, but the player remembers only the latest one, and pause, resume,
 * unmuting and destroy act on that one alone. When a heard effect ends, the player reports it with
 * an event and forgets the effect if it was still the current one. The tests tell plays apart by
 * their index in the recorder's list, which grows in starting order.
 */
#include <gtest/gtest.h>

#include "Enum/EnumLocalSave.h"
#include "PresentationPlatform.h"
#include "event/QXZSoundEvent.h"
#include "handler/QXZSoundHandler.h"
#include "util/LocalSaver.h"

namespace presentation_test {
namespace {

using Channel = plat::RecordingSound::Channel;

class QXZSoundHandlerTest : public PresentationPlatform {};

TEST_F(QXZSoundHandlerTest, FreshStoreGetsUnmutedFlagAndEffectsAreHeard) {
    auto player = QXZSoundHandler::fnGetInstance();
    // The lookup may come back empty, so this stops the test before the next line dereferences it.
    ASSERT_TRUE(LocalSaver::instance().getFlag(EnumLocalSave::SOUND_MUTE));
    EXPECT_FALSE(*LocalSaver::instance().getFlag(EnumLocalSave::SOUND_MUTE));
    EXPECT_FALSE(player->m_bMute());

    player->fnEmbeddedSound000();
    auto play = sound->lastPlay();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->soundName(), "000");
    EXPECT_EQ(play->startPosition(), 0);
    EXPECT_EQ(play->volume(), 1);
    // A heard effect is watched for its end, which is what later clears the current effect and
    // raises the finished event. A muted one is not watched, as the next test shows.
    EXPECT_TRUE(play->listensForEnd());
}

TEST_F(QXZSoundHandlerTest, StoredMuteIsObeyedAndUnmuteRaisesOnlyTheLatestChannel) {
    LocalSaver::instance().save(EnumLocalSave::SOUND_MUTE, true);
    auto player = QXZSoundHandler::fnGetInstance();
    EXPECT_TRUE(player->m_bMute());

    // Muted effects are still started, at volume 0, so two plays are recorded here and the second
    // counts as the latest.
    player->fnEmbeddedSoundCoin();
    player->fnEmbeddedSoundWin();
    ASSERT_EQ(sound->plays().size(), 2u);
    for (const auto& p : sound->plays()) {
        EXPECT_EQ(p->volume(), 0);
        EXPECT_FALSE(p->listensForEnd());
    }
    player->m_bMute(false);
    // The coin effect, started first, stays at 0: unmuting reaches only the channel the player
    // still remembers.
    EXPECT_EQ(sound->plays()[0]->volume(), 0);
    EXPECT_EQ(sound->plays()[1]->volume(), 1);
    // The switch of the settings panel writes the store, never the player.
    EXPECT_TRUE(*LocalSaver::instance().getFlag(EnumLocalSave::SOUND_MUTE));
}

TEST_F(QXZSoundHandlerTest, EveryOperationPlaysItsOwnEffect) {
    auto p = QXZSoundHandler::fnGetInstance();
    // Pairs a pointer to each member function with the sound name it must play, so one loop can
    // call them all on the same player.
    const struct {
        void (QXZSoundHandler::*op)();
        const char* id;
    } table[] = {
        {&QXZSoundHandler::fnEmbeddedSound000, "000"},
        {&QXZSoundHandler::fnEmbeddedSound003, "003"},
        {&QXZSoundHandler::fnEmbeddedSound020, "020"},
        {&QXZSoundHandler::fnEmbeddedSound055, "055"},
        {&QXZSoundHandler::fnEmbeddedSound206, "206"},
        {&QXZSoundHandler::fnEmbeddedSound261, "261"},
        {&QXZSoundHandler::fnEmbeddedSoundCoin, "coin"},
        {&QXZSoundHandler::fnEmbeddedSoundPage, "page"},
        {&QXZSoundHandler::fnEmbeddedSoundResult, "result"},
        {&QXZSoundHandler::fnEmbeddedSoundWin, "win"},
        {&QXZSoundHandler::fnEmbeddedSoundLose, "lose"},
        {&QXZSoundHandler::fnEmbeddedSoundSystem46, "system46"},
        {&QXZSoundHandler::fnEmbeddedSoundNumber, "number"},
        {&QXZSoundHandler::fnEmbeddedSoundSkip, "skip"},
        {&QXZSoundHandler::fnEmbeddedSoundWrong, "wrong"},
        {&QXZSoundHandler::fnEmbeddedSoundCheer, "cheer"},
        {&QXZSoundHandler::fnEmbeddedSound001, "001"},
        {&QXZSoundHandler::fnEmbeddedSound213, "213"},
        {&QXZSoundHandler::fnEmbeddedSound281, "281"},
        {&QXZSoundHandler::fnEmbeddedSound357, "357"},
        {&QXZSoundHandler::fnEmbeddedSound381, "381"},
        {&QXZSoundHandler::fnEmbeddedSound410, "410"},
    };
    // The last play is checked after each call, so a swapped pair of effects fails at its own row.
    for (const auto& row : table) {
        ((*p).*row.op)();
        EXPECT_EQ(sound->lastPlay()->soundName(), row.id);
    }
    // The table has 22 rows, so this also proves that no operation started a second sound.
    EXPECT_EQ(sound->plays().size(), 22u);
    EXPECT_EQ(sound->playing().size(), 22u);  // nothing limits how many play at once
}

TEST_F(QXZSoundHandlerTest, PauseStopsOnlyTheLatestAndResumeContinuesItFromWhereItStood) {
    auto player = QXZSoundHandler::fnGetInstance();
    player->fnEmbeddedSoundCoin();
    sound->advance(100);
    player->fnEmbeddedSoundResult();
    sound->advance(250);
    auto coin = sound->plays()[0];
    auto result = sound->plays()[1];

    player->fnPauseSound();
    EXPECT_TRUE(coin->playing());
    // Only the result effect, started last, is stopped; the coin goes on sounding.
    EXPECT_TRUE(result->stopped());

    player->fnResume();
    auto resumed = sound->lastPlay();
    EXPECT_EQ(resumed->soundName(), "result");
    // The coin stood at 100 + 250 = 350 and the result effect at 250, so 250 shows that the
    // position belongs to the paused effect.
    EXPECT_EQ(resumed->startPosition(), 250);
    EXPECT_EQ(resumed->volume(), 1);
    // Both plays sound to their ends.
    sound->end(coin);
    sound->end(resumed);
    EXPECT_TRUE(coin->ended());
    EXPECT_TRUE(resumed->ended());
}

TEST_F(QXZSoundHandlerTest, ResumeAfterTheEffectEndedOrWhileMutedPlaysNothing) {
    auto player = QXZSoundHandler::fnGetInstance();
    player->fnEmbeddedSoundWin();
    sound->end(sound->lastPlay());
    // The natural end clears the current effect, so the pause and resume that follow find nothing
    // and the count stays at 1.
    EXPECT_FALSE(player->currentEffect());
    player->fnPauseSound();
    player->fnResume();
    EXPECT_EQ(sound->plays().size(), 1u);

    player->fnEmbeddedSoundLose();
    player->fnPauseSound();
    // Muted between pause and resume: there is a paused effect to go back to, yet the resume must
    // stay silent. The 2 plays are the win and the lose effect.
    player->m_bMute(true);
    player->fnResume();
    EXPECT_EQ(sound->plays().size(), 2u);
}

TEST_F(QXZSoundHandlerTest, AnOlderEffectEndingKeepsTheNewerCurrentEffect) {
    auto player = QXZSoundHandler::fnGetInstance();
    int finished = 0;
    auto onSound = plat::Listener::fn([&](plat::Event& e) {
        // The cast to a reference throws if another kind of event arrives, so a wrong event type
        // cannot pass unnoticed.
        auto& se = dynamic_cast<QXZSoundEvent&>(e);
        if (se.detail() == QXZSoundEvent::SOUND_PLAY_FINISHED_EVENT) ++finished;
    });
    player->addEventListener(QXZSoundEvent::SOUND_EVENT, onSound);

    player->fnEmbeddedSoundCoin();
    player->fnEmbeddedSoundPage();
    // The older effect ends while the newer one sounds. Its end is reported, but it must not clear
    // the page effect, or the pause below would have nothing to act on.
    sound->end(sound->plays()[0]);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(player->currentEffect());
    EXPECT_EQ(player->currentEffect()->name(), "page");

    sound->advance(40);
    player->fnPauseSound();
    player->fnResume();
    EXPECT_EQ(sound->lastPlay()->soundName(), "page");
    EXPECT_EQ(sound->lastPlay()->startPosition(), 40);
    sound->end(sound->lastPlay());
    // One for the coin and one for the resumed page effect. The page channel stopped by the pause
    // adds none, since a pause is not an end.
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(player->currentEffect());
}

TEST_F(QXZSoundHandlerTest, ResumeWithoutAPauseStartsNoSecondCopy) {
    auto player = QXZSoundHandler::fnGetInstance();
    player->fnEmbeddedSound055();
    // The effect is still sounding, so a resume that did not check for a pause would play it
    // twice.
    player->fnResume();
    EXPECT_EQ(sound->plays().size(), 1u);
}

TEST_F(QXZSoundHandlerTest, DestroyStopsTheLatestChannelAndForgetsItsPosition) {
    auto player = QXZSoundHandler::fnGetInstance();
    player->fnEmbeddedSound206();
    sound->advance(500);
    player->fnPauseSound();
    player->fnDestory();
    player->fnResume();  // no latest channel any more
    EXPECT_EQ(sound->plays().size(), 1u);
    player->fnEmbeddedSound206();
    // The same effect had been paused at 500; after the destroy call it begins at 0 again.
    EXPECT_EQ(sound->lastPlay()->startPosition(), 0);
}

}  // namespace
}  // namespace presentation_test
