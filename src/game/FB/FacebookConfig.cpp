/*
 * Reads the Facebook settings anew at each call and builds picture addresses from them.
 */
#include "FB/FacebookConfig.h"

#include "platform/core/Platform.h"
#include "platform/core/Settings.h"

std::string FacebookConfig::appID() {
    return plat::platform().settings->text("FACEBOOK_APP_ID");
}

std::string FacebookConfig::graphURL() {
    std::string url = plat::platform().settings->text("FACEBOOK_GRAPH_URL");
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string FacebookConfig::pictureURL(const std::optional<std::string>& fbId) {
    // With a base B, the id "42" gives B followed by "/42/picture?width=120&height=120", while
    // "4a2" gives an empty text.
    if (!fbId || fbId->empty()) return {};
    for (unsigned char c : *fbId) {
        if (c < '0' || c > '9') return {};
    }
    // Digits need no escaping: the id is one path segment as it is.
    return graphURL() + "/" + *fbId + "/picture?width=120&height=120";
}
