#pragma once
// One HTTP request for HttpClient: method, URL, body, headers, a tag and the
// callback that receives the response on the main thread. The client holds a
// reference from send until the callback has run, so the sender may release
// its own reference right after sending.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {
namespace network {

class HttpClient;
class HttpResponse;

typedef std::function<void(HttpClient* client, HttpResponse* response)> ccHttpRequestCallback;
typedef void (cocos2d::Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SELECTOR) (cocos2d::network::SEL_HttpResponse)(&_SELECTOR)

class HttpRequest : public Ref {
public:
    enum class Type {
        GET,
        POST,
        PUT,
        DELETE,
        UNKNOWN,
    };

    HttpRequest();
    ~HttpRequest() override;

    void setRequestType(Type type) { _requestType = type; }
    Type getRequestType() const { return _requestType; }

    void setUrl(const std::string& url) { _url = url; }
    const char* getUrl() const { return _url.c_str(); }

    // The body of POST and PUT (copied). A null buffer clears it.
    void setRequestData(const char* buffer, size_t len);
    char* getRequestData() { return _requestData.empty() ? nullptr : _requestData.data(); }
    ssize_t getRequestDataSize() const { return static_cast<ssize_t>(_requestData.size()); }

    void setTag(const std::string& tag) { _tag = tag; }
    const char* getTag() const { return _tag.c_str(); }

    // Not owned: the caller keeps it alive until the response.
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

    void setResponseCallback(const ccHttpRequestCallback& callback) { _callback = callback; }
    const ccHttpRequestCallback& getCallback() const { return _callback; }
    // The older form: the target is retained by the request until it goes.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    Ref* getTarget() const { return _target; }
    SEL_HttpResponse getSelector() const { return _selector; }

    // Whole header lines, such as "Content-Type: application/json".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    std::vector<std::string> getHeaders() const { return _headers; }

private:
    Type _requestType;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    void* _userData;
    ccHttpRequestCallback _callback;
    Ref* _target;
    SEL_HttpResponse _selector;
    std::vector<std::string> _headers;
};

} // namespace network
} // namespace cocos2d
