// The settings sheet, the prize code with its gift panel, and the first-run tutorial, against
// the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "../menu/MenuWorld.h"
#include "../startup/StartupFixture.h"
#include "gameserver/ServerCall.h"
#include "lib/QuenboDiamond.h"
#include "lib/ResultPanelCoin.h"
#include "lib/ResultPanelDiamond.h"
#include "platform/backend/headless/InProcessHttpClient.h"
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

// The amount a gift panel's coin or diamond widget draws, read back from its glyphs left to
// right ("+5000"): frames 1 to 9 are the digits, 10 is "0", 11 "+", 12 "-", 13 ",".
std::string drawnAmount(const plat::Container& widget) {
    // The last child has to be a container with exactly one child, the number. Anything else gives
    // a text that equals no expected amount, so the comparison fails with a readable message.
    auto inner = std::dynamic_pointer_cast<plat::Container>(widget.children().back());
    if (!inner || inner->numChildren() != 1) return "<no amount drawn>";
    auto number = std::dynamic_pointer_cast<plat::Container>(inner->getChildAt(0));
    if (!number) return "<no amount drawn>";
    auto glyphs = number->children();
    // The order of the children need not be the order on screen, so x decides. The list is a copy,
    // and sorting it leaves the widget's own children as they are.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const auto& a, const auto& b) { return a->x() < b->x(); });
    std::string text;
    for (const auto& g : glyphs) {
        const auto clip = std::dynamic_pointer_cast<plat::Clip>(g);
        const int f = clip ? clip->currentFrame() : 0;
        // Frames 11, 5, 10, 10, 10 read as "+5000". A child that is no clip counts as frame 0 and,
        // like a frame above 13, reads as "?", which spoils the match instead of being passed
        // over.
        text += f >= 1 && f <= 9 ? static_cast<char>('0' + f)
                : f == 10        ? '0'
                : f == 11        ? '+'
                : f == 12        ? '-'
                : f == 13        ? ','
                                 : '?';
    }
    return text;
}

// The cast to unsigned char is needed because tolower is undefined for a negative char other than
// EOF.
std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each test starts with its own started-up world. It is held by pointer so that a test can drop it
// and build another over the same storage, as a second run of the app. An ASSERT that fails inside
// a helper leaves that helper alone; the test that called it goes on.
struct Settings : ::testing::Test {
    std::unique_ptr<World> w = std::make_unique<World>();

    void SetUp() override { w->startUp(); }
    testing_support::AppHarness& h() { return *w->h; }

    void openSheet() {
        // The gear is a toggle: a tap while the sheet is up would close it.
        if (!w->shows("settings/sheet")) {
            ASSERT_TRUE(h().tap("settings/gear"));
        }
        ASSERT_TRUE(w->shows("settings/sheet"));
    }
    // Replaces whatever the entry holds. The tap picks the field that the queued text goes to, and
    // one frame runs before the text is read back.
    void typeCode(const std::string& code) {
        ASSERT_TRUE(h().tap(kSn + "txt_input"));
        auto field = std::dynamic_pointer_cast<plat::TextField>(h().find(kSn + "txt_input"));
        ASSERT_TRUE(field);
        // deleteLastChar gives false once the field is empty, which ends the loop. A refused code
        // stays in the entry, and with the limit of 18 characters it would leave no room for the
        // next one.
        while (field->deleteLastChar()) {
        }
        h().backend().stage()->queueText(code);
        h().advanceFrames(1);
    }
    std::string message() { return w->text(kSn + "txt_msg"); }
    // Counted from the server's log; sent() counts the same route from the client's side.
    std::size_t draws() { return w->server->requestsTo(gs::DRAW_SN_RPIZE).size(); }
    // Draws the client sent, whether or not the server got them.
    std::size_t sent() {
        const std::string path = "/prize/draw";
        return static_cast<std::size_t>(std::count_if(
            h().http().requests().begin(), h().http().requests().end(), [&](const auto& r) {
                // The url ends with the path, so its tail is compared. The length check has to
                // come first: the subtraction is unsigned and would wrap for a url shorter than
                // the 11 characters of the path.
                return r.url.size() >= path.size() &&
                       r.url.compare(r.url.size() - path.size(), path.size(), path) == 0;
            }));
    }
    // Sends the typed code and lets the reply arrive.
    void ok() {
        ASSERT_TRUE(h().tap(kSn + "btn_ok"));
        h().advanceFrames(5);
    }
    // The volumes that the music plays have now, in the order they were started, so back() is the
    // latest track. A mute shows up here without a new play. The list is empty when no music was
    // started.
    std::vector<double> musicVolumes() {
        std::vector<double> out;
        for (const auto& p : h().sound().plays())
            if (p->soundName().find("music/") != std::string::npos) out.push_back(p->volume());
        return out;
    }
    // Taken before a tap as the mark from which heardSince counts.
    std::size_t played() { return h().sound().plays().size(); }
    // Clicks heard among the plays since `from`: a muted effect plays at volume 0. Read right
    // after the tap, before a later mute turns the channel down.
    int heardSince(std::size_t from) {
        int n = 0;
        const auto& plays = h().sound().plays();
        // Each play adds 1 if it is a click with a volume above 0, otherwise 0.
        for (std::size_t i = from; i < plays.size(); ++i)
            n += plays[i]->soundName().find("000") != std::string::npos && plays[i]->volume() > 0;
        return n;
    }
};

