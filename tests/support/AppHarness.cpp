/*
 * Builds a headless run of the app for a test, drives it and takes it down again. The constructor
 * resets the singletons, fills a HeadlessBackend with recording fakes and, when a server is given,
 * a GameServerTransport, then boots the entry class. Tests reach objects through find() and act
 * through tap() and backKey(), which run one frame after the input so that the app can react. The
 * singletons are process-wide, so one harness has to end before the next begins. The destructor
 * leaves the screen and checks traces and art while the app and the backend still stand.
 */
#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <sstream>
#include <vector>

#include "CoinBack/CoinBackView.h"
#include "FB/FacebookController.h"
#include "GameConfig.h"
#include "Quenbo_Tarnex.h"
#include "Refill/RefillView.h"
#include "SessionManager.h"
#include "Skill/SkillView.h"
#include "event/GameEvent.h"
#include "gameserver/GameServer.h"
#include "handler/QXZMusicHandler.h"
#include "handler/QXZSoundHandler.h"
#include "handler/QXZVoiceHandler.h"
#include "handler/QuenboFont01LoadHandler.h"
#include "handler/QuenboFontNumberLoadHandler.h"
#include "item/GameTopBar.h"
#include "model/PlayerInfo.h"
#include "platform/backend/headless/HeadlessFontRegistry.h"
#include "platform/backend/headless/InProcessHttpClient.h"
#include "platform/backend/headless/RecordingAdsService.h"
#include "platform/backend/headless/RecordingFacebook.h"
#include "platform/backend/headless/RecordingPictureLoader.h"
#include "platform/backend/headless/RecordingShareSheet.h"
#include "platform/backend/headless/RecordingSound.h"
#include "platform/backend/headless/RecordingUrlOpener.h"
#include "platform/backend/headless/ScriptedRuntimeFacts.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Platform.h"
#include "platform/core/Settings.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayTree.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/services/GraphFacebookService.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "section/SectionAll.h"
#include "section/SectionOpening.h"
#include "support/ArtChecks.h"
#include "support/TraceSecrets.h"
#include "ui/GiftPanel.h"
#include "util/EventManager.h"
#include "util/LocalSaver.h"
#include "util/Purchase.h"

namespace testing_support {

// The in-process transport answered by the local game server. The server decides each
// answer's delivery as it reads the request; the inner client then delivers it so.
class GameServerTransport : public plat::HttpClient {
  public:
    // The inner client's responder hands back whatever next_ holds, so start() has to set next_
    // before it calls inner_.start(). The lambda keeps `this`, so the transport must stay at one
    // address for its whole life.
    GameServerTransport(std::shared_ptr<gs::GameServer> server,
                        std::shared_ptr<plat::Scheduler> clock)
        : server_(std::move(server)),
          inner_([this](const plat::HttpRequest&) { return next_; }, std::move(clock)) {}

    std::shared_ptr<plat::HttpLoad> start(const plat::HttpRequest& request,
                                          plat::HttpHandlers handlers,
                                          std::string& refusal) override {
        // Matches by the start of the address, so an empty prefix fits any request. The earliest
        // queued match wins: two scripts for the same prefix serve the first and the second such
        // request in turn.
        const auto override = std::find_if(
            overrides_.begin(), overrides_.end(),
            [&](const auto& o) { return request.url.compare(0, o.first.size(), o.first) == 0; });
        if (override != overrides_.end()) {
            // Moved out before the erase destroys the queue entry, so an override serves one
            // request. On this path just the response is taken from the server's reply: a delay,
            // lost answer or I/O error the reply carries gives way to the script's own.
            plat::HttpScript delivery = std::move(override->second);
            overrides_.erase(override);
            // A refused start or a lost connection never reaches the server.
            next_ = delivery.refuse || delivery.ioError ? plat::HttpResponse{}
                                                        : server_->handleScripted(request).response;
            inner_.scriptNext(std::move(delivery));
            return inner_.start(request, std::move(handlers), refusal);
        }
        // With no override the reply settles both halves: its delivery fields go into the script
        // and its response into next_. The server has thus handled the request even when its
        // answer is then delayed or lost.
        const gs::Reply reply = server_->handleScripted(request);
        plat::HttpScript delivery;
        delivery.delayMs = reply.delayMs;
        delivery.neverAnswer = reply.neverAnswer;
        if (reply.ioError) delivery.ioError = "connection lost";
        next_ = reply.response;
        inner_.scriptNext(std::move(delivery));
        return inner_.start(request, std::move(handlers), refusal);
    }
    void poll() override { inner_.poll(); }

