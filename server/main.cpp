// qelserver: the local back end (web service and game servers) on 127.0.0.1.
#include <getopt.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "protocol/GameList.h"
#include "rules/DDZGameLogic.h"
#include "server/BackEnd.h"
#include "server/GameCatalog.h"
#include "server/Log.h"
#include "server/ScriptedModule.h"

using namespace qelserver;

namespace {

// Takes the stream from the caller because the same text serves two outcomes: `--help` sends it to
// stdout and exits 0, a bad command line sends it to stderr and exits 2.
void usage(FILE* out)
{
    std::string codes;
    for (const GameFacts& g : kGameList) {
        codes += codes.empty() ? "" : " ";
        codes += g.webCode;
    }
    // The format has two conversions, filled in order by the arguments at the end: `%d` takes the
    // default web port and `%s` the joined game codes. A new conversion needs its argument at the
    // matching place.
    fprintf(out,
        "usage: qelserver [options]\n"
        "  --data DIR              accounts and notices (default: ~/.local/share/qelgame-server)\n"
        "  --web-port N            web service port (default %d; 0: any free port)\n"
        "  --game-port-base N      game type t listens on N+t-1 (0: every game on a free port);\n"
        "                          default: each game's usual port, a free one when that is taken\n"
        "  --game-port CODE=N      one game's port (codes: %s)\n"
        "  --url2 URL              backup web host announced at login\n"
        "  --script FILE           play FILE in the rooms (every game, or those of --script-game)\n"
        "  --script-game CODE      a game whose rooms play the script (repeatable)\n"
        "  --record FILE           write what the clients of scripted rooms send (\"-\": stdout)\n"
        "  --idle-timeout SEC      drop a game session silent this long (default 60)\n"
        "  --synchronous MODE      NORMAL (default: a commit survives the process being killed)\n"
        "                          or FULL (also an operating-system crash, slower)\n"
        "  --verbose               log enters and leaves too\n"
        "  --log FILE              write the log to FILE instead of stderr; past 16 MB it moves\n"
        "                          to FILE.1 (the older one is dropped) and starts afresh\n"
        "  --help\n"
        "On start one line is printed on stdout:\n"
        "  qelserver ready web=PORT url=URL CODE=PORT ... data=DIR\n",
        kDefaultWebPort, codes.c_str());
}

// Accepts 0 to 65535, where 0 asks for any free port. `*out` is written only on success, so a
// rejected value leaves the caller's default in place.
bool parsePort(const char* text, int* out)
{
    char* end = nullptr;
    long v = strtol(text, &end, 10);
    // `*end` rejects trailing text: "80x" stops at the x. An empty string also leaves `end` on the
    // terminator, so it needs the `text[0]` test, or it would pass as port 0. A number too large
    // for long is clamped by strtol and fails the upper bound.
    if (!text[0] || *end || v < 0 || v > 65535)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME the result
// is relative to the working directory: "./.local/share/qelgame-server".
std::string defaultDataDir()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0])
        return std::string(xdg) + "/qelgame-server";
    const char* home = getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/qelgame-server";
}

} // namespace

