#include "common/Records.h"

#include "common/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <climits>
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

bool startRecord(std::string_view d, size_t& pos) {
    // Blank lines before a record hold no item.
    while (pos < d.size() && (d[pos] == '\r' || d[pos] == '\n')) ++pos;
    return pos < d.size();
}

std::string readItem(std::string_view d, size_t& pos, bool& last) {
    const size_t n = d.size();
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
    last = !(pos < n && d[pos] == ',');
    if (!last) {
        ++pos;
        return item;
    }
    // End of the record: its line end.
    if (pos < n && d[pos] == '\r') ++pos;
    if (pos < n && d[pos] == '\n') ++pos;
    return item;
}

std::optional<std::vector<std::string>> readRecord(std::string_view d, size_t& pos) {
    if (!startRecord(d, pos)) return std::nullopt;
    std::vector<std::string> items;
    for (bool last = false; !last;) items.push_back(readItem(d, pos, last));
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

void decodeInPlace(std::string& bytes) {
    if (!isValidUtf8(bytes)) bytes = cp1252ToUtf8(bytes);
}

std::optional<std::string> readFile(const std::string& path, FileError* err, size_t maxBytes) {
    using Read = FileError::Read;
    maxBytes = std::min(maxBytes, size_t(PTRDIFF_MAX) - 1);
    int fd = -1;
    auto failed = [&](Read why, std::string reason) -> std::optional<std::string> {
        if (fd >= 0) ::close(fd);
        if (err) {
            err->read = why;
            err->reason = std::move(reason);
        }
        return std::nullopt;
    };
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(Read::Open, std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0) return failed(Read::Failed, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return failed(Read::NotRegular, "not a regular file");
    if (uint64_t(st.st_size) > maxBytes) return failed(Read::TooLarge, "file too large");
    // Room for what the file holds and one byte more, so a file that grows
    // while it is read is seen past its cap.
    std::string data(size_t(st.st_size) + 1, '\0');
    size_t got = 0;
    while (true) {
        if (got == data.size()) {
            if (got > maxBytes) return failed(Read::TooLarge, "file too large");
            data.resize(std::min(maxBytes + 1, got + std::max<size_t>(got, 65536)));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(Read::Failed, "read error");
        }
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > maxBytes) return failed(Read::TooLarge, "file too large");
    ::close(fd);
    data.resize(got);
    return data;
}

namespace {
// A save's temporary file: ".~tolvarine-save-" and six letters or digits from
// mkstemps, then ".tmp". Nothing but a save makes such a name.
constexpr std::string_view kTempPrefix = ".~tolvarine-save-";
constexpr std::string_view kTempSuffix = ".tmp";

bool isOurTempName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + 6 + kTempSuffix.size() ||
        name.substr(0, kTempPrefix.size()) != kTempPrefix ||
        name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
        return false;
    for (char c : name.substr(kTempPrefix.size(), 6))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save holds an exclusive advisory lock (flock) on its temporary file from
// its creation until the rename, so a temporary file that can be locked is a
// leftover of a save that was killed. The next save in the folder removes such
// leftovers: our name pattern only, plain files only (never through a link),
// and only while holding the lock itself, so the save that owns a temporary
// file, and every other save's clean-up, keep off it. Where the file system
// has no locks nothing is removed.
void removeStaleTemps(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        struct stat seen;
        // Only plain files are opened at all (a device or a pipe under such a name is left alone).
        if (!isOurTempName(e->d_name) || ::fstatat(dfd, e->d_name, &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(seen.st_mode))
            continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(dfd, e->d_name, O_RDONLY | flags);
        if (fd < 0 && errno == EACCES) fd = ::openat(dfd, e->d_name, O_WRONLY | flags);
        if (fd < 0) continue;
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named))
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// Takes the lock on a temporary file just made. False when another write's
// clean-up got to it first (it holds the lock, or the file is already gone):
// the caller makes a new one and leaves this one to that clean-up.
bool holdTemp(int fd, const char* name) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK; // no locks here: write unguarded
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(name, &named) == 0 && sameFile(held, named);
}

// An existing target that may not be written is not replaced: renaming over
// it would succeed (the folder is writable) and silently defeat its read-only
// mark. The reason is the system's own (a read-only file system, a program
// running from the file); no write bit at all counts as read-only even for
// the superuser.
bool targetRefuses(const std::string& path, const struct stat& st, int& why) {
    if (st.st_mode == 0) return false; // a new file
    if (::access(path.c_str(), W_OK) != 0) {
        why = errno != 0 ? errno : EACCES;
        return true;
    }
    if ((st.st_mode & 0222) == 0) {
        why = EACCES;
        return true;
    }
    return false;
}

// Why a name that is there but holds no regular file is not replaced: a pipe,
// a device or a socket would silently become a plain file (run as the
// superuser, a save named /dev/null would replace the system's).
std::string notRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = S_ISFIFO(mode)                   ? "a named pipe"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "no plain file";
    return std::string("it is ") + kind + ", not a regular file";
}

// The folder that holds `path`: "." for a bare name.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the system follows in one name.
constexpr int kMaxLinks = 40;

// Whether a link found in `folder` may be followed. In a sticky folder that
// everyone may write to (the shared temporary folder), another user can plant
// a link under the name about to be saved; such a link is followed only when
// it is the writer's own or the folder owner's, as the system does for the
// links it follows itself.
bool mayFollow(const std::string& folder, const struct stat& link) {
    if (link.st_uid == ::geteuid()) return true;
    struct stat dir;
    if (::stat(folder.c_str(), &dir) != 0) return false;
    if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return dir.st_uid == link.st_uid;
}

// The file a name stands for: symbolic links followed, as many as the system
// follows, to the first name that is no link (a file, or a name not there
// yet); `st` gets that name's status, st_mode 0 when it is not there. A
// relative link is read from the link's own folder. Empty, with `why` set,
// for a loop or a link that may not be followed.
std::string followLinks(std::string path, struct stat& st, std::string& why) {
    for (int hop = 0;; ++hop) {
        if (::lstat(path.c_str(), &st) != 0) {
            st.st_mode = 0;
            return path;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        if (hop == kMaxLinks) {
            why = std::strerror(ELOOP);
            return {};
        }
        if (!mayFollow(folderOf(path), st)) {
            why = "it is a link another user put in a shared folder";
            return {};
        }
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || size_t(n) >= to.size()) {
            why = std::strerror(n < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        to.resize(size_t(n));
        const size_t slash = path.find_last_of('/');
        if (to[0] != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
        path = std::move(to);
    }
}

// Makes a rename in the folder of `file` lasting: without it a power cut soon
// after a save could bring the old file back. 0, or the error of the sync.
// A folder that cannot be opened for reading (write and search rights only)
// or a file system without such a sync leaves nothing to do.
int syncFolderOf(const std::string& file) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    ::close(fd);
    return error;
}

// Six letters or digits for a temporary's name.
std::string randomLetters() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (::getentropy(bytes, sizeof bytes) != 0) {
        // No entropy source: the clock, the process and a count still differ
        // between tries, and the exclusive create catches a clash.
        static uint64_t count = 0;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t x = uint64_t(now.tv_nsec) ^ (uint64_t(now.tv_sec) << 32) ^ (uint64_t(::getpid()) << 16) ^ ++count;
        for (unsigned char& b : bytes) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(x >> 56);
        }
    }
    std::string out;
    for (unsigned char b : bytes) out += kAlphabet[b % (sizeof kAlphabet - 1)];
    return out;
}
} // namespace

