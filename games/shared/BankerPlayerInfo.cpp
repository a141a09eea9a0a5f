/*
 * Stores a name, an id and a balance for value-style use: string setters move their argument in,
 * string getters return copies, and a new record holds empty strings and 0.
 */
#include "games/shared/BankerPlayerInfo.h"

#include <utility>

BankerPlayerInfo::BankerPlayerInfo() : _gold(0.0) {}

BankerPlayerInfo::~BankerPlayerInfo() = default;

std::string BankerPlayerInfo::getName() const { return _name; }
void BankerPlayerInfo::setName(std::string value) { _name = std::move(value); }
std::string BankerPlayerInfo::getUserId() const { return _userId; }
void BankerPlayerInfo::setUserId(std::string value) { _userId = std::move(value); }
double BankerPlayerInfo::getGold() const { return _gold; }
void BankerPlayerInfo::setGold(double value) { _gold = value; }
