// The account store on disk: balances and rounds that survive a restart,
// the one-time migration of an older server's file, and data the server
// must refuse to start on rather than overwrite. Stores in memory all start
// from one seeded copy and must never share what they do.
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ServerFixture.h"
#include "server/AccountStore.h"
#include "server/Md5.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

// Binary mode puts the bytes on disk unchanged, and the stream closes on return, so a store opened
// next reads the full text. A failed write is not reported here.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Builds one JSON object. The name goes in unescaped, so a caller can pass a JSON escape through
// it. Without a password the entry gets the MD5 of "pw" plus the name, which is what a later login
// must send; a given password is written as it stands, not hashed.
std::string accountEntry(const std::string& name, int id, int64_t card, const std::string& password = "")
{
    char buf[256];
    // snprintf would cut the entry at 255 characters, so names must stay short. The temporary
    // string from the conditional lives until the call returns, which keeps its c_str() valid.
    snprintf(buf, sizeof(buf),
        "{\"account\":\"%s\",\"password\":\"%s\",\"user_id\":%d,\"bank_cents\":100,\"card_cents\":%" PRId64
        ",\"arcade_cents\":7}",
        name.c_str(), (password.empty() ? md5UpperHex("pw" + name) : password).c_str(), id, card);
    return buf;
}

// Entry i is "player<i>" with id 20000 + i and 1000 + i cents on the card, so a test can work out
// any balance from the name: player7 holds 1007.
std::string accountsFile(int count)
{
    std::string text = "{\"accounts\":[\n";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        if (i)
            text += ",\n";
        text += accountEntry("player" + std::to_string(i), 20000 + i, 1000 + i);
    }
    return text + "\n]}\n";
}

// Runs a statement directly through SQLite, past the store's own checks, to plant values the store
// would not write. SQLite creates the file if it is missing. A failed ASSERT leaves only this
// helper; the calling test goes on.
void sql(const std::string& path, const std::string& statement)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The message comes from SQLite's allocator and must go back to it; after a success it is
    // null, which sqlite3_free accepts.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Another program's database in WAL mode, left with changes in its log and
