/*
 * Manages what a request holds: its own copy of the body and a retained callback target.
 */
#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

HttpRequest::HttpRequest() : _requestType(Type::UNKNOWN), _userData(nullptr), _target(nullptr), _selector(nullptr) {}

HttpRequest::~HttpRequest() { CC_SAFE_RELEASE(_target); }

void HttpRequest::setRequestData(const char* buffer, size_t len)
{
    if (!buffer) {
        _requestData.clear();
        return;
    }
    _requestData.assign(buffer, buffer + len);
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector)
{
    // Retaining first keeps the target alive when the same object is set again and this request
    // holds its last reference.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(_target);
    _target = target;
    _selector = selector;
}

} // namespace network
} // namespace cocos2d
