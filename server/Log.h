#pragma once
// The back end's own log: one line per event on stderr, or into a sink that
// tests install to look at what was logged. Safe from any thread.
#include <cstddef>
#include <functional>
#include <string>

namespace qelserver {

// Control characters in the line (a newline, a terminal escape) are written
// as \xNN, so no input can forge a line or drive the terminal.
void serverLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// For events a client can repeat at will (frames ignored): the first few of
// one format in a while are logged, the rest counted and summed up in one
// line when the next while begins.
void serverLogRepeat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes that came from outside (a client, a file) made fit for one log line:
// in double quotes, cut after maxBytes (marked "..."), with quotes,
// backslashes, control characters and bytes above 126 written as \xNN.
std::string logQuote(const std::string& bytes, std::size_t maxBytes = 64);

// Replaces the output of serverLog; an empty function restores stderr.
void setServerLogSink(std::function<void(const std::string&)> sink);

// Drops every line while set (the benchmark and noisy tests).
void setServerLogQuiet(bool quiet);

} // namespace qelserver
