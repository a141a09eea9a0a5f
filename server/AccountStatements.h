/*
 * Holds the SQL that creates a new accounts database and the struct that owns the prepared
 * statements of one connection. AccountStore.cpp runs the schema on a fresh file and fills the
 * pointers in prepareLocked. The destructor finalizes them, so the struct has to be deleted before
 * its connection is closed.
 */
#pragma once
// Inside the account store: the schema of a new database and the prepared
// statements of the store's connection (AccountStore.cpp, AccountStoreMemory.cpp).
#include <sqlite3.h>

#include <vector>

#include "server/AccountStore.h"

namespace qelserver {

// The house row is inserted here because later code updates it and does not create it. The version
// set at the end has to equal kSchemaVersion, and the hands table has to match the one kSchema1To2
// adds.
inline const char kAccountSchema[]
    = "CREATE TABLE accounts(account TEXT PRIMARY KEY NOT NULL, password TEXT NOT NULL,"
      " user_id INTEGER NOT NULL, bank_cents INTEGER NOT NULL, card_cents INTEGER NOT NULL,"
      " arcade_cents INTEGER NOT NULL);"
      "CREATE TABLE house(id INTEGER PRIMARY KEY CHECK(id = 1), cents INTEGER NOT NULL);"
      "INSERT INTO house VALUES(1, 0);"
      "CREATE TABLE stakes(round_id INTEGER NOT NULL, account TEXT NOT NULL, kind INTEGER NOT NULL,"
      " cents INTEGER NOT NULL, label TEXT NOT NULL, PRIMARY KEY(round_id, account));"
      "CREATE TABLE ledger(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, account TEXT NOT NULL,"
      " kind INTEGER NOT NULL, delta_cents INTEGER NOT NULL, balance_cents INTEGER NOT NULL,"
      " round_id INTEGER NOT NULL, what TEXT NOT NULL);"
      "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
      "CREATE TABLE hands(game TEXT NOT NULL, account TEXT NOT NULL, state TEXT NOT NULL,"
      " PRIMARY KEY(game, account));"
      "PRAGMA user_version = 2;";

struct AccountStore::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    // Indexed by the integer value of the coin kind: 0 writes bank_cents, 1 card_cents, 2
    // arcade_cents.
    sqlite3_stmt* setBalance[3] = {nullptr, nullptr, nullptr};
    sqlite3_stmt* setHouse = nullptr;
    sqlite3_stmt* ledger = nullptr;
    sqlite3_stmt* putStake = nullptr;
    sqlite3_stmt* dropStake = nullptr;
    sqlite3_stmt* dropRound = nullptr;
    sqlite3_stmt* insertAccount = nullptr;
    sqlite3_stmt* putHand = nullptr;
    sqlite3_stmt* dropHand = nullptr;
    // A database in memory made empty again for the next store (recycleLocked).
    std::vector<sqlite3_stmt*> clear;

    ~Statements()
    {
        // A statement added to the struct must be added here too. Finalizing a null pointer does
        // nothing, so a half-prepared set can be destroyed.
        for (sqlite3_stmt* s : {begin, commit, rollback, setBalance[0], setBalance[1], setBalance[2], setHouse, ledger,
                 putStake, dropStake, dropRound, insertAccount, putHand, dropHand})
            sqlite3_finalize(s);
        for (sqlite3_stmt* s : clear)
            sqlite3_finalize(s);
    }
};

} // namespace qelserver
