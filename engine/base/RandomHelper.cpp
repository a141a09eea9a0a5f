/*
 * Creates the shared engine on first use, seeded from std::random_device, and reseeds it on
 * request.
 */
#include "base/RandomHelper.h"

namespace cocos2d {

std::mt19937& RandomHelper::getEngine()
{
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

void RandomHelper::seed(uint32_t value) { getEngine().seed(value); }

} // namespace cocos2d
