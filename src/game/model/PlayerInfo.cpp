/*
 * Wraps one Player and turns writes to it into bus events. A setter stores the value first and
 * then calls announce(), so a listener that reads back sees the new value; the level and list
 * setters trigger nothing. Both list setters and skill_raise() go through
 * Player::completeSkills(), which keeps the two lists in step.
 */
#include "model/PlayerInfo.h"

#include "event/GameEvent.h"
#include "platform/core/Numbers.h"
#include "util/EventManager.h"

PlayerInfo::PlayerInfo(const JsonValue& reply) : player_(reply) {}

void PlayerInfo::announce(const char* name) {
    GameEvent event(name);
    EventManager::instance().trigger(event);
}

void PlayerInfo::coin(double v) {
    player_.coin = v;
    announce(GameEvent::GAME_COIN_CHANGE_EVENT);
}

void PlayerInfo::diamond(double v) {
    player_.diamond = v;
    announce(GameEvent::GAME_DIAMOND_CHANGE_EVENT);
}

void PlayerInfo::level(double v) {
    player_.level = plat::toInt32(v);
}

void PlayerInfo::exp(double v) {
    player_.exp = v;
    announce(GameEvent::GAME_EXP_CHANGE_EVENT);
}

void PlayerInfo::coin_back_pool(double v) {
    player_.coin_back_pool = v;
    announce(GameEvent::GAME_COIN_BACK_CHANGE);
}

void PlayerInfo::nickname(std::optional<std::string> v) {
    player_.nickname = std::move(v);
    announce(GameEvent::GAME_NICKNAME_CHANGE_EVENT);
}

void PlayerInfo::skills(std::vector<std::shared_ptr<Skill>> v) {
    player_.skills = std::move(v);
    // A longer list needs skills_next padded again: with 4 skills and 3 next levels, a default
    // fourth is added.
    player_.completeSkills();
}

void PlayerInfo::skills_next(std::vector<std::shared_ptr<Skill>> v) {
    player_.skills_next = std::move(v);
    // Needed here too, since the new list may be shorter than skills or hold null entries.
    player_.completeSkills();
}

void PlayerInfo::boardcast() {
    for (const char* name :
         {GameEvent::GAME_COIN_CHANGE_EVENT, GameEvent::GAME_DIAMOND_CHANGE_EVENT,
          GameEvent::GAME_EXP_CHANGE_EVENT, GameEvent::GAME_NICKNAME_CHANGE_EVENT,
          GameEvent::GAME_COIN_BACK_CHANGE}) {
        announce(name);
    }
}

void PlayerInfo::skill_raise(int32_t index, std::shared_ptr<Skill> current,
                             std::shared_ptr<Skill> next) {
    auto& skills = player_.skills;
    if (index < 0 || static_cast<std::size_t>(index) >= skills.size()) return;
    auto i = static_cast<std::size_t>(index);
    // A null level becomes a default Skill, so the list never gets a null from here.
    skills[i] = current ? std::move(current) : std::make_shared<Skill>();
    // Makes sure skills_next reaches index i before it is written below.
    player_.completeSkills();
    player_.skills_next[i] = next ? std::move(next) : std::make_shared<Skill>();
    // Triggered last, when both levels are in place for the listeners.
    GameEvent event(GameEvent::GAME_SKILL_RAISE);
    event.m_eventArgs = index;
    EventManager::instance().trigger(event);
}
