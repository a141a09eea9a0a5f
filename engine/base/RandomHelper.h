/*
 * Draws uniform random numbers from the one engine that getEngine returns. The free random
 * functions choose the distribution by type: float and double go to random_real, which leaves max
 * out, and other types to random_int, which can return both ends. Seeding restarts the sequence
 * they all share.
 */
#pragma once
#include <cstdint>
#include <random>

namespace cocos2d {

// One 32-bit Mersenne Twister for the whole program; tests seed it.
class RandomHelper {
public:
    template <typename T>
    static T random_real(T min, T max)
    {
        std::uniform_real_distribution<T> dist(min, max);
        return dist(getEngine());
    }

    template <typename T>
    static T random_int(T min, T max)
    {
        // uniform_int_distribution requires min <= max, so an inverted range such as (5, 2) yields
        // min, here 5.
        if (max < min) {
            return min;
        }
        std::uniform_int_distribution<T> dist(min, max);
        return dist(getEngine());
    }

    static std::mt19937& getEngine();
    static void seed(uint32_t value);
};

template <typename T>
inline T random(T min, T max)
{
    return RandomHelper::random_int<T>(min, max);
}

template <>
inline float random(float min, float max)
{
    return RandomHelper::random_real(min, max);
}

template <>
inline double random(double min, double max)
{
    return RandomHelper::random_real(min, max);
}

inline int random() { return RandomHelper::random_int(0, 0x7fffffff); }
inline float rand_0_1() { return RandomHelper::random_real(0.0f, 1.0f); }
inline float rand_minus1_1() { return RandomHelper::random_real(-1.0f, 1.0f); }

} // namespace cocos2d

#define CCRANDOM_0_1() cocos2d::rand_0_1()
#define CCRANDOM_MINUS1_1() cocos2d::rand_minus1_1()
