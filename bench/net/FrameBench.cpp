// Receive and dispatch of a realistic stream of server frames (short commands
// and long list fields), read in 8192-byte pieces as the socket server reads
// them, against a memcpy of the same bytes in the same pieces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/Log.h"
#include "common/FieldText.h"
#include "net/CCMessage.h"
#include "net/FrameReader.h"
#include "net/INetDelegate.h"

namespace {

constexpr size_t kRead = 8192;

class CountingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* m) override
    {
        // What a delegate does first: switch on the command, read a field or
        // two with the readers the game delegates use.
        sum += m->command + static_cast<long>(m->fieldCount) + readFieldInt(m->getField(0));
        ++count;
    }
    void onConnectTimeout() override {}
    void onDisconnected() override {}
    void onConnectError(int) override {}
    long sum = 0;
    long count = 0;
};

std::string makeStream(size_t bytes)
{
    std::mt19937 rng(20240611);
    std::string out;
    auto num = [&](int lo, int hi) { return std::to_string(std::uniform_int_distribution<int>(lo, hi)(rng)); };
    while (out.size() < bytes) {
        int kind = std::uniform_int_distribution<int>(0, 9)(rng);
        std::string f;
        if (kind < 4) {
            f = "250@" + num(0, 99); // heartbeat replies and other short commands
        } else if (kind < 7) {
            f = "14@" + num(0, 1) + "&" + num(1000, 9999) + "&" + num(0, 6) + "&" + num(1, 5000) + ".00";
        } else if (kind < 9) {
            // A road or history list: records of '#'-separated fields.
            f = "5@" + num(1, 999) + "&";
            int records = std::uniform_int_distribution<int>(40, 90)(rng);
            for (int i = 0; i < records; ++i) {
                f += (i ? ";" : "") + num(0, 2) + "#" + num(0, 1) + "#" + num(0, 1) + "#" + num(1, 9);
            }
            f += "&" + num(0, 60);
        } else {
            // A player list: names, balances and seats.
            f = "3@";
            int players = std::uniform_int_distribution<int>(10, 25)(rng);
            for (int i = 0; i < players; ++i) {
                f += (i ? ";" : "") + std::string("player") + num(100, 999) + "#" + num(0, 999999) + ".50#"
                    + num(0, 99);
            }
        }
        if (f.size() > cocos2d::MAX_RECEIVED_FRAME) {
            f.resize(cocos2d::MAX_RECEIVED_FRAME);
        }
        out += f;
        out += '\0';
    }
    return out;
}

const std::string& stream()
{
    static const std::string s = makeStream(4 << 20);
    return s;
}

void receiveAndDispatch(benchmark::State& state, cocos2d::FrameReader::ScanPath path)
{
    cocos2d::setLogHandler([](const std::string&) {});
    const std::string& s = stream();
    CountingDelegate delegate;
    cocos2d::INetDelegate* target = &delegate;
    cocos2d::FrameReader reader;
    if (!reader.setScanPath(path)) {
        state.SkipWithError("this processor cannot run the path");
    }
    for (auto _ : state) {
        for (size_t pos = 0; pos < s.size(); pos += kRead) {
            size_t n = std::min(kRead, s.size() - pos);
            reader.feed(s.data() + pos, n, target);
        }
        benchmark::DoNotOptimize(delegate.sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.size()));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(delegate.count), benchmark::Counter::kIsRate);
    cocos2d::setLogHandler(nullptr);
}

// On the path the reader chooses by itself.
void BM_ReceiveAndDispatch(benchmark::State& state) { receiveAndDispatch(state, cocos2d::FrameReader::bestScanPath()); }
BENCHMARK(BM_ReceiveAndDispatch)->Unit(benchmark::kMillisecond);

// On each path, to see what each width buys (0 plain, 1 SSE2, 2 AVX2, 3 AVX-512).
void BM_ReceiveAndDispatchOnPath(benchmark::State& state)
{
    receiveAndDispatch(state, static_cast<cocos2d::FrameReader::ScanPath>(state.range(0)));
}
BENCHMARK(BM_ReceiveAndDispatchOnPath)
    ->Arg(cocos2d::FrameReader::SCAN_PLAIN)
    ->Arg(cocos2d::FrameReader::SCAN_SSE2)
    ->Arg(cocos2d::FrameReader::SCAN_AVX2)
    ->Arg(cocos2d::FrameReader::SCAN_AVX512)
    ->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const std::string& s = stream();
    std::vector<char> buffer(kRead + 1);
    for (auto _ : state) {
        for (size_t pos = 0; pos < s.size(); pos += kRead) {
            size_t n = std::min(kRead, s.size() - pos);
            memcpy(buffer.data(), s.data() + pos, n);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

} // namespace
