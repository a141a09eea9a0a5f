#pragma once
// The back end program started as the run script starts it ("qelserver
// --data DIR"), on free ports: the ready line read from its stdout, its
// stderr written to a file.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace qelservertest {

class ServerProgram {
public:
    ServerProgram(const std::string& dataDir, const std::string& logPath);
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // SIGTERM, as the run script stops it (nothing to a program that has
    // ended on its own); the exit status.
    int stop();

    // Logs in and reads the card-game coins ("qpcoin"); "" when either fails.
    std::string cardCoins(const std::string& account, const std::string& password);

    std::string ready; // the first line on stdout; "" when the program ended without one
    int webPort = 0;

private:
    pid_t _pid = -1;
    FILE* _out = nullptr;
};

} // namespace qelservertest
