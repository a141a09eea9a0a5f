#pragma once
// The back end's own log: one line per event on stderr or in a log file of
// bounded size, or into a sink that tests install to look at what was
// logged. Safe from any thread.
#include <cstddef>
#include <functional>
#include <string>

namespace qelserver {

// Control characters in the line (a newline, a terminal escape) are written
// as \xNN, so no input can forge a line or drive the terminal.
void serverLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// For every event a client can cause (a connection, a request, a frame, a
// login, good or bad): the first few of one format in a while are logged,
// the rest counted and summed up in one line when the next while begins.
void serverLogRepeat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the sums of what serverLogRepeat has counted and not yet summed up
// (the back end stopping, a test reading the log).
void serverLogSummarize();

// Bytes that came from outside (a client, a file) made fit for one log line:
// in double quotes, cut after maxBytes (marked "..."), with quotes,
// backslashes, control characters and bytes above 126 written as \xNN.
std::string logQuote(const std::string& bytes, std::size_t maxBytes = 64);

// Replaces the output of serverLog; an empty function restores stderr.
void setServerLogSink(std::function<void(const std::string&)> sink);

// Writes the log to a file instead of stderr, after what it holds. A line
// that would take it past capBytes first moves it to path + ".1" (the file
// there is dropped) and starts it afresh, so the two hold at most twice
// capBytes. False with *error when it cannot be opened; an empty path
// restores stderr.
bool setServerLogFile(const std::string& path, std::size_t capBytes, std::string* error);
constexpr std::size_t kServerLogFileCap = std::size_t(16) << 20;

// Drops every line while set (the benchmark and noisy tests).
void setServerLogQuiet(bool quiet);

} // namespace qelserver
