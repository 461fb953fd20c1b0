#include "common/Records.h"

#include "common/Numbers.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

std::string writeRecord(const std::vector<Item>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        if (items[i].quoted)
            out += '"' + items[i].text + '"';
        else
            out += items[i].text;
    }
    out += "\r\n";
    return out;
}

Item number(double v) {
    return Item{false, NumToText(v)};
}

std::optional<std::vector<std::string>> readRecord(std::string_view d, size_t& pos) {
    size_t n = d.size();
    // Skip blank lines at the start.
    while (pos < n && (d[pos] == '\r' || d[pos] == '\n')) ++pos;
    if (pos >= n) return std::nullopt;
    std::vector<std::string> items;
    while (true) {
        while (pos < n && (d[pos] == ' ' || d[pos] == '\t')) ++pos;
        std::string item;
        if (pos < n && d[pos] == '"') {
            ++pos;
            size_t q = d.find('"', pos);
            if (q == std::string_view::npos) q = n;
            item.assign(d.substr(pos, q - pos));
            pos = q < n ? q + 1 : n;
            while (pos < n && (d[pos] == ' ' || d[pos] == '\t')) ++pos;
        } else {
            size_t e = pos;
            while (e < n && d[e] != ',' && d[e] != '\r' && d[e] != '\n') ++e;
            item = Trim(d.substr(pos, e - pos));
            pos = e;
        }
        items.push_back(std::move(item));
        if (pos < n && d[pos] == ',') {
            ++pos;
            continue;
        }
        // end of record
        if (pos < n && d[pos] == '\r') ++pos;
        if (pos < n && d[pos] == '\n') ++pos;
        // skip to line end if junk follows
        break;
    }
    return items;
}

std::vector<std::string> splitLines(std::string_view d) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        if (d[i] == '\n') {
            size_t end = i;
            if (end > start && d[end - 1] == '\r') --end;
            lines.emplace_back(d.substr(start, end - start));
            start = i + 1;
        }
    }
    if (start < d.size()) {
        std::string_view last = d.substr(start);
        if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
        lines.emplace_back(last);
    }
    return lines;
}

bool isValidUtf8(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = s[i];
        int len;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

namespace {
// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
const uint16_t k1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    }
}

std::optional<uint32_t> nextCodePoint(std::string_view s, size_t& i) {
    const size_t n = s.size();
    const unsigned char c = s[i];
    uint32_t cp;
    int len = 1;
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0 && i + 1 < n) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; }
    else if ((c & 0xF0) == 0xE0 && i + 2 < n) {
        cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3;
    } else if ((c & 0xF8) == 0xF0 && i + 3 < n) {
        cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
        len = 4;
    } else {
        ++i;
        return std::nullopt;
    }
    i += len;
    return cp;
}

std::string cp1252ToUtf8(std::string_view b) {
    std::string out;
    out.reserve(b.size());
    for (unsigned char c : b) {
        uint32_t cp = c;
        if (c >= 0x80 && c < 0xA0) cp = k1252[c - 0x80] ? k1252[c - 0x80] : c;
        appendUtf8(out, cp);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view s, bool* allFit) {
    std::string out;
    bool fit = true;
    size_t i = 0;
    while (i < s.size()) {
        uint32_t cp = '?';
        if (auto read = nextCodePoint(s, i)) cp = *read;
        else fit = false;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += char(cp); continue; }
        bool found = false;
        for (int k = 0; k < 32; ++k)
            if (k1252[k] == cp) { out += char(0x80 + k); found = true; break; }
        if (!found) {
            // The code page's undefined slots keep their byte (read back as the same control character).
            if (cp >= 0x80 && cp < 0xA0 && k1252[cp - 0x80] == 0) { out += char(cp); continue; }
            out += '?';
            fit = false;
        }
    }
    if (allFit) *allFit = fit;
    return out;
}

