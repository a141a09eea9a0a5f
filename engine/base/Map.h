/*
 * Holds one reference to each stored pointer, so an object stays alive while it is in the table.
 * insert retains, and both erase overloads and clear release. Copying retains every value for the
 * new holder, while moving hands the table over with its references and leaves the counts alone.
 * The iterators expose the underlying table, so a value overwritten through one bypasses the
 * counting; replace values with insert instead.
 */
#pragma once
// An unordered map to Ref pointers that holds one reference to each value.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

template <class K, class V>
class Map {
public:
    using RefMap = std::unordered_map<K, V>;
    using iterator = typename RefMap::iterator;
    using const_iterator = typename RefMap::const_iterator;

    Map() = default;
    ~Map() { clear(); }
    Map(const Map& other) : _data(other._data) { addRefForAllObjects(); }
    Map(Map&& other) noexcept : _data(std::move(other._data)) {}
    Map& operator=(const Map& other)
    {
        if (this != &other) {
            clear();
            _data = other._data;
            addRefForAllObjects();
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept
    {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
        }
        return *this;
    }

    iterator begin() { return _data.begin(); }
    const_iterator begin() const { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }

    ptrdiff_t size() const { return static_cast<ptrdiff_t>(_data.size()); }
    bool empty() const { return _data.empty(); }

    std::vector<K> keys() const
    {
        std::vector<K> out;
        out.reserve(_data.size());
        for (const auto& kv : _data) {
            out.push_back(kv.first);
        }
        return out;
    }

    // Gives null for a missing key. insert turns null away, so the two cases do not get mixed up.
    V at(const K& key) const
    {
        auto iter = _data.find(key);
        return iter != _data.end() ? iter->second : nullptr;
    }
    const_iterator find(const K& key) const { return _data.find(key); }
    iterator find(const K& key) { return _data.find(key); }

    // A null object is ignored and leaves the old value in place; any other object replaces what
    // the key held.
    void insert(const K& key, V object)
    {
        if (!object) {
            return;
        }
        // Retain comes before erase because the same object may already sit under this key. With a
        // count of 1 it goes to 2 and back to 1; the other order would delete it.
        object->retain();
        erase(key);
        _data.emplace(key, object);
    }
    iterator erase(const_iterator position)
    {
        position->second->release();
        return _data.erase(position);
    }
    size_t erase(const K& k)
    {
        auto iter = _data.find(k);
        if (iter != _data.end()) {
            V value = iter->second;
            // Out of the table first: release may run a destructor that looks in this map.
            _data.erase(iter);
            value->release();
            return 1;
        }
        return 0;
    }
    void clear()
    {
        RefMap old;
        // The member is empty before the first release, so a destructor that reaches this map
        // cannot disturb the loop.
        old.swap(_data);
        for (auto& kv : old) {
            kv.second->release();
        }
    }

private:
    void addRefForAllObjects()
    {
        for (auto& kv : _data) {
            kv.second->retain();
        }
    }

    RefMap _data;
};

} // namespace cocos2d
