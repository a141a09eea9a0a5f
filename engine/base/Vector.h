/*
 * Wraps a std::vector of Ref pointers so that each slot, duplicates included, owns one reference:
 * adding retains, removing releases, and the destructor releases what is left. Copies take
 * references of their own, while moves hand them over with the counts unchanged, as does
 * reordering. Adding a null object does nothing, and methods taking an index check its range. Code
 * that writes through an iterator or getStdVector bypasses this counting and must keep it balanced
 * itself.
 */
#pragma once
// A std::vector of Ref pointers that holds one reference to each element.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

// T is the pointer type itself, as in Vector<Ref*>, since the methods return nullptr and call
// retain and release through it.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    // Sets aside room only; Vector(5) is still empty.
    explicit Vector(ptrdiff_t capacity) { reserve(capacity); }
    Vector(std::initializer_list<T> list)
    {
        for (auto& element : list) {
            pushBack(element);
        }
    }
    ~Vector() { clear(); }

    Vector(const Vector& other) : _data(other._data) { addRefForAllObjects(); }
    // The moved-from vector is left empty, so its destructor releases nothing and each reference
    // keeps exactly one owner.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
    Vector& operator=(const Vector& other)
    {
        // Without this test, self-assignment would clear the elements before copying them.
        if (this != &other) {
            clear();
            _data = other._data;
            addRefForAllObjects();
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept
    {
        if (this != &other) {
            // The old elements must be released first, since assigning _data only overwrites the
            // pointers.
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
    reverse_iterator rbegin() { return _data.rbegin(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rend() const { return _data.rend(); }

    void reserve(ptrdiff_t n)
    {
        // A negative count would turn into a huge size_t in the cast, so it is ignored.
        if (n > 0)
            _data.reserve(static_cast<size_t>(n));
    }
    ptrdiff_t capacity() const { return static_cast<ptrdiff_t>(_data.capacity()); }
    ptrdiff_t size() const { return static_cast<ptrdiff_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    ptrdiff_t max_size() const { return static_cast<ptrdiff_t>(_data.max_size()); }

    // Gives the first match by pointer, or -1 when the object is absent.
    ptrdiff_t getIndex(T object) const
    {
        auto iter = std::find(_data.begin(), _data.end(), object);
        if (iter != _data.end()) {
            return iter - _data.begin();
        }
        return -1;
    }
    const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
    iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }

    // Out of range gives null instead of undefined behaviour.
    T at(ptrdiff_t index) const
    {
        if (index < 0 || index >= size()) {
            return nullptr;
        }
        return _data[static_cast<size_t>(index)];
    }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    T getRandomObject() const
    {
        if (_data.empty()) {
            return nullptr;
        }
        // Draws from std::rand, so the sequence depends on the program's std::srand seed.
        return _data[static_cast<size_t>(std::rand()) % _data.size()];
    }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    // Compares pointers in order, so two separate objects with equal contents count as different.
    bool equals(const Vector<T>& other) const { return _data == other._data; }

    // Pushing the same object twice stores it twice and retains it twice.
    void pushBack(T object)
    {
        if (!object) {
            return;
        }
        _data.push_back(object);
        object->retain();
    }
    void pushBack(const Vector<T>& other)
    {
        for (const auto& obj : other) {
            _data.push_back(obj);
            obj->retain();
        }
    }
    void insert(ptrdiff_t index, T object)
    {
        // An index equal to size() is allowed and appends: with 3 elements, 0 to 3 are valid.
        if (!object || index < 0 || index > size()) {
            return;
        }
        _data.insert(_data.begin() + index, object);
        object->retain();
    }
    // The slot is removed before the release, so a destructor run by it no longer finds the object
    // here.
    void popBack()
    {
        if (_data.empty()) {
            return;
        }
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // Removes the first match, or every match with removeAll: [A, B, A] becomes [B] and A is
    // released twice. An object that is not in the vector is not released.
    void eraseObject(T object, bool removeAll = false)
    {
        if (removeAll) {
            for (auto iter = _data.begin(); iter != _data.end();) {
                if (*iter == object) {
                    // erase returns the element after the removed one, so the iterator is advanced
                    // only in the other branch.
                    iter = _data.erase(iter);
                    object->release();
                } else {
                    ++iter;
                }
            }
        } else {
            auto iter = std::find(_data.begin(), _data.end(), object);
            if (iter != _data.end()) {
                _data.erase(iter);
                object->release();
            }
        }
    }
    // The position must refer to an element; end() cannot be dereferenced.
    iterator erase(iterator position)
    {
        (*position)->release();
        return _data.erase(position);
    }
    iterator erase(iterator first, iterator last)
    {
        for (auto iter = first; iter != last; ++iter) {
            (*iter)->release();
        }
        return _data.erase(first, last);
    }
    iterator erase(ptrdiff_t index)
    {
        // A bad index removes nothing and gives end().
        if (index < 0 || index >= size()) {
            return _data.end();
        }
        auto it = _data.begin() + index;
        (*it)->release();
        return _data.erase(it);
    }
    // The elements are swapped out before any is released, so a destructor that reaches back into
    // this vector finds it empty and cannot disturb the loop. The reserved capacity goes with
    // them.
    void clear()
    {
        std::vector<T> old;
        old.swap(_data);
        for (auto& obj : old) {
            obj->release();
        }
    }
    // Exchanges the first occurrence of each object, and does nothing unless both are present.
    void swap(T object1, T object2)
    {
        ptrdiff_t i1 = getIndex(object1);
        ptrdiff_t i2 = getIndex(object2);
        if (i1 >= 0 && i2 >= 0) {
            std::swap(_data[static_cast<size_t>(i1)], _data[static_cast<size_t>(i2)]);
        }
    }
    void swap(ptrdiff_t index1, ptrdiff_t index2)
    {
        if (index1 >= 0 && index1 < size() && index2 >= 0 && index2 < size()) {
            std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
        }
    }
    void replace(ptrdiff_t index, T object)
    {
        if (!object || index < 0 || index >= size()) {
            return;
        }
        // Retaining first matters when the new object is the one already in the slot: releasing
        // its last reference first would destroy it.
        object->retain();
        _data[static_cast<size_t>(index)]->release();
        _data[static_cast<size_t>(index)] = object;
    }
    void reverse() { std::reverse(_data.begin(), _data.end()); }
    void shrinkToFit() { _data.shrink_to_fit(); }

    // Direct access does no counting: a pointer added here must be retained by the caller, and one
    // removed must be released.
    std::vector<T>& getStdVector() { return _data; }
    const std::vector<T>& getStdVector() const { return _data; }

private:
    // Called once after the raw pointers have been copied, to give the copy its own references.
    void addRefForAllObjects()
    {
        for (const auto& obj : _data) {
            obj->retain();
        }
    }

    std::vector<T> _data;
};

} // namespace cocos2d
