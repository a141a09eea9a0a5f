// The landlord hint search on 20-card hands against every kind of last play,
// in microseconds per call.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rules/DDZGameLogic.h"

using DDZ::DDZGameLogic;

namespace {

using Cards = std::vector<unsigned char>;

// "3 3 4 SJ": each rank takes suits 3, 2, 1, 0 in turn (the last plays keep
// clear of the low suits the crafted hands use first).
Cards parse(const std::string& text)
{
    // A token's index here is its rank, the low four bits of the card byte, so 2 has rank 1 and A
    // has rank 13. Slot 0 is a filler that the search below skips.
    static const char* names[] = {"", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    Cards out;
    // Counts the copies dealt per rank within this one call, so each parsed text starts again at
    // suit 3.
    int nextSuit[14] = {};
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "SJ") {
            out.push_back(DDZ_CARD_SMALL_JOKER);
        } else if (token == "BJ") {
            out.push_back(DDZ_CARD_BIG_JOKER);
        } else {
            for (int rank = 1; rank <= 13; ++rank) {
                if (token == names[rank]) {
                    // The first 3 (rank 2) becomes (3 << 4) | 2 = 0x32 and the second 0x22. A
                    // fifth copy would wrap to suit 3 and repeat a byte, so a text should name a
                    // rank at most four times.
                    const int suit = 3 - (nextSuit[rank]++ % 4);
                    out.push_back(static_cast<unsigned char>((suit << 4) | rank));
                }
            }
        }
    }
    return out;
}

// The name becomes the benchmark's suffix; the cards are in the notation that parse reads.
struct LastPlay {
    const char* name;
    const char* cards;
};

// One play of every pattern code; empty means the player leads.
const LastPlay kLastPlays[] = {
    {"leading", ""},
    {"single", "4"},
    {"pair", "4 4"},
    {"straight", "3 4 5 6 7"},
    {"straight_12", "3 4 5 6 7 8 9 10 J Q K A"},
    {"triple", "4 4 4"},
    {"triple_one", "4 4 4 9"},
    {"triple_pair", "4 4 4 9 9"},
    {"pair_straight", "3 3 4 4 5 5"},
    {"pair_straight_10", "3 3 4 4 5 5 6 6 7 7"},
    {"triple_chain", "3 3 3 4 4 4"},
    {"chain_ones", "3 3 3 4 4 4 9 10"},
    {"chain_ones_20", "3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9 10 J Q"},
    {"chain_twos", "3 3 3 4 4 4 9 10 J Q"},
    {"chain_pairs", "3 3 3 4 4 4 9 9 10 10"},
    {"chain_pairs_20", "3 3 3 4 4 4 5 5 5 6 6 6 7 7 8 8 9 9 10 10"},
    {"four_one", "3 3 3 3 9"},
    {"four_two", "3 3 3 3 9 10"},
    {"four_pair", "3 3 3 3 9 9"},
    {"four_two_pairs", "3 3 3 3 9 9 10 10"},
    {"quad_chain", "3 3 3 3 4 4 4 4"},
    {"quad_chain_twos", "3 3 3 3 4 4 4 4 9 10 J Q"},
    {"quad_chain_pairs", "3 3 3 3 4 4 4 4 9 9 10 10"},
    {"bomb", "3 3 3 3"},
    {"rocket", "SJ BJ"},
};

// 20-card hands: seeded deals from a shuffled pack, and crafted hands that
// drive the searches through their longest paths (many groups, bombs, the
// rocket, answers only through the fallbacks).
std::vector<Cards> makeHands()
{
    std::vector<Cards> hands;
    // These six stay at the front of the pool, because BM_HintWorstHand picks them by index 0 to
    // 5.
    const char* crafted[] = {
        "5 5 5 5 6 6 6 6 7 7 7 8 8 8 9 9 9 SJ BJ 2",
        "4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q K K",
        "5 5 5 6 6 6 7 7 7 8 8 8 9 9 10 10 J J Q Q",
        "5 6 7 8 9 10 J Q K A 2 2 2 2 SJ BJ 4 4 4 4",
        "A A A A K K K K Q Q Q Q J J J J 2 2 SJ BJ",
        "3 3 3 5 5 5 7 7 7 9 9 9 J J J K K K 2 2",
    };
    for (const char* text : crafted) {
        hands.push_back(parse(text));
    }
    Cards pack;
    for (int number = 1; number <= 54; ++number) {
        pack.push_back(DDZServerCardToByte[number]);
    }
    // A fixed seed deals the same hands on every run with the same standard library, so timings
    // can be compared.
    std::mt19937 rng(20240611u);
    // With the six crafted hands this makes a pool of 64. Each deal takes the first 20 cards of
    // the freshly shuffled pack.
    for (int i = 0; i < 58; ++i) {
        std::shuffle(pack.begin(), pack.end(), rng);
        hands.emplace_back(pack.begin(), pack.begin() + 20);
    }
    DDZGameLogic logic;
    // Sorted here once, since the benchmarks hand these arrays to searchCards as they are and
    // sorting must not count in their timings.
    for (Cards& h : hands) {
        logic.sortCards(h.data(), static_cast<int>(h.size()), false);
    }
    return hands;
}

