/*
 * Checks how FileUtils turns a name into a path, remembers what it found, writes files and picks
 * its default folders. Most cases lay out small files under the fixture's root and writable
 * folders, set search paths, and compare what a lookup returns before and after a change. The
 * search paths and remembered lookups belong to one shared instance, so the order of steps within
 * a test matters. Destroying that instance makes the next getInstance call start afresh.
 */
#include <sys/stat.h>

#include "ResourceTestUtil.h"

USING_NS_CC;

namespace {

class FileUtilsTest : public restest::ResourceTest {};

TEST_F(FileUtilsTest, SearchPathsInOrderThenTheRoot)
{
    auto* fu = FileUtils::getInstance();
    std::string download = writable + "DownLoad";
    restest::writeText(download + "/both.txt", "download");
    restest::writeText(root + "Public/both.txt", "public");
    restest::writeText(root + "Public/only-public.txt", "public only");
    restest::writeText(root + "Fnt/font.ttf", "font");
    restest::writeText(root + "root.txt", "root");
    restest::writeText(root + "Public/Card/club1.png", "card");
    // The list is searched front to back. The first entry is absolute, while the others are
    // relative and count from the resource root.
    fu->setSearchPaths({download, "BackGround", "Fnt", "Public"});

    // One column serves two checks: an empty expected path also means that isFileExist has to say
    // no.
    struct Case {
        const char* name;
        std::string expected; // full path, empty when not found
    } cases[] = {
        {"both.txt", download + "/both.txt"},                 // first search path wins
        {"only-public.txt", root + "Public/only-public.txt"}, // a later one
        {"root.txt", root + "root.txt"},                      // the root itself comes last
        {"Fnt/font.ttf", root + "Fnt/font.ttf"},              // names carry their folder
        {"Public/Card/club1.png", root + "Public/Card/club1.png"},
        {"font.ttf", root + "Fnt/font.ttf"},
        {"ROOT.txt", ""}, // case-sensitive
        {"missing.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fu->fullPathForFilename(c.name), c.expected);
        EXPECT_EQ(fu->isFileExist(c.name), !c.expected.empty());
    }
    EXPECT_EQ(fu->getStringFromFile("both.txt"), "download");
    EXPECT_EQ(fu->getSearchPaths().front(), download + "/");
    // Entries come back completed: a relative one gains the root in front, and both kinds gain a
    // closing slash.
    EXPECT_EQ(fu->getSearchPaths()[2], root + "Fnt/");

    // Absolute names are used as they are.
    EXPECT_EQ(fu->fullPathForFilename(root + "root.txt"), root + "root.txt");
    // A missing absolute path yields an empty string too, not the name that was passed in.
    EXPECT_EQ(fu->fullPathForFilename(root + "nothing.txt"), "");
    // A folder is not a file.
    EXPECT_FALSE(fu->isFileExist("Public"));
    // There is no Card folder directly under the root; it is found as Public/Card, so folder
    // lookups go through the search paths as well.
    EXPECT_TRUE(fu->isDirectoryExist("Card"));
}

TEST_F(FileUtilsTest, RememberedLookupsFollowFilesAfterAPurge)
{
    auto* fu = FileUtils::getInstance();
    fu->setSearchPaths({"A", "B"});
    restest::writeText(root + "B/x.txt", "b");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "b");
    restest::writeText(root + "A/x.txt", "a");
    // A now comes before B with a file of the same name, but the lookup may still remember
    // B/x.txt. The purge forces the search to begin again at the first path.
    fu->purgeCachedEntries();
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "a");
    // A remembered file that went away is looked up again.
    std::filesystem::remove(root + "A/x.txt");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "b");
    // The second argument puts C in front. No purge follows, so changing the search paths must
    // itself drop the remembered B/x.txt for the last check to hold.
    fu->addSearchPath("C", true);
    restest::writeText(root + "C/x.txt", "c");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "c");
}