bool FileReplacement::open(const std::string& path, FileError* err) {
    discard();
    // Over a file-size limit a write fails with EFBIG and the old file stays,
    // instead of the process being killed in the middle of the save.
    static const bool ignoreSizeSignal = (std::signal(SIGXFSZ, SIG_IGN), true);
    (void)ignoreSizeSignal;
    auto refuse = [&](std::string reason) {
        if (err) err->reason = std::move(reason);
        discard();
        return false;
    };
    auto fail = [&](int e) { return refuse(std::strerror(e)); };
    // Refused before anything is made or removed.
    struct stat old;
    std::string why;
    target_ = followLinks(path, old, why);
    if (target_.empty()) return refuse(std::move(why));
    if (old.st_mode != 0 && !S_ISREG(old.st_mode)) return refuse(notRegularReason(old.st_mode));
    int error = 0;
    if (targetRefuses(target_, old, error)) return fail(error);
    const size_t slash = target_.find_last_of('/');
    removeStaleTemps(folderOf(target_));
    // A new file is made as a plain create makes it; a replaced one stays
    // private until it takes the old file's mode at the rename.
    const mode_t createMode = old.st_mode != 0 ? 0600 : 0666;
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    for (int attempt = 0;; ++attempt) {
        if (attempt == 100) return fail(EBUSY);
        temp_ = folder + std::string(kTempPrefix) + randomLetters() + std::string(kTempSuffix);
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd_ < 0) {
            const int e = errno;
            temp_.clear(); // not ours
            if (e == EEXIST) continue;
            return fail(e);
        }
        if (holdTemp(fd_, temp_.c_str())) break;
        ::close(fd_); // that clean-up removes it
        fd_ = -1;
        temp_.clear();
    }
    // The lock lives as long as any descriptor of this open file: a second one
    // keeps it from the close that checks the writes until after the rename.
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (lockFd_ < 0) return fail(errno);
    writeError_ = 0;
    return true;
}

