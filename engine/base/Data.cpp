/*
 * Moves leave the source empty, and copy replaces the old bytes; null input or a size of zero or
 * less yields an empty block.
 */
#include "base/Data.h"

#include <utility>

namespace cocos2d {

const Data Data::Null;

Data::Data(Data&& other) noexcept : _bytes(std::move(other._bytes)) { other._bytes.clear(); }

Data& Data::operator=(Data&& other) noexcept
{
    if (this != &other) {
        _bytes = std::move(other._bytes);
        other._bytes.clear();
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, ssize_t size)
{
    _bytes.clear();
    if (bytes && size > 0) {
        _bytes.assign(bytes, bytes + size);
    }
}

} // namespace cocos2d
