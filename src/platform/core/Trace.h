#pragma once
#include <functional>
#include <string>

namespace plat {

// Developer diagnostics, one line each, to stderr. Never pass a key, token, receipt or a
// whole device identifier.
void trace(const std::string& line);

// Tests capture trace lines; an empty sink restores stderr.
void setTraceSink(std::function<void(const std::string&)> sink);

// Tests that check every line of a run see each one here too, whatever the sink; empty: off.
void setTraceWatch(std::function<void(const std::string&)> watch);

}  // namespace plat
