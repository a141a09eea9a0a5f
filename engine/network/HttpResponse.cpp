/*
 * Keeps the request retained for as long as the response exists, and copies body and header bytes
 * from the caller's vectors, which stay unchanged; a null pointer clears the stored bytes.
 */
#include "network/HttpResponse.h"

namespace cocos2d {
namespace network {

HttpResponse::HttpResponse(HttpRequest* request) : _request(request), _succeed(false), _responseCode(0)
{
    CC_SAFE_RETAIN(_request);
}

HttpResponse::~HttpResponse() { CC_SAFE_RELEASE(_request); }

void HttpResponse::setResponseData(std::vector<char>* data)
{
    if (data) {
        _responseData = *data;
    } else {
        _responseData.clear();
    }
}

void HttpResponse::setResponseHeader(std::vector<char>* data)
{
    if (data) {
        _responseHeader = *data;
    } else {
        _responseHeader.clear();
    }
}

} // namespace network
} // namespace cocos2d
