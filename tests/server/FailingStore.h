#pragma once
// Makes the account store of a data folder refuse chosen movements, as a
// full or broken disk would, while everything else goes on: a trigger put in
// from a connection of its own aborts every ledger line of one account and
// one kind of movement ("payout", "stake"). The store's own statements see
// it at once; the destructor takes it out again.
#include <sqlite3.h>

#include <string>

namespace qelservertest {

class FailingStore {
public:
    FailingStore(const std::string& dataDir, const std::string& account, const std::string& what)
        : _path(dataDir + "/accounts.db")
    {
        exec("CREATE TRIGGER failing_store BEFORE INSERT ON ledger WHEN NEW.account = '" + account
            + "' AND NEW.what = '" + what + "' BEGIN SELECT RAISE(ABORT, 'disk I/O error (test)'); END;");
    }
    ~FailingStore() { heal(); }
    FailingStore(const FailingStore&) = delete;
    FailingStore& operator=(const FailingStore&) = delete;

    void heal()
    {
        if (_ok)
            exec("DROP TRIGGER IF EXISTS failing_store;");
    }
    // False when the trigger could not be put in (the test cannot go on).
    bool ok() const { return _ok; }

private:
    void exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        _ok = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_busy_timeout(db, 2000) == SQLITE_OK
            && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
    }

    std::string _path;
    bool _ok = false;
};

} // namespace qelservertest
