#pragma once
// Shared by the layout tests: a scratch resource root with a small sheet and
// loose images, and layouts written into it.
#include "ResourceTestUtil.h"
#include "cocostudio/CocoStudio.h"

namespace layouttest {

// A frame list of frames laid side by side, 16 x 16 each, over texture.
inline std::string sheetPlist(const std::vector<std::string>& frames, const std::string& texture)
{
    std::string body;
    int x = 0;
    for (const auto& f : frames) {
        body += "<key>" + f + "</key><dict><key>frame</key><string>{{" + std::to_string(x)
            + ",0},{16,16}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/></dict>";
        x += 16;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + body
        + "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture
        + "</string></dict></dict></plist>\n";
}

class LayoutTest : public restest::ResourceTest {
protected:
    void SetUp() override
    {
        restest::ResourceTest::SetUp();
        cocos2d::LayoutLookup::resetReportedMisses();
        // "Pics/red.png" 20 x 10 and a sheet "Sheets/Game.plist" with frames
        // "Game/a.png" and "Game/b.png" (16 x 16 each).
        ASSERT_TRUE(restest::writePng(root + "Pics/red.png", 20, 10, cocos2d::Color4B(255, 0, 0, 255)));
        ASSERT_TRUE(restest::writePng(root + "Sheets/Game.png", 32, 16, cocos2d::Color4B(0, 0, 255, 255)));
        restest::writeText(root + "Sheets/Game.plist", sheetPlist({"Game/a.png", "Game/b.png"}, "Game.png"));
        cocos2d::FileUtils::getInstance()->setSearchPaths({"Csb"});
    }
    void TearDown() override
    {
        cocos2d::LayoutLookup::resetReportedMisses();
        restest::ResourceTest::TearDown();
    }

    // Writes "Csb/<name>", found through the "Csb" search path as "<name>".
    void writeLayout(const std::string& name, const std::string& json)
    {
        restest::writeText(root + "Csb/" + name, json);
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
    }
};

} // namespace layouttest
