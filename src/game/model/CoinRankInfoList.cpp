/*
 * Reads the money ranking, then numbers its entries by position.
 */
#include "model/CoinRankInfoList.h"

CoinRankInfoList::CoinRankInfoList(const JsonValue& value) {
    input(value);
    // The place is the position in the list, whatever an entry carried.
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        // A null entry becomes an empty one and keeps its place, so the entry at index 2 still
        // gets rank 3 and readers need no null check.
        if (!ranks[i]) ranks[i] = std::make_shared<CoinRankInfo>();
        ranks[i]->rank = static_cast<int32_t>(i + 1);
    }
}

const JsonFields& CoinRankInfoList::fields() const {
    static const JsonFields table{NetPacket::fields(),
                                  {
                                      {"self_rank", &CoinRankInfoList::self_rank},
                                      {"ranks", &CoinRankInfoList::ranks},
                                  }};
    return table;
}
