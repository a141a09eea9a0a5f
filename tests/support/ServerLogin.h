#pragma once
// A test's own back end issues session keys only through a login: this logs
// the client's account in and gives the client the key, as the login scene
// would.
#include <string>

#include "common/PlatformInfo.h"
#include "server/BackEnd.h"
#include "server/Md5.h"

namespace qeltest {

inline bool logInToBackEnd(qelserver::BackEnd& backEnd)
{
    PlatformInfo* info = PlatformInfo::getInstance();
    std::string key;
    if (backEnd.accounts().login(info->getAccount(), qelserver::md5UpperHex(info->getPassword()), &key)
        != qelserver::AccountStore::LoginResult::Ok)
        return false;
    info->setKey(key);
    return true;
}

} // namespace qeltest
