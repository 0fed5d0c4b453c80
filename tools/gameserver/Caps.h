#pragma once
#include <cstdint>
#include <random>
#include <vector>

// How far the server's opponent goes in a betting round: its cap, chosen from its chance to
// win as a player would judge it, with some bluffs and some slow play so that its bets do
// not tell its hand.
namespace gs::caps {

// The cards a side changes: the unshown ones that make nothing, three at most. The opponent
// changes these, and expects the player to.
std::vector<int> giveUp(const std::vector<int>& hand, const std::vector<int>& shown);

// What the opponent knows when a round's cap is chosen.
struct View {
    std::vector<int> own;          // its five cards (in round two, after its exchange)
    std::vector<int> ownGiveUp;    // round one: the cards it is going to change
    std::vector<int> playerShown;  // the two cards the player showed
    int playerChanged = -1;        // round two: how many cards the player changed
    std::vector<int> gone;         // cards out of play that it has seen (its given-up ones)
};

// Its chance to win the showdown (a draw counts half) against the hands the player can still
// hold, from `samples` deals of the cards it has not seen; in round one both sides' exchanges
// are played out, the player changing the unshown cards that make nothing.
double winChance(const View& view, std::mt19937_64& rng, int samples = 120);

// What the pot asks for: the least chance to win at which calling the round's top raise
// loses less than folding, for a pile of `pile` antes on each side before the round.
double callingChance(int pile, int raise);

// The cap for a round whose ratio cap is `roundCap`, from the chance to win: from 1 up to
// the ratio cap.
int cap(double chance, int pile, int roundCap, bool roundOne, std::mt19937_64& rng);

}  // namespace gs::caps
