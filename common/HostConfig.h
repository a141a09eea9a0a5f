#pragma once
// The web hosts of the back end: built-in defaults, overridden by the file
// "config.json", plus the switch to the backup host that the login's failover
// flips. Every web request URL is getCurrentPcHost() followed by a path, so
// each host ends in "/".
//
// "config.json" is base64 text (no line breaks, under 1024 bytes) of a JSON
// array of objects with any of the string members "phoneIP", "pcIP",
// "BYphoneIP" and "BYpcIP"; later elements override earlier ones.
#include <cstddef>
#include <string>
#include <utility>

class HostConfig {
public:
    static constexpr const char* kFileName = "config.json";
    // A file of this size or more is refused.
    static constexpr size_t kMaxFileSize = 1024;

    // Made on first use with the built-in hosts, then load().
    static HostConfig* getInstance();
    // Null when no instance exists.
    static HostConfig* getExistingInstance();
    // Deleted by the application on shutdown; tests recreate it.
    static void destroyInstance();

    // Applies "config.json". False (logged) when it is missing, too large,
    // not base64 of a JSON array; the hosts keep their values then.
    bool load();

    // The backup pc host while useBackup is set, else the pc host.
    std::string getCurrentPcHost() const;

    std::string getPcHost() const { return _pcHost; }
    std::string getPhoneHost() const { return _phoneHost; }
    std::string getBackupPcHost() const { return _backupPcHost; }
    std::string getBackupPhoneHost() const { return _backupPhoneHost; }
    void setPcHost(std::string host) { _pcHost = std::move(host); }
    void setPhoneHost(std::string host) { _phoneHost = std::move(host); }
    void setBackupPcHost(std::string host) { _backupPcHost = std::move(host); }
    void setBackupPhoneHost(std::string host) { _backupPhoneHost = std::move(host); }

    // Set by the login scene while the backup pc host is in use.
    bool useBackup;

    // The built-in hosts: the local back end's default address.
    static const char* const kDefaultPcHost;
    static const char* const kDefaultPhoneHost;
    static const char* const kDefaultBackupPcHost;
    static const char* const kDefaultBackupPhoneHost;

private:
    HostConfig();
    ~HostConfig() = default;
    HostConfig(const HostConfig&) = delete;
    HostConfig& operator=(const HostConfig&) = delete;

    std::string _phoneHost;
    std::string _pcHost;
    std::string _backupPcHost;
    std::string _backupPhoneHost;
};
