#include "gameserver/RouteTable.h"

namespace gs {

namespace {

// Strips "scheme://authority" and any query or fragment.
std::string_view pathOf(std::string_view url) {
    if (auto scheme = url.find("://"); scheme != std::string_view::npos) {
        auto slash = url.find('/', scheme + 3);
        url = slash == std::string_view::npos ? std::string_view{} : url.substr(slash);
    }
    if (auto end = url.find_first_of("?#"); end != std::string_view::npos) url = url.substr(0, end);
    return url;
}

}  // namespace

int routeOf(std::string_view url) {
    const std::string_view path = pathOf(url);
    for (int i = 0; i < kRouteCount; ++i) {
        if (path == kRouteTexts[i]) return i;
    }
    // A base address such as "http://host/api" puts its own path before the route; every
    // route text begins with "/", so a suffix match stays on a segment boundary.
    int best = -1;
    for (int i = 0; i < kRouteCount; ++i) {
        const std::string_view text = kRouteTexts[i];
        if (path.size() > text.size() && path.ends_with(text) &&
            (best < 0 || text.size() > kRouteTexts[best].size())) {
            best = i;
        }
    }
    return best;
}

std::string_view routeText(int route) {
    return route >= 0 && route < kRouteCount ? kRouteTexts[route] : std::string_view{};
}

}  // namespace gs