// Two runs over one store: the first mutes both channels, the second has to start muted and then
// unmutes them.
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
    // Both taps still start a play, at volume 0. The count of 2 shows that the silence checked
    // next comes from the volume and not from clicks that were never played.
    EXPECT_EQ(played(), from + 2);
    EXPECT_EQ(heardSince(from), 0) << "muted before its own click";
    EXPECT_EQ(LocalSaver::instance().getFlag("SOUND_MUTE"), true);

    // The next run starts muted with the "off" arts.
    auto store = h().storage();
    // The store is kept in a variable of its own because the harness that gave it goes with the
    // old world.
    testing_support::AppOptions later;
    later.storage = store;
    // Dropped first: assigning the new world directly would build it while the old one was still
    // alive.
    w.reset();
    w = std::make_unique<World>(World::Change{}, later);
    w->startUp();
    openSheet();
    EXPECT_TRUE(w->shows(kSheet + "sound/music_off"));
    EXPECT_TRUE(w->shows(kSheet + "sound/sound_off"));
    // A muted start may hold back the track or play it at 0; both count as silent.
    EXPECT_TRUE(musicVolumes().empty() || musicVolumes().back() == 0);
    EXPECT_EQ(heardSince(0), 0) << "nothing heard while muted";

    // Unmuting the sound is heard; the music plays on at its volume.
    from = played();
    ASSERT_TRUE(h().tap(kSheet + "sound/sound_off"));
    // The switch takes effect before its own click in both directions, so muting is silent and
    // unmuting is heard.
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
    // Three characters are too few, which puts a message beside the typed text: reopening the
    // sheet then has both to clear. The message is read with no frame in between, so it does not
    // wait for a reply.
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
    // The help page is its own close button.
    ASSERT_TRUE(h().tap(kSheet + "help/help/EN"));
    EXPECT_FALSE(w->shows(kSheet + "help/help/EN"));
}

TEST_F(Settings, TheEntryTakesOnlyEighteenLettersAndDigitsAndAShortCodeIsNotSent) {
    openSheet();
    // Without "-", the space and "_" 22 characters are left, and the entry keeps the first 18,
    // ending at "ij". Letter case is kept as typed.
    typeCode("ab-12 CD_34ef56gh78ij90kl");
    EXPECT_EQ(w->text(kSn + "txt_input"), "ab12CD34ef56gh78ij");
    typeCode("ABCDEFGHIJ1234567");  // 17
    ok();
    EXPECT_EQ(message(), "請輸入英數字共18個組合之序號");
    // The length is checked before anything is sent, so the server's log stays empty.
    EXPECT_EQ(draws(), 0u);
}

