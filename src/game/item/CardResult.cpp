/*
 * Builds the hand banner hidden, as a plate, a name clip in the display language and an effect,
 * and reveals it when a result arrives. The server's hand name is mapped to a frame number, which
 * decides both whether the name shows and which picture it is.
 */
#include "item/CardResult.h"

#include <map>

#include "lib/MultiLanguagleUISelect.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"

namespace {
constexpr double kNameX = 360;
constexpr double kAniX = 50;
constexpr double kAniY = 80;
}  // namespace

void CardResult::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcBase = art.create("Poker_Msg_Card_Result_Base");
    m_mcBase->setName("plate");
    m_mcBase->setVisible(false);
    addChild(m_mcBase);
    m_mcResult = art.createAs<plat::Container>("Poker_Msg_Card_Result");
    m_mcResult->setName("name");
    m_mcResult->setX(kNameX);
    m_mcResult->setVisible(false);
    addChild(m_mcResult);
    m_mcShown = std::dynamic_pointer_cast<plat::Clip>(
        MultiLanguagleUISelect::fnMultiLanguageUi(m_mcResult));
    if (m_mcShown) m_mcShown->gotoAndStop(1);
    m_mcAni = art.createAs<plat::Clip>("Poker_Msg_Ani");
    m_mcAni->setName("effect");
    m_mcAni->setPosition(kAniX, kAniY);
    m_mcAni->setVisible(false);
    m_mcAni->gotoAndStop(1);
    addChild(m_mcAni);
}

// Hands made with a joker share the picture of the plain hand: "Joker4Cards" and "4Cards" both
// give 6. Real frames start at 1, which leaves 0 free to mean no match.
int CardResult::fnFrameOf(const std::string& name) {
    static const std::map<std::string, int> frames = {
        {"1Pair", 1},          {"2Pair", 2},
        {"3Cards", 3},         {"Joker3Cards", 3},
        {"Straight", 4},       {"Fullhouse", 5},
        {"JokerFullhouse", 5}, {"4Cards", 6},
        {"Joker4Cards", 6},    {"RoyalStraightFlush", 7},
        {"5Cards", 8}};
    auto it = frames.find(name);
    return it == frames.end() ? 0 : it->second;
}

void CardResult::fnShowResult(const std::string& name) {
    m_mcBase->setVisible(true);
    // A hand the art has no picture for shows no name rather than another hand's.
    const int frame = fnFrameOf(name);
    // Set on both outcomes, so a name hidden by an unlisted hand comes back with the next listed
    // one.
    m_mcResult->setVisible(frame > 0);
    if (frame > 0 && m_mcShown) m_mcShown->gotoAndStop(frame);
    m_mcAni->setVisible(true);
    // Frame 1 is the resting frame set in construct; starting at 2 plays the effect from its
    // beginning on each call.
    m_mcAni->gotoAndPlay(2);
}
