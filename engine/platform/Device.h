#pragma once
// Facts about the machine the program runs on: the size of the desktop, for
// the start-up's window size, and a stable number that identifies the machine.
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

class Device {
public:
    // Used when the desktop size cannot be read (no display, headless runs).
    static constexpr int kFallbackScreenWidth = 1420;
    static constexpr int kFallbackScreenHeight = 800;

    // Width and height in pixels of the desktop mode of display 0; the
    // fallbacks above when SDL's video cannot start.
    static int getScreenWidth();
    static int getScreenHeight();

    // A 32-bit number that stays the same across runs on one machine, for
    // the machine id of the login (printed with "%u"). It is derived from
    // the first readable of "/etc/machine-id" and "/var/lib/dbus/machine-id",
    // else from the id of the root file system, else from gethostid().
    static uint32_t getMachineSerial();

    // The same derivation over the given id files and file-system path;
    // getMachineSerial() is machineSerialFrom(the two files above, "/").
    static uint32_t machineSerialFrom(const std::vector<std::string>& idFiles, const std::string& fileSystemPath);

    // The 32-bit FNV-1a digest of a text, the fold used for id files.
    static uint32_t digest32(const std::string& text);
};

} // namespace cocos2d