TEST_F(Settings, AValidCodePaysThroughTheGiftPanelOnceThenIsRefusedAsUsed) {
    const auto prize = w->server->makePrizeCode(5000, 3);
    const auto start = w->serverPlayer();
    openSheet();
    typeCode(prize.code);
    ASSERT_TRUE(h().tap(kSn + "btn_ok"));
    // No frame runs between the two taps, so the first draw has had no reply yet. The button still
    // takes the second tap, but the count below stays at one request.
    ASSERT_TRUE(h().tap(kSn + "btn_ok")) << "a second tap while the draw is out";
    h().advanceFrames(5);
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(w->server->requestsTo(gs::DRAW_SN_RPIZE)[0].fields["sn"], prize.code);
    EXPECT_EQ(message(), "領獎成功");
    // A paid code is cleared from the entry, while a refused one is kept.
    EXPECT_EQ(w->text(kSn + "txt_input"), "");

    const auto after = w->serverPlayer();
    EXPECT_EQ(after.coin, start.coin + 5000);
    EXPECT_EQ(after.diamond, start.diamond + 3);
    // The same balance is followed from the server to the client's record and on to the top bar.
    EXPECT_EQ(GameConfig::game_playerInfo->coin(), static_cast<double>(after.coin));
    EXPECT_EQ(w->topBar()->diamondIAP()->figure()->m_nDiamond, static_cast<double>(after.diamond));
    w->settleCoins();
    EXPECT_EQ(w->topBar()->coinIAP()->m_nFinalCoin, static_cast<double>(after.coin));
    // The last row booked is the one for the diamonds, so its balance is compared with the
    // diamonds and not the coins.
    EXPECT_EQ(w->server->ledger(menutest::kUuid).back().after, after.diamond);

    ASSERT_TRUE(w->shows("gift"));
    EXPECT_TRUE(w->shows("gift/coin"));
    EXPECT_TRUE(w->shows("gift/diamond"));
    const auto gift = GiftPanel::fnGetInstance();
    EXPECT_EQ(drawnAmount(*gift->coin()), "+5000");
    EXPECT_EQ(drawnAmount(*gift->diamond()), "+3");
    ASSERT_TRUE(h().tap("gift/panel/btn_ok"));
    EXPECT_FALSE(w->shows("gift"));

    // After a completed draw this is a new call and not a repeat of the first, so the server
    // refuses it instead of answering as before.
    typeCode(prize.code);
    ok();
    EXPECT_EQ(message(), "此序號已被領過");
    EXPECT_EQ(w->serverPlayer().coin, after.coin);
}

TEST_F(Settings, RefusedCodesShowTheirTextsAndPayNothing) {
    const auto expired = w->server->makePrizeCode(100, 1, 1);  // expired in 1970
    // The 0 sets no expiry and the last 1 allows a single draw in total, which the other account
    // uses up below.
    const auto usedUp = w->server->makePrizeCode(100, 1, 0, 1);
    const auto valid = w->server->makePrizeCode(250, 2);
    // Without a capital the lower-case copy would be the valid code itself and would pay, and the
    // search below would end at end(), which must not be written through.
    ASSERT_NE(lowerCase(valid.code), valid.code) << "a code with letters";
    // One letter in lower case, the rest as issued.
    std::string mixed = valid.code;
    const auto letter = std::find_if(mixed.begin(), mixed.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c));
    });
    *letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*letter)));
    // Another account takes the only draw of the limited code.
    const std::string early = gstest::signUpAndIn(*w->server, "FFFF000011112222", "Early");
    // Drawn by someone else, the code is refused for its limit. Had this player drawn it, the
    // answer would be that it was already claimed.
    ASSERT_EQ(
        gstest::call(*w->server, "/prize/draw", {{"token", early}, {"sn", usedUp.code}})["result"],
        1);
    // The server keeps codes as issued, in capitals: a copy in other letter case is no code.
    const struct {
        std::string code;
        const char* text;
    } cases[] = {
        {"ZZZZZZZZZZZZZZZZZZ", "序號輸入錯誤"},
        {expired.code, "此序號已過期"},
        {usedUp.code, "超過可領獎次數"},
        {lowerCase(valid.code), "序號輸入錯誤"},
        {mixed, "序號輸入錯誤"},
    };
    openSheet();
    const auto start = w->serverPlayer();
    for (const auto& c : cases) {
        // Every code here has 18 characters and so passes the client's length check. One more draw
        // per case shows that the text comes from the server's answer.
        const std::size_t before = draws();
        typeCode(c.code);
        ok();
        ASSERT_EQ(draws(), before + 1) << c.code;
        EXPECT_EQ(w->server->requestsTo(gs::DRAW_SN_RPIZE).back().fields["sn"], c.code)
            << "sent as typed";
        EXPECT_EQ(message(), c.text) << c.code;
        EXPECT_EQ(w->text(kSn + "txt_input"), c.code) << "the entry keeps the code";
        EXPECT_FALSE(w->shows("gift"));
    }
    EXPECT_EQ(w->serverPlayer().coin, start.coin);
    EXPECT_EQ(w->serverPlayer().diamond, start.diamond);

    // The copies in other letter case used nothing up: the code as issued still pays.
    typeCode(valid.code);
    ok();
    EXPECT_EQ(message(), "領獎成功");
    EXPECT_EQ(w->serverPlayer().coin, start.coin + 250);
    ASSERT_TRUE(h().tap("gift/panel/btn_ok"));
}

