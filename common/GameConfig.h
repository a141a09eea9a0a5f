#pragma once
// What the client remembers between runs: the last account, its password
// when the player asks for it, the remember-password switch and the last
// known web hosts. Loaded from the engine's settings store when first made;
// the setters change only the members until save() writes them all back.
#include <string>
#include <utility>

class GameConfig {
public:
    // Made on first use, then load().
    static GameConfig* getInstance();
    // Null when no instance exists.
    static GameConfig* getExistingInstance();
    // Deleted by the application on shutdown; tests recreate it.
    static void destroyInstance();

    // Reads every key, an absent key giving its default: "IP" the current
    // web host, "PORT" 9090, "ACCOUNT" and "PASSWORD" empty, "REMBERPWD"
    // true, "PCIP", "PHONEIP", "BYPCIP", "BYPHONEIP" the hosts of HostConfig
    // (made here when it does not exist yet).
    void load();
    // Writes every member to its key and flushes the store.
    void save();

    virtual std::string getIp() const { return _ip; }
    virtual void setIp(std::string ip) { _ip = std::move(ip); }
    virtual int getPort() const { return _port; }
    virtual void setPort(int port) { _port = port; }
    virtual std::string getAccount() const { return _account; }
    virtual void setAccount(std::string account) { _account = std::move(account); }
    virtual std::string getPassword() const { return _password; }
    virtual void setPassword(std::string password) { _password = std::move(password); }
    virtual bool getRememberPassword() const { return _rememberPassword; }
    virtual void setRememberPassword(bool remember) { _rememberPassword = remember; }
    virtual std::string getPcIp() const { return _pcIp; }
    virtual void setPcIp(std::string host) { _pcIp = std::move(host); }
    virtual std::string getPhoneIp() const { return _phoneIp; }
    virtual void setPhoneIp(std::string host) { _phoneIp = std::move(host); }
    virtual std::string getBackupPcIp() const { return _backupPcIp; }
    virtual void setBackupPcIp(std::string host) { _backupPcIp = std::move(host); }
    virtual std::string getBackupPhoneIp() const { return _backupPhoneIp; }
    virtual void setBackupPhoneIp(std::string host) { _backupPhoneIp = std::move(host); }

    virtual ~GameConfig();

protected:
    GameConfig();

private:
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    std::string _ip;
    int _port;
    std::string _account;
    std::string _password;
    bool _rememberPassword;
    std::string _pcIp;
    std::string _phoneIp;
    std::string _backupPcIp;
    std::string _backupPhoneIp;
};
