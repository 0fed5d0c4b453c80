// The settings sheet, the prize code with its gift panel, and the first-run tutorial, against
// the local game server.
#include <gtest/gtest.h>

#include <cmath>

#include "../menu/MenuWorld.h"
#include "../startup/StartupFixture.h"
#include "gameserver/ServerCall.h"
#include "lib/QuenboDiamond.h"
#include "lib/ResultPanelCoin.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "ui/GiftPanel.h"
#include "ui/Teach.h"
#include "util/LocalSaver.h"

namespace {

using menutest::World;

const std::string kSheet = "settings/sheet/";
const std::string kSn = "settings/sheet/base/sn/";

struct Settings : ::testing::Test {
    std::unique_ptr<World> w = std::make_unique<World>();

    void SetUp() override { w->startUp(); }
    testing_support::AppHarness& h() { return *w->h; }

    void openSheet() {
        if (!w->shows("settings/sheet")) {
            ASSERT_TRUE(h().tap("settings/gear"));
        }
        ASSERT_TRUE(w->shows("settings/sheet"));
    }
    void typeCode(const std::string& code) {
        ASSERT_TRUE(h().tap(kSn + "txt_input"));
        auto field = std::dynamic_pointer_cast<plat::TextField>(h().find(kSn + "txt_input"));
        ASSERT_TRUE(field);
        while (field->deleteLastChar()) {
        }
        h().backend().stage()->queueText(code);
        h().advanceFrames(1);
    }
    std::string message() { return w->text(kSn + "txt_msg"); }
    std::size_t draws() { return w->server->requestsTo(gs::DRAW_SN_RPIZE).size(); }
    // Sends the typed code and lets the reply arrive.
    void ok() {
        ASSERT_TRUE(h().tap(kSn + "btn_ok"));
        h().advanceFrames(5);
    }
    std::vector<double> musicVolumes() {
        std::vector<double> out;
        for (const auto& p : h().sound().plays())
            if (p->soundName().find("music/") != std::string::npos) out.push_back(p->volume());
        return out;
    }
    std::size_t played() { return h().sound().plays().size(); }
    // Clicks heard among the plays since `from`: a muted effect plays at volume 0. Read right
    // after the tap, before a later mute turns the channel down.
    int heardSince(std::size_t from) {
        int n = 0;
        const auto& plays = h().sound().plays();
        for (std::size_t i = from; i < plays.size(); ++i)
            n += plays[i]->soundName().find("000") != std::string::npos && plays[i]->volume() > 0;
        return n;
    }
};

TEST_F(Settings, TheSwitchesMuteAndUnmuteAndAreKeptForTheNextRun) {
    openSheet();
    ASSERT_FALSE(musicVolumes().empty()) << "the menu track plays";
    EXPECT_GT(musicVolumes().back(), 0);

    // Music: the track falls silent at once, the click is heard.
    std::size_t from = played();
    ASSERT_TRUE(h().tap(kSheet + "sound/music_on"));
    EXPECT_EQ(musicVolumes().back(), 0);
    EXPECT_EQ(heardSince(from), 1);
    EXPECT_TRUE(w->shows(kSheet + "sound/music_off"));
    EXPECT_FALSE(w->shows(kSheet + "sound/music_on"));
    EXPECT_EQ(LocalSaver::instance().getFlag("MUSIC_MUTE"), true);

    // Sound: muting is silent, and so is every click after it.
    from = played();
    ASSERT_TRUE(h().tap(kSheet + "sound/sound_on"));
    ASSERT_TRUE(h().tap(kSheet + "help/btn_help"));
    EXPECT_EQ(played(), from + 2);
    EXPECT_EQ(heardSince(from), 0) << "muted before its own click";
    EXPECT_EQ(LocalSaver::instance().getFlag("SOUND_MUTE"), true);

    // The next run starts muted with the "off" arts.
    auto store = h().storage();
    testing_support::AppOptions later;
    later.storage = store;
    w.reset();
    w = std::make_unique<World>(World::Change{}, later);
    w->startUp();
    openSheet();
    EXPECT_TRUE(w->shows(kSheet + "sound/music_off"));
    EXPECT_TRUE(w->shows(kSheet + "sound/sound_off"));
    EXPECT_TRUE(musicVolumes().empty() || musicVolumes().back() == 0);
    EXPECT_EQ(heardSince(0), 0) << "nothing heard while muted";

    // Unmuting the sound is heard; the music plays on at its volume.
    from = played();
    ASSERT_TRUE(h().tap(kSheet + "sound/sound_off"));
    EXPECT_EQ(heardSince(from), 1);
    ASSERT_TRUE(h().tap(kSheet + "sound/music_off"));
    ASSERT_FALSE(musicVolumes().empty());
    EXPECT_GT(musicVolumes().back(), 0);
    EXPECT_EQ(LocalSaver::instance().getFlag("MUSIC_MUTE"), false);
    EXPECT_EQ(LocalSaver::instance().getFlag("SOUND_MUTE"), false);
}

TEST_F(Settings, TheGearClearsTheEntryAndHelpOpensAndCloses) {
    openSheet();
    typeCode("ABC");
    ASSERT_TRUE(h().tap(kSn + "btn_ok"));
    EXPECT_EQ(message(), "請輸入英數字共18個組合之序號");
    ASSERT_TRUE(h().tap("settings/gear"));
    EXPECT_FALSE(w->shows("settings/sheet"));
    ASSERT_TRUE(h().tap("settings/gear"));
    EXPECT_EQ(w->text(kSn + "txt_input"), "");
    EXPECT_EQ(message(), "");

    EXPECT_FALSE(w->shows(kSheet + "help/help/EN"));
    ASSERT_TRUE(h().tap(kSheet + "help/btn_help"));
    EXPECT_TRUE(w->shows(kSheet + "help/help/EN"));
    EXPECT_FALSE(w->shows(kSheet + "help/help/TW"));
    ASSERT_TRUE(h().tap(kSheet + "help/help/EN"));
    EXPECT_FALSE(w->shows(kSheet + "help/help/EN"));
}

TEST_F(Settings, TheEntryTakesOnlyEighteenLettersAndDigitsAndAShortCodeIsNotSent) {
    openSheet();
    typeCode("ab-12 CD_34ef56gh78ij90kl");
    EXPECT_EQ(w->text(kSn + "txt_input"), "ab12CD34ef56gh78ij");
    typeCode("ABCDEFGHIJ1234567");  // 17
    ok();
    EXPECT_EQ(message(), "請輸入英數字共18個組合之序號");
    EXPECT_EQ(draws(), 0u);
}

TEST_F(Settings, AValidCodePaysThroughTheGiftPanelOnceThenIsRefusedAsUsed) {
    const auto prize = w->server->makePrizeCode(5000, 3);
    const auto start = w->serverPlayer();
    openSheet();
    typeCode(prize.code);
    ASSERT_TRUE(h().tap(kSn + "btn_ok"));
    ASSERT_TRUE(h().tap(kSn + "btn_ok")) << "a second tap while the draw is out";
    h().advanceFrames(5);
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(w->server->requestsTo(gs::DRAW_SN_RPIZE)[0].fields["sn"], prize.code);
    EXPECT_EQ(message(), "領獎成功");
    EXPECT_EQ(w->text(kSn + "txt_input"), "");

    const auto after = w->serverPlayer();
    EXPECT_EQ(after.coin, start.coin + 5000);
    EXPECT_EQ(after.diamond, start.diamond + 3);
    EXPECT_EQ(GameConfig::game_playerInfo->coin(), static_cast<double>(after.coin));
    EXPECT_EQ(w->topBar()->diamondIAP()->figure()->m_nDiamond, static_cast<double>(after.diamond));
    w->settleCoins();
    EXPECT_EQ(w->topBar()->coinIAP()->m_nFinalCoin, static_cast<double>(after.coin));
    EXPECT_EQ(w->server->ledger(menutest::kUuid).back().after, after.diamond);

    ASSERT_TRUE(w->shows("gift"));
    EXPECT_TRUE(w->shows("gift/coin"));
    EXPECT_TRUE(w->shows("gift/diamond"));
    ASSERT_TRUE(h().tap("gift/panel/btn_ok"));
    EXPECT_FALSE(w->shows("gift"));

    typeCode(prize.code);
    ok();
    EXPECT_EQ(message(), "此序號已被領過");
    EXPECT_EQ(w->serverPlayer().coin, after.coin);
}

TEST_F(Settings, RefusedCodesShowTheirTextsAndPayNothing) {
    const auto expired = w->server->makePrizeCode(100, 1, 1);  // expired in 1970
    const auto usedUp = w->server->makePrizeCode(100, 1, 0, 1);
    // Another account takes the only draw of the limited code.
    const std::string early = gstest::signUpAndIn(*w->server, "FFFF000011112222", "Early");
    ASSERT_EQ(
        gstest::call(*w->server, "/prize/draw", {{"token", early}, {"sn", usedUp.code}})["result"],
        1);
    const struct {
        std::string code;
        const char* text;
    } cases[] = {
        {"ZZZZZZZZZZZZZZZZZZ", "序號輸入錯誤"},
        {expired.code, "此序號已過期"},
        {usedUp.code, "超過可領獎次數"},
    };
    openSheet();
    const auto start = w->serverPlayer();
    for (const auto& c : cases) {
        typeCode(c.code);
        ok();
        EXPECT_EQ(message(), c.text) << c.code;
        EXPECT_EQ(w->text(kSn + "txt_input"), c.code) << "the entry keeps the code";
        EXPECT_FALSE(w->shows("gift"));
    }
    EXPECT_EQ(w->serverPlayer().coin, start.coin);
    EXPECT_EQ(w->serverPlayer().diamond, start.diamond);
}

TEST_F(Settings, AGiftOfDiamondsAloneShowsOnlyTheDiamonds) {
    const auto prize = w->server->makePrizeCode(0, 7);
    openSheet();
    typeCode(prize.code);
    ok();
    ASSERT_TRUE(w->shows("gift"));
    EXPECT_FALSE(w->shows("gift/coin"));
    EXPECT_TRUE(w->shows("gift/diamond"));
}

}  // namespace
