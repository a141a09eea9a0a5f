// Feeds random byte streams, cut into random read sizes, to the receive path
// (reassembly, frame parsing, dispatch) and checks what reaches the delegate.
//
// The first bytes of the input choose the read sizes; the rest is the stream.
// The same stream is also fed in one piece, a byte at a time: neither how
// reads cut a stream nor how wide a block the reader walks may change what is
// dispatched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "net/CCMessage.h"
#include "net/FrameReader.h"
#include "net/INetDelegate.h"

using cocos2d::CCMessage;
using cocos2d::FrameReader;
using cocos2d::INetDelegate;

namespace {

struct Recorded {
    int command;
    std::vector<std::string> fields;
    bool operator==(const Recorded& o) const { return command == o.command && fields == o.fields; }
};

class RecordingDelegate : public INetDelegate {
public:
    void onMessage(CCMessage* m) override
    {
        if (m->fieldCount > cocos2d::MAX_MESSAGE_FIELDS || m->getUserData() != nullptr) {
            abort();
        }
        Recorded r{m->command, {}};
        for (unsigned int i = 0; i < m->fieldCount; ++i) {
            size_t n = strlen(m->fields[i]);
            if (n > cocos2d::MESSAGE_BUFFER_SIZE || memchr(m->fields[i], '&', n)) {
                abort();
            }
            r.fields.emplace_back(m->fields[i], n);
        }
        // Fields past the count read as the empty text.
        for (unsigned int i = m->fieldCount; i < cocos2d::MAX_MESSAGE_FIELDS; ++i) {
            if (m->fields[i][0] != '\0') {
                abort();
            }
        }
        // Splitting a field again, as the games do, stays in bounds too.
        if (m->fieldCount > 0) {
            CCMessage list;
            list.parse(-1, m->fields[0], ';');
            for (unsigned int i = 0; i < list.fieldCount; ++i) {
                CCMessage record;
                record.parse(-1, list.fields[i], '#');
                (void)atoi(record.getField(0));
            }
        }
        messages.push_back(std::move(r));
    }
    void onConnectTimeout() override {}
    void onDisconnected() override {}
    void onConnectError(int) override {}

    std::vector<Recorded> messages;
};

struct Run {
    std::vector<Recorded> messages;
    bool overflow = false;
};

Run feedInReads(FrameReader::ScanPath path, const uint8_t* stream, size_t size, const uint8_t* sizes, size_t sizeCount)
{
    FrameReader reader;
    if (!reader.setScanPath(path)) {
        abort();
    }
    RecordingDelegate delegate;
    INetDelegate* target = &delegate;
    Run run;
    size_t pos = 0;
    size_t k = 0;
    while (pos < size && !run.overflow) {
        // Read sizes from 1 to 8192, like recv into the socket server's buffer.
        size_t want = sizeCount ? 1 + (static_cast<size_t>(sizes[k % sizeCount]) * 37 + k) % 8192 : size;
        ++k;
        size_t n = want < size - pos ? want : size - pos;
        run.overflow
            = reader.feed(reinterpret_cast<const char*>(stream) + pos, n, target) == FrameReader::FEED_OVERFLOW;
        pos += n;
    }
    run.messages = std::move(delegate.messages);
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        cocos2d::setLogHandler([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    size_t sizeCount = data[0] % 16;
    if (sizeCount + 1 > size) {
        sizeCount = size - 1;
    }
    const uint8_t* sizes = data + 1;
    const uint8_t* stream = data + 1 + sizeCount;
    size_t streamSize = size - 1 - sizeCount;

    Run whole = feedInReads(FrameReader::SCAN_PLAIN, stream, streamSize, nullptr, 0);
    for (FrameReader::ScanPath path :
        {FrameReader::SCAN_PLAIN, FrameReader::SCAN_SSE2, FrameReader::SCAN_AVX2, FrameReader::SCAN_AVX512}) {
        if (!FrameReader::scanPathAvailable(path)) {
            continue;
        }
        Run cut = feedInReads(path, stream, streamSize, sizes, sizeCount);
        if (cut.overflow != whole.overflow || !(cut.messages == whole.messages)) {
            abort();
        }
    }
    return 0;
}