TEST_F(Settings, AGiftOfDiamondsAloneShowsOnlyTheDiamonds) {
    const auto prize = w->server->makePrizeCode(0, 7);
    openSheet();
    typeCode(prize.code);
    ok();
    ASSERT_TRUE(w->shows("gift"));
    // A part of 0 hides its widget instead of showing a 0.
    EXPECT_FALSE(w->shows("gift/coin"));
    EXPECT_TRUE(w->shows("gift/diamond"));
}

// Feeds the panel directly, with no prize code or server reply behind it.
TEST_F(Settings, AGiftAmountThatIsNotANumberCountsAsNothing) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const auto gift = GiftPanel::fnGetInstance();
    // A NaN is drawn as a 0 would be ("0"; the NaN itself has no glyphs), and hidden.
    const std::string zero = "0";
    const struct {
        double coin, diamond;
        std::string coinDrawn, diamondDrawn;
        bool coinShown, diamondShown;
    } cases[] = {
        {0, 0, zero, zero, false, false},
        {kNaN, 3, zero, "+3", false, true},
        {5000, kNaN, "+5000", zero, true, false},
        {kNaN, kNaN, zero, zero, false, false},
    };
    for (const auto& c : cases) {
        // The panel is not closed between cases, so each call also has to undo the one before: the
        // coin widget goes from hidden to shown in the third case and back to hidden in the
        // fourth.
        gift->fnSetData(c.coin, c.diamond);
        // The panel itself comes up even when both of its amounts are hidden.
        EXPECT_TRUE(gift->visible()) << c.coin << " " << c.diamond;
        EXPECT_EQ(gift->coin()->visible(), c.coinShown) << c.coin << " " << c.diamond;
        EXPECT_EQ(gift->diamond()->visible(), c.diamondShown) << c.coin << " " << c.diamond;
        // The glyphs are read whether or not the widget is visible, so a hidden amount is checked
        // as well.
        EXPECT_EQ(drawnAmount(*gift->coin()), c.coinDrawn) << c.coin << " " << c.diamond;
        EXPECT_EQ(drawnAmount(*gift->diamond()), c.diamondDrawn) << c.coin << " " << c.diamond;
    }
    ASSERT_TRUE(h().tap("gift/panel/btn_ok"));
    EXPECT_FALSE(w->shows("gift"));
}