TEST_F(FileUtilsTest, AFileWrittenRenamedOrRemovedHereIsSeenByTheNextLookup)
{
    auto* fu = FileUtils::getInstance();
    const std::string download = writable + "/DownLoad";
    fu->setSearchPaths({download, "Public"});
    restest::writeText(root + "Public/x.txt", "bundled");
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "bundled");
    // Taken after the first lookup, so that the comparison below measures a repeated lookup alone.
    const unsigned long remembered = fu->lookupGeneration();
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "bundled");
    EXPECT_EQ(fu->lookupGeneration(), remembered) << "finding a remembered file again forgets nothing";

    // A download in front of the bundled copy wins at once.
    ASSERT_TRUE(fu->createDirectory(download));
    ASSERT_TRUE(fu->writeStringToFile("downloaded", download + "/x.txt"));
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "downloaded");
    // The number changes when remembered lookups are dropped, which lets a holder of an earlier
    // result notice that it may be out of date.
    EXPECT_NE(fu->lookupGeneration(), remembered);

    // No purge is called from here on: renaming and removing through FileUtils must themselves
    // make the old name fall back to the bundled copy and the new one findable.
    ASSERT_TRUE(fu->renameFile(download + "/x.txt", download + "/y.txt"));
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "bundled");
    EXPECT_EQ(fu->getStringFromFile("y.txt"), "downloaded");
    ASSERT_TRUE(fu->removeFile(download + "/y.txt"));
    EXPECT_FALSE(fu->isFileExist("y.txt"));

    // A fresh instance never reuses a value an earlier one handed out.
    const unsigned long last = fu->lookupGeneration();
    FileUtils::destroyInstance();
    // If the count began again with each instance, a value kept from the old one could match by
    // chance and pass stale results off as current.
    EXPECT_NE(FileUtils::getInstance()->lookupGeneration(), last);
}

TEST_F(FileUtilsTest, WritesUnderTheWritablePath)
{
    auto* fu = FileUtils::getInstance();
    std::string w = fu->getWritablePath();
    EXPECT_EQ(w, writable + "/");
    struct stat st;
    ASSERT_EQ(stat(w.c_str(), &st), 0) << "created on demand";

    std::string dir = w + "DownLoad/sub";
    EXPECT_TRUE(fu->createDirectory(dir));
    EXPECT_TRUE(fu->isDirectoryExist(dir));
    std::string file = dir + "/data.bin";
    // The explicit length keeps the zero byte and what follows; built from the literal alone, the
    // string would end after "a". The 0xff byte shows that nothing is treated as text on the way.
    std::string payload("a\0b\xff", 4);
    EXPECT_TRUE(fu->writeStringToFile(payload, file));
    EXPECT_EQ(fu->getStringFromFile(file), payload);
    Data data = fu->getDataFromFile(file);
    ASSERT_EQ(data.getSize(), 4);
    EXPECT_EQ(data.getBytes()[3], 0xff);
    EXPECT_EQ(fu->getFileSize(file), 4);
    EXPECT_TRUE(fu->removeFile(file));
    EXPECT_FALSE(fu->isFileExist(file));
    EXPECT_TRUE(fu->getDataFromFile(file).isNull());
    EXPECT_EQ(fu->getStringFromFile(file), "");

    // Relative targets are refused rather than written beside the working folder.
    qeltest::LogCapture logs;
    EXPECT_FALSE(fu->writeStringToFile("x", "relative.txt"));
    EXPECT_FALSE(fu->removeFile("relative.txt"));
    EXPECT_FALSE(fu->createDirectory("relative"));
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(FileUtilsTest, DefaultsFindTheBuildResourcesAndTheUserDataFolder)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
    // The instance may already have settled on its folders, so a new one is needed to pick up the
    // changed variable.
    FileUtils::destroyInstance();
    auto* fu = FileUtils::getInstance();
    // The checks in this test are EXPECT rather than ASSERT: an early return would skip restoring
    // the environment at the end.
    EXPECT_EQ(fu->getWritablePath(), tmp / "xdg/qelgame/");
    EXPECT_TRUE(fu->isDirectoryExist(tmp / "xdg/qelgame"));
    // The test programs live in <build>/tests, the resources in <build>/res.
    std::string expectedRoot = std::filesystem::weakly_canonical(std::string(QEL_BUILD_DIR) + "/res").string() + "/";
    EXPECT_EQ(fu->getDefaultResourceRootPath(), expectedRoot);
    EXPECT_TRUE(fu->isFileExist("Fnt/MicrosoftYaHeiGB.ttf"));
    // Unset and empty are different states, so a variable that did not exist before is removed
    // instead of being set to an empty string.
    if (saved) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // Drops the instance that points into the temporary folder, so that the next user gets one
    // built from the restored environment.
    FileUtils::destroyInstance();
}

} // namespace
