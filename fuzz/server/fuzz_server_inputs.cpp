// What a client can hand the local back end: game frames cut at random
// points, login payloads and form bodies. None of it may crash the server.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "server/FormData.h"
#include "server/FrameCodec.h"
#include "server/LoginPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks which input the rest of the bytes are.
    const uint8_t mode = data[0] % 3;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    const std::string text(bytes, n);

    if (mode == 0) {
        qelserver::ClientFrameReader reader;
        size_t pos = 0;
        size_t step = 1;
        while (pos < n) {
            size_t chunk = std::min(step, n - pos);
            reader.feed(bytes + pos, chunk);
            pos += chunk;
            step = step * 3 % 97 + 1;
            qelserver::Frame frame;
            std::string error;
            for (;;) {
                auto r = reader.next(&frame, &error);
                if (r != qelserver::ClientFrameReader::Result::Frame) {
                    if (r == qelserver::ClientFrameReader::Result::Error) {
                        return 0;
                    }
                    break;
                }
            }
        }
    } else if (mode == 1) {
        qelserver::LoginPayload payload;
        std::string error;
        qelserver::decodeLoginPayload(text, &payload, &error);
    } else {
        std::map<std::string, std::string> form;
        qelserver::parseFormBody(text, &form);
    }
    return 0;
}