// Runs in a fixed order: defaults, options, log file, script, signal mask, back end, then a wait
// for a stop signal. Returns 2 for a bad option or an unusable log, script or record file, 1 when
// the back end does not start, and 0 after a normal stop or `--help`.
int main(int argc, char** argv)
{
    // Starting at 1000 keeps these values clear of character codes, among them the '?' that
    // getopt_long returns for an unknown option or a lacking argument.
    enum {
        OPT_DATA = 1000,
        OPT_WEB_PORT,
        OPT_BASE,
        OPT_GAME_PORT,
        OPT_URL2,
        OPT_SCRIPT,
        OPT_SCRIPT_GAME,
        OPT_RECORD,
        OPT_IDLE,
        OPT_SYNC,
        OPT_VERBOSE,
        OPT_LOG,
        OPT_HELP
    };
    static const option options[] = {
        {"data", required_argument, nullptr, OPT_DATA},
        {"web-port", required_argument, nullptr, OPT_WEB_PORT},
        {"game-port-base", required_argument, nullptr, OPT_BASE},
        {"game-port", required_argument, nullptr, OPT_GAME_PORT},
        {"url2", required_argument, nullptr, OPT_URL2},
        {"script", required_argument, nullptr, OPT_SCRIPT},
        {"script-game", required_argument, nullptr, OPT_SCRIPT_GAME},
        {"record", required_argument, nullptr, OPT_RECORD},
        {"idle-timeout", required_argument, nullptr, OPT_IDLE},
        {"synchronous", required_argument, nullptr, OPT_SYNC},
        {"verbose", no_argument, nullptr, OPT_VERBOSE},
        {"log", required_argument, nullptr, OPT_LOG},
        {"help", no_argument, nullptr, OPT_HELP},
        {nullptr, 0, nullptr, 0},
    };

    BackEndConfig config;
    config.dataDir = defaultDataDir();
    config.web.port = kDefaultWebPort;
    config.games.ports = defaultGamePorts();
    config.games.fallbackToEphemeral = true;
    // Kept apart from `config.games.ports` until parsing ends, because `--game-port-base` replaces
    // that whole map. A single game's port therefore wins whichever option comes first, and a
    // repeated code keeps its last port.
    std::map<int, int> explicitPorts;
    std::string scriptPath, recordPath, logPath;
    std::vector<int> scriptGames;

    // The landlord rules are the client's own; their lines go to our log.
    DDZ::setRulesLog([](const char* line) { serverLog("card rules: %s", line); });

    int opt;
    while ((opt = getopt_long(argc, argv, "", options, nullptr)) != -1) {
        int port = 0;
        switch (opt) {
        case OPT_DATA: config.dataDir = optarg; break;
        case OPT_WEB_PORT:
            if (!parsePort(optarg, &config.web.port)) {
                fprintf(stderr, "qelserver: bad --web-port %s\n", optarg);
                return 2;
            }
            break;
        case OPT_BASE:
            // Leaves room for the ports above the base: by the N+t-1 rule, the highest base
            // accepted, 65523, puts type 13 on 65535.
            if (!parsePort(optarg, &port) || port > 65535 - 12) {
                fprintf(stderr, "qelserver: bad --game-port-base %s\n", optarg);
                return 2;
            }
            config.games.ports = gamePortsFromBase(port);
            // Only a base turns the fallback off; `--game-port` on its own leaves it as it was.
            config.games.fallbackToEphemeral = false;
            break;
        case OPT_GAME_PORT: {
            const char* eq = strchr(optarg, '=');
            const GameInfo* g
                = eq ? findGameByCode(std::string(optarg, static_cast<std::size_t>(eq - optarg))) : nullptr;
            // `g` is null when there is no '=' too, so the short circuit keeps `eq + 1` from being
            // evaluated on a null pointer.
            if (!g || !parsePort(eq + 1, &port)) {
                fprintf(stderr, "qelserver: bad --game-port %s (want CODE=PORT)\n", optarg);
                return 2;
            }
            explicitPorts[g->type] = port;
            break;
        }
        case OPT_URL2: config.web.url2 = optarg; break;
        case OPT_SCRIPT: scriptPath = optarg; break;
        case OPT_SCRIPT_GAME: {
            const GameInfo* g = findGameByCode(optarg);
            if (!g) {
                fprintf(stderr, "qelserver: unknown game %s\n", optarg);
                return 2;
            }
            scriptGames.push_back(g->type);
            break;
        }
        case OPT_RECORD: recordPath = optarg; break;
        case OPT_IDLE: {
            int sec = atoi(optarg);
            if (sec <= 0) {
                fprintf(stderr, "qelserver: bad --idle-timeout %s\n", optarg);
                return 2;
            }
            // Widened before multiplying: 2147484 seconds times 1000 would already overflow a
            // 32-bit int.
            config.games.idleTimeoutMs = static_cast<int64_t>(sec) * 1000;
            break;
        }
        case OPT_SYNC:
            if (strcmp(optarg, "NORMAL") != 0 && strcmp(optarg, "FULL") != 0) {
                fprintf(stderr, "qelserver: bad --synchronous %s (NORMAL or FULL)\n", optarg);
                return 2;
            }
            config.store.synchronous = optarg;
            break;
        case OPT_VERBOSE: config.games.verbose = true; break;
        case OPT_LOG: logPath = optarg; break;
        case OPT_HELP: usage(stdout); return 0;
        default: usage(stderr); return 2;
        }
    }
    // getopt_long moves plain words behind the options, so what is left from `optind` on is an
    // argument the program does not take.
    if (optind < argc) {
        usage(stderr);
        return 2;
    }
    for (const auto& kv : explicitPorts)
        config.games.ports[kv.first] = kv.second;
    // Done once all options have parsed, so their error messages go to stderr, and before the back
    // end starts.
    if (!logPath.empty()) {
        std::string error;
        if (!setServerLogFile(logPath, kServerLogFileCap, &error)) {
            fprintf(stderr, "qelserver: %s\n", error.c_str());
            return 2;
        }
    }

    FILE* record = nullptr;
    std::shared_ptr<ScriptRecorder> recorder;
    // Without `--script` this block is skipped, and `--record` and `--script-game` have no effect.
    if (!scriptPath.empty()) {
        std::vector<ScriptStep> steps;
        std::string error;
        if (!loadScriptFile(scriptPath, &steps, &error)) {
            fprintf(stderr, "qelserver: %s\n", error.c_str());
            return 2;
        }
        recorder = std::make_shared<ScriptRecorder>();
        if (!recordPath.empty()) {
            record = recordPath == "-" ? stdout : fopen(recordPath.c_str(), "w");
            if (!record) {
                fprintf(stderr, "qelserver: cannot write %s\n", recordPath.c_str());
                return 2;
            }
            // The listener holds a plain copy of the pointer, so the file must stay open while
            // clients can still send. Flushing each line lets a reader follow the recording live.
            recorder->setListener([record](const RecordedFrame& r) {
                fprintf(record, "%s\n", ScriptRecorder::formatLine(r).c_str());
                fflush(record);
            });
        }
        // No `--script-game` means every game in the catalogue. All scripted games share the one
        // recorder.
        if (scriptGames.empty())
            for (const GameInfo& g : gameCatalog())
                scriptGames.push_back(g.type);
        for (int type : scriptGames)
            config.modules[type] = scriptedModuleFactory(steps, recorder);
    }

    // The threads started below inherit this mask; the signals are taken here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Must come before `backEnd.start`: a thread created earlier would keep the signals unblocked
    // and could be hit by their default action, ending the process without `stop`. A signal
    // arriving during start stays pending until `sigwait` takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BackEnd backEnd;
    std::string error;
    if (!backEnd.start(config, &error)) {
        fprintf(stderr, "qelserver: %s\n", error.c_str());
        return 1;
    }
    printf("%s\n", backEnd.readyLine().c_str());
    // Stdout is fully buffered when it is a pipe, and the main thread sleeps next, so without the
    // flush a waiting parent process would not see the ready line.
    fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    serverLog("stopping (signal %d)", sig);
    // Comes before the record file is closed, since the listener writes to it while the back end
    // runs.
    backEnd.stop();
    serverLogSummarize();
    if (record && record != stdout)
        fclose(record);
    return 0;
}