TEST_F(Settings, AReplyBalanceThatIsNotANumberLeavesTheBalanceAsItWas) {
    // A text that is no number reads as NaN, "Infinity" as infinite, an object as NaN, and
    // a missing key leaves the record's NaN.
    const struct {
        const char* key;
        std::optional<nlohmann::json> value;  // none: the key is dropped
    } cases[] = {
        {"player_coin", nlohmann::json("lots")},
        {"player_coin", nlohmann::json("Infinity")},
        {"player_coin", nlohmann::json::object()},
        {"player_coin", std::nullopt},
        {"player_diamond", nlohmann::json("lots")},
        {"player_diamond", nlohmann::json("-Infinity")},
        {"player_diamond", nlohmann::json::array()},
        {"player_diamond", std::nullopt},
    };
    openSheet();
    for (const auto& c : cases) {
        const std::string what =
            std::string(c.key) + " " + (c.value ? c.value->dump() : std::string("dropped"));
        // One balance is spoiled per case and the other is left good, so the case also shows that
        // the good one is still taken over.
        const bool coinBad = std::string(c.key) == "player_coin";
        // The client may already lag behind the server here. The four coin cases leave its coins
        // at C while the server reaches C + 1600; the first diamond case then brings them to C +
        // 2000 at once, since a reply carries the balance and not the gain.
        const double coinBefore = GameConfig::game_playerInfo->coin();
        const double diamondBefore = GameConfig::game_playerInfo->diamond();
        gs::ReplyScript s;
        if (c.value) {
            s.setKeys = {{c.key, *c.value}};
        } else {
            s.dropKeys = {c.key};
        }
        w->server->script(gs::DRAW_SN_RPIZE, s);
        typeCode(w->server->makePrizeCode(400, 5).code);
        ok();
        // A balance that can't be read does not spoil the draw: the prize is still reported and
        // its gift panel opens.
        ASSERT_EQ(message(), "領獎成功") << what;
        ASSERT_TRUE(h().tap("gift/panel/btn_ok")) << what;
        w->settleCoins();
        const auto server = w->serverPlayer();
        const double coin = GameConfig::game_playerInfo->coin();
        const double diamond = GameConfig::game_playerInfo->diamond();
        // NaN equals nothing, itself included, so a NaN that got into the record would fail here
        // even if the top bar held one too.
        EXPECT_EQ(coin, coinBad ? coinBefore : static_cast<double>(server.coin)) << what;
        EXPECT_EQ(diamond, coinBad ? static_cast<double>(server.diamond) : diamondBefore) << what;
        EXPECT_EQ(w->topBar()->coinIAP()->m_nFinalCoin, coin) << what;
        EXPECT_EQ(w->topBar()->diamondIAP()->figure()->m_nDiamond, diamond) << what;
    }
}

TEST_F(Settings, AnOkAfterATransportFailureSendsTheCodeAgainOncePerTap) {
    // Lost on the way: the server never saw it, so the code still pays. Unanswered: the
    // server drew it, and the next try, the same draw with its key, is answered as it was.
    const struct {
        const char* name;
        gs::ReplyScript fault;
        const char* then;
    } cases[] = {
        {"lost",
         [] {
             gs::ReplyScript s;
             s.dropRequest = true;
             return s;
         }(),
         "領獎成功"},
        {"unanswered",
         [] {
             gs::ReplyScript s;
             s.neverAnswer = true;
             return s;
         }(),
         "領獎成功"},
    };
    openSheet();
    for (const auto& c : cases) {
        const auto prize = w->server->makePrizeCode(300, 1);
        w->server->script(gs::DRAW_SN_RPIZE, c.fault);
        typeCode(prize.code);
        // Counted on the client's side, because a lost draw never reaches the server.
        const std::size_t before = sent();
        ASSERT_TRUE(h().tap(kSn + "btn_ok"));
        h().advanceFrames(5);
        EXPECT_EQ(sent(), before + 1) << c.name;
        // Past the client's time-out, so an unanswered draw has failed too.
        h().advanceMs(GameConfig::SESSION_TIME + 1000);
        ASSERT_TRUE(w->shows("reconnect")) << c.name;
        // The button only takes its panel away here; the count of requests below must not move.
        ASSERT_TRUE(h().tap("reconnect/panel/btn_reconnect")) << c.name;
        h().advanceFrames(5);
        EXPECT_FALSE(w->shows("reconnect")) << c.name;
        EXPECT_EQ(sent(), before + 1) << c.name << ": the draw registers no retry";
        EXPECT_EQ(w->text(kSn + "txt_input"), prize.code) << c.name << ": the entry keeps it";

        // A double tap: the new draw is in flight again after the first.
        ASSERT_TRUE(h().tap(kSn + "btn_ok")) << c.name;
        ASSERT_TRUE(h().tap(kSn + "btn_ok")) << c.name;
        h().advanceFrames(5);
        // The failed draw and one new one: the second of the two taps adds nothing.
        EXPECT_EQ(sent(), before + 2) << c.name << ": one request for the new tap";
        const auto got = w->server->requestsTo(gs::DRAW_SN_RPIZE);
        ASSERT_FALSE(got.empty()) << c.name;
        EXPECT_EQ(got.back().fields["sn"], prize.code) << c.name;
        // For the unanswered draw this shows that the server took the repeat for the same call; a
        // new call would be told that the code was already claimed.
        EXPECT_EQ(message(), c.then) << c.name;
        if (w->shows("gift")) {
            ASSERT_TRUE(h().tap("gift/panel/btn_ok"));
        }
    }
}

}  // namespace
