#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

// Random picks from lists. Every pick takes the place round(r x (n - 1)) of a list of n,
// r uniform in [0, 1) from plat::platform().random, so the two ends come half as often
// as each inner place.
class RandomMachine {
  public:
    RandomMachine() = delete;

    // The place of one draw from a list of n >= 1.
    static std::size_t fnGetRanIndex(std::size_t n);

    // One element, its fraction dropped; 0 for an empty list.
    template <class T>
    requires std::is_arithmetic_v<T>
    static int32_t fnGetRanOneValue(const std::vector<T>& list) {
        if (list.empty()) return emptyPick();
        return toInt(static_cast<double>(list[fnGetRanIndex(list.size())]));
    }
    static int32_t fnGetRanOneValue(std::initializer_list<double> list) {
        return fnGetRanOneValue(std::vector<double>(list));
    }

    // count elements from distinct places, in the order drawn; a draw that hits a place
    // already taken is drawn again. An empty list for a count of 0 or less; the whole
    // list when the count is larger than the list.
    template <class T>
    static std::vector<T> fnGetRanArray(const std::vector<T>& list, int32_t count) {
        if (tooMany(list.size(), count)) return list;
        std::vector<T> out;
        for (std::size_t place : drawPlaces(list.size(), count)) out.push_back(list[place]);
        return out;
    }

    // The same draws, taking the drawn elements out of the list.
    template <class T>
    requires std::is_arithmetic_v<T>
    static int32_t fnGetRanOneValueAndRemove(std::vector<T>& list) {
        if (list.empty()) return emptyPick();
        std::size_t place = fnGetRanIndex(list.size());
        T value = list[place];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(place));
        return toInt(static_cast<double>(value));
    }
    template <class T>
    static std::vector<T> fnGetRanArrayAndRemove(std::vector<T>& list, int32_t count) {
        if (tooMany(list.size(), count)) return list;
        std::vector<std::size_t> places = drawPlaces(list.size(), count);
        std::vector<T> out;
        std::vector<bool> taken(list.size(), false);
        for (std::size_t place : places) {
            out.push_back(list[place]);
            taken[place] = true;
        }
        std::vector<T> rest;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!taken[i]) rest.push_back(list[i]);
        }
        list = std::move(rest);
        return out;
    }

  private:
    static int32_t emptyPick();
    static int32_t toInt(double value);
    // True, after a trace line, when count is larger than n.
    static bool tooMany(std::size_t n, int32_t count);
    // count distinct places of a list of n (none when count < 1); count <= n.
    static std::vector<std::size_t> drawPlaces(std::size_t n, int32_t count);
};