const std::vector<Cards>& hands()
{
    // Built on the first call and shared afterwards. Each benchmark calls this before its timing
    // loop, which keeps the dealing out of the measurement.
    static const std::vector<Cards> all = makeHands();
    return all;
}

// One hint per iteration, cycling through the hands.
void BM_Hint(benchmark::State& state, const LastPlay& lastPlay)
{
    const Cards last = parse(lastPlay.cards);
    const std::vector<Cards>& pool = hands();
    unsigned char out[DDZ_MAX_CARD_COUNT];
    size_t next = 0;
    for (auto _ : state) {
        const Cards& h = pool[next];
        next = (next + 1) % pool.size();
        int count = 0;
        // The final argument is true only for the "leading" entry, whose text parses to no cards.
        DDZGameLogic::searchCards(
            h.data(), static_cast<int>(h.size()), last.data(), static_cast<int>(last.size()), out, count, last.empty());
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(count);
    }
}

// The slowest single hand: every hand timed on its own against every last play.
void BM_HintWorstHand(benchmark::State& state)
{
    const std::vector<Cards>& pool = hands();
    // The time reported for a hand is an average over all the last plays, which the loop takes in
    // turn.
    const Cards& h = pool[static_cast<size_t>(state.range(0))];
    std::vector<Cards> lasts;
    for (const LastPlay& lp : kLastPlays) {
        lasts.push_back(parse(lp.cards));
    }
    unsigned char out[DDZ_MAX_CARD_COUNT];
    size_t next = 0;
    for (auto _ : state) {
        const Cards& last = lasts[next];
        next = (next + 1) % lasts.size();
        int count = 0;
        DDZGameLogic::searchCards(
            h.data(), static_cast<int>(h.size()), last.data(), static_cast<int>(last.size()), out, count, last.empty());
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_HintWorstHand)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The hint button pressed until it cycles: every answer a hand has to a single.
void BM_HintCycle(benchmark::State& state)
{
    const std::vector<Cards>& pool = hands();
    const Cards last = parse("3");
    unsigned char previous[DDZ_MAX_CARD_COUNT];
    unsigned char out[DDZ_MAX_CARD_COUNT];
    size_t next = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        const Cards& h = pool[next];
        next = (next + 1) % pool.size();
        int previousCount = 0;
        // Each answer becomes the play to beat in the next call, until a search returns no cards.
        // One iteration is thus a whole cycle for one hand, and the final empty search counts as a
        // call too.
        do {
            int count = 0;
            const unsigned char* against = previousCount ? previous : last.data();
            const int againstCount = previousCount ? previousCount : static_cast<int>(last.size());
            DDZGameLogic::searchCards(h.data(), static_cast<int>(h.size()), against, againstCount, out, count, false);
            // The answer is copied out because the next call writes to out while reading the play
            // to beat from previous.
            std::copy(out, out + count, previous);
            previousCount = count;
            ++calls;
        } while (previousCount > 0);
    }
    // Inverting the rate gives time per call: 2,000 calls in 1 ms show as 500 ns.
    state.counters["calls"]
        = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintCycle)->Unit(benchmark::kMicrosecond);

// Registers one benchmark per last play, such as BM_Hint/bomb, so that each can be filtered and
// timed separately.
struct Registrar {
    Registrar()
    {
        for (const LastPlay& lp : kLastPlays) {
            benchmark::RegisterBenchmark((std::string("BM_Hint/") + lp.name).c_str(), BM_Hint, lp)
                ->Unit(benchmark::kMicrosecond);
        }
    }
};
// Exists for its constructor, which runs during static initialization, before main starts the
// benchmarks. Without it no BM_Hint case would be registered.
const Registrar registrar;

} // namespace
