/*
 * Provides the MD5 digest as text, the machine id as text and a builder of animations from cached
 * sprite frames, none of which share state.
 */
#include "common/Utils.h"

#include <md5.h>

#include <cstdint>
#include <cstdio>

#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "platform/Device.h"

std::string md5(const std::string& text)
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);

    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(MD5_DIGEST_LENGTH * 2);
    for (uint8_t byte : digest) {
        // The high half comes first: 0x4f gives "4f".
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0x0f]);
    }
    return hex;
}

std::string getMachineId()
{
    char text[16];
    snprintf(text, sizeof(text), "%u", static_cast<unsigned>(cocos2d::Device::getMachineSerial()));
    return text;
}

cocos2d::Animation* createAnimation(
    const char* nameFormat, int first, int last, bool restoreOriginalFrame, float totalDuration, int loops)
{
    cocos2d::Animation* animation = cocos2d::Animation::create();
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    // -1 becomes the largest unsigned value, which stands for endless repetition.
    animation->setLoops(static_cast<unsigned int>(loops));
    if (!nameFormat || last < first) {
        cocos2d::log("createAnimation: no frames for [%s] %d..%d", nameFormat ? nameFormat : "", first, last);
        animation->setDelayPerUnit(totalDuration);
        return animation;
    }
    // Indexes are counted, not frames found: 1 to 10 over 2 seconds gives 0.2 each, and a missing
    // frame shortens the whole animation.
    animation->setDelayPerUnit(totalDuration / static_cast<float>(static_cast<long>(last) - first + 1));

    auto* cache = cocos2d::SpriteFrameCache::getInstance();
    char name[128];
    for (int i = first; i <= last; ++i) {
        // A name longer than 127 bytes is cut and then looked up in its cut form.
        snprintf(name, sizeof(name), nameFormat, i);
        animation->addSpriteFrame(cache->getSpriteFrameByName(name));
        // Leaves before ++i, which would overflow when last is the largest int.
        if (i == last) {
            break;
        }
    }
    return animation;
}
