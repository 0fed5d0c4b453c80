#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/DisplayObject.h"

class Quenbo_Tarnex;
class SectionAll;

namespace gs {
class GameServer;
}

namespace plat {
struct HttpScript;
class InProcessHttpClient;
class RecordingSound;
class RecordingUrlOpener;
class RecordingAdsService;
class ScriptedRuntimeFacts;
class MemoryKeyValueStoreProvider;
class PurchaseService;
class RecordingPictureLoader;
class RecordingShareSheet;
class RecordingFacebook;
class GraphFacebookService;
}  // namespace plat

namespace testing_support {

class GameServerTransport;

struct AppOptions {
    plat::HeadlessOptions headless;
    bool developmentBuild = false;
    std::string language = "en";
    std::string manufacturer = "Linux desktop";
    // Start from a store that already holds these (a later run of the app).
    std::vector<std::pair<std::string, std::string>> storedTexts;
    // The local store of an earlier run to start from (a restart of the app on the same
    // device); null: a fresh store.
    std::shared_ptr<plat::MemoryKeyValueStoreProvider> storage;
    // Boot the app at construction; off to wire more fakes first.
    bool boot = true;
    // The local game server behind the in-process transport, with its scripted delivery
    // (delays, lost answers, I/O errors) honoured. Shared, so that a later run of the app
    // can meet the same server. Null: there is no server, and the opening screen's
    // start-up chain is stopped before its first call, leaving an idle first screen with
    // no first run (for tests of other parts; a release build on Android still starts it
    // after its splash).
    std::shared_ptr<gs::GameServer> server;
    // The app store (a sandbox store, or a fake). Shared, so that a later run of the app
    // finds the purchases an earlier one left. Null: no purchase service.
    std::shared_ptr<plat::PurchaseService> purchase;
    // The device's Facebook: none (unsupported), the Graph client against the server's
    // Graph stand-in, or a recording fake the test answers by hand.
    enum class Facebook { None, Graph, Recording };
    Facebook facebook = Facebook::None;
    // With the Graph client: the stand-in's test user (by e-mail) who confirms each device
    // login as soon as its code shows; empty: nobody does, the test confirms it itself.
    std::string facebookEmail;
};

// The whole app headless on a virtual clock: the entry class on a 720 x 1280 stage, the
// recording fakes behind every platform service, and the app's singletons reset so that
// each test starts from a fresh run.
class AppHarness {
  public:
    explicit AppHarness(AppOptions options = {});
    ~AppHarness();

    void boot();

    plat::HeadlessBackend& backend() { return *backend_; }
    const std::shared_ptr<Quenbo_Tarnex>& app() const { return app_; }
    std::shared_ptr<SectionAll> sectionAll() const;
    std::string currentScreen() const;

    int advanceFrames(int n) { return backend_->advanceFrames(n); }
    int advanceMs(std::int64_t ms) { return backend_->advanceMs(ms); }

    // Finds a display object by a path of names from the switcher ("a/b/c"); a segment
    // "*" takes the topmost child of that level (e.g. the one screen in "screens").
    // Null when absent.
    plat::DisplayObjectPtr find(const std::string& path) const;
    // Taps the centre of the object at the path through hit-testing, then runs a frame.
    // Returns false when the object is missing, hidden or covered at that point.
    bool tap(const std::string& path);
    void backKey();

    // Live display objects but those of the top bar, a global overlay whose figures are
    // redrawn (with more or fewer digits) on every change of the player's balances: what a
    // screen's leaving must bring back.
    long liveObjectsBesideTopBar() const;

    // Texts of every text field that shows (visible with all its ancestors, on stage).
    std::vector<std::string> visibleTexts() const;
    bool showsText(const std::string& needle) const;

    // What is wrong with the art this run really created: a symbol asked for that the
    // catalogue lacks, a two-language symbol with "TW" or "EN" but not both, a clip made a
    // button (its button-state slot set) that is now on the stage with fewer than four
    // frames. Empty when sound; checked again, as failures, when the harness goes.
    std::vector<std::string> artProblems() const;

    plat::RecordingSound& sound() { return *sound_; }
    plat::RecordingUrlOpener& urls() { return *urls_; }
    plat::RecordingAdsService& ads() { return *ads_; }
    plat::ScriptedRuntimeFacts& facts() { return *facts_; }
    // The local store, to hand to a later run.
    const std::shared_ptr<plat::MemoryKeyValueStoreProvider>& storage() const { return storage_; }
    // With a server only: the transport, which logs every request that reached it.
    plat::InProcessHttpClient& http();
    // With a server only: the next request whose address begins with toUrl (any address,
    // when empty) is delivered by this script in place of the server's delivery. A refused
    // start or an I/O error never reaches the server; a status or a body replaces the
    // server's own in its answer.
    void deliverNextRequest(plat::HttpScript delivery, std::string toUrl = {});
    gs::GameServer& server() { return *options_.server; }
    plat::RecordingPictureLoader& pictures() { return *pictures_; }
    plat::RecordingShareSheet& share() { return *share_; }
    // Null unless the options asked for that kind of Facebook.
    const std::shared_ptr<plat::GraphFacebookService>& graphFacebook() const { return graph_; }
    const std::shared_ptr<plat::RecordingFacebook>& recordingFacebook() const {
        return recordingFacebook_;
    }
    // The user codes the Graph client's login has shown, oldest first.
    const std::vector<std::string>& shownLoginCodes() const { return *shownCodes_; }

    // Checks the trace lines of this run so far for what it issued (key, tokens, receipts,
    // the identifier) when the program watches for them; also done when the run ends.
    void checkTraces();

  private:
    void quietOpening();

    AppOptions options_;
    std::unique_ptr<plat::HeadlessBackend> backend_;
    std::shared_ptr<Quenbo_Tarnex> app_;
    std::shared_ptr<plat::RecordingSound> sound_;
    std::shared_ptr<plat::RecordingUrlOpener> urls_;
    std::shared_ptr<plat::RecordingAdsService> ads_;
    std::shared_ptr<plat::ScriptedRuntimeFacts> facts_;
    std::shared_ptr<plat::MemoryKeyValueStoreProvider> storage_;
    std::shared_ptr<GameServerTransport> transport_;
    std::size_t traceMark_ = 0;  // the trace lines of this run start here
    std::shared_ptr<plat::RecordingPictureLoader> pictures_;
    std::shared_ptr<plat::RecordingShareSheet> share_;
    std::shared_ptr<plat::GraphFacebookService> graph_;
    std::shared_ptr<plat::RecordingFacebook> recordingFacebook_;
    std::shared_ptr<std::vector<std::string>> shownCodes_ =
        std::make_shared<std::vector<std::string>>();
};

// Display objects in the subtree, off-frame timeline children of clips included.
long countObjects(const plat::DisplayObjectPtr& root);

// Resets every process-wide singleton of the game to a fresh start.
void resetGameSingletons();

}  // namespace testing_support
