#include "gameserver/Caps.h"

#include <algorithm>
#include <array>

#include "gameserver/Hands.h"

namespace gs::caps {

namespace {

constexpr int kDeck = 53;
constexpr int kMaxExchange = 3;

// Each side's top raise may be called a little lighter than the pot asks: an opponent that
// folds to every top raise it cannot quite afford is one a player raises every time.
constexpr double kLooser = 0.2;
// Weak hands that call the top raise anyway.
constexpr double kBluff = 0.3;
// In round one, strong hands that keep their bets low.
constexpr double kStrong = 0.72;
constexpr double kSlowPlay = 0.12;

bool has(const std::vector<int>& cards, int c) {
    return std::find(cards.begin(), cards.end(), c) != cards.end();
}

double score(const std::vector<int>& own, const std::vector<int>& player) {
    const int c = hands::compare(hands::evaluate(own), hands::evaluate(player));
    return c > 0 ? 1.0 : c == 0 ? 0.5 : 0.0;
}

}  // namespace

std::vector<int> giveUp(const std::vector<int>& hand, const std::vector<int>& shown) {
    const std::vector<int> made = hands::madeCards(hand);
    std::vector<int> out;
    for (int c : hand) {
        if (!has(shown, c) && !has(made, c) && out.size() < kMaxExchange) out.push_back(c);
    }
    return out;
}

double winChance(const View& v, std::mt19937_64& rng, int samples) {
    std::vector<int> unseen;
    for (int c = 0; c < kDeck; ++c) {
        if (!has(v.own, c) && !has(v.playerShown, c) && !has(v.gone, c)) unseen.push_back(c);
    }
    if (v.playerShown.size() > 5) return 0.5;
    const size_t hidden = 5 - v.playerShown.size();
    if (samples <= 0 || unseen.size() < hidden + 2 * kMaxExchange) return 0.5;

    // The first cards of a partly shuffled list are a fair draw of that many.
    auto draw = [&](size_t n) {
        for (size_t i = 0; i < n; ++i) {
            std::uniform_int_distribution<size_t> at(i, unseen.size() - 1);
            std::swap(unseen[i], unseen[at(rng)]);
        }
    };
    std::vector<int> player, giveUp, own;
    double total = 0;
    for (int s = 0; s < samples; ++s) {
        if (v.playerChanged < 0) {
            // Round one: the player's hidden cards, then both exchanges from what is left.
            draw(hidden + 2 * kMaxExchange);
            player = v.playerShown;
            player.insert(player.end(), unseen.begin(), unseen.begin() + hidden);
            giveUp = caps::giveUp(player, v.playerShown);
            size_t next = hidden;
            for (int c : giveUp) std::replace(player.begin(), player.end(), c, unseen[next++]);
            own = v.own;
            for (int c : v.ownGiveUp) {
                if (has(own, c)) std::replace(own.begin(), own.end(), c, unseen[next++]);
            }
            total += score(own, player);
            continue;
        }
        // Round two: hidden cards whose exchange by the same rule changes as many cards as
        // the player changed, a few tries; the new cards come after them.
        int n = -1;
        for (int tries = 0; tries < 8 && n != v.playerChanged; ++tries) {
            draw(hidden + kMaxExchange);
            player = v.playerShown;
            player.insert(player.end(), unseen.begin(), unseen.begin() + hidden);
            giveUp = caps::giveUp(player, v.playerShown);
            n = static_cast<int>(giveUp.size());
        }
        if (n != v.playerChanged) {
            // A player who changes cards by another rule: any of the hidden ones.
            giveUp.assign(unseen.begin(),
                          unseen.begin() + std::clamp<size_t>(v.playerChanged, 0, hidden));
        }
        size_t next = hidden;
        for (int c : giveUp) std::replace(player.begin(), player.end(), c, unseen[next++]);
        total += score(v.own, player);
    }
    return total / samples;
}

double callingChance(int pile, int raise) {
    if (raise <= 0) return 0;
    // Folding loses the pile; calling risks pile + raise to win as much.
    return static_cast<double>(raise) / (2.0 * (std::max(pile, 0) + raise));
}

int cap(double chance, int pile, int roundCap, bool roundOne, std::mt19937_64& rng) {
    if (roundCap <= 1) return std::max(roundCap, 0);
    std::uniform_real_distribution<double> u(0, 1);
    const double need = std::max(0.0, callingChance(pile, roundCap) - kLooser);
    const double luck = u(rng);
    if (chance >= need) {
        if (roundOne && chance >= kStrong && luck < kSlowPlay) {
            return 1 + static_cast<int>(u(rng) * (roundCap - 1));
        }
        return roundCap;
    }
    if (luck < kBluff) return roundCap;
    // Weak hands bet small, the less the weaker.
    const double share = need > 0 ? chance / need : 0;
    return 1 + static_cast<int>(u(rng) * share * (roundCap - 1));
}

}  // namespace gs::caps
