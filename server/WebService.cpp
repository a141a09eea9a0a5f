/*
 * Answers the game client's login, account, room and notice requests over HTTP, plus a set of
 * small HTML pages, under limits on connections, time and bytes. open() binds the port and
 * registers the routes, start() runs the accept loop on a thread of its own, and stop() ends it.
 * The accept thread passes each socket through the gate to a worker, which reads requests through
 * a BoundedStream. The route handlers call login(), data() or page(), which return a WebReply and
 * never touch the socket. Handlers run on several workers at once and share the account store,
 * throttle, notices and config.
 */
#include "server/WebService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "server/FormData.h"
#include "server/GameCatalog.h"
#include "server/Log.h"
#include "server/LoginPayload.h"
#include "server/LoginThrottle.h"
#include "server/WebConnectionGate.h"

namespace qelserver {
namespace {

const char kJson[] = "application/json; charset=utf-8";
const char kText[] = "text/plain; charset=utf-8";
const char kHtml[] = "text/html; charset=utf-8";

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void putString(JsonWriter& w, const char* key, const std::string& value)
{
    w.Key(key);
    // The length is passed along, so a zero byte inside the value is escaped instead of ending the
    // text early.
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

WebReply jsonReply(int status, const rapidjson::StringBuffer& sb)
{
    return {status, kJson, std::string(sb.GetString(), sb.GetSize())};
}

// A refusal is status 200 as well; only "success" tells the outcome. On success msg carries the
// session key and url the base address, on refusal msg is the text for the player and both
// addresses are empty.
WebReply loginReply(bool success, const std::string& msg, const std::string& url, const std::string& url2)
{
    rapidjson::StringBuffer sb;
    JsonWriter w(sb);
    w.StartObject();
    w.Key("success");
    w.Bool(success);
    putString(w, "msg", msg);
    putString(w, "url", url);
    putString(w, "url2", url2);
    w.EndObject();
    return jsonReply(200, sb);
}

// A data request whose session key does not check out. The members the
// client looks for are absent, so its parser treats the reply as a failure.
WebReply keyRefused()
{
    rapidjson::StringBuffer sb;
    JsonWriter w(sb);
    w.StartObject();
    w.Key("success");
    w.Bool(false);
    putString(w, "msg", "登录已失效，请重新登录");
    w.EndObject();
    return jsonReply(403, sb);
}

std::string shortText(const std::string& s) { return logQuote(s, 48); }

// A monotonic clock: deadlines and throttle times do not jump when the system time is set.
int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void socketAddress(int sock, bool local, std::string& ip, int& port)
{
    sockaddr_storage ss{};
    socklen_t len = sizeof(ss);
    int rc = local ? getsockname(sock, reinterpret_cast<sockaddr*>(&ss), &len)
                   : getpeername(sock, reinterpret_cast<sockaddr*>(&ss), &len);
    ip.clear();
    port = 0;
    // Only IPv4 is turned into text. Any other family, or a failed lookup, leaves an empty ip and
    // port 0, and the gate then counts all such connections as one address.
    if (rc != 0 || ss.ss_family != AF_INET)
        return;
    const auto* in = reinterpret_cast<const sockaddr_in*>(&ss);
    char text[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
    ip = text;
    port = ntohs(in->sin_port);
}

// One connection's bytes as the HTTP library reads and writes them, with
// the limits the library lacks: a request (head and body, in any transfer
// encoding) must arrive in full before its deadline and within a byte
// budget, or reading fails and the connection is closed. Buffered, and kept
// for the whole connection, so bytes of a following request are not lost.
class BoundedStream : public httplib::Stream {
public:
    BoundedStream(int sock, int64_t writeTimeoutMs, WebConnectionGate& gate)
        : _sock(sock)
        , _writeTimeoutMs(writeTimeoutMs)
        , _gate(gate)
    {
    }

    // The next request starts: its deadline and its byte budget.
    void beginRequest(int64_t deadlineMs, std::size_t maxBytes)
    {
        _deadlineMs = deadlineMs;
        _budget = maxBytes;
        _overLimit = false;
        _late = false;
    }
    bool overLimit() const { return _overLimit; }
    bool late() const { return _late; }
    bool hasBuffered() const { return _pos < _buf.size(); }

    // Also true once the peer has closed, because poll reports that as readable; the read that
    // follows then finds the end.
    bool is_readable() const override { return hasBuffered() || waitFor(POLLIN, _deadlineMs - steadyMs()); }
    bool is_writable() const override { return waitFor(POLLOUT, _writeTimeoutMs); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (size == 0)
            return 0;
        if (!hasBuffered() && !fill())
            return -1;
        std::size_t n = std::min(size, _buf.size() - _pos);
        // A read that would pass the budget fails whole instead of being shortened: with 100 bytes
        // left, 150 buffered and 200 asked for, n is 150 and nothing is handed over.
        if (n > _budget) {
            _overLimit = true;
            return -1;
        }
        memcpy(ptr, _buf.data() + _pos, n);
        _pos += n;
        // Bytes are charged when handed to the library, not when received, so buffered bytes of a
        // following request count against that request's budget.
        _budget -= n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t n;
        do {
            // MSG_NOSIGNAL turns a write to a vanished peer into an error return; without it
            // SIGPIPE could end the whole process.
            n = ::send(_sock, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { socketAddress(_sock, false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { socketAddress(_sock, true, ip, port); }
    socket_t socket() const override { return _sock; }

private:
    bool waitFor(short events, int64_t ms) const
    {
        if (ms <= 0)
            return false;
        // While it waits for bytes the connection may be dropped for a new one.
        const bool reading = events == POLLIN;
        // Only waits for input are marked. A connection blocked on sending its reply stays at work
        // for the gate and is not dropped for a newcomer.
        if (reading)
            _gate.setWaiting(_sock, true);
        pollfd p{_sock, events, 0};
        int rc;
        do {
            rc = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(ms, 60000)));
        } while (rc < 0 && errno == EINTR);
        if (reading)
            _gate.setWaiting(_sock, false);
        // An error or a hang-up on the socket counts as ready too; the recv or send that follows
        // reports it.
        return rc > 0;
    }

    bool fill()
    {
        // Reached when the request has used exactly its budget and the library asks for more.
        // Without this check the worker would wait for bytes that read() must refuse anyway.
        if (_budget == 0) {
            _overLimit = true;
            return false;
        }
        // The deadline is a fixed moment, so each wait gets only what is left of it: if bytes
        // trickle in until 4900 ms of a 5000 ms allowance, the next wait lasts at most 100 ms.
        if (!waitFor(POLLIN, _deadlineMs - steadyMs())) {
            _late = true;
            return false;
        }
        _buf.resize(4096);
        ssize_t n;
        do {
            n = ::recv(_sock, &_buf[0], _buf.size(), 0);
        } while (n < 0 && errno == EINTR);
        // Zero means that the peer closed or the gate shut the socket down. The buffer was already
        // grown to 4096 bytes, so it must be emptied, or hasBuffered() would offer bytes that
        // never came. Neither flag is set, so serve() logs no limit for it.
        if (n <= 0) {
            _buf.clear();
            _pos = 0;
            return false;
        }
        _buf.resize(static_cast<std::size_t>(n));
        _pos = 0;
        return true;
    }

    int _sock;
    int64_t _writeTimeoutMs;
    WebConnectionGate& _gate;
    int64_t _deadlineMs = 0;
    std::size_t _budget = 0;
    bool _overLimit = false;
    bool _late = false;
    std::string _buf;
    std::size_t _pos = 0;
};

// The library hands every connection its accept loop takes to its task
// queue, from the accept thread. This queue runs the hand-over there and
// then, so the server's gate sees each connection before it can wait for a
// worker; the end of the accept loop ends the workers too.
class HandOverAtOnce : public httplib::TaskQueue {
public:
    explicit HandOverAtOnce(std::function<void()> onShutdown) : _onShutdown(std::move(onShutdown)) {}
    void enqueue(std::function<void()> fn) override { fn(); }
    // The library calls this from the accept thread when its loop ends, so that thread waits for
    // the workers before it finishes.
    void shutdown() override { _onShutdown(); }

private:
    std::function<void()> _onShutdown;
};

// The library's server with each connection admitted by a gate and served
// through a BoundedStream by a worker of its own.
class BoundedServer : public httplib::Server {
public:
    // open() replaces firstByteMs, requestDeadlineMs and maxRequestBytes with configured values;
    // the other limits keep the figures given here.
    int64_t firstByteMs = 1000;
    int64_t requestDeadlineMs = 5000;
    int64_t keepAliveMs = 2000;
    int64_t writeTimeoutMs = 5000;
    int keepAliveMax = 5;
    std::size_t maxRequestBytes = 64 * 1024;

    BoundedServer() { limitConnections(64, 32); }

    // Before listening: as many workers as connections kept at once.
    void limitConnections(std::size_t workers, std::size_t perAddress)
    {
        _workerCount = workers > 0 ? workers : 1;
        _gate = std::make_unique<WebConnectionGate>(perAddress, _workerCount);
        // The library calls this factory when its accept loop starts and owns the queue it
        // returns. The pool itself stays with the server, because process_and_close_socket() puts
        // work on it directly.
        new_task_queue = [this] {
            _workers = std::make_unique<httplib::ThreadPool>(_workerCount);
            return new HandOverAtOnce([this] { endWorkers(); });
        };
    }

    ~BoundedServer() override { endWorkers(); }

    // The library listens with a backlog of 5; listen() again sets a longer one.
    bool widenBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
    // The library closes its socket only when it stops serving: a port bound
    // and never served is given back here.
    void closeUnserved()
    {
        // Swapping in INVALID_SOCKET takes the descriptor away from the library, so it is closed
        // once only.
        const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
        if (sock != INVALID_SOCKET)
            ::close(sock);
    }

private:
    void endWorkers()
    {
        // Called at the end of the accept loop and again by the destructor; the second call finds
        // no pool and does nothing.
        if (!_workers)
            return;
        // The order matters: shutting the sockets down wakes workers blocked in a wait, while the
        // pool's shutdown joins its threads and would otherwise sit through their timeouts.
        _gate->shutdownAll();
        _workers->shutdown();
        _workers.reset();
    }

    // On the accept thread (see HandOverAtOnce).
    bool process_and_close_socket(socket_t sock) override
    {
        std::string ip;
        int port = 0;
        socketAddress(sock, false, ip, port);
        // A refused socket never reaches a worker, so it is closed right here. Once admitted, it
        // belongs to serve(), which must both release it from the gate and close it.
        if (!_gate->admit(sock, ip)) {
            ::close(sock);
            return false;
        }
        _workers->enqueue([this, sock] { serve(sock); });
        return true;
    }

    void serve(socket_t sock)
    {
        BoundedStream stream(sock, writeTimeoutMs, *_gate);
        for (int n = 0; n < keepAliveMax && is_running(); ++n) {
            // A connection that says nothing (first) or nothing more (later) goes.
            const int64_t idleMs = n == 0 ? firstByteMs : keepAliveMs;
            // This first deadline covers only the wait for a byte and uses none of the budget.
            // With the default figures, a first byte after 900 ms starts a fresh 5000 ms, so the
            // request must be complete by 5900 ms. An idle connection that runs out here leaves
            // without a log line, as is_readable() does not set the late flag.
            stream.beginRequest(steadyMs() + idleMs, maxRequestBytes);
            if (!stream.is_readable())
                break;
            stream.beginRequest(steadyMs() + requestDeadlineMs, maxRequestBytes);
            bool closed = false;
            // On the last allowed round (n is 4 when keepAliveMax is 5) the library is told so,
            // and its reply announces that the connection closes.
            const bool ok = process_request(stream, n + 1 == keepAliveMax, closed, [](httplib::Request&) {});
            // The library sees just a failed read; these flags hold the reason, and they end the
            // connection whatever process_request() returned.
            if (stream.overLimit() || stream.late()) {
                std::string ip;
                int port = 0;
                stream.get_remote_ip_and_port(ip, port);
                serverLogRepeat("web: request from %s:%d %s; connection closed", ip.c_str(), port,
                    stream.overLimit() ? "over the size limit" : "not complete in time");
                break;
            }
            if (!ok || closed)
                break;
        }
        // Release comes before close: once closed, the number may be given to a newly accepted
        // connection, and a late release would remove that one's entry from the gate.
        _gate->release(sock);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }

    std::size_t _workerCount = 64;
    std::unique_ptr<WebConnectionGate> _gate;
    std::unique_ptr<httplib::ThreadPool> _workers;
};

// A missing field reads as empty text, so callers cannot tell it from one that was sent empty.
std::string valueOf(const std::map<std::string, std::string>& m, const char* key)
{
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

} // namespace

// Exists from a successful open() until stop(). A joinable thread means that start() has run,
// which is how stop() chooses between ending the accept loop and just closing the bound socket.
struct WebService::Impl {
    BoundedServer server;
    std::thread thread;
};

WebService::WebService(AccountStore* accounts, const Notices& notices, std::function<int(int)> gamePort)
    : _accounts(accounts)
    , _notices(notices)
    , _gamePort(std::move(gamePort))
{
}

// The accept thread and the handlers use this object's members, so they must have ended before
// those are destroyed.
WebService::~WebService() { stop(); }

// Uses the port really bound, so a configured port of 0 still yields an address that clients can
// reach.
std::string WebService::baseUrl() const { return "http://" + _config.host + ":" + std::to_string(_port) + "/"; }

// One table serves both as the list of pages that page() accepts and as the links of the index.
// Names match by exact case. It is built once and only read afterwards, so workers can share it
// without a lock.
const std::map<std::string, std::string>& WebService::pageTitles()
{
    static const std::map<std::string, std::string> titles = {
        {"bank.aspx", "银行"},
        {"bank_Exchange.aspx", "兑换"},
        {"exchange_record.aspx", "兑换记录"},
        {"stored_value.aspx", "充值"},
        {"web_stored_record.aspx", "充值记录"},
        {"user_info.aspx", "个人信息"},
        {"game_record.aspx", "游戏记录"},
        {"finance.aspx", "棋牌财务记录"},
        {"financedw.aspx", "电玩财务记录"},
        {"bank_finance.aspx", "银行中心财务记录"},
        {"ac_security.aspx", "账户安全"},
        {"user_info_edit.aspx", "修改个人信息"},
        {"report_record.aspx", "举报记录"},
        {"match_info.aspx", "赛事安排"},
        {"instant_ranking.aspx", "即时排名"},
        {"history_ranking.aspx", "历史排名"},
        {"my_results.aspx", "我的成绩"},
        {"points_race.aspx", "积分赛"},
        {"lottery.aspx", "活动信息"},
        {"lottery_game1.aspx", "棋牌抽奖"},
        {"lottery_stored.aspx", "充值抽奖"},
        {"lottery_water.aspx", "棋牌流水兑换"},
        {"lottery_water_fishing.aspx", "捕鱼流水兑换"},
        {"lottery_rebate_intro2.aspx", "满局送分"},
        {"lottery_SignIn.aspx", "签到奖励"},
        {"customer.aspx", "客服中心"},
        {"promotion_sys.aspx", "推广系统"},
    };
    return titles;
}

WebReply WebService::login(const std::string& body, const std::string& address)
{
    std::map<std::string, std::string> form;
    LoginPayload payload;
    std::string why;
    if (!parseFormBody(body, &form)) {
        why = "body does not decode";
    } else if (form.find("p") == form.end()) {
        why = "no \"p\" in the body";
    } else if (!decodeLoginPayload(form["p"], &payload, &why)) {
        // why is set
    }
    // A non-empty reason is the only sign of failure, so each failing branch has to set it,
    // decodeLoginPayload() included; otherwise the login would go on with a payload that was not
    // filled in.
    if (!why.empty()) {
        serverLogRepeat("web: login refused: %s", why.c_str());
        return loginReply(false, "登录请求无效，请更新客户端后重试", "", "");
    }
    const LoginThrottle::Attempt attempt{payload.account, payload.machineHash, address};
    const int64_t now = steadyMs();
    // Checked before the store is asked, so a throttled try costs no password check and is not
    // counted as a further miss.
    if (_throttle.waitMs(attempt, now) > 0)
        return loginReply(false, "登录尝试过于频繁，请稍后再试", "", "");
    std::string key;
    switch (_accounts->login(payload.account, payload.passwordHash, &key)) {
    case AccountStore::LoginResult::Ok:
        _throttle.succeeded(attempt, now);
        serverLogRepeat("web: %s logged in", shortText(payload.account).c_str());
        return loginReply(true, key, baseUrl(), _config.url2);
    // An unknown account and a wrong password share one path: the same miss, log line and reply,
    // so the answer does not tell whether the account exists.
    case AccountStore::LoginResult::UnknownAccount:
    case AccountStore::LoginResult::WrongPassword: break;
    }
    const int misses = _throttle.failed(attempt, now);
    // Names can change with every try: counted past a few lines.
    serverLogRepeat("web: login of %s refused: wrong account or password (%d in a row)",
        shortText(payload.account).c_str(), misses);
    return loginReply(false, "账号或密码错误", "", "");
}

WebReply WebService::data(const std::string& body)
{
    std::map<std::string, std::string> form;
    if (!parseFormBody(body, &form)) {
        serverLogRepeat("web: data request body does not decode");
        return {400, kText, "bad request body"};
    }
    const std::string action = valueOf(form, "action");
    // The two notices are answered before any session check, so they need neither uid nor key.
    if (action == "getnotice2")
        return {200, kText, _notices.login};
    if (action == "getnotice")
        return {200, kText, _notices.hall};

    const std::string uid = valueOf(form, "uid");
    // An action added further down is covered by the key check only if its name is in this
    // condition too.
    if (action == "getuserinfo" || action == "getrooms" || action == "getgameip") {
        if (!_accounts->checkKey(uid, valueOf(form, "key"))) {
            serverLogRepeat(
                "web: %s for \"%s\" refused: session key not valid", action.c_str(), shortText(uid).c_str());
            if (action == "getrooms") // an empty body is the rooms failure the hall shows
                return {403, kText, ""};
            return keyRefused();
        }
    }

    if (action == "getuserinfo") {
        AccountInfo info;
        if (!_accounts->get(uid, &info))
            return keyRefused();
        rapidjson::StringBuffer sb;
        JsonWriter w(sb);
        w.StartObject();
        // The nick sent is the numeric user id as text, and the balances are formatted strings,
        // not JSON numbers.
        putString(w, "nick", std::to_string(info.userId));
        putString(w, "bank", formatCents(info.bankCents));
        putString(w, "qpcoin", formatCents(info.cardCents));
        putString(w, "dwcoin", formatCents(info.arcadeCents));
        w.EndObject();
        return jsonReply(200, sb);
    }

    if (action == "getrooms") {
        const GameInfo* game = findGameByCode(valueOf(form, "gid"));
        if (!game)
            serverLogRepeat("web: rooms of unknown game \"%s\"", shortText(valueOf(form, "gid")).c_str());
        int port = game ? _gamePort(game->type) : 0;
        rapidjson::StringBuffer sb;
        JsonWriter w(sb);
        w.StartArray();
        // An unknown game, or one without a port, gives an empty list: the body is "([])" with
        // status 200, unlike the empty 403 body for a bad key. All rooms of a game carry the same
        // host and port, so they differ only in id and settings.
        if (game && port > 0) {
            for (const RoomInfo& r : game->rooms) {
                w.StartObject();
                w.Key("id");
                w.Int(r.id);
                putString(w, "name", r.name);
                w.Key("antes");
                w.Double(r.antes);
                w.Key("limitpoint");
                w.Double(r.limitpoint);
                w.Key("roomtype");
                w.Int(r.roomtype);
                putString(w, "race_time", r.raceTime);
                w.Key("race_status");
                w.Int(r.raceStatus);
                w.Key("Port");
                w.Int(port);
                putString(w, "IP", _config.host);
                w.EndObject();
            }
        }
        w.EndArray();
        // The hall drops one wrapper character on each side before parsing.
        return {200, kText, "(" + std::string(sb.GetString(), sb.GetSize()) + ")"};
    }

    if (action == "getgameip") {
        const GameInfo* game = findGameByCode(valueOf(form, "gid"));
        int port = game ? _gamePort(game->type) : 0;
        // The body stays empty on this 404, because send() marks the reply and the error handler
        // leaves marked replies alone.
        if (port <= 0)
            return {404, kText, ""};
        rapidjson::StringBuffer sb;
        JsonWriter w(sb);
        w.StartArray();
        // The array's order is its meaning: host first, then the port, which is sent as a string
        // as well.
        w.String(_config.host.c_str());
        w.String(std::to_string(port).c_str());
        w.EndArray();
        return jsonReply(200, sb);
    }

    serverLogRepeat("web: unknown data action \"%s\"", shortText(action).c_str());
    return {400, kText, "unknown action"};
}

WebReply WebService::page(const std::string& name, const std::map<std::string, std::string>& query)
{
    const auto& titles = pageTitles();
    auto it = titles.find(name);
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    if (it == titles.end()) {
        // The name is cut to 80 bytes before escaping, so the cut cannot fall inside an escape
        // sequence.
        html += "页面不存在</title></head><body><h1>页面不存在</h1><p>" + htmlEscape(name.substr(0, 80))
            + "</p></body></html>\n";
        return {404, kHtml, html};
    }
    html += htmlEscape(it->second) + "</title></head><body>\n<h1>" + htmlEscape(it->second) + "</h1>\n";
    const std::string uid = valueOf(query, "uid");
    AccountInfo info;
    // The account is loaded only after the key has checked out. If either step fails, the page
    // still comes with status 200 but shows the log-in-again text in place of the balances.
    if (_accounts->checkKey(uid, valueOf(query, "key")) && _accounts->get(uid, &info)) {
        html += "<p>账号：" + htmlEscape(info.account) + "（ID " + std::to_string(info.userId) + "）</p>\n";
        html += "<table border=\"1\" cellpadding=\"6\">\n";
        html += "<tr><td>银行</td><td>" + formatCents(info.bankCents) + "</td></tr>\n";
        html += "<tr><td>棋牌币</td><td>" + formatCents(info.cardCents) + "</td></tr>\n";
        html += "<tr><td>电玩币</td><td>" + formatCents(info.arcadeCents) + "</td></tr>\n";
        html += "</table>\n<p>本页面由本地服务器提供，暂无更多内容。</p>\n";
    } else {
        html += "<p>登录已失效，请在客户端重新登录后再打开本页面。</p>\n";
    }
    html += "</body></html>\n";
    return {200, kHtml, html};
}

bool WebService::open(const WebConfig& config, std::string* error)
{
    // Must not be called while serving: replacing an Impl whose thread is still joinable would
    // terminate the program, so stop() comes first.
    _config = config;
    _impl = std::make_unique<Impl>();
    BoundedServer& s = _impl->server;
    // The library's cap covers the body alone, the stream's budget the whole request: for a cap of
    // 65536 bytes the budget is 65536 + 16384 = 81920.
    s.set_payload_max_length(config.maxBodyBytes);
    s.firstByteMs = config.firstByteMs;
    s.requestDeadlineMs = config.requestDeadlineMs;
    // Head, body and the framing of a chunked body.
    s.maxRequestBytes = config.maxBodyBytes + 16 * 1024;
    // Raised to at least 1 before the cast, since a negative int would turn into an enormous
    // unsigned count.
    s.limitConnections(static_cast<std::size_t>(std::max(config.workers, 1)),
        static_cast<std::size_t>(std::max(config.connectionsPerAddress, 1)));

    // Handlers capture this by value, as they run long after open() has returned.
    auto send = [](httplib::Response& res, const WebReply& r) {
        res.status = r.status;
        res.set_content(r.body, r.contentType.c_str());
        // Marks a reply of ours, even an error with an empty body, for the error handler.
        res.set_header("X-Qel-Reply", "1");
    };
    // The client posts to "data/login.ashx?"; the query part is empty.
    s.Post(R"(/+data/login\.ashx/?)", [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, login(req.body, req.remote_addr));
    });
    // The leading "/+" accepts repeated slashes: baseUrl() ends in one, so a path joined to it
    // with a slash of its own still matches.
    s.Post(R"(/+data/client_data\.ashx/?)",
        [this, send](const httplib::Request& req, httplib::Response& res) { send(res, data(req.body)); });
    s.Get(R"(/+([A-Za-z0-9_]+\.aspx))", [this, send](const httplib::Request& req, httplib::Response& res) {
        // The library's parameters may repeat a name; the map keeps a single value for each.
        std::map<std::string, std::string> query(req.params.begin(), req.params.end());
        send(res, page(req.matches[1], query));
    });
    s.Get("/", [send](const httplib::Request&, httplib::Response& res) {
        std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>游戏大厅</title></head>"
                           "<body><h1>游戏大厅本地服务</h1><ul>\n";
        for (const auto& kv : pageTitles())
            html += "<li><a href=\"/" + kv.first + "\">" + kv.second + "</a></li>\n";
        html += "</ul></body></html>\n";
        send(res, {200, kHtml, html});
    });
    // Errors the handlers did not answer themselves: unknown paths, bodies
    // over the cap, request lines that do not parse.
    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // The library calls this handler for handlers' own error statuses as well. Without the
        // mark, the deliberately empty 403 of "getrooms" would be overwritten with "error 403".
        if (res.has_header("X-Qel-Reply"))
            return;
        serverLogRepeat("web: %s %s refused with %d",
            req.method.empty() ? "(unparsed request)" : shortText(req.method).c_str(), shortText(req.path).c_str(),
            res.status);
        res.set_content("error " + std::to_string(res.status) + "\n", kText);
    });

    // Address reuse lets a restart bind while the last run's connections
    // wait out their close; port sharing (the library's default too) would
    // let a second back end take half of this one's connections.
    s.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    bool bound;
    if (config.port == 0) {
        // With port 0 the system picks a free port, which is returned and kept for baseUrl().
        _port = s.bind_to_any_port(config.host);
        bound = _port > 0;
    } else {
        bound = s.bind_to_port(config.host, config.port);
        _port = config.port;
    }
    // The socket listens from the bind on, so clients may connect before start() and queue until
    // the accept loop runs. Failing to widen the queue is only logged; the service goes on with
    // the shorter one.
    if (bound && !s.widenBacklog(config.backlog))
        serverLog("web: cannot widen the listen backlog: %s", strerror(errno));
    if (!bound) {
        *error = "web service cannot listen on " + config.host + ":" + std::to_string(config.port);
        _impl.reset();
        _port = 0;
        return false;
    }
    return true;
}

void WebService::start()
{
    // Does nothing before a successful open() or when already started.
    if (!_impl || _impl->thread.joinable())
        return;
    // The thread stays in this call until stop(). The wait below gives up after 5000 sleeps of a
    // millisecond, so start() returns even if the loop never comes up.
    _impl->thread = std::thread([this] { _impl->server.listen_after_bind(); });
    // The library's stop() does nothing until its accept loop has begun; a
    // stop that came earlier would leave the loop waiting in accept for good.
    for (int i = 0; i < 5000 && !_impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WebService::stop()
{
    if (!_impl)
        return;
    if (_impl->thread.joinable()) {
        // Ending the accept loop also ends the workers, so after the join nothing uses the Impl
        // and it can be destroyed. This must not run on a worker: it would join the accept thread,
        // which is itself waiting for that worker.
        _impl->server.stop();
        _impl->thread.join();
    } else {
        _impl->server.closeUnserved();
    }
    _impl.reset();
}

} // namespace qelserver
