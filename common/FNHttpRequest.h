#pragma once
// The hub for requests to the web back end: sends a POST under a tag and
// hands every reply to every registered FNHttpDelegate, in registration order.
//
// Receivers come and go with their scenes while replies are in flight, so
// addDelegate and removeDelegate only note the change; the changes are applied
// at the start of the next reply's delivery. A receiver may therefore add or
// remove receivers (itself included) inside onHttpResponse without disturbing
// the delivery in progress. The pointers are not owned.
#include <string>
#include <vector>

#include "common/FNHttpDelegate.h"

namespace cocos2d {
namespace network {
class HttpClient;
class HttpResponse;
} // namespace network
} // namespace cocos2d

class FNHttpRequest {
public:
    static FNHttpRequest* getInstance();
    // Null when no instance exists.
    static FNHttpRequest* getExistingInstance();
    // Deleted by the application on shutdown; a reply arriving afterwards is
    // dropped. Tests recreate it.
    static void destroyInstance();

    virtual ~FNHttpRequest();

    // POSTs body (when not empty) to url; the reply is delivered under tag.
    void send(const std::string& tag, const std::string& url, const std::string& body);

    void addDelegate(FNHttpDelegate* delegate);
    void removeDelegate(FNHttpDelegate* delegate);

    // The HTTP client's completion callback (main thread).
    void onResponse(cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response);

    // The receivers of the next delivery as it stands now (pending changes
    // not yet applied); for diagnostics and tests.
    const std::vector<FNHttpDelegate*>& getActiveDelegates() const { return _active; }

    // The HTTP status of the reply being delivered, for a receiver to read
    // while it is called (the back end answers a session key it does not
    // know with kKeyRefusedStatus); 0 outside a delivery and when no reply
    // came at all.
    int getDeliveredStatus() const { return _deliveredStatus; }
    static constexpr int kKeyRefusedStatus = 403;

private:
    FNHttpRequest() = default;
    FNHttpRequest(const FNHttpRequest&) = delete;
    FNHttpRequest& operator=(const FNHttpRequest&) = delete;

    std::vector<FNHttpDelegate*> _pendingAdds;
    std::vector<FNHttpDelegate*> _pendingRemoves;
    std::vector<FNHttpDelegate*> _active;
    int _deliveredStatus = 0;
};
