/*
 * Checks the small helpers for text, MD5, machine id and card pictures, then createAnimation. The
 * first group calls plain functions and compares results with fixed values. The animation tests
 * need sprite frames in the shared SpriteFrameCache, so their fixture registers twelve by name and
 * clears the cache afterwards.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "CommonTest.h"
#include "common/Utils.h"
#include "games/shared/CardFaceImages.h"

namespace {

TEST(ToString, WritesValuesAsTheStreamDoes)
{
    // Floating values follow the stream default of six significant digits: 1234567 becomes
    // 1.23457e+06, and 0.1 + 0.2 hides its error in the seventeenth digit.
    EXPECT_EQ(toString(0), "0");
    EXPECT_EQ(toString(-15), "-15");
    EXPECT_EQ(toString<int>(2147483647), "2147483647");
    EXPECT_EQ(toString(2.5f), "2.5");
    EXPECT_EQ(toString(1234567.0f), "1.23457e+06");
    EXPECT_EQ(toString<float>(100.0f), "100");
    EXPECT_EQ(toString<float>(0.5f), "0.5");
    EXPECT_EQ(toString(0.1 + 0.2), "0.3");
    EXPECT_EQ(toString<double>(-0.000012345), "-1.2345e-05");
    EXPECT_EQ(toString<double>(99.995), "99.995");
    EXPECT_EQ(toString(std::string("text 1")), "text 1");
    EXPECT_EQ(toString(std::string()), "");
}

TEST(Md5, MatchesTheReferenceVectors)
{
    // The last vector holds a zero byte in the middle, built with an explicit length of 3, so
    // hashing has to go by the string's size and not stop at the zero.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(md5(v.first), v.second) << "[" << v.first << "]";
    }
}

TEST(MachineId, IsTheEngineSerialInDecimal)
{
    const std::string id = getMachineId();
    ASSERT_FALSE(id.empty());
    for (char c : id) {
        // The cast matters because isdigit is undefined for a negative char.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << id;
    }
    EXPECT_EQ(id, std::to_string(cocos2d::Device::getMachineSerial()));
    EXPECT_EQ(getMachineId(), id);
}

TEST(CardFaces, IndexFormulaAndTable)
{
    // The back comes first, then four suits of thirteen, then the two jokers, which makes indexes
    // 0 to 54.
    EXPECT_STREQ(CardFaceImages[0], "Public/Card/poker.png");
    EXPECT_STREQ(CardFaceImages[1], "Public/Card/club1.png");
    EXPECT_STREQ(CardFaceImages[13], "Public/Card/club13.png");
    EXPECT_STREQ(CardFaceImages[14], "Public/Card/diamond1.png");
    EXPECT_STREQ(CardFaceImages[52], "Public/Card/spade13.png");
    EXPECT_STREQ(CardFaceImages[53], "Public/Card/JokerSmall.png");
    EXPECT_STREQ(CardFaceImages[54], "Public/Card/JokerBig.png");

    const char* suits[] = {"club", "diamond", "heart", "spade"};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            const int index = cardFaceIndex(suit, rank);
            // Diamond ace is suit 1, rank 1: 1 + 13 * 1 + 0 = 14. Spade king is 1 + 13 * 3 + 12 =
            // 52.
            EXPECT_EQ(index, 1 + 13 * suit + (rank - 1));
            EXPECT_EQ(std::string(CardFaceImages[index]),
                "Public/Card/" + std::string(suits[suit]) + std::to_string(rank) + ".png");
        }
    }
    EXPECT_EQ(cardFaceIndex(1, 1), 14);
    EXPECT_EQ(cardFaceIndex(3, 13), 52);
    // A suit or rank just outside its range gives the back's index, so the result can still be
    // used on the table.
    for (auto bad : {std::pair<int, int>{-1, 1}, {4, 1}, {0, 0}, {0, 14}}) {
        EXPECT_EQ(cardFaceIndex(bad.first, bad.second), kCardFaceBack);
    }

    // A valid index is silent, while the two outside the table show the back and log one line
    // apiece.
    qeltest::LogCapture log;
    EXPECT_STREQ(cardFaceImage(14), "Public/Card/diamond1.png");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_STREQ(cardFaceImage(55), "Public/Card/poker.png");
    EXPECT_STREQ(cardFaceImage(-1), "Public/Card/poker.png");
    EXPECT_EQ(log.lines().size(), 2u);
}

// Gives the animation tests a known set of cached frames and keeps them from leaking into later
// tests.
class CreateAnimationTest : public commontest::ServiceTest {
protected:
    void TearDown() override
    {
        // A frame runs first so that autoreleased animations are let go before the cache is
        // emptied and the base fixture tears down.
        qeltest::runFrames(1);
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        commontest::ServiceTest::TearDown();
    }
    // A small sheet registered by hand: frames fish_01.png .. fish_12.png.
    void addFrames()
    {
        auto* cache = cocos2d::SpriteFrameCache::getInstance();
        for (int i = 1; i <= 12; ++i) {
            char name[32];
            snprintf(name, sizeof(name), "fish_%02d.png", i);
            // The rectangle's x differs per frame; no texture is needed because nothing is drawn.
            auto* frame
                = cocos2d::SpriteFrame::createWithTexture(nullptr, cocos2d::Rect(static_cast<float>(i), 0, 8, 8));
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_NE(frame, nullptr);
            cache->addSpriteFrame(frame, name);
        }
    }
};

TEST_F(CreateAnimationTest, FramesInOrderWithAnEvenShareOfTheDuration)
{
    addFrames();
    auto* cache = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::Animation* animation = createAnimation("fish_%02d.png", 1, 10, true, 1.0f, 3);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getFrames().size(), 10u);
    // One second shared by ten frames gives 0.1 s per frame.
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f);
    EXPECT_TRUE(animation->getRestoreOriginalFrame());
    EXPECT_EQ(animation->getLoops(), 3u);
    for (int i = 0; i < 10; ++i) {
        char name[32];
        snprintf(name, sizeof(name), "fish_%02d.png", i + 1);
        // The list counts from 0 and the file names from 1; comparing pointers proves that the
        // cached frames themselves are used.
        EXPECT_EQ(animation->getFrames().at(i)->getSpriteFrame(), cache->findSpriteFrame(name)) << name;
    }

    // A two-frame blink repeated without end, as the landlord clock runs it.
    animation = createAnimation("fish_%02d.png", 11, 12, false, 0.25f, -1);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.125f);
    EXPECT_FALSE(animation->getRestoreOriginalFrame());
}

TEST_F(CreateAnimationTest, MissingFramesAndOddRangesAreSafe)
{
    addFrames();
    qeltest::LogCapture log;
    // Frames 11 to 14: two are missing, the timing still counts four.
    cocos2d::Animation* animation = createAnimation("fish_%02d.png", 11, 14, false, 2.0f, 1);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    // The share comes from the range asked for, 2.0 / 4 = 0.5, not from the two frames found, so a
    // missing picture does not slow the others.
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.5f);
    EXPECT_TRUE(log.contains("fish_13.png"));

    animation = createAnimation("fish_%02d.png", 5, 4, false, 1.0f, 1);
    // A range that ends before it starts gives an empty animation, not null.
    EXPECT_EQ(animation->getFrames().size(), 0u);

    // A name longer than the name buffer is cut, never written past it.
    const std::string longFormat = std::string(300, 'x') + "%d.png";
    animation = createAnimation(longFormat.c_str(), 1, 2, false, 1.0f, 1);
    EXPECT_EQ(animation->getFrames().size(), 0u);
}

} // namespace
