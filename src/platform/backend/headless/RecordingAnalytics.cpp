/*
 * Appends screen views and events to one list, so their order relative to each other is kept, and
 * filters it by kind on reading. Calls are recorded even while supported() returns false.
 */
#include "platform/backend/headless/RecordingAnalytics.h"

namespace plat {

void RecordingAnalytics::screenView(const std::string& name) {
    records_.push_back({Record::Kind::ScreenView, name, {}, {}, {}});
}

void RecordingAnalytics::event(const std::string& category, const std::string& action,
                               const std::string& label) {
    records_.push_back({Record::Kind::Event, {}, category, action, label});
}

std::vector<std::string> RecordingAnalytics::screenViews() const {
    std::vector<std::string> out;
    for (const auto& r : records_) {
        if (r.kind == Record::Kind::ScreenView) out.push_back(r.name);
    }
    return out;
}

std::vector<std::string> RecordingAnalytics::events() const {
    std::vector<std::string> out;
    for (const auto& r : records_) {
        // An empty part keeps its separator: category "a", action "b" and no label give "a|b|".
        if (r.kind == Record::Kind::Event)
            out.push_back(r.category + "|" + r.action + "|" + r.label);
    }
    return out;
}

}  // namespace plat