std::string decode(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

std::string encode(std::string_view utf8) {
    bool fit = false;
    std::string b = utf8ToCp1252(utf8, &fit);
    // Windows-1252 bytes that happen to form valid UTF-8 (a typed "Ã©") would
    // be read back as UTF-8 ("é"): such a text is written as UTF-8 instead.
    // (Plain ASCII is the same bytes either way.)
    if (fit && !isValidUtf8(b)) return b;
    return std::string(utf8);
}

std::optional<std::string> readFile(const std::string& path, FileError* err, size_t maxBytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (err) err->reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string data;
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        data.append(buf, got);
        if (maxBytes && data.size() > maxBytes) {
            std::fclose(f);
            if (err) err->reason = "file too large";
            return std::nullopt;
        }
    }
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) {
        if (err) err->reason = "read error";
        return std::nullopt;
    }
    return data;
}

namespace {
constexpr std::string_view kTempPrefix = ".tolv-";

// A name mkstemp gives from our pattern: the prefix and six letters or digits.
bool isOurTempName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + 6 || name.substr(0, kTempPrefix.size()) != kTempPrefix) return false;
    for (char c : name.substr(kTempPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A save killed half-way leaves its temporary file behind; the next save in
// that folder removes such leftovers: our name pattern only, plain files only
// (never through a link), and only those older than this save.
void removeStaleTemps(const std::string& dir, const timespec& started) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (!isOurTempName(e->d_name)) continue;
        struct stat st;
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const bool older = st.st_mtim.tv_sec < started.tv_sec ||
                           (st.st_mtim.tv_sec == started.tv_sec && st.st_mtim.tv_nsec < started.tv_nsec);
        if (older) ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(d);
}

// An existing target that may not be written is not replaced: renaming over
// it would succeed (the folder is writable) and silently defeat its read-only
// mark. No write bit at all counts as read-only even for the superuser.
bool targetRefuses(const std::string& path, int& why) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false; // a new file
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
        why = EACCES;
        return true;
    }
    return false;
}
} // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes, FileError* err) {
    return writeFileAtomic(path, [&](const ChunkWriter& write) { return write(bytes); }, err);
}

bool writeFileAtomic(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                     FileError* err) {
    // Over a file-size limit the write fails with EFBIG and the old file stays,
    // instead of the process being killed in the middle of the save.
    static const bool ignoreSizeSignal = (std::signal(SIGXFSZ, SIG_IGN), true);
    (void)ignoreSizeSignal;
    timespec started{};
    ::clock_gettime(CLOCK_REALTIME, &started);
    std::string dir = ".";
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) dir = slash == 0 ? "/" : path.substr(0, slash);
    int refused = 0;
    if (targetRefuses(path, refused)) {
        if (err) err->reason = std::strerror(refused);
        return false;
    }
    removeStaleTemps(dir, started);
    std::string tmpl = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                       std::string(kTempPrefix) + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back(0);
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (err) err->reason = std::strerror(errno);
        return false;
    }
    auto failWith = [&](int e) {
        ::close(fd);
        ::unlink(name.data());
        if (err) err->reason = std::strerror(e);
        return false;
    };
    int writeError = 0;
    const ChunkWriter write = [&](std::string_view bytes) {
        size_t done = 0;
        while (writeError == 0 && done < bytes.size()) {
            ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0) {
                if (errno != EINTR) writeError = errno;
                continue;
            }
            done += size_t(w);
        }
        return writeError == 0;
    };
    if (!produce(write) || writeError != 0) {
        if (writeError != 0) return failWith(writeError);
        ::close(fd);
        ::unlink(name.data());
        if (err && err->reason.empty()) err->reason = "the file could not be made";
        return false;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) return failWith(errno);
    // Keep the permissions of an existing file, else the usual 0644 less umask.
    struct stat st;
    mode_t mode = 0666;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    else {
        mode_t um = ::umask(0);
        ::umask(um);
        mode &= ~um;
    }
    ::fchmod(fd, mode);
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(name.data());
        if (err) err->reason = std::strerror(e);
        return false;
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(name.data());
        if (err) err->reason = std::strerror(e);
        return false;
    }
    return true;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

} // namespace records
