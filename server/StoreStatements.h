#pragma once
// The prepared statements of the account store's connections (the store's
// own and its log copier's) are made from a table of where each goes and
// its SQL, all of them or none.
#include <sqlite3.h>

#include <cstddef>

namespace qelserver {

struct StatementSql {
    sqlite3_stmt** stmt;
    const char* sql;
};

// False at the first statement that cannot be prepared; sqlite3_errmsg(db)
// says why. The ones made before stay with their owner, who finalizes them.
template <std::size_t N>
bool prepareStatements(sqlite3* db, const StatementSql (&items)[N])
{
    for (const StatementSql& it : items)
        if (sqlite3_prepare_v2(db, it.sql, -1, it.stmt, nullptr) != SQLITE_OK)
            return false;
    return true;
}

} // namespace qelserver
