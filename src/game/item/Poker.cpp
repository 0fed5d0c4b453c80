/*
 * Builds a card from stacked art and keeps its state mostly in that art: the back's visibility
 * tells whether it is face down, and the face's y whether it is lifted. construct makes the parts,
 * so it must run before the methods that touch them. The static helpers check card lists from the
 * server and reorder a row: fnSortMove pairs cards with slots through fnSortMatch, starts the
 * slides and rewrites the row at once.
 */
#include "item/Poker.h"

#include <algorithm>

#include "handler/QXZSoundHandler.h"
#include "item/PorkerArrow.h"
#include "platform/core/Platform.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Clip.h"
#include "platform/tween/TweenService.h"

namespace {
constexpr double kSlotGap = 142;
constexpr double kSlotShift = 10;
constexpr std::int64_t kSortMs = 150;
}  // namespace

void Poker::construct() {
    plat::Container::construct();
    auto& art = *plat::platform().art;
    m_mcFace = art.createAs<plat::Clip>("Poker_Card");
    m_mcFace->setName("face");
    m_mcEye = m_mcFace->getChildByNameAs<plat::Clip>("eye");
    if (m_mcEye) m_mcEye->setVisible(false);
    addChild(m_mcFace);
    m_mcBack = art.createAs<plat::Clip>("Poker_Card_Base");
    m_mcBack->setName("back");
    addChild(m_mcBack);
    m_mcArrow = plat::create<PorkerArrow>();
    m_mcArrow->setName("arrow");
    m_mcArrow->setY(ARROW_Y);
    m_mcArrow->setVisible(false);
    addChild(m_mcArrow);
    // The constructor only stores the index. The setter derives the two parts from it and turns
    // the face to its frame, so it has to wait until m_mcFace exists.
    m_nCardIndex(m_nCardIndex_);
}

void Poker::m_nCardIndex(int32_t index) {
    m_nCardIndex_ = index;
    // Index 51 gives 12 and 3; index 52 gives 13 and 0, a quotient that no other valid card has.
    m_nDivid_ = index / 4;
    m_nMod_ = index % 4;
    m_mcFace->gotoAndStop(index + 1);
}

bool Poker::faceUp() const {
    return !m_mcBack->visible();
}

bool Poker::lifted() const {
    return m_mcFace->y() != 0;
}

void Poker::fnCardShow() {
    m_mcBack->setVisible(false);
    fnHideArrow();
}

void Poker::fnCardHide() {
    m_mcBack->setVisible(true);
}

void Poker::fnEnemyCardShow(int32_t index) {
    m_nCardIndex(index);
    fnCardShow();
}

void Poker::fnCardSelect() {
    // A card already lifted is left alone, so a repeated call doesn't play the sound again.
    if (lifted()) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound020();
    m_mcFace->setY(-LIFT);
    fnHideArrow();
    m_bSelected = true;
}

void Poker::fnCardDisSelect() {
    if (!lifted()) return;
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound020();
    m_mcFace->setY(0);
    fnShowArrow();
    m_bSelected = false;
}

void Poker::fnShowEye() {
    if (m_mcEye) m_mcEye->setVisible(true);
    // Lowers the face directly, without the sound and the arrow that fnCardDisSelect brings.
    m_mcFace->setY(0);
}

void Poker::fnHideEye() {
    if (m_mcEye) m_mcEye->setVisible(false);
}

void Poker::fnShowArrow() {
    m_mcArrow->setVisible(true);
}

void Poker::fnHideArrow() {
    m_mcArrow->setVisible(false);
}

void Poker::fnDestory() {
    // The bobbing runs on a clip inside the arrow, so killing the tweens of this card alone would
    // not reach it.
    m_mcArrow->fnDestory();
    if (plat::hasPlatform() && plat::platform().tweens) plat::platform().tweens->killTweensOf(this);
}

bool Poker::fnIsCardIndex(int32_t index) {
    return index >= 0 && index < CARD_COUNT;
}

bool Poker::fnIsCardList(const std::vector<int32_t>& cards, std::size_t count) {
    if (cards.size() != count) return false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!fnIsCardIndex(cards[i])) return false;
        // Comparing with the earlier cards is enough to find a duplicate: {3, 7, 3} fails at i =
        // 2, j = 0.
        for (std::size_t j = 0; j < i; ++j) {
            if (cards[j] == cards[i]) return false;
        }
    }
    return true;
}

bool Poker::fnContainsAll(const std::vector<int32_t>& whole, const std::vector<int32_t>& part) {
    std::vector<bool> used(whole.size(), false);
    for (int32_t card : part) {
        bool found = false;
        for (std::size_t i = 0; i < whole.size() && !found; ++i) {
            // Each position of whole can be used once, so {4, 9} does not contain {4, 4}: the
            // second 4 finds its only match taken.
            if (!used[i] && whole[i] == card) used[i] = found = true;
        }
        if (!found) return false;
    }
    return true;
}

double Poker::fnSlotX(int slot) {
    // Slot 2 is the middle one; slots 0 to 4 give -274, -132, 10, 152 and 294.
    return (slot - 2) * kSlotGap + kSlotShift;
}

std::vector<int> Poker::fnSortMatch(const std::vector<int32_t>& cards,
                                    const std::vector<int32_t>& target) {
    std::vector<bool> used(cards.size(), false);
    std::vector<int> match;
    for (int32_t index : target) {
        // Cards {7, 3, 9} with target {9, 7, 5} give {2, 0, -1}.
        int found = -1;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (!used[i] && cards[i] == index) {
                used[i] = true;
                found = static_cast<int>(i);
                break;
            }
        }
        match.push_back(found);
    }
    return match;
}

void Poker::fnSortMove(std::vector<std::shared_ptr<Poker>>& row,
                       const std::vector<int32_t>& target) {
    std::vector<int32_t> indexes;
    for (const auto& card : row) indexes.push_back(card->m_nCardIndex());
    const std::vector<int> match = fnSortMatch(indexes, target);
    std::vector<std::shared_ptr<Poker>> ordered;
    std::vector<bool> placed(row.size(), false);
    for (int m : match) {
        // A target index without a card leaves no gap, so later cards move up. Row {7, 3, 9} with
        // target {9, 5, 7} matches as {2, -1, 0} and becomes 9, 7 and then the unplaced 3.
        if (m < 0) continue;
        ordered.push_back(row[static_cast<std::size_t>(m)]);
        placed[static_cast<std::size_t>(m)] = true;
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!placed[i]) ordered.push_back(row[i]);
    }
    auto tweens = plat::platform().tweens;
    for (std::size_t s = 0; s < ordered.size(); ++s) {
        ordered[s]->m_nCardIndexAtSort = static_cast<int32_t>(s);
        tweens->to(ordered[s], kSortMs, {{"x", fnSlotX(static_cast<int>(s))}},
                   plat::TweenOptions().ease("easeOutExpo"));
    }
    QXZSoundHandler::fnGetInstance()->fnEmbeddedSound055();
    // The row has its new order while the cards are still sliding, so positions in it mean target
    // slots, not what is on screen yet.
    row = std::move(ordered);
}
