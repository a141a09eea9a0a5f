/*
 * Converts an IPv4 address and port between host form and the inherited sockaddr_in.
 */
#include "net/CCInetAddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace cocos2d {

CCInetAddress::CCInetAddress()
{
    // The base pointer and size leave out the virtual table pointer, which clearing the whole
    // object would wipe.
    sockaddr_in* base = this;
    memset(base, 0, sizeof(sockaddr_in));
    sin_family = AF_INET;
    sin_port = htons(0);
    sin_addr.s_addr = htonl(0);
}

void CCInetAddress::setIp(const char* dotted) { sin_addr.s_addr = inet_addr(dotted ? dotted : ""); }

void CCInetAddress::setPort(int port) { sin_port = htons(static_cast<uint16_t>(port)); }

std::string CCInetAddress::getIp() const
{
    char text[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &sin_addr, text, sizeof(text));
    return text;
}

int CCInetAddress::getPort() const { return ntohs(sin_port); }

bool CCInetAddress::isUsable() const { return sin_port != 0 && sin_addr.s_addr != INADDR_NONE; }

} // namespace cocos2d
