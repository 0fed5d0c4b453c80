#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Container.h"

namespace plat {
class Clip;
}
class PorkerArrow;

// One card: the face (frame index + 1 of "Poker_Card", with the pick mark "eye"), the back
// over it while face down, and the arrow above it. Made face down: plat::create<Poker>(i).
class Poker : public plat::Container {
  public:
    // Indexes the server deals: 0..51 (index / 4 the rank, index % 4 the suit) and 52.
    static constexpr int32_t CARD_COUNT = 53;
    static constexpr double LIFT = 50;
    static constexpr double ARROW_Y = -158;

    explicit Poker(int32_t index) : m_nCardIndex_(index) {}
    void construct() override;

    int32_t m_nCardIndex() const { return m_nCardIndex_; }
    // Re-targets the face to another index.
    void m_nCardIndex(int32_t index);
    int32_t m_nDivid() const { return m_nDivid_; }
    int32_t m_nMod() const { return m_nMod_; }

    bool m_bSelected = false;
    int32_t m_nCardIndexAtSort = 0;

    void fnCardShow();
    void fnCardHide();
    void fnEnemyCardShow(int32_t index);
    void fnCardSelect();
    void fnCardDisSelect();
    void fnShowEye();
    void fnHideEye();
    void fnShowArrow();
    void fnHideArrow();
    // Removes the card's tweens (its slides and the arrow's bobbing).
    void fnDestory();

    bool faceUp() const;
    bool lifted() const;
    const std::shared_ptr<plat::Clip>& face() const { return m_mcFace; }
    const std::shared_ptr<plat::Clip>& back() const { return m_mcBack; }
    const std::shared_ptr<PorkerArrow>& arrow() const { return m_mcArrow; }
    const std::shared_ptr<plat::Clip>& eye() const { return m_mcEye; }

    // Checks of server card lists before they are used as indexes.
    static bool fnIsCardIndex(int32_t index);
    // count distinct card indexes.
    static bool fnIsCardList(const std::vector<int32_t>& cards, std::size_t count);
    // Every card of part is in whole (each one matched once).
    static bool fnContainsAll(const std::vector<int32_t>& whole, const std::vector<int32_t>& part);

    // Row layout shared by both rows: x of slot s (0..4) from the row's origin.
    static double fnSlotX(int slot);
    // The sort move's matching: for each slot the position in `cards` of the card whose
    // index is target[slot], each card matched at most once; -1 when none is left.
    static std::vector<int> fnSortMatch(const std::vector<int32_t>& cards,
                                        const std::vector<int32_t>& target);
    // The sort move: each card slides to the slot of its index in target (0.15 s), effect
    // 055 plays once, and row takes the target order. Cards that match no target index
    // keep the slots left over, in their order.
    static void fnSortMove(std::vector<std::shared_ptr<Poker>>& row,
                           const std::vector<int32_t>& target);

  private:
    int32_t m_nCardIndex_;
    int32_t m_nDivid_ = 0;
    int32_t m_nMod_ = 0;
    std::shared_ptr<plat::Clip> m_mcFace;
    std::shared_ptr<plat::Clip> m_mcEye;
    std::shared_ptr<plat::Clip> m_mcBack;
    std::shared_ptr<PorkerArrow> m_mcArrow;
};
