/*
 * Checks the poker evaluator with five-card hands that may include a joker: the name a hand gets,
 * which of two hands wins, and which cards make it up. Cards are plain integers built by c() from
 * rank and suit, with the joker as one number past them. evaluate() turns such a list into a value
 * that name() and compare() take, while madeCards() works on the list itself.
 */
#include <gtest/gtest.h>

#include "gameserver/Hands.h"

namespace {

namespace hands = gs::hands;

// rank 0 the two ... 8 the ten, 9 jack, 10 queen, 11 king, 12 ace; suits 0 to 3.
constexpr int c(int rank, int suit) {
    // Gives each card its own number from 0 to 51, grouped by rank: c(12, 3), an ace, is 12 * 4 +
    // 3 = 51.
    return rank * 4 + suit;
}
// The first number after the 52 ordinary cards. Not to be confused with J below, which is the rank
// of the jack.
constexpr int kJ = 52;
constexpr int T = 8, J = 9, Q = 10, K = 11, A = 12;

TEST(Hands, NamesEveryHand) {
    struct Case {
        std::vector<int> cards;
        const char* name;
    };
    // Hands with a joker are named after the best use of it, and some have names of their own,
    // such as Joker3Cards. Two pairs and a joker make JokerFullhouse, while a pair and a joker
    // count as three of a kind, not two pairs. An ace may also stand below the two in a straight.
    const Case cases[] = {
        {{c(0, 0), c(3, 1), c(7, 2), c(K, 3), c(A, 0)}, "HighCard"},
        {{c(A, 0), c(A, 1), c(1, 2), c(3, 3), c(7, 0)}, "1Pair"},
        {{c(0, 0), c(3, 1), c(7, 2), c(K, 3), kJ}, "1Pair"},
        {{c(A, 0), c(A, 1), c(3, 2), c(3, 3), c(7, 0)}, "2Pair"},
        {{c(5, 0), c(5, 1), c(5, 2), c(K, 3), c(1, 0)}, "3Cards"},
        {{c(5, 0), c(5, 1), c(9, 2), c(K, 3), kJ}, "Joker3Cards"},
        // The joker as a third ace, not as a second three or seven.
        {{c(A, 0), c(A, 1), c(1, 2), c(5, 3), kJ}, "Joker3Cards"},
        {{c(3, 0), c(4, 1), c(5, 2), c(6, 3), c(7, 0)}, "Straight"},
        {{c(A, 0), c(0, 1), c(1, 2), c(2, 3), c(3, 0)}, "Straight"},
        {{c(J, 0), c(Q, 1), c(K, 2), c(A, 3), kJ}, "Straight"},
        {{c(0, 2), c(3, 2), c(7, 2), c(K, 2), c(A, 2)}, "Flush"},
        {{c(0, 2), c(3, 2), c(7, 2), c(K, 2), kJ}, "Flush"},
        {{c(5, 0), c(5, 1), c(5, 2), c(K, 3), c(K, 0)}, "Fullhouse"},
        {{c(5, 0), c(5, 1), c(K, 2), c(K, 3), kJ}, "JokerFullhouse"},
        {{c(5, 0), c(5, 1), c(5, 2), c(5, 3), c(K, 0)}, "4Cards"},
        {{c(5, 0), c(5, 1), c(5, 2), c(K, 3), kJ}, "Joker4Cards"},
        {{c(3, 1), c(4, 1), c(5, 1), c(6, 1), c(7, 1)}, "StraightFlush"},
        {{c(A, 1), c(0, 1), c(1, 1), c(2, 1), c(3, 1)}, "StraightFlush"},
        {{c(T, 3), c(J, 3), c(Q, 3), c(K, 3), c(A, 3)}, "RoyalStraightFlush"},
        {{c(T, 3), c(J, 3), c(Q, 3), c(A, 3), kJ}, "RoyalStraightFlush"},
        {{c(5, 0), c(5, 1), c(5, 2), c(5, 3), kJ}, "5Cards"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The trace carries the expected name, but several cases share one, so a failure may need
        // the cards to tell them apart.
        EXPECT_EQ(hands::name(hands::evaluate(k.cards)), k.name);
    }
}

TEST(Hands, RanksHandsAndBreaksTies) {
    struct Case {
        std::vector<int> a, b;
        int winner;  // 1 a, -1 b, 0 a draw
        const char* why;
    };
    // Each pair of hands is settled by a single rule. In the kicker case both hold jacks, so the
    // ace beside one pair beats the king beside the other.
    const Case cases[] = {
        {{c(A, 0), c(A, 1), c(1, 2), c(3, 3), c(7, 0)},
         {c(K, 0), c(K, 1), c(1, 0), c(3, 0), c(7, 1)},
         1,
         "the higher pair"},
        {{c(9, 0), c(9, 1), c(A, 2), c(3, 3), c(1, 0)},
         {c(9, 2), c(9, 3), c(K, 0), c(3, 0), c(1, 1)},
         1,
         "the same pair, the kicker"},
        {{c(A, 0), c(0, 1), c(1, 2), c(2, 3), c(3, 0)},
         {c(0, 0), c(1, 1), c(2, 2), c(3, 3), c(4, 0)},
         -1,
         "the wheel is the lowest straight"},
        {{c(0, 2), c(3, 2), c(7, 2), c(K, 2), c(A, 2)},
         {c(3, 0), c(4, 1), c(5, 2), c(6, 3), c(7, 0)},
         1,
         "a flush beats a straight"},
        {{c(5, 0), c(5, 1), c(5, 2), c(5, 3), kJ},
         {c(T, 3), c(J, 3), c(Q, 3), c(K, 3), c(A, 3)},
         1,
         "five of a kind beats the royal straight flush"},
        {{c(3, 0), c(4, 0), c(5, 0), c(6, 0), c(7, 1)},
         {c(3, 1), c(4, 1), c(5, 1), c(6, 2), kJ},
         1,
         "the same straight: the one without the joker"},
        {{c(3, 0), c(4, 0), c(5, 0), c(6, 0), c(7, 1)},
         {c(3, 1), c(4, 1), c(5, 1), c(6, 1), c(7, 2)},
         0,
         "the same ranks: a draw"},
        {{c(A, 0), c(A, 1), c(1, 2), c(5, 3), kJ},
         {c(K, 0), c(K, 1), c(K, 2), c(0, 1), c(3, 2)},
         1,
         "the joker makes three aces, above three kings"},
        {{c(2, 0), c(2, 1), c(2, 2), c(0, 0), c(0, 1)},
         {c(K, 0), c(K, 1), c(K, 2), c(Q, 0), c(J, 1)},
         1,
         "a low full house beats high three of a kind"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const auto a = hands::evaluate(k.a), b = hands::evaluate(k.b);
        EXPECT_EQ(hands::compare(a, b), k.winner);
        // Swapping the hands must flip the sign, and a draw stays 0. This catches an ordering that
        // favours whichever hand comes first.
        EXPECT_EQ(hands::compare(b, a), -k.winner);
    }
}

TEST(Hands, MadeCardsAreThoseThatMakeTheHand) {
    // The aces are first and third in the hand; they come back in that order, without the cards
    // between them.
    EXPECT_EQ(hands::madeCards({c(A, 0), c(3, 1), c(A, 1), c(7, 2), c(1, 0)}),
              (std::vector<int>{c(A, 0), c(A, 1)}));
    // The joker pairs with the king, the highest card, and is itself part of the result. It comes
    // first because it stands before the king in the hand.
    EXPECT_EQ(hands::madeCards({c(0, 0), c(3, 1), kJ, c(K, 3), c(7, 2)}),
              (std::vector<int>{kJ, c(K, 3)}));
    // A straight needs all five cards, so the whole hand comes back unchanged.
    const std::vector<int> straight = {c(3, 0), c(4, 1), c(5, 2), c(6, 3), c(7, 0)};
    EXPECT_EQ(hands::madeCards(straight), straight);
    // With nothing better than a high card the list is empty; the ace isn't returned as a made
    // card.
    EXPECT_TRUE(hands::madeCards({c(0, 0), c(3, 1), c(7, 2), c(K, 3), c(A, 0)}).empty());
}

}  // namespace