bool FileReplacement::write(std::string_view bytes) {
    size_t done = 0;
    while (fd_ >= 0 && writeError_ == 0 && done < bytes.size()) {
        const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno != EINTR) writeError_ = errno;
            continue;
        }
        done += size_t(w);
    }
    return fd_ >= 0 && writeError_ == 0;
}

bool FileReplacement::commit(FileError* err) {
    auto refuse = [&](std::string reason) {
        if (err) err->reason = std::move(reason);
        discard();
        return false;
    };
    auto fail = [&](int e) { return refuse(std::strerror(e)); };
    if (fd_ < 0) return fail(EBADF);
    if (writeError_ != 0) return fail(writeError_);
    // The temporary's name must still hold this file: nothing else is renamed
    // over the target.
    struct stat held, named;
    if (::fstat(fd_, &held) != 0 || ::lstat(temp_.c_str(), &named) != 0 || !sameFile(held, named)) {
        temp_.clear(); // what the name holds now is not ours to remove
        return fail(ENOENT);
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) return fail(errno);
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0) {
        // What took the target's name since the open is not replaced either.
        if (!S_ISREG(old.st_mode)) return refuse(notRegularReason(old.st_mode));
        // Owner and group first (a change of owner clears the set-id bits);
        // who may not give the file away keeps at least its group if allowed.
        if (old.st_uid != held.st_uid || old.st_gid != held.st_gid) {
            if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)::fchown(fd_, uid_t(-1), old.st_gid);
        }
        if (::fchmod(fd_, old.st_mode & 07777) != 0) return fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
    temp_.clear();
    discard();
    // The file is in place now; a folder that could not be put on disk is
    // still told, since the old file may come back after a power cut.
    if (const int e = syncFolderOf(target_); e != 0)
        return refuse(std::string("the folder could not be put on disk (") + std::strerror(e) + ")");
    return true;
}

void FileReplacement::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    writeError_ = 0;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, FileError* err) {
    return writeFileAtomic(path, [&](const ChunkWriter& write) { return write(bytes); }, err);
}

bool writeFileAtomic(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                     FileError* err) {
    FileReplacement file;
    if (!file.open(path, err)) return false;
    // An exception out of produce removes the temporary on its way.
    if (!produce([&](std::string_view bytes) { return file.write(bytes); })) {
        if (file.writeError() != 0) {
            if (err) err->reason = std::strerror(file.writeError());
        } else if (err && err->reason.empty()) {
            err->reason = "the file could not be made";
        }
        return false;
    }
    return file.commit(err);
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

} // namespace records
