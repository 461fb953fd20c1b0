/*
 * Finds the running program's path, through the programPath hook when one is installed or else
 * /proc/self/exe, and derives from it a base name, a folder and absolute display paths for file
 * names.
 */
#include "persist/Persist.h"

#include "common/Numbers.h"

#include <climits>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {
std::string programPath() {
    auto& h = persistHooks();
    if (h.programPath) return h.programPath();
    char buf[PATH_MAX];
    // One byte is kept back from the buffer; readlink writes no terminator, so the returned length
    // n marks where the path ends.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, size_t(n));
}
} // namespace

PersistHooks& persistHooks() {
    static PersistHooks hooks;
    return hooks;
}

std::string programBaseName() {
    std::string p = programPath();
    size_t slash = p.find_last_of('/');
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    // A dot at index 0 is kept, so "/x/.cfg" gives ".cfg", while "/x/Ilo.bin" gives "Ilo".
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    return Trim(base);
}

std::string programFolder() {
    std::string p = programPath();
    size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string absolutePath(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(name, ec);
    return ec ? name : p.lexically_normal().string();
}
