// What a rooms reply of 100,000 rooms (13 MB) costs the client: the hall
// asks a web host on loopback, and the reply comes through the engine's HTTP
// client and the hub into the hall, which reads it and fills its room list.
// Goal: the client stays well under 200 MB of resident memory (it once built
// a button per room: 13.8 GB). Counters: the resident size before and
// after, the peak while the reply was taken in, the rooms kept and the
// buttons built. Build without sanitizers for real figures; the sanitizers
// add their own shadow memory.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "cocos2d.h"
#include "common/HostConfig.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "protocol/GameList.h"
#include "support/BenchView.h"
#include "widgets/UIWaiting.h"

USING_NS_CC;

namespace {

// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes; 0 when unknown.
double statusMegabytes(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) {
        return 0.0;
    }
    char line[256];
    double mb = 0.0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof(line), f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            mb = std::strtod(line + n + 1, nullptr) / 1024.0;
            break;
        }
    }
    std::fclose(f);
    return mb;
}

// Starts the peak (VmHWM) again from the present size.
void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

std::string hundredThousandRooms()
{
    std::string body = "([";
    for (int id = 1; id <= 100000; ++id) {
        const std::string n = std::to_string(id);
        body += (id > 1 ? ",{\"id\":" : "{\"id\":") + n + ",\"name\":\"房间" + n
            + "\",\"antes\":1.0,\"limitpoint\":50.0,\"roomtype\":0,\"race_time\":\"\",\"race_status\":3,"
              "\"Port\":9095,\"IP\":\"127.0.0.1\"}";
    }
    return body + "])";
}

void BM_HallRoomsReplyOfAHundredThousandRooms(benchmark::State& state)
{
    qelbench::installView(1136, 640);
    httplib::Server host;
    const std::string body = hundredThousandRooms();
    host.Post(".*", [&body](const httplib::Request& req, httplib::Response& res) {
        if (req.body.rfind("action=getrooms", 0) != 0) {
            res.status = 404;
            return;
        }
        // As bytes: text would be compressed, which is not what is measured.
        res.set_content(body, "application/octet-stream");
    });
    const int port = host.bind_to_any_port("127.0.0.1");
    std::thread serving([&host] { host.listen_after_bind(); });
    while (!host.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    HostConfig::getInstance()->setPcHost("http://127.0.0.1:" + std::to_string(port) + "/");

    auto* director = Director::getInstance();
    double before = 0.0;
    double after = 0.0;
    double peak = 0.0;
    size_t rooms = 0;
    size_t buttons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = Scene::create();
        GameHallScene* hall = GameHallScene::create();
        scene->addChild(hall);
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
        // The balances and the notice fail; wait for them so that only the
        // rooms reply is measured.
        for (int i = 0; i < 600 && hall->getChildByTag(UIWaiting::kTag); ++i) {
            director->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        HALLMainSceneLayer* layer = hall->getMainLayer();
        while (layer->getChildByTag(50000)) {
            layer->removeChildByTag(50000);
        }
        director->mainLoop(1.0f / 60.0f);
        before = statusMegabytes("VmRSS");
        resetPeak();
        state.ResumeTiming();

        hall->requestRooms(GAME_DDZ);
        for (int i = 0; i < 6000 && !layer->isRoomsShown(); ++i) {
            director->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        state.PauseTiming();
        after = statusMegabytes("VmRSS");
        peak = statusMegabytes("VmHWM");
        rooms = layer->getRooms().size();
        buttons = static_cast<size_t>(layer->getButtons().size());
        director->end();
        director->mainLoop(1.0f / 60.0f);
        director->restart();
        state.ResumeTiming();
    }
    host.stop();
    serving.join();
    state.counters["body_mb"] = static_cast<double>(body.size()) / (1024.0 * 1024.0);
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_mb"] = after;
    state.counters["peak_rss_mb"] = peak;
    state.counters["rooms_kept"] = static_cast<double>(rooms);
    state.counters["buttons"] = static_cast<double>(buttons);
}
BENCHMARK(BM_HallRoomsReplyOfAHundredThousandRooms)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
