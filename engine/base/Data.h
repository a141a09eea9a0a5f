#pragma once
// An owned block of bytes, as file reads return it.
#include <cstddef>
#include <sys/types.h>
#include <vector>

namespace cocos2d {

class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other) = default;
    Data(Data&& other) noexcept;
    Data& operator=(const Data& other) = default;
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() { return _bytes.empty() ? nullptr : _bytes.data(); }
    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    ssize_t getSize() const { return static_cast<ssize_t>(_bytes.size()); }
    bool isNull() const { return _bytes.empty(); }

    // Copies size bytes from bytes.
    void copy(const unsigned char* bytes, ssize_t size);
    void clear()
    {
        _bytes.clear();
        _bytes.shrink_to_fit();
    }

    // Takes the bytes of a vector without copying them.
    void takeBytes(std::vector<unsigned char>&& bytes) { _bytes = std::move(bytes); }
    std::vector<unsigned char>& buffer() { return _bytes; }

private:
    std::vector<unsigned char> _bytes;
};

} // namespace cocos2d
