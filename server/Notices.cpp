/*
 * Supplies the operator's notice texts from a JSON file, with built-in texts as the fallback.
 * Seeding writes the built-in texts under the same three keys that loading looks up, so a key must
 * change in both places. A separate step prepares the in-game text for its field in a frame.
 */
#include "server/Notices.h"

#include <sys/stat.h>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "server/AtomicFile.h"
#include "server/Log.h"

namespace qelserver {

Notices defaultNotices()
{
    Notices n;
    n.login = "欢迎来到游戏大厅！\n本服务为本地测试服务，测试账号 test01s，密码 k908172。\n请文明游戏，合理安排时间。";
    n.hall = "欢迎来到游戏大厅，祝您游戏愉快！本地服务器运行中。";
    n.game = "欢迎进入游戏，祝您好运！";
    return n;
}

void keepDefaultNotices(const std::string& dataDir)
{
    const std::string path = dataDir + "/notices.json";
    struct stat st {};
    // Whatever already stands at this path is left alone, so an operator's edits survive a
    // restart.
    if (dataDir.empty() || ::stat(path.c_str(), &st) == 0)
        return;
    const Notices n = defaultNotices();
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    w.Key("login");
    w.String(n.login.c_str());
    w.Key("hall");
    w.String(n.hall.c_str());
    w.Key("game");
    w.String(n.game.c_str());
    w.EndObject();
    std::string out(sb.GetString(), sb.GetSize());
    writeFileAtomically(path, out + "\n");
}

Notices loadNotices(const std::string& dataDir)
{
    Notices n = defaultNotices();
    if (dataDir.empty())
        return n;
    const std::string path = dataDir + "/notices.json";
    std::string text;
    if (!readWholeFile(path, &text, 64 * 1024)) {
        // An absent file is normal and falls back silently; the log line is kept for one that
        // exists but could not be read within the limit.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            serverLog("notices file %s cannot be read or is over 64 KB; using the default notices", path.c_str());
        return n;
    }
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deep nesting in the file cannot exhaust the call
    // stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        serverLog("notices file %s does not parse; using the default notices", path.c_str());
        return n;
    }
    struct Item {
        const char* key;
        std::string* target;
    };
    Item items[] = {{"login", &n.login}, {"hall", &n.hall}, {"game", &n.game}};
    // Each text falls back on its own: a file with only a valid "hall" changes that one and logs
    // the other two.
    for (const Item& it : items) {
        auto m = doc.FindMember(it.key);
        if (m != doc.MemberEnd() && m->value.IsString())
            *it.target = m->value.GetString();
        else
            serverLog("notices file %s has no text \"%s\"; using the default", path.c_str(), it.key);
    }
    return n;
}

std::string gameNoticeField(const std::string& text, int passes)
{
    std::string clean;
    for (char c : text) {
        // The '#' must go too, since it separates the text from the pass count: "a#b;c" with 2
        // passes becomes "abc#2".
        if (c == '&' || c == '#' || c == ';' || c == '\0')
            continue;
        clean += c;
    }
    return clean + "#" + std::to_string(passes);
}

} // namespace qelserver
