#pragma once
// The result of an HttpRequest, handed to its callback on the main thread.
// A transfer that failed (no connection, time-out, HTTP status outside 2xx)
// has isSucceed() false and a readable reason in getErrorBuffer(); whatever
// body arrived is still in getResponseData().
#include <string>
#include <vector>

#include "base/Ref.h"
#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

class HttpResponse : public Ref {
public:
    // Holds a reference to the request for its own lifetime.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    std::vector<char>* getResponseData() { return &_responseData; }
    std::vector<char>* getResponseHeader() { return &_responseHeader; }
    std::string getResponseDataString() const { return std::string(_responseData.begin(), _responseData.end()); }
    // The HTTP status, 0 when no response arrived.
    long getResponseCode() const { return _responseCode; }
    const char* getErrorBuffer() const { return _errorBuffer.c_str(); }

    void setSucceed(bool value) { _succeed = value; }
    void setResponseData(std::vector<char>* data);
    void setResponseHeader(std::vector<char>* data);
    void setResponseCode(long value) { _responseCode = value; }
    void setErrorBuffer(const char* value) { _errorBuffer = value ? value : ""; }

private:
    HttpRequest* _request;
    bool _succeed;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    long _responseCode;
    std::string _errorBuffer;
};

} // namespace network
} // namespace cocos2d
