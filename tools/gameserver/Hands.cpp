/*
 * Reads five card indices as the strongest poker hand they can form and orders, names and picks
 * out such hands. evaluate turns the indices into rank and suit pairs, and rankCards sorts them
 * into a category with tie-breaking ranks. With a joker it runs rankCards once for each rank and
 * keeps the best Ranking, then copies the winner into a Hand. compare and name work on that Hand
 * alone, while madeCards goes back to the indices because a Hand does not hold its cards. Nothing
 * is shared between calls.
 */
#include "gameserver/Hands.h"

#include <algorithm>
#include <array>

namespace gs::hands {

namespace {

// Dividing 52 by 4 gives 13, one past the last rank, so the joker has to be recognised before an
// index is split or used to count ranks.
constexpr int kJoker = 52;
constexpr int kRanks = 13;
constexpr int kAce = 12;

struct Card {
    int rank;
    int suit;
};

// A reading without allocation: the category and the ranks that break a tie.
struct Ranking {
    Category category = Category::HighCard;
    std::array<int, 5> order{};
    int size = 0;

    int compare(const Ranking& o) const {
        if (category != o.category) return category > o.category ? 1 : -1;
        // A category always has the same number of tie-breaking ranks.
        for (int i = 0; i < size && i < o.size; ++i) {
            if (order[i] != o.order[i]) return order[i] > o.order[i] ? 1 : -1;
        }
        // Sizes can differ while a joker is tried in a flush: repeating one of the four suited
        // cards leaves four groups, a new rank five. If the shared ranks are equal, the longer
        // list wins.
        return size == o.size ? 0 : (size > o.size ? 1 : -1);
    }
};

// A hand of five real cards; a card may repeat when the joker stands for it.
Ranking rankCards(const std::array<Card, 5>& cards) {
    std::array<int, kRanks> count{};
    for (const Card& c : cards) ++count[c.rank];
    const bool flush = std::all_of(cards.begin(), cards.end(),
                                   [&](const Card& c) { return c.suit == cards[0].suit; });

    // Groups by size, then by rank, the larger first.
    std::array<std::pair<int, int>, 5> groups{};
    int n = 0;
    // Walking from the ace down leaves the groups in falling rank order, and the stable sort by
    // size keeps that order among equals. K K 9 9 5 becomes {2,11}, {2,7}, {1,3}, so the tie-break
    // reads 11, 7, 3.
    for (int r = kRanks - 1; r >= 0; --r) {
        if (count[r] > 0) groups[n++] = {count[r], r};
    }
    std::stable_sort(groups.begin(), groups.begin() + n,
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    int straightTop = -1;
    // Five groups mean five different ranks, so a spread of exactly 4 can only be a run. 6 7 8 9
    // 10 has ranks 4 to 8, and 8 - 4 = 4.
    if (n == 5) {
        const int high = groups[0].second;  // all singles: sorted by rank, high first
        const int low = groups[4].second;
        if (high - low == 4) straightTop = high;
        // The ace also plays low: A 2 3 4 5 has ranks 12, 0, 1, 2, 3 and a spread of 12, so it is
        // matched by its cards. Its top is the five, rank 3, which places it below 2 3 4 5 6 with
        // top 4.
        if (high == kAce && count[0] && count[1] && count[2] && count[3]) straightTop = 3;
    }

    Ranking h;
    h.size = n;
    for (int i = 0; i < n; ++i) h.order[i] = groups[i].second;
    // A run is settled by its top card alone. For A 2 3 4 5 the group order would start with the
    // ace, 12, and beat higher straights, so straightTop replaces it.
    auto onlyTop = [&] {
        h.order[0] = straightTop;
        h.size = 1;
    };
    // The tests go from strong to weak and the first match wins, so a later branch may rely on the
    // earlier ones having failed. Five of a kind needs the joker beside four equal ranks. With a
    // single group, groups[1] is still {0, 0}, so reading it is harmless.
    if (groups[0].first == 5) {
        h.category = Category::FiveOfAKind;
    } else if (straightTop >= 0 && flush) {
        h.category = straightTop == kAce ? Category::RoyalStraightFlush : Category::StraightFlush;
        onlyTop();
    } else if (groups[0].first == 4) {
        h.category = Category::FourOfAKind;
    } else if (groups[0].first == 3 && groups[1].first == 2) {
        h.category = Category::FullHouse;
    } else if (flush) {
        h.category = Category::Flush;
    } else if (straightTop >= 0) {
        h.category = Category::Straight;
        onlyTop();
    } else if (groups[0].first == 3) {
        h.category = Category::ThreeOfAKind;
    } else if (groups[0].first == 2 && groups[1].first == 2) {
        h.category = Category::TwoPair;
    } else if (groups[0].first == 2) {
        h.category = Category::OnePair;
    } else {
        h.category = Category::HighCard;
    }
    return h;
}

int compareRanks(const Hand& a, const Hand& b) {
    if (a.category != b.category) return a.category > b.category ? 1 : -1;
    // Vectors compare element by element from the front, which is why the most significant rank
    // has to come first in order.
    if (a.order != b.order) return a.order > b.order ? 1 : -1;
    return 0;
}

}  // namespace

// Without a joker one call of rankCards decides. With one, the joker's slot takes all 13 ranks in
// turn: for 2 2 3 3 and the joker, a two gives a full house with order 0, 1 and a three gives 1,
// 0, so the three is kept.
Hand evaluate(const std::vector<int>& cards) {
    std::array<Card, 5> real{};
    int jokerAt = -1;
    for (size_t i = 0; i < 5 && i < cards.size(); ++i) {
        if (cards[i] == kJoker) {
            jokerAt = static_cast<int>(i);
            // Only holds the slot; the loop over the ranks overwrites it before anything is
            // ranked.
            real[i] = {0, 0};
        } else {
            real[i] = {cards[i] / 4, cards[i] % 4};
        }
    }
    Ranking best;
    if (jokerAt < 0) {
        best = rankCards(real);
    } else {
        // Only a flush asks for a suit: the other four's when they share one.
        int suit = -1;
        for (size_t i = 0; i < real.size(); ++i) {
            if (static_cast<int>(i) == jokerAt) continue;
            // Starts at -1 for no card seen and takes the first suit; a differing card turns it
            // into -2, which equals no suit and so stays to the end.
            suit = suit == -1 || suit == real[i].suit ? real[i].suit : -2;
        }
        for (int rank = 0; rank < kRanks; ++rank) {
            // With mixed suits the joker gets suit 0, which cannot make a flush because the other
            // four already disagree.
            real[jokerAt] = {rank, std::max(suit, 0)};
            const Ranking r = rankCards(real);
            // Rank 0 always replaces the empty starting value; after that only a strictly better
            // reading does.
            if (rank == 0 || r.compare(best) > 0) best = r;
        }
    }
    Hand h;
    h.category = best.category;
    h.order.assign(best.order.begin(), best.order.begin() + best.size);
    h.joker = jokerAt >= 0;
    return h;
}

int compare(const Hand& a, const Hand& b) {
    // The joker counts only once category and ranks are equal, so a joker hand still beats any
    // lower one. Two equal hands that both hold a joker are a draw.
    if (const int c = compareRanks(a, b); c != 0) return c;
    if (a.joker != b.joker) return a.joker ? -1 : 1;
    return 0;
}

std::string_view name(const Hand& hand) {
    switch (hand.category) {
        case Category::HighCard:
            return "HighCard";
        case Category::OnePair:
            return "1Pair";
        case Category::TwoPair:
            return "2Pair";
        case Category::ThreeOfAKind:
            return hand.joker ? "Joker3Cards" : "3Cards";
        case Category::Straight:
            return "Straight";
        case Category::Flush:
            return "Flush";
        case Category::FullHouse:
            return hand.joker ? "JokerFullhouse" : "Fullhouse";
        case Category::FourOfAKind:
            return hand.joker ? "Joker4Cards" : "4Cards";
        case Category::StraightFlush:
            return "StraightFlush";
        case Category::RoyalStraightFlush:
            return "RoyalStraightFlush";
        case Category::FiveOfAKind:
            return "5Cards";
    }
    return "";
}

// Hands that use all five cards come back whole. For the rest, the cards whose rank occurs at
// least twice are kept in their given order, along with the joker: 9 9 K 4 and the joker gives the
// two nines and the joker. A high card hand without a joker gives an empty list.
std::vector<int> madeCards(const std::vector<int>& cards) {
    const Hand h = evaluate(cards);
    switch (h.category) {
        case Category::Straight:
        case Category::Flush:
        case Category::FullHouse:
        case Category::StraightFlush:
        case Category::RoyalStraightFlush:
        case Category::FiveOfAKind:
            return cards;
        default:
            break;
    }
    std::array<int, kRanks> count{};
    for (int c : cards) {
        if (c != kJoker) ++count[c / 4];
    }
    std::vector<int> made;
    for (int c : cards) {
        if (c == kJoker || count[c / 4] >= 2) made.push_back(c);
    }
    // A joker with no pair beside it pairs the highest card.
    if (h.joker && made.size() == 1) {
        int high = -1;
        for (int c : cards) {
            if (c != kJoker && (high < 0 || c / 4 > high / 4)) high = c;
        }
        if (high >= 0) made.push_back(high);
    }
    return made;
}

}  // namespace gs::hands
