#pragma once
// A receiver of the web back end's replies. Every reply goes to every
// registered receiver; each one looks at the tag and ignores the others.
#include <string>

class FNHttpDelegate {
public:
    virtual ~FNHttpDelegate() = default;

    // tag: the tag the request was sent with; isSucceed: the transfer's
    // outcome; body: the reply text, or the engine's error text on failure.
    virtual void onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body) = 0;
};