    plat::InProcessHttpClient& inner() { return inner_; }
    void deliverNext(plat::HttpScript delivery, std::string toUrl) {
        overrides_.emplace_back(std::move(toUrl), std::move(delivery));
    }

  private:
    std::shared_ptr<gs::GameServer> server_;
    std::deque<std::pair<std::string, plat::HttpScript>> overrides_;  // address start, delivery
    plat::HttpResponse next_;
    plat::InProcessHttpClient inner_;
};

// Walks the tree with a work list instead of recursion. A child can have several timeline entries
// and also stand among the clip's current children, so `seen` holds addresses and counts an object
// once: a clip whose single child fills three timeline entries gives 2. A null root gives 0, and
// null entries are skipped.
long countObjects(const plat::DisplayObjectPtr& root) {
    if (!root) return 0;
    std::set<const plat::DisplayObject*> seen;
    std::vector<plat::DisplayObjectPtr> todo{root};
    while (!todo.empty()) {
        auto node = todo.back();
        todo.pop_back();
        if (!node || !seen.insert(node.get()).second) continue;
        if (auto clip = std::dynamic_pointer_cast<plat::Clip>(node)) {
            for (const auto& entry : clip->timeline()) todo.push_back(entry.child);
        }
        if (auto container = std::dynamic_pointer_cast<plat::Container>(node)) {
            for (const auto& child : container->children()) todo.push_back(child);
        }
    }
    return static_cast<long>(seen.size());
}

// Before boot() there is no top bar to take off, and the whole live count comes back.
long AppHarness::liveObjectsBesideTopBar() const {
    auto all = sectionAll();
    return plat::DisplayObject::liveCount() - (all ? countObjects(all->topBar()) : 0);
}

// Called by the constructor before its backend exists and by the destructor while the backend
// still stands, so a reset added here has to work in both states. A game class with static state
// that is not reset here would carry it into the next test.
void resetGameSingletons() {
    EventManager::instance().destroy();
    SessionManager::release();
    GameConfig::fnResetForTest();
    QXZSoundHandler::fnResetForTest();
    QXZMusicHandler::fnResetForTest();
    QXZVoiceHandler::fnResetForTest();
    QuenboFont01LoadHandler::fnResetForTest();
    QuenboFontNumberLoadHandler::fnResetForTest();
    Purchase::instance()->fnResetForTest();
    RefillView::fnResetForTest();
    FacebookController::fnResetForTest();
    CoinBackView::fnResetForTest();
    SkillView::fnResetForTest();
    GiftPanel::fnResetForTest();
}

AppHarness::AppHarness(AppOptions options) : options_(std::move(options)) {
    // Marked before anything else, so that lines traced by the resets and the wiring below belong
    // to this run too.
    traceMark_ = TraceSecrets::mark();
    resetGameSingletons();
    backend_ = std::make_unique<plat::HeadlessBackend>(options_.headless);
    sound_ = std::make_shared<plat::RecordingSound>();
    sound_->setCompleteLoadsOnPoll(true);
    urls_ = std::make_shared<plat::RecordingUrlOpener>();
    ads_ = std::make_shared<plat::RecordingAdsService>();
    facts_ = std::make_shared<plat::ScriptedRuntimeFacts>();
    facts_->languageCode = options_.language;
    facts_->manufacturerText = options_.manufacturer;
    facts_->development = options_.developmentBuild;
    storage_ =
        options_.storage ? options_.storage : std::make_shared<plat::MemoryKeyValueStoreProvider>();
    // Written once the store is chosen, so these texts replace equal keys in a store handed over
    // from an earlier run, and before boot(), so that the app finds them when it starts.
    for (const auto& [key, value] : options_.storedTexts)
        storage_->store("LocalSave")->set(key, value);
    backend_->setSound(sound_);
    backend_->setUrls(urls_);
    backend_->setAds(ads_);
    backend_->setFacts(facts_);
    backend_->setStorage(storage_);
    backend_->setFonts(std::make_shared<plat::HeadlessFontRegistry>());
    if (options_.purchase) backend_->setPurchase(options_.purchase);
    if (options_.server) {
        options_.server->keepRequestLog();  // tests read what the app sent
        // The transport gets the backend's scheduler as its clock, so that scripted delays follow
        // the virtual time and not the real one.
        transport_ = std::make_shared<GameServerTransport>(options_.server, backend_->scheduler());
        backend_->setHttp(transport_);
    }
    pictures_ = std::make_shared<plat::RecordingPictureLoader>();
    backend_->setPictures(pictures_);
    // The frame loop keeps the poller, which therefore holds the loader weakly: it does not
    // prolong the loader's life and does nothing once the loader is gone.
    std::weak_ptr<plat::RecordingPictureLoader> pictures = pictures_;
    backend_->frames()->addPoller(plat::FrameLoop::Poller::fn([pictures] {
        if (auto p = pictures.lock()) p->poll();
    }));
    share_ = std::make_shared<plat::RecordingShareSheet>();
    backend_->setShare(share_);
    if (options_.facebook == AppOptions::Facebook::Graph) {
        graph_ = std::make_shared<plat::GraphFacebookService>(
            backend_->platform().settings->text("FACEBOOK_GRAPH_URL"));
        // With no server, or one already gone, lock() gives null and the login code is recorded
        // but not approved.
        std::weak_ptr<gs::GameServer> server = options_.server;
        const std::string email = options_.facebookEmail;
        // A copy of the shared pointer: the presenter adds to the same list that shownLoginCodes()
        // returns, and the list stays valid even if the presenter outlives the harness.
        auto codes = shownCodes_;
        plat::GraphFacebookService::Presenter presenter;
        presenter.show = [server, email, codes](const plat::GraphFacebookService::DeviceCode& c) {
            codes->push_back(c.userCode);
            auto s = server.lock();
            if (s && !email.empty()) s->approveDeviceLogin(c.userCode, email);
        };
        presenter.hide = [] {};
        graph_->setPresenter(std::move(presenter));
        backend_->setFacebook(graph_);
    } else if (options_.facebook == AppOptions::Facebook::Recording) {
        recordingFacebook_ = std::make_shared<plat::RecordingFacebook>();
        backend_->setFacebook(recordingFacebook_);
        std::weak_ptr<plat::RecordingFacebook> fb = recordingFacebook_;
        backend_->frames()->addPoller(plat::FrameLoop::Poller::fn([fb] {
            if (auto f = fb.lock()) f->poll();
        }));
    }
    // Comes last because the entry class must find the services already in place. With the option
    // off, the test wires its own fakes and calls boot() itself.
    if (options_.boot) boot();
}

AppHarness::~AppHarness() {
    // The screen still shown is left as the switcher leaves one, and one more frame lets
    // what its exit set off finish: a running timer holds its owner, which holds the
    // timer, until it stops.
    if (auto all = sectionAll()) {
        all->fnExit();
        backend_->advanceFrames(1);
    }
    // The trace and art checks read the platform settings, the player's token, the art library and
    // the stage, so they have to run before any of these is taken down.
    checkTraces();
    // ADD_FAILURE records the failure and carries on, so the teardown below still runs.
    for (const auto& problem : artProblems()) ADD_FAILURE() << problem;
    // The app goes before the singletons and the backend, so its display objects are released
    // while the platform they were created on still exists.
    app_.reset();
    resetGameSingletons();
    backend_.reset();
}

void AppHarness::checkTraces() {
    if (!TraceSecrets::watching()) return;
    std::vector<std::string> secrets;
    if (plat::hasPlatform() && plat::platform().settings &&
        plat::platform().settings->has("CIPHER_KEY"))
        secrets.push_back(plat::platform().settings->text("CIPHER_KEY"));
    // This is the token held at the moment of the call. One that was replaced earlier in the run
    // can still be found through the requests the server has logged.
    if (GameConfig::game_playerInfo && GameConfig::game_playerInfo->token())
        secrets.push_back(*GameConfig::game_playerInfo->token());
    // The device identifier whole (a half alone is no identifier).
    secrets.push_back(GameConfig::UUID());
    if (options_.server) {
        for (const auto& r : options_.server->requests()) TraceSecrets::collect(r.fields, secrets);
    }
    TraceSecrets::check(traceMark_, secrets);
    // check() drops the lines it has searched, so a later call, such as the destructor's, covers
    // just what is traced from here on.
    traceMark_ = TraceSecrets::mark();
}

void AppHarness::boot() {
    app_ = plat::create<Quenbo_Tarnex>(backend_->stage());
    // Has to stand between creating the app and the first frame, while the opening's first call is
    // still waiting in the queue.
    if (!options_.server) quietOpening();
    backend_->advanceFrames(1);
}

void AppHarness::quietOpening() {
    auto all = sectionAll();
    auto opening = all ? std::dynamic_pointer_cast<SectionOpening>(all->currentScreen()) : nullptr;
    // An app that shows another screen, or none, is left as it is.
    if (!opening) return;
    // The version call is only queued at this point: drop it with the client, take back
    // its retry registration and loading overlay, and leave no first run behind.
    EventManager::instance().remove(GameEvent::GAME_RECONNECT_EVENT,
                                    plat::listener(opening.get(), &SectionOpening::fnVersion));
    SessionManager::release();
    GameEvent hide(GameEvent::GAME_LOADING_HIDE_EVENT);
    EventManager::instance().trigger(hide);
    GameConfig::first_sign_in = false;
}

std::vector<std::string> AppHarness::artProblems() const {
    std::vector<std::string> out;
    const auto& art = backend_->platform().art;
    if (!art) return out;
    // Goes through the symbols the run asked for, not the whole catalogue. A missing symbol has no
    // definition to read, so its language check is skipped. The button check further down sees the
    // stage as it is now, so buttons on screens already left are not covered.
    for (const auto& name : art->requested()) {
        if (!art->has(name)) {
            out.push_back("art symbol " + name + " is created but not in art/catalogue.json");
            continue;
        }
        for (auto& p : languageProblems(*art, name)) out.push_back(std::move(p));
    }
    for (auto& p : buttonProblems(backend_->stage())) out.push_back(std::move(p));
    return out;
}

// transport_ is set just when the options name a server, so this and deliverNextRequest() need
// one.
plat::InProcessHttpClient& AppHarness::http() {
    return transport_->inner();
}

void AppHarness::deliverNextRequest(plat::HttpScript delivery, std::string toUrl) {
    transport_->deliverNext(std::move(delivery), std::move(toUrl));
}

std::shared_ptr<SectionAll> AppHarness::sectionAll() const {
    return app_ ? app_->sectionAll() : nullptr;
}

std::string AppHarness::currentScreen() const {
    auto all = sectionAll();
    return all ? all->currentSection() : std::string();
}

plat::DisplayObjectPtr AppHarness::find(const std::string& path) const {
    plat::DisplayObjectPtr node = sectionAll();
    std::stringstream ss(path);
    std::string segment;
    while (node && std::getline(ss, segment, '/')) {
        auto container = std::dynamic_pointer_cast<plat::Container>(node);
        if (!container) return nullptr;
        if (segment == "*") {
            node = container->numChildren() ? container->getChildAt(container->numChildren() - 1)
                                            : nullptr;
        } else {
            node = container->getChildByName(segment);
        }
    }
    return node;
}

bool AppHarness::tap(const std::string& path) {
    auto target = find(path);
    if (!target || !target->stage()) return false;
    // Bounds are asked for in the stage's coordinates, the space that hit-testing and the tap use.
    // An object at x 100 with width 40 is tapped at x 120.
    const auto bounds = target->getBounds(backend_->stage().get());
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    auto hit = backend_->stage()->hitObjectAt(x, y);
    // The tap must land on the object or inside it, as a finger's would.
    bool reaches = false;
    // Climbs from the object hit towards the root. A hit on a button's label reaches the button
    // through its parent, while a hit on a panel lying over it never does, and then no tap is
    // sent.
    for (auto n = hit; n; n = n->parent()) {
        if (n == target) {
            reaches = true;
            break;
        }
    }
    if (!reaches) return false;
    backend_->tap(x, y);
    backend_->advanceFrames(1);
    return true;
}

void AppHarness::backKey() {
    backend_->key(plat::Keys::BACK);
    backend_->advanceFrames(1);
}

std::vector<std::string> AppHarness::visibleTexts() const {
    std::vector<std::string> out;
    // Returning false keeps the walk out of a hidden node's children, so a field that is itself
    // visible under a hidden parent is not listed.
    plat::walkTree(backend_->stage(), [&](plat::DisplayObject& node, int) {
        if (!node.visible()) return false;
        if (auto* field = dynamic_cast<plat::TextField*>(&node)) {
            if (!field->text().empty()) out.push_back(field->text());
        }
        return true;
    });
    return out;
}

bool AppHarness::showsText(const std::string& needle) const {
    // Looks inside one field at a time, so a phrase split over two fields is not found.
    for (const auto& t : visibleTexts()) {
        if (t.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testing_support
