/*
 * Lets tests check which network events reached the game and in what order messages came. Messages
 * are copied into comparable records, errors are kept as codes, and the other events are counted.
 */
#pragma once
// A game delegate that writes down every call it gets.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "net/CCMessage.h"
#include "net/INetDelegate.h"

namespace qeltest {

struct RecordedMessage {
    int command;
    std::vector<std::string> fields;
    // Together with the stream operator below, this lets test assertions compare records and print
    // them readably on a mismatch.
    bool operator==(const RecordedMessage& o) const { return command == o.command && fields == o.fields; }
};

inline std::ostream& operator<<(std::ostream& os, const RecordedMessage& m)
{
    os << m.command << "@";
    for (size_t i = 0; i < m.fields.size(); ++i) {
        os << (i ? "&" : "") << m.fields[i];
    }
    return os;
}

class RecordingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* message) override
    {
        // The fields are copied into strings, so the record stays valid whatever later happens to
        // the message.
        RecordedMessage m{message->command, {}};
        for (unsigned int i = 0; i < message->fieldCount; ++i) {
            m.fields.emplace_back(message->fields[i]);
        }
        messages.push_back(m);
        // The hook runs after the record is stored, so it can already find the message in the
        // list.
        if (onMessageHook) {
            onMessageHook(message);
        }
    }
    void onConnected() override
    {
        ++connected;
        // Unlike the other overrides, this one also runs the base class behaviour.
        cocos2d::INetDelegate::onConnected();
    }
    void onConnectTimeout() override { ++timeouts; }
    void onDisconnected() override { ++disconnected; }
    void onConnectError(int error) override { errors.push_back(error); }

    int calls() const
    {
        return static_cast<int>(messages.size()) + connected + timeouts + disconnected
            + static_cast<int>(errors.size());
    }

    std::vector<RecordedMessage> messages;
    int connected = 0;
    int timeouts = 0;
    int disconnected = 0;
    std::vector<int> errors;
    std::function<void(cocos2d::CCMessage*)> onMessageHook;
};

} // namespace qeltest