// the log's index (that program was killed, or is between checkpoints).
void foreignDatabaseWithItsLog(const std::string& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Normally the last connection to close copies the log into the database and deletes it. This
    // setting leaves the -wal file and its -shm index on disk, as a killed process would.
    EXPECT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    // With automatic checkpoints off, the table and its row stay in the log.
    EXPECT_EQ(sqlite3_exec(db,
                  "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                  "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('x');"
                  "PRAGMA user_version = 1;",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // Without this check, a log that was folded in after all would turn the cases built on it into
    // plain-database cases unnoticed.
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

} // namespace

// Two stores use the same folder one after the other. The inner scope ends the first, so whatever
// the second reports was read back from disk.
TEST(AccountStoreTest, BalancesAndHouseSurviveARestartAndNeverGoNegative)
{
    const std::string dir = makeTempDir();
    int64_t total = 0;
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        total = store.totalCents();
        int64_t after = 0;
        // What leaves an account goes to the house and the other way round: -1250 here and +99
        // below leave the house at 1151 and the total unchanged.
        EXPECT_TRUE(store.adjust("test02s", CoinKind::Card, -1250, &after));
        EXPECT_EQ(after, 500000 - 1250);
        // A refused movement must change nothing; the balances read after the restart would show
        // it if one did.
        EXPECT_FALSE(store.adjust("test02s", CoinKind::Card, -10000000, &after));
        EXPECT_FALSE(store.adjust("test02s", CoinKind::Bank, -1));
        // The ends of the range: INT64_MIN has no positive counterpart to book on the house, and
        // INT64_MAX added to a positive balance overflows. Both must be refused before any such
        // arithmetic.
        EXPECT_FALSE(store.adjust("test02s", CoinKind::Card, INT64_MIN));
        EXPECT_FALSE(store.adjust("test02s", CoinKind::Card, INT64_MAX));
        EXPECT_FALSE(store.adjust("nobody", CoinKind::Card, 100));
        EXPECT_TRUE(store.adjust("test02s", CoinKind::Arcade, 99));
        EXPECT_EQ(store.houseCents(), 1250 - 99);
        EXPECT_EQ(store.totalCents(), total);
    }
    AccountStore again;
    std::string error;
    ASSERT_TRUE(again.open(dir, &error)) << error;
    AccountInfo info;
    ASSERT_TRUE(again.get("test02s", &info));
    EXPECT_EQ(info.cardCents, 500000 - 1250);
    EXPECT_EQ(info.arcadeCents, 500000 + 99);
    EXPECT_EQ(info.bankCents, 0);
    EXPECT_EQ(again.houseCents(), 1250 - 99);
    EXPECT_EQ(again.totalCents(), total);
    EXPECT_EQ(formatCents(info.cardCents), "4987.50");
    // The whole part of -5 cents is 0 and carries no sign, so the minus has to be written
    // separately.
    EXPECT_EQ(formatCents(-5), "-0.05");
    // Keys are only made by a login, and do not outlive the process.
    std::string key;
    EXPECT_FALSE(again.checkKey("test01s", "7A0C55E1B39D42F08C6E1D7B94A3F260"));
    EXPECT_EQ(again.login("test01s", md5UpperHex("k908172"), &key), AccountStore::LoginResult::Ok);
    EXPECT_TRUE(again.checkKey("test01s", key));
    std::filesystem::remove_all(dir);
}

// One store is changed in several ways while others open beside it and after it; each of them must
// show the seed balances and totals.
TEST(AccountStoreTest, StoresInMemoryStartSeededAndNeverShareAMovement)
{
    std::string error;
    AccountStore first;
    ASSERT_TRUE(first.open("", &error)) << error;
    const int64_t total = first.totalCents();
    EXPECT_EQ(first.accountCount(), seedAccounts().size());
    EXPECT_EQ(first.houseCents(), 0);

    // Money moves, a round stays open, an account is made: all in the first.
    int64_t after = 0;
    EXPECT_TRUE(first.adjust("test02s", CoinKind::Card, -300, &after));
    EXPECT_EQ(after, 500000 - 300);
    const RoundId round = first.openRound("test/1");
    // A stake leaves the account but belongs to nobody until the round settles. The total counts
    // it, so only the new account's 5 cents raise the total below.
    EXPECT_TRUE(first.stake(round, "test01s", CoinKind::Card, 700));
    EXPECT_TRUE(first.createAccount("fresh01", md5UpperHex("pw"), 30001, 0, 5, 0));
    // The same name under another id is refused and adds no money, which is why the total grows by
    // 5 and not by 10.
    EXPECT_FALSE(first.createAccount("fresh01", md5UpperHex("pw"), 30002, 0, 5, 0));
    EXPECT_EQ(first.openStakeCents(), 700);
    EXPECT_EQ(first.totalCents(), total + 5);

    // A store opened next, and one opened before anything moved, see none of it.
    for (int i = 0; i < 2; ++i) {
        AccountStore other;
        ASSERT_TRUE(other.open("", &error)) << error;
        AccountInfo info;
        ASSERT_TRUE(other.get("test02s", &info));
        EXPECT_EQ(info.cardCents, 500000);
        ASSERT_TRUE(other.get("test01s", &info));
        EXPECT_EQ(info.cardCents, 10000000);
        EXPECT_FALSE(other.get("fresh01", &info));
        EXPECT_EQ(other.openStakeCents(), 0);
        EXPECT_EQ(other.totalCents(), total);
        EXPECT_EQ(other.houseCents(), 0);
        // Its first round is its own first, whatever the other stores opened.
        EXPECT_EQ(other.openRound("test/2"), round);
        // The first pass leaves a change behind when its store ends. The second pass would see it
        // as a house balance of 1 if that store's data were used again as it was.
        if (i == 0) {
            EXPECT_TRUE(other.adjust("test01s", CoinKind::Bank, -1));
        }
    }
    // The round stayed open while the other stores ran. Settling it moves the 700 to the house,
    // beside the 300 from the adjustment.
    EXPECT_TRUE(first.settleRound(round));
    EXPECT_EQ(first.houseCents(), 300 + 700);

    // A closed store moves nothing and keeps no database behind.
    first.close();
    EXPECT_FALSE(first.adjust("test02s", CoinKind::Card, 1));
    EXPECT_FALSE(first.createAccount("fresh02", md5UpperHex("pw"), 30003, 0, 0, 0));
    EXPECT_EQ(first.accountCount(), 0u);

    // The database the first gave back serves the next store without a row of its own.
    AccountStore next;
    ASSERT_TRUE(next.open("", &error)) << error;
    // The result must be 499999; a leftover of the first store's -300 would give 499699.
    EXPECT_TRUE(next.adjust("test02s", CoinKind::Card, -1, &after));
    EXPECT_EQ(after, 500000 - 1);
    // Succeeds only if the first store's account of the same name and id is gone.
    EXPECT_TRUE(next.createAccount("fresh01", md5UpperHex("pw"), 30001, 0, 5, 0));
    const RoundId again = next.openRound("test/3");
    EXPECT_TRUE(next.stake(again, "test01s", CoinKind::Card, 100));
    EXPECT_EQ(next.openStakeCents(), 100);
    EXPECT_EQ(next.totalCents(), total + 5);
}

// One round is settled and one left open when the store ends. The next open must give back the
// open stakes only, and must do so once.
TEST(AccountStoreTest, OpenStakesOfAnUnsettledRoundAreRefundedAtTheNextStart)
{
    const std::string dir = makeTempDir();
    int64_t total = 0;
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        total = store.totalCents();
        // A settled round: the loser's stake stays with the house.
        RoundId done = store.openRound("wheel/1");
        ASSERT_TRUE(store.stake(done, "test01s", CoinKind::Card, 3000));
        ASSERT_TRUE(store.stake(done, "test02s", CoinKind::Card, 1000));
        ASSERT_TRUE(store.credit(done, "test02s", CoinKind::Card, 2500)); // a winner: covered
        // Settling leaves the house with 3000 + 1000 - 2500 = 1500 cents.
        ASSERT_TRUE(store.settleRound(done));
        // A round the process never finishes: a partial payout shrinks the open stake.
        RoundId open = store.openRound("baccarat/1");
        ASSERT_TRUE(store.stake(open, "test01s", CoinKind::Card, 5000));
        ASSERT_TRUE(store.stake(open, "test01s", CoinKind::Card, 2000));
        // The payout is taken off this player's open stakes: 5000 + 2000 - 1500 leaves 5500 to
        // refund.
        ASSERT_TRUE(store.credit(open, "test01s", CoinKind::Card, 1500));
        ASSERT_TRUE(store.stake(open, "test02s", CoinKind::Card, 400));
        // The refused stake must not count as open either, or the next start would refund money
        // that was never taken.
        EXPECT_FALSE(store.stake(open, "test02s", CoinKind::Card, 100000000)); // more than the balance
        EXPECT_EQ(store.openStakeCents(), 5500 + 400);
        EXPECT_EQ(store.totalCents(), total);
    }
    // The capture has to exist before open(), because the refunds are logged while the store
    // opens.
    ServerLogCapture log;
    AccountStore again;
    std::string error;
    ASSERT_TRUE(again.open(dir, &error)) << error;
    AccountInfo a, b;
    ASSERT_TRUE(again.get("test01s", &a));
    ASSERT_TRUE(again.get("test02s", &b));
    // The open round cancels out for test01s: -7000 staked, +1500 paid, +5500 refunded. Only the
    // 3000 lost in the settled round is missing.
    EXPECT_EQ(a.cardCents, 10000000 - 3000);
    EXPECT_EQ(b.cardCents, 500000 + 1500);
    EXPECT_EQ(again.openStakeCents(), 0);
    EXPECT_EQ(again.totalCents(), total);
    // Three stakes were open but two refunds are expected: the refund is per account and round, so
    // both stakes of test01s come back as one.
    int refunds = 0;
    for (const std::string& line : log.lines())
        if (line.find("never settled") != std::string::npos && line.find("\"baccarat/1\"") != std::string::npos)
            ++refunds;
    EXPECT_EQ(refunds, 2);
    // New rounds never reuse a number of the ledger.
    EXPECT_GT(again.openRound("wheel/1"), 2);
    // Releases the folder for the third store. The round opened just above has no stake, so it
    // gives that start nothing to refund.
    again.close();

    // Each refund is a ledger line; a third start has nothing left to refund.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/accounts.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT COUNT(*), SUM(delta_cents) FROM ledger WHERE what = 'refund'", -1, &s, nullptr),
        SQLITE_OK);
    // An aggregate query without grouping returns one row even when nothing matches, so the count
    // below is what proves the refunds.
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 2);
    EXPECT_EQ(sqlite3_column_int64(s, 1), 5500 + 400);
    // The statement must be finalized first; sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    ServerLogCapture quiet;
    AccountStore third;
    ASSERT_TRUE(third.open(dir, &error)) << error;
    EXPECT_FALSE(quiet.contains("never settled"));
    std::filesystem::remove_all(dir);
}

