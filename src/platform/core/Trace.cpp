/*
 * Passes a line to the watch, if one is set, then to the sink, or to stderr when there is no sink.
 * Both are function-local statics, built on first use, so tracing works during static
 * initialisation too.
 */
#include "platform/core/Trace.h"

#include <cstdio>

namespace plat {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
std::function<void(const std::string&)>& watch() {
    static std::function<void(const std::string&)> w;
    return w;
}
}  // namespace

void trace(const std::string& line) {
    if (watch()) watch()(line);
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void setTraceSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

void setTraceWatch(std::function<void(const std::string&)> w) {
    watch() = std::move(w);
}

}  // namespace plat
