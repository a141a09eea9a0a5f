/*
 * Keeps a command and a fixed number of text fields, filled by position in any order, and joins
 * them into a frame or a record; unset fields still keep their separators.
 */
#include "support/FrameBuilder.h"

#include <gtest/gtest.h>

namespace qeltest {

// A negative count gives no fields; cast directly to size_t it would ask for a huge vector.
FrameBuilder::FrameBuilder(int command, int fieldCount)
    : _command(command)
    , _fields(static_cast<size_t>(fieldCount > 0 ? fieldCount : 0))
{
}

FrameBuilder& FrameBuilder::set(int field, const std::string& value)
{
    if (field < 0 || static_cast<size_t>(field) >= _fields.size()) {
        ADD_FAILURE() << "field " << field << " is outside the " << _fields.size() << " fields of command " << _command;
        return *this;
    }
    _fields[static_cast<size_t>(field)] = value;
    return *this;
}

std::string FrameBuilder::text() const { return std::to_string(_command) + "@" + joined("&"); }

std::string FrameBuilder::joined(const std::string& separator) const { return joinRecords(_fields, separator); }

std::string joinRecords(const std::vector<std::string>& records, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < records.size(); ++i) {
        // Separators go only between records: {"a", "", "b"} gives "a;;b", and an empty list gives
        // an empty string.
        if (i > 0) {
            out += separator;
        }
        out += records[i];
    }
    return out;
}

} // namespace qeltest
