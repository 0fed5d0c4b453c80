#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Object.h"

class ISkillView;
class NetEvent;
class SkillRaiseEvent;

namespace plat {
class Event;
}

// The skill raises: checked against the balances, asked of the server, and the answer put
// into the signed-in player. Raises are taken only while the skills screen is open.
class SkillController : public plat::Object {
  public:
    static constexpr const char* EVENT_SKILL_INIT = "SkillInit";
    static constexpr const char* EVENT_SKILL_DESTORY = "SkillDestory";
    static constexpr const char* EVENT_SKILL_RAISE = "SkillRaise";
    static constexpr std::int32_t SKILL_MAX_LEVEL = 20;

    explicit SkillController(std::shared_ptr<ISkillView> view);
    void construct() override;

    // For tests: whether raises are taken now.
    bool started() const { return _started; }

  private:
    void onInit(plat::Event&);
    void onDestory(plat::Event&);
    void onRaise(SkillRaiseEvent& e);
    // The request step; the reconnect button runs it again with the kept index.
    void sendRaise(plat::Event&);
    void onReply(NetEvent& e);
    void onFail(NetEvent& e);

    std::shared_ptr<ISkillView> _view;
    std::int32_t _index = -1;
    bool _started = false;
};
