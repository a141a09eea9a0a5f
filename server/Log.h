#pragma once
// The back end's own log: one line per event on stderr, or into a sink that
// tests install to look at what was logged. Safe from any thread.
#include <functional>
#include <string>

namespace qelserver {

void serverLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the output of serverLog; an empty function restores stderr.
void setServerLogSink(std::function<void(const std::string&)> sink);

// Drops every line while set (the benchmark and noisy tests).
void setServerLogQuiet(bool quiet);

} // namespace qelserver
