#pragma once
#include <string_view>
#include <vector>

// Five-card hands of the 53-card deck: naming, ranking and which cards make the hand.
// A card index is rank * 4 + suit (rank 0 the two ... rank 12 the ace); 52 is the joker,
// which stands for whatever card makes the best hand.
namespace gs::hands {

enum class Category {
    HighCard,
    OnePair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    RoyalStraightFlush,
    FiveOfAKind,
};

struct Hand {
    Category category = Category::HighCard;
    std::vector<int> order;  // ranks that break a tie, most significant first
    bool joker = false;      // the joker is in the hand
};

// The best reading of five card indices (at most one joker).
Hand evaluate(const std::vector<int>& cards);

// > 0 when a beats b, < 0 when b beats a, 0 for a draw. Equal hands go to the one made
// without the joker.
int compare(const Hand& a, const Hand& b);

// The name the client shows for the hand: "1Pair", "2Pair", "3Cards" or "Joker3Cards",
// "Straight", "Fullhouse" or "JokerFullhouse", "4Cards" or "Joker4Cards",
// "RoyalStraightFlush", "5Cards"; and "HighCard", "Flush", "StraightFlush" for the hands its
// banner has no picture of.
std::string_view name(const Hand& hand);

// The cards of `cards` that make its hand (pairs, sets, or all five for a straight, flush
// or full house); the joker always counts.
std::vector<int> madeCards(const std::vector<int>& cards);

}  // namespace gs::hands