// The old file is read in full on the first open and then renamed. The second open must use the
// database alone.
TEST(AccountStoreTest, AnOlderAccountsFileIsMigratedOnceAndKeptAside)
{
    const std::string dir = makeTempDir();
    // Over 4 MiB: an older server replaced such a file with the seed accounts.
    const std::string text = accountsFile(30000);
    // Keeps the test honest: if the entries became shorter, the file could slip under the size
    // that matters.
    ASSERT_GT(text.size(), 4u * 1024 * 1024);
    writeFile(dir + "/accounts.json", text);
    {
        ServerLogCapture log;
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        EXPECT_EQ(store.accountCount(), 30000u);
        AccountInfo info;
        // The last entry is the one a cut-off read would lose.
        ASSERT_TRUE(store.get("player29999", &info));
        EXPECT_EQ(info.cardCents, 1000 + 29999);
        EXPECT_EQ(info.userId, 20000 + 29999);
        EXPECT_FALSE(store.get("test01s", &info)); // no seeds over an existing folder
        std::string key;
        EXPECT_EQ(store.login("player7", md5UpperHex("pwplayer7"), &key), AccountStore::LoginResult::Ok);
        // Makes the database differ from the old file. A second migration would bring player7 back
        // to 1007 instead of 1012.
        EXPECT_TRUE(store.adjust("player7", CoinKind::Card, 5));
        EXPECT_TRUE(log.contains("30000 accounts migrated"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/accounts.json"));
    EXPECT_EQ(readFile(dir + "/accounts.json.migrated"), text);
    AccountStore again;
    std::string error;
    ASSERT_TRUE(again.open(dir, &error)) << error;
    AccountInfo info;
    ASSERT_TRUE(again.get("player7", &info));
    EXPECT_EQ(info.cardCents, 1000 + 7 + 5);
    std::filesystem::remove_all(dir);
}

// Each case leaves a data folder the server must not start on; the error
// names what is wrong and every file stays as it was.
TEST(AccountStoreTest, RefusesToStartOnDataItCannotReadInFull)
{
    // make fills an empty folder, and every string in inError must appear in the error that open()
    // then gives.
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> make;
        std::vector<std::string> inError;
    };
    // 2000 accounts make the database large enough that cutting it in half loses real rows. The
    // store ends with the lambda, so the file can be changed afterwards.
    auto validDatabase = [](const std::string& dir) {
        writeFile(dir + "/accounts.json", accountsFile(2000));
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
    };
    // Leaves a folder as a normal run does, including the lock file that later shows the folder
    // was used.
    auto seededAndClosed = [](const std::string& dir) {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
    };
    const std::vector<Case> cases = {
        {"broken JSON", [](const std::string& dir) { writeFile(dir + "/accounts.json", "{ \"accounts\": [ broken"); },
            {"accounts.json", "not valid JSON"}},
        {"no list", [](const std::string& dir) { writeFile(dir + "/accounts.json", "{\"people\": []}"); },
            {"no \"accounts\" list"}},
        {"negative balance",
            [](const std::string& dir) {
                // The good entry comes first, so this also shows that one bad entry refuses the
                // whole file and that entries are counted from 1.
                writeFile(dir + "/accounts.json",
                    "{\"accounts\":[" + accountEntry("good", 1, 5) + "," + accountEntry("neg", 2, -5) + "]}");
            },
            {"entry 2", "\"neg\"", "card_cents"}},
        {"terminal escape in a name",
            [](const std::string& dir) {
                // The doubled backslash puts a JSON escape in the file, and the parser turns it
                // into a real escape character. The error must print it as \x1B, so that showing
                // the message sends no control sequence to a terminal.
                writeFile(dir + "/accounts.json", "{\"accounts\":[" + accountEntry("bad\\u001b[2J", 2, 5) + "]}");
            },
            {"\"bad\\x1B[2J\"", "\"account\""}},
        {"balance as text",
            [](const std::string& dir) {
                std::string e = accountEntry("textual", 3, 5);
                // The 14 characters replaced are exactly the key, the colon and the digit 5, so
                // the balance must have one digit here.
                e.replace(e.find("\"card_cents\":5"), 14, "\"card_cents\":\"5\"");
                writeFile(dir + "/accounts.json", "{\"accounts\":[" + e + "]}");
            },
            {"\"textual\"", "card_cents"}},
        {"bad password",
            [](const std::string& dir) {
                writeFile(dir + "/accounts.json", "{\"accounts\":[" + accountEntry("nopw", 4, 5, "secret") + "]}");
            },
            {"\"nopw\"", "password"}},
        {"twice",
            [](const std::string& dir) {
                // The ids differ, so the repeated name alone must be enough to refuse the file.
                writeFile(dir + "/accounts.json",
                    "{\"accounts\":[" + accountEntry("same", 5, 5) + "," + accountEntry("same", 6, 5) + "]}");
            },
            {"listed twice"}},
        {"file cannot be read",
            [](const std::string& dir) { std::filesystem::create_directory(dir + "/accounts.json"); },
            {"accounts.json"}},
        {"database cannot be opened",
            [](const std::string& dir) { std::filesystem::create_directory(dir + "/accounts.db"); }, {"accounts.db"}},
        {"not a database", [](const std::string& dir) { writeFile(dir + "/accounts.db", std::string(8192, 'x')); },
            {"accounts.db", "not a database"}},
        {"truncated database",
            [&](const std::string& dir) {
                validDatabase(dir);
                const std::string db = dir + "/accounts.db";
                // The first half keeps the SQLite header, so the file still looks like a database.
                // It must be reported as damaged, unlike the file of plain x characters above.
                ASSERT_EQ(truncate(db.c_str(), static_cast<off_t>(std::filesystem::file_size(db) / 2)), 0);
            },
            {"accounts.db", "damaged"}},
        {"bad value in the database",
            [&](const std::string& dir) {
                validDatabase(dir);
                // One bad row among 2000 is found only if the rows are checked when the store
                // opens, not when an account is first used.
                sql(dir + "/accounts.db", "UPDATE accounts SET card_cents = -3 WHERE account = 'player1500'");
            },
            {"\"player1500\"", "card_cents"}},
        {"text in a balance",
            [&](const std::string& dir) {
                validDatabase(dir);
                // SQLite keeps text that is no number as text even in an integer column, so the
                // type has to be checked as well as the range.
                sql(dir + "/accounts.db", "UPDATE accounts SET bank_cents = 'lots' WHERE account = 'player3'");
            },
            {"\"player3\"", "bank_cents"}},
        {"database gone after a migration",
            [](const std::string& dir) { writeFile(dir + "/accounts.json.migrated", accountsFile(3)); },
            {"missing", "seed"}},
        // A SQLite file of the right version that is not ours stays as it
        // was, in its own journal mode.
        {"foreign database",
            [](const std::string& dir) {
                // The version matches, so only the tables can tell that the database is foreign.
                // Switching it to WAL would rewrite its header, which the comparison of the
                // folder's bytes would catch.
                sql(dir + "/accounts.db",
                    "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('x');"
                    "PRAGMA user_version = 1;");
            },
            {"accounts.db", "not one of this server"}},
        {"foreign database with changes in its log",
            [](const std::string& dir) { foreignDatabaseWithItsLog(dir + "/accounts.db"); },
            {"accounts.db", "not one of this server"}},
        {"foreign database with changes in its log and no index",
            [](const std::string& dir) {
                foreignDatabaseWithItsLog(dir + "/accounts.db");
                // SQLite normally makes a new index when it opens such a database. One left behind
                // here would show up as a new file and fail the case.
                std::filesystem::remove(dir + "/accounts.db-shm");
            },
            {"accounts.db", "not one of this server"}},
        // A folder a back end has run on never gets the seed accounts again.
        {"database removed from a played folder",
            [&](const std::string& dir) {
                seededAndClosed(dir);
                std::filesystem::remove(dir + "/accounts.db");
            },
            {"accounts.db", "missing", "used before", "qelserver.lock"}},
        {"a killed server's log without its database",
            [](const std::string& dir) { writeFile(dir + "/accounts.db-wal", std::string(4096, 'w')); },
            {"missing", "accounts.db-wal"}},
        {"notices without a database", [](const std::string& dir) { writeFile(dir + "/notices.json", "{}"); },
            {"missing", "notices.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = makeTempDir();
        c.make(dir);
        // Taken after make, so the comparison covers only what open() itself did.
        const auto before = folderBytes(dir);
        AccountStore store;
        std::string error;
        EXPECT_FALSE(store.open(dir, &error));
        for (const std::string& needle : c.inError)
            EXPECT_NE(error.find(needle), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Only the lock file may be new.
        auto after = folderBytes(dir);
        // Removed from both sides: some cases already had a lock file before this open, others get
        // one from it.
        after.erase("qelserver.lock");
        auto earlier = before;
        earlier.erase("qelserver.lock");
        EXPECT_EQ(changedFiles(earlier, after), std::vector<std::string>{});
        AccountInfo info;
        // A refused store must hold no accounts, not even the seeds.
        EXPECT_FALSE(store.get("test01s", &info));
        std::filesystem::remove_all(dir);
    }
}

// Thousands of movements while the store is open: the log is copied into
// the database and started again as it goes, and never holds more than a
// few MB.
TEST(AccountStoreTest, TheLogStaysAFewMegabytesUnderThousandsOfMovements)
{
    const std::string dir = makeTempDir();
    const std::string log = dir + "/accounts.db-wal";
    int64_t total = 0;
    {
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(dir, &error)) << error;
        total = store.totalCents();
        std::uintmax_t largest = 0;
        for (int i = 0; i < 3000; ++i) {
            const RoundId round = store.openRound("wheel/1");
            ASSERT_TRUE(store.stake(round, "test01s", CoinKind::Card, 100));
            // Every third round pays 200 on a stake of 100 and the others pay 0, which the store
            // must accept as a valid credit.
            ASSERT_TRUE(store.credit(round, "test01s", CoinKind::Card, i % 3 == 0 ? 200 : 0));
            ASSERT_TRUE(store.settleRound(round));
            std::error_code ec;
            // The form with an error code does not throw if the log is absent at that moment; such
            // a sample is left out.
            const std::uintmax_t size = std::filesystem::file_size(log, ec);
            if (!ec)
                largest = std::max(largest, size);
        }
        // Shows that the log was really measured; with a wrong path the upper limit would hold for
        // no reason.
        EXPECT_GT(largest, 0u);
        EXPECT_LT(largest, 9u << 20);
        EXPECT_EQ(store.totalCents(), total);
    }
    AccountStore again;
    std::string error;
    ASSERT_TRUE(again.open(dir, &error)) << error;
    AccountInfo info;
    ASSERT_TRUE(again.get("test01s", &info));
    // 3000 stakes of 100 against 1000 payouts of 200: 10000000 - 300000 + 200000 = 9900000 cents.
    // No movement may be lost when the log is restarted.
    EXPECT_EQ(info.cardCents, 10000000 - 3000 * 100 + 1000 * 200);
    EXPECT_EQ(again.totalCents(), total);
    again.close();
    std::filesystem::remove_all(dir);
}

// A data folder is one store's at a time; the second is told whose it is,
// and gets it once the first has closed.
TEST(AccountStoreTest, AFolderIsOneStoresAtATime)
{
    const std::string dir = makeTempDir();
    AccountStore first;
    std::string error;
    ASSERT_TRUE(first.open(dir, &error)) << error;
    AccountStore second;
    // Both stores live in this process, so the lock has to work between two stores and not just
    // between two processes. The holder named in the error is therefore this process's own id.
    EXPECT_FALSE(second.open(dir, &error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;
    AccountInfo info;
    EXPECT_FALSE(second.get("test01s", &info));
    first.close();
    // The same object opens now, so a refused open must leave the store fit for another try.
    EXPECT_TRUE(second.open(dir, &error)) << error;
    std::filesystem::remove_all(dir);
}

// On a file system mounted read-only, a played folder and a new one are
// both named as read-only, not as a damaged database.
TEST(AccountStoreTest, AReadOnlyFolderIsNamedSo)
{
    const std::string dir = makeTempDir();
    // Mounting needs privileges that a test run may lack, so the test is skipped rather than
    // failed. The private tmpfs can be made read-only without touching the file system around it.
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=4m") != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "cannot mount a tmpfs here (" << strerror(errno) << "); the read-only case is not run";
    }
    const std::string played = dir + "/played";
    const std::string fresh = dir + "/fresh";
    {
        // The store must be gone before the remount, which fails while a file on the mount is open
        // for writing.
        AccountStore store;
        std::string error;
        ASSERT_TRUE(store.open(played, &error)) << error;
    }
    // The empty folder has to be made now, since nothing can be created after the remount.
    std::filesystem::create_directory(fresh);
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        umount(dir.c_str());
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "cannot remount the tmpfs read-only (" << strerror(errno) << ")";
    }
    for (const std::string& folder : {played, fresh}) {
        SCOPED_TRACE(folder);
        AccountStore store;
        std::string error;
        EXPECT_FALSE(store.open(folder, &error));
        EXPECT_NE(error.find("read-only"), std::string::npos) << error;
        // A database that cannot be written can look broken to the code opening it; the error must
        // give the real cause.
        EXPECT_EQ(error.find("damaged"), std::string::npos) << error;
    }
    // Unmount first: nothing inside a read-only mount can be deleted. What remains is the empty
    // directory underneath.
    umount(dir.c_str());
    std::filesystem::remove_all(dir);
}
