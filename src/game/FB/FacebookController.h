#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FB/Model/FacebookFriend.h"
#include "FB/Model/FacebookInfo.h"
#include "platform/core/Object.h"
#include "platform/services/FacebookService.h"

class NetEvent;
class Transmitter;
namespace plat {
class Event;
}

// The Facebook flow: login, profile, friend pages, binding the game account (and signing
// in again when the binding names another account), then the friends' game records. Its
// results are bus events; it keeps the ranked list of the player and the friends for the
// friends screen. One run at a time.
class FacebookController : public plat::Object {
  public:
    static constexpr std::int32_t PAGE_ROUTE = -999;
    static constexpr std::int64_t REFRESH_MS = 60000;

    using Friends = std::vector<std::shared_ptr<FacebookFriend>>;

    static std::shared_ptr<FacebookController> instance();
    static void fnResetForTest();

    void construct() override;

    // Starts or refreshes the flow.
    void open();
    void inviteFriends();

    // The ranked list sorted in place, descending; keys that are no number go last.
    const Friends& friendsByCoin();
    const Friends& friendsByLevel();
    const Friends& friendsByWin();
    const Friends& friendsByRate();
    int friendLength() const { return static_cast<int>(_fbRank.size()); }
    std::vector<std::string> friendIDs() const;
    const std::shared_ptr<FacebookFriend>& self() const { return _self; }
    const std::shared_ptr<FacebookInfo>& info() const { return _fbInfo; }

    bool running() const { return m_bRunning; }
    bool signedIn() const { return _bSignin; }
    const Friends& friends() const { return _fbFriends; }
    const Friends& rank() const { return _fbRank; }

    // Steps of the retry convention.
    void fnBind(plat::Event&);
    void fnSignin(plat::Event&);
    void fnFriendRecord(plat::Event&);

    // A further page address the flow may follow: https, or the Graph address of the
    // settings, on the Graph's host.
    static bool fnPageAllowed(const std::string& url);
    static std::string fnInviteText();

  private:
    void login();
    void onLogin(const plat::FacebookService::LoginOutcome& outcome);
    void onInfo(const nlohmann::json& reply);
    void onFriendPage(const JsonValue& page);
    void readPage(const std::string& url);
    void stopPageRead();
    void onPage(plat::Event& e);
    void onPageFail(plat::Event& e);
    void onFrame(plat::Event&);
    void afterFriends();
    void bind();
    void onBind(NetEvent& e);
    void signin();
    void onSignin(NetEvent& e);
    void records();
    void onRecord(NetEvent& e, std::int32_t asked);
    void onFailure(NetEvent& e);
    void fillSelf();
    void sortBy(double (*key)(const FacebookFriend&));
    void finish();  // the run is over; another open may start one

    std::int32_t _index = 0;
    bool _bSignin = false;
    std::int64_t _timestamp = -1;
    std::shared_ptr<FacebookInfo> _fbInfo = std::make_shared<FacebookInfo>();
    std::shared_ptr<FacebookFriend> _self;
    Friends _fbFriends;
    Friends _fbRank;
    std::shared_ptr<Transmitter> _http;

    bool m_bRunning = false;
    bool m_bPageReading = false;
    std::set<std::string> m_pagesRead;  // a page address seen twice ends the read
};
