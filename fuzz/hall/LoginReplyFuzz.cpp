// Feeds random text to the login reply reader: whatever the body, the reply
// is one of its three kinds, and only an accepted one carries hosts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hall/HallReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    LoginReply reply = parseLoginReply(body);
    if (reply.kind != LoginReplyKind::ACCEPTED && (!reply.url.empty() || !reply.url2.empty())) {
        fprintf(stderr, "login reply invariant broken: hosts from a reply that was not accepted\n");
        abort();
    }
    if (reply.kind == LoginReplyKind::UNREADABLE && !reply.msg.empty()) {
        fprintf(stderr, "login reply invariant broken: a message from an unreadable reply\n");
        abort();
    }
    return 0;
}
