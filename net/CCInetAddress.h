#pragma once
// An IPv4 socket address: the system's sockaddr_in with a few helpers.
// Port and address are kept in network byte order, as the sockets want them.
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace cocos2d {

class CCInetAddress : public sockaddr_in {
public:
    // AF_INET, port 0, address 0.
    CCInetAddress();
    virtual ~CCInetAddress() = default;

    // The dotted text as inet_addr reads it; anything else (a host name, say)
    // gives INADDR_NONE, which no connect accepts.
    void setIp(const char* dotted);
    void setPort(int port);

    std::string getIp() const;
    int getPort() const;
    // False for port 0 or the address INADDR_NONE.
    bool isUsable() const;

    const sockaddr* getSockAddr() const
    {
        return reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(this));
    }
    socklen_t getSockAddrLength() const { return sizeof(sockaddr_in); }
};

} // namespace cocos2d
