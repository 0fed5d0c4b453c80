/*
 * Stands in for device services by writing reports and shares to the trace, and turns the first
 * exit request into a flag and one callback.
 */
#include "platform/backend/sdl/DesktopServices.h"

#include "platform/core/Trace.h"

namespace plat {

void TracedAnalytics::screenView(const std::string& name) {
    trace("Analytics: screen view " + name);
}

void TracedAnalytics::event(const std::string& category, const std::string& action,
                            const std::string& label) {
    trace("Analytics: event " + category + " / " + action + (label.empty() ? "" : " / " + label));
}

void DesktopApplication::exit() {
    if (exited_) return;
    // Set before the callback, so an exit() made from inside it returns at the check above.
    exited_ = true;
    trace("Application: exit");
    if (onExit_) onExit_();
}

void TracedShareSheet::share(const std::string& title, const std::string& text) {
    trace("share sheet: \"" + title + "\": " + text);
}

}  // namespace plat
