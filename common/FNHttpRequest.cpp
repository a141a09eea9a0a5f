/*
 * Sends POST requests through the engine's HttpClient and fans each reply out to the registered
 * receivers. A request's callback finds the hub through the file's static pointer and enters
 * onResponse(), which first merges the two pending lists into the active one, then logs the reply
 * and calls the receivers in turn. The pending lists are all that addDelegate() and
 * removeDelegate() touch.
 */
#include "common/FNHttpRequest.h"

#include <algorithm>

#include "base/Log.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

namespace {

FNHttpRequest* s_httpRequest = nullptr;

// Longest part of a reply body written to the log.
const int kLoggedBodyLength = 1024;

bool contains(const std::vector<FNHttpDelegate*>& list, FNHttpDelegate* delegate)
{
    return std::find(list.begin(), list.end(), delegate) != list.end();
}

void eraseFirst(std::vector<FNHttpDelegate*>& list, FNHttpDelegate* delegate)
{
    auto it = std::find(list.begin(), list.end(), delegate);
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

FNHttpRequest* FNHttpRequest::getInstance()
{
    if (!s_httpRequest) {
        s_httpRequest = new FNHttpRequest();
    }
    return s_httpRequest;
}

FNHttpRequest* FNHttpRequest::getExistingInstance() { return s_httpRequest; }

void FNHttpRequest::destroyInstance()
{
    delete s_httpRequest;
    s_httpRequest = nullptr;
}

FNHttpRequest::~FNHttpRequest()
{
    // The destructor is public, so the hub can also go by a plain delete; without this reset the
    // reply callback would call through a dangling pointer.
    if (s_httpRequest == this) {
        s_httpRequest = nullptr;
    }
}

void FNHttpRequest::send(const std::string& tag, const std::string& url, const std::string& body)
{
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::POST);
    // The reply goes to the hub alive when it arrives, not to this object,
    // which may have been deleted in the meantime.
    request->setResponseCallback([](HttpClient* client, HttpResponse* response) {
        if (s_httpRequest) {
            s_httpRequest->onResponse(client, response);
        }
    });
    request->setTag(tag);
    if (!body.empty()) {
        request->setRequestData(body.data(), body.size());
    }
    HttpClient::getInstance()->sendImmediate(request);
    // Gives up the reference that new created; sendImmediate() holds its own for as long as the
    // transfer needs the request.
    request->release();
}

void FNHttpRequest::addDelegate(FNHttpDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!contains(_pendingAdds, delegate)) {
        _pendingAdds.push_back(delegate);
    }
    // The latest call wins, so a pointer is never in both lists. Removing and re-adding an active
    // receiver between two replies leaves it at its old place in the order, because neither change
    // reaches _active.
    eraseFirst(_pendingRemoves, delegate);
}

void FNHttpRequest::removeDelegate(FNHttpDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!contains(_pendingRemoves, delegate)) {
        _pendingRemoves.push_back(delegate);
    }
    eraseFirst(_pendingAdds, delegate);
}

void FNHttpRequest::onResponse(HttpClient* /*client*/, HttpResponse* response)
{
    for (FNHttpDelegate* delegate : _pendingAdds) {
        // Adding a receiver that is already active must not enter it twice, or it would get each
        // reply twice.
        if (!contains(_active, delegate)) {
            _active.push_back(delegate);
        }
    }
    _pendingAdds.clear();
    for (FNHttpDelegate* delegate : _pendingRemoves) {
        eraseFirst(_active, delegate);
    }
    _pendingRemoves.clear();

    // This check comes after the merge, so registration changes take effect even when the reply
    // itself is dropped.
    if (!response || !response->getHttpRequest()) {
        cocos2d::log("FNHttpRequest: reply without a request, ignored");
        return;
    }
    const std::string tag = response->getHttpRequest()->getTag();
    const bool succeeded = response->isSucceed();
    const std::string body = succeeded ? response->getResponseDataString() : std::string(response->getErrorBuffer());
    cocos2d::log("request name: %s", tag.c_str());
    cocos2d::log("is successed: %d", succeeded ? 1 : 0);
    // The precision limits only the log line; receivers get the whole body.
    cocos2d::log("response data: %.*s", kLoggedBodyLength, body.c_str());

    // Registration changes made by the receivers below go to the pending
    // lists, so this list stays as it is for the whole delivery.
    _deliveredStatus = static_cast<int>(response->getResponseCode());
    for (size_t i = 0; i < _active.size(); ++i) {
        _active[i]->onHttpResponse(tag, succeeded, body);
    }
    _deliveredStatus = 0;
}
