#pragma once
// Makes the account store of a data folder refuse chosen movements, as a
// full or broken disk would, while everything else goes on: a trigger put in
// from a connection of its own aborts every ledger line of one account and
// one kind of movement ("payout", "stake"), or (FailingStore::stakes) every
// new open stake of one account, which a payout kept owed is too. The
// store's own statements see it at once; the destructor takes it out again.
#include <sqlite3.h>

#include <string>

namespace qelservertest {

class FailingStore {
public:
    FailingStore(const std::string& dataDir, const std::string& account, const std::string& what)
        : FailingStore(OnTable{}, dataDir, "ledger", "NEW.account = '" + account + "' AND NEW.what = '" + what + "'")
    {
    }
    static FailingStore stakes(const std::string& dataDir, const std::string& account)
    {
        return FailingStore(OnTable{}, dataDir, "stakes", "NEW.account = '" + account + "'");
    }
    ~FailingStore() { heal(); }
    FailingStore(FailingStore&& other) : _path(other._path), _trigger(other._trigger), _ok(other._ok)
    {
        other._ok = false;
    }
    FailingStore(const FailingStore&) = delete;
    FailingStore& operator=(const FailingStore&) = delete;

    void heal()
    {
        if (_ok)
            exec("DROP TRIGGER IF EXISTS " + _trigger + ";");
        _ok = false;
    }
    // False when the trigger could not be put in (the test cannot go on).
    bool ok() const { return _ok; }

private:
    struct OnTable {};
    FailingStore(OnTable, const std::string& dataDir, const std::string& table, const std::string& when)
        : _path(dataDir + "/accounts.db")
        , _trigger("failing_" + table)
    {
        _ok = exec("CREATE TRIGGER " + _trigger + " BEFORE INSERT ON " + table + " WHEN " + when
            + " BEGIN SELECT RAISE(ABORT, 'disk I/O error (test)'); END;");
    }
    bool exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_busy_timeout(db, 2000) == SQLITE_OK
            && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    std::string _path;
    std::string _trigger;
    bool _ok = false;
};

} // namespace qelservertest
