#include "common/Records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace records;

namespace {
TEST(Records, WriteAndReadBack) {
    std::string data = writeRecord({text("txtLAT"), text("45.7438")}) + writeRecord({text("a"), number(-0.5)});
    EXPECT_EQ(data, "\"txtLAT\",\"45.7438\"\r\n\"a\",-0.5\r\n");
    size_t pos = 0;
    auto r1 = readRecord(data, pos);
    ASSERT_TRUE(r1);
    EXPECT_EQ(*r1, (std::vector<std::string>{"txtLAT", "45.7438"}));
    auto r2 = readRecord(data, pos);
    ASSERT_TRUE(r2);
    EXPECT_EQ(*r2, (std::vector<std::string>{"a", "-0.5"}));
    EXPECT_FALSE(readRecord(data, pos));
}

TEST(Records, QuotedFieldKeepsCommasAndLineEnds) {
    std::string data = writeRecord({text("x,y\r\nz")});
    size_t pos = 0;
    auto r = readRecord(data, pos);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0], "x,y\r\nz");
    EXPECT_EQ(pos, data.size());
}

TEST(Records, SplitLinesAcceptsLfAndCrLf) {
    EXPECT_EQ(splitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n"), (std::vector<std::string>{"a"}));
}

TEST(Records, EncodingRoundTrip) {
    std::string degree = "23\xC2\xB0";                 // UTF-8 "23°"
    EXPECT_EQ(encode(degree), std::string("23\xB0"));   // fits Windows-1252
    EXPECT_EQ(decode(std::string("23\xB0")), degree);  // not valid UTF-8: read as Windows-1252
    std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(encode(euro), "\x80");
    std::string cjk = "\xE6\x97\xA5"; // does not fit: written as UTF-8
    EXPECT_EQ(encode("a" + cjk + "\xC2\xB0"), "a" + cjk + "\xC2\xB0");
    EXPECT_EQ(decode("a" + cjk), "a" + cjk);
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));
}

TEST(Records, EveryTextComesBackAsTyped) {
    // Texts that fit Windows-1252 but whose bytes there would read as UTF-8
    // ("Ã©" is C3 A9 in Windows-1252, which is "é" in UTF-8).
    const std::vector<std::string> table = {"\xC3\x83\xC2\xA9", "45\xC3\x82\xC2\xB0", "a\xC3\x83\xE2\x80\x9A",
                                            "\xC3\xA9t\xC3\xA9", "\xC2\x80", "\xC2\x81", "plain"};
    for (const auto& t : table) EXPECT_EQ(decode(encode(t)), t) << t;
    // Random texts of Latin letters, symbols and the troublesome pairs.
    const std::vector<std::string> pieces = {"a", "Z", " ", "\xC3\xA9", "\xC3\x83", "\xC3\x82", "\xC2\xB0",
                                             "\xC2\xA9", "\xC2\xA0", "\xE2\x82\xAC", "\xE2\x80\x9A", "\xC5\x93",
                                             "\xC3\xBF", "\xC2\xBF", ",", ".", "-", "'"};
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i) {
        std::string t;
        for (int n = int(rng() % 8); n >= 0; --n) t += pieces[rng() % pieces.size()];
        ASSERT_EQ(decode(encode(t)), t) << i;
    }
    // What was written before keeps loading as then: Windows-1252 bytes that
    // are not UTF-8, and UTF-8.
    EXPECT_EQ(decode("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(decode("\xC3\xA9"), "\xC3\xA9");
    EXPECT_EQ(encode("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9"); // still Windows-1252 when that is unambiguous
}

// A folder of its own for each test that writes files.
struct TempFolder {
    fs::path dir;
    explicit TempFolder(const std::string& tag) {
        dir = fs::temp_directory_path() / ("tolv-" + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

TEST(Records, AtomicWriteRefusesReadOnlyTargetAndClearsOwnLeftovers) {
    TempFolder t("atomic-ro");
    const std::string target = t.file("f.dat");
    ASSERT_TRUE(writeFileAtomic(target, "old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    FileError err;
    EXPECT_FALSE(writeFileAtomic(target, "new", &err));
    EXPECT_EQ(err.reason, std::strerror(EACCES));
    EXPECT_EQ(*readFile(target), "old");
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);

    // Files of the user that merely look like temporary files stay, whatever
    // their age.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* n :
         {".tolv-AbC123", ".tolv-zzzzzz", ".tolv-abc", "tolv-abcdef", ".~tolvarine-save-abc.tmp"}) {
        std::ofstream(t.file(n)) << "partial";
        fs::last_write_time(t.file(n), old);
    }
    ASSERT_TRUE(writeFileAtomic(target, "new"));
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(t.dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"f.dat", ".tolv-AbC123", ".tolv-zzzzzz", ".tolv-abc",
                                           "tolv-abcdef", ".~tolvarine-save-abc.tmp"}));
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// Called at every access() of this program with the name and the mode asked;
// what it returns, when not 0, is the error access() gives instead of asking
// the system: what a read-only mount (EROFS, whatever the file's mode) or a
// program running from the file (ETXTBSY) answers a check for writing.
std::function<int(const char*, int)> g_accessError;

// An existing target that may not be written is refused with the system's own
// reason, the old file kept and nothing left beside it.
TEST(Records, ATargetTheSystemWillNotLetBeWrittenIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        int error;
        fs::perms mode;
    } cases[] = {
        {"a read-only file system", EROFS, fs::perms::owner_read | fs::perms::owner_write},
        {"a read-only file system, no write bit", EROFS, fs::perms::owner_read},
        {"a program running from the file", ETXTBSY, fs::perms::owner_all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t("atomic-refused");
        const std::string target = t.file("f.dat");
        ASSERT_TRUE(writeFileAtomic(target, "old"));
        fs::permissions(target, c.mode);
        g_accessError = [&](const char* path, int mode) { return path == target && (mode & W_OK) ? c.error : 0; };
        FileError err;
        const bool saved = writeFileAtomic(target, "new", &err);
        g_accessError = nullptr;
        EXPECT_FALSE(saved);
        EXPECT_EQ(err.reason, std::strerror(c.error));
        EXPECT_EQ(readFile(target).value_or(""), "old");
        EXPECT_EQ(namesIn(t.dir), std::set<std::string>{"f.dat"});
    }
}

// A save running in another process, stopped half-way (its temporary file
// made and partly written) until it is told to go on or is killed.
class SaveInChild {
  public:
    SaveInChild(const std::string& target, const std::string& content) {
        if (::pipe(ready_) != 0 || ::pipe(go_) != 0) ADD_FAILURE() << "pipe";
        pid_ = ::fork();
        if (pid_ == 0) {
            const size_t half = content.size() / 2;
            const bool ok = writeFileAtomic(target, [&](const ChunkWriter& write) {
                char c = 1;
                if (!write(std::string_view(content).substr(0, half)) || ::write(ready_[1], &c, 1) != 1 ||
                    ::read(go_[0], &c, 1) != 1)
                    return false;
                return write(std::string_view(content).substr(half));
            });
            ::_exit(ok ? 0 : 1);
        }
        char c = 0;
        if (pid_ < 0 || ::read(ready_[0], &c, 1) != 1) ADD_FAILURE() << "the save in the child did not start";
    }
    ~SaveInChild() {
        if (pid_ > 0) kill();
        for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) ::close(fd);
    }
    // Lets the save finish; true when it succeeded.
    bool finish() {
        char c = 1;
        if (::write(go_[1], &c, 1) != 1) return false;
        return exitCode() == 0;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        exitCode();
    }

  private:
    int exitCode() {
        int status = 0;
        const pid_t waited = ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = 0;
    int ready_[2] = {-1, -1}, go_[2] = {-1, -1};
};

// The clean-up of one save spares the temporary file of a save still running
// in another instance, and removes the one a killed save left behind (while
// links, other kinds of file and other names stay).
TEST(Records, CleanUpSparesRunningSavesAndRemovesLeftovers) {
    TempFolder t("atomic-held");
    const std::string big(200000, 'A');
    SaveInChild running(t.file("a.dat"), big);
    const auto held = namesIn(t.dir);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_TRUE(writeFileAtomic(t.file("b.dat"), "B"));
    EXPECT_EQ(namesIn(t.dir), (std::set<std::string>{*held.begin(), "b.dat"}));
    EXPECT_TRUE(running.finish());
    EXPECT_TRUE(readFile(t.file("a.dat")).value_or("") == big);
    EXPECT_EQ(namesIn(t.dir), (std::set<std::string>{"a.dat", "b.dat"}));

    {
        SaveInChild killed(t.file("a.dat"), "never");
        killed.kill();
    }
    auto stale = namesIn(t.dir);
    stale.erase("a.dat");
    stale.erase("b.dat");
    ASSERT_EQ(stale.size(), 1u);
    // Look-alikes of the leftover's own shape that are not plain files stay.
    std::string link = *stale.begin(), fifo = *stale.begin();
    const size_t letter = link.size() - 5; // the last of the six varying letters
    link[letter] = link[letter] == 'L' ? 'M' : 'L';
    fifo[letter] = fifo[letter] == 'F' ? 'G' : 'F';
    std::ofstream(t.file("victim")) << "keep";
    fs::create_symlink(t.file("victim"), t.file(link));
    ASSERT_EQ(::mkfifo(t.file(fifo).c_str(), 0600), 0);
    ASSERT_TRUE(writeFileAtomic(t.file("b.dat"), "B2"));
    EXPECT_EQ(namesIn(t.dir), (std::set<std::string>{"a.dat", "b.dat", "victim", link, fifo}));
    EXPECT_TRUE(readFile(t.file("a.dat")).value_or("") == big); // the killed save changed nothing
    EXPECT_EQ(readFile(t.file("victim")).value_or(""), "keep");
}

// The clean-up takes a leftover by its whole name: the prefix, six letters or
// digits and the ".tmp" suffix. A user's file of the same length that differs
// only in the suffix, or only in the prefix, stays, unlocked and old as it is;
// the real leftover beside them goes.
TEST(Records, CleanUpTakesOnlyTheLeftoversWholeName) {
    TempFolder t("atomic-names");
    const std::string leftover = ".~tolvarine-save-AbC123.tmp";
    const char* const lookAlikes[] = {
        ".~tolvarine-save-AbC123.txt", // same length, another suffix
        ".~tolvarine-save-AbC123xtmp", // same length, no dot
        ".~tolvarine-save-AbC123.TMP", // the suffix in capitals
        ".~tolvarine-save-AbC123.tm",  // one shorter
        ".~tolvarine-saveXAbC123.tmp", // same length, another prefix
        "x~tolvarine-save-AbC123.tmp", // same length, no leading dot
        ".~tolvarine-save-AbC12-.tmp", // a character beyond letters and digits
    };
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string n : lookAlikes) {
        ASSERT_EQ(n.size() == leftover.size(), n != ".~tolvarine-save-AbC123.tm") << n;
        std::ofstream(t.file(n)) << "the user's own";
        fs::last_write_time(t.file(n), old);
    }
    std::ofstream(t.file(leftover)) << "partial";
    ASSERT_TRUE(writeFileAtomic(t.file("f.dat"), "new"));
    std::set<std::string> want(std::begin(lookAlikes), std::end(lookAlikes));
    want.insert("f.dat");
    EXPECT_EQ(namesIn(t.dir), want);
    for (const char* n : lookAlikes) EXPECT_EQ(readFile(t.file(n)).value_or(""), "the user's own") << n;
}

// Names that differ from a leftover's only in how many letters stand between
// the prefix and ".tmp" are the user's: none of them goes, however old and
// unlocked, while the real leftover beside them does.
TEST(Records, CleanUpLeavesLongerAndShorterLookAlikes) {
    TempFolder t("atomic-lengths");
    const char* const lookAlikes[] = {
        ".~tolvarine-save-AbC1234.tmp",     // seven letters
        ".~tolvarine-save-AbCdefghijk.tmp", // eleven
        ".~tolvarine-save-AbC123.tmp.tmp",  // a leftover's name with ".tmp" once more
        ".~tolvarine-save-AbC123x.tmp",     // six letters and one more
        ".~tolvarine-save-AbC12.tmp",       // five
        ".~tolvarine-save-.tmp",            // none
    };
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* n : lookAlikes) {
        std::ofstream(t.file(n)) << "the user's own";
        fs::last_write_time(t.file(n), old);
    }
    std::ofstream(t.file(".~tolvarine-save-zZ0909.tmp")) << "partial";
    ASSERT_TRUE(writeFileAtomic(t.file("f.dat"), "new"));
    std::set<std::string> want(std::begin(lookAlikes), std::end(lookAlikes));
    want.insert("f.dat");
    EXPECT_EQ(namesIn(t.dir), want);
    for (const char* n : lookAlikes) EXPECT_EQ(readFile(t.file(n)).value_or(""), "the user's own") << n;
}

// A replaced file keeps its owner, group and mode (set-id bits too, which a
// change of owner would clear). Rows this user may not set up are skipped.
TEST(Records, AReplacedFileKeepsItsOwnerGroupAndMode) {
    struct Case {
        const char* what;
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    const uid_t me = ::geteuid();
    const uid_t otherOwner = me == 43210 ? 43211u : 43210u;
    const gid_t myGroup = ::getegid();
    std::vector<gid_t> groups(size_t(std::max(0, ::getgroups(0, nullptr))));
    groups.resize(size_t(std::max(0, ::getgroups(int(groups.size()), groups.data()))));
    gid_t otherGroup = myGroup == 54321 ? 54322 : 54321;
    for (gid_t g : groups)
        if (g != myGroup) otherGroup = g; // a group of this user's, where it has one
    const Case cases[] = {
        {"another owner and group", otherOwner, otherGroup, 0640},
        {"another group", me, otherGroup, 0664},
        {"another owner and group, set-id bits", otherOwner, otherGroup, 06755},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t("atomic-owner");
        const std::string target = t.file("f.dat");
        ASSERT_TRUE(writeFileAtomic(target, "old"));
        if (::chown(target.c_str(), c.uid, c.gid) != 0 || ::chmod(target.c_str(), c.mode) != 0) {
            ASSERT_EQ(errno, EPERM);
            continue; // not permitted here
        }
        ++ran;
        ASSERT_TRUE(writeFileAtomic(target, "new"));
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(readFile(target).value_or(""), "new");
        EXPECT_EQ(namesIn(t.dir), (std::set<std::string>{"f.dat"}));
    }
    if (ran == 0) GTEST_SKIP() << "this user may not give a file to another owner or group";
}

// Two instances saving into one folder at the same time, back to back: every
// save succeeds and nothing is left behind.
TEST(Records, TwoProcessesSavingIntoOneFolderNeverFail) {
    TempFolder t("atomic-two");
    constexpr int kSaves = 300;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t pids[2];
    for (int who = 0; who < 2; ++who) {
        pids[who] = ::fork();
        ASSERT_GE(pids[who], 0);
        if (pids[who] == 0) {
            char c;
            if (::read(start[0], &c, 1) != 1) ::_exit(99);
            const std::string target = t.file(who == 0 ? "project.sun" : "drawing.dxf");
            const std::string chunk(8192, char('a' + who));
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                const bool ok = writeFileAtomic(target, [&](const ChunkWriter& write) {
                    for (int k = 0; k < 8; ++k)
                        if (!write(chunk)) return false;
                    return write(std::to_string(i));
                });
                if (!ok || readFile(target).value_or("") !=
                               std::string(8 * chunk.size(), chunk[0]) + std::to_string(i))
                    ++failed;
            }
            ::_exit(failed > 98 ? 98 : failed);
        }
    }
    ASSERT_EQ(::write(start[1], "go", 2), 2);
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed (of " << kSaves << ")";
    }
    EXPECT_EQ(namesIn(t.dir), (std::set<std::string>{"project.sun", "drawing.dxf"}));
}

TEST(Records, AtomicWriteUnderFileSizeLimitFailsAndKeepsOldFile) {
    TempFolder t("atomic-fsize");
    const std::string target = t.file("f.dat");
    ASSERT_TRUE(writeFileAtomic(target, "old"));
    // In a child, so the limit does not reach the rest of the tests.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        FileError err;
        const bool ok = writeFileAtomic(target, std::string(100000, 'x'), &err);
        ::_exit(!ok && err.reason == std::strerror(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(*readFile(target), "old");
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(t.dir)) (void)e, ++entries;
    EXPECT_EQ(entries, 1u);
}

// A write that fails half way leaves the folder as it was: no temporary, no
// new file, the old file whole. A producer may give up, or run out of memory
// (the exception goes on to the caller).
TEST(Records, AFailedWriteLeavesNoFileBehind) {
    struct Case {
        const char* what;
        bool existing;
        bool throws;
    };
    const Case cases[] = {
        {"new file, gives up", false, false},
        {"new file, out of memory", false, true},
        {"old file, gives up", true, false},
        {"old file, out of memory", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t("atomic-failed");
        const std::string target = t.file("f.dat");
        if (c.existing) {
            ASSERT_TRUE(writeFileAtomic(target, "old"));
        }
        const auto before = namesIn(t.dir);
        FileError err;
        bool threw = false;
        try {
            EXPECT_FALSE(writeFileAtomic(
                target,
                [&](const ChunkWriter& write) {
                    if (!write(std::string(5000, 'x'))) return false;
                    if (c.throws) throw std::bad_alloc();
                    err.reason = "given up";
                    return false;
                },
                &err));
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws);
        EXPECT_EQ(namesIn(t.dir), before);
        if (c.existing) {
            EXPECT_EQ(readFile(target).value_or(""), "old");
        }
    }
}

// Links that never end in a file refuse the write and make nothing.
TEST(Records, ALoopOfLinksIsRefused) {
    TempFolder t("atomic-loop");
    fs::create_symlink("b", t.dir / "a");
    fs::create_symlink("a", t.dir / "b");
    FileError err;
    EXPECT_FALSE(writeFileAtomic(t.file("a"), "x", &err));
    EXPECT_EQ(err.reason, std::strerror(ELOOP));
    EXPECT_EQ(namesIn(t.dir), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(fs::read_symlink(t.dir / "a"), "b");
}

TEST(Records, AtomicWriteKeepsOldFileOnFailure) {
    TempFolder t("atomic");
    const fs::path dir = t.dir;
    std::string target = (dir / "f.dat").string();
    ASSERT_TRUE(writeFileAtomic(target, "old"));
    ASSERT_TRUE(writeFileAtomic(target, "new\r\n"));
    EXPECT_EQ(*readFile(target), "new\r\n");
    FileError err;
    EXPECT_FALSE(writeFileAtomic((dir / "missing" / "f.dat").string(), "x", &err));
    EXPECT_FALSE(err.reason.empty());
    EXPECT_EQ(*readFile(target), "new\r\n");
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(dir)) (void)e, ++entries;
    EXPECT_EQ(entries, 1u); // no temporary left behind
    EXPECT_FALSE(readFile((dir / "nope").string(), &err));
}

// In a sticky folder that everyone may write to, another user can put a link
// under the name about to be saved. Such a link is followed only when it is
// the saver's own or the folder owner's; otherwise the save is refused and
// the file the link names (or would make) stays as it was. The rule holds at
// every link of a chain.
TEST(Records, ALinkAnotherUserPutInASharedFolderIsNotFollowed) {
    const uid_t other = ::geteuid() == 4242 ? 4243 : 4242;
    {
        TempFolder probe("atomic-shared-probe");
        fs::create_symlink("x", probe.dir / "l");
        if (::lchown(probe.file("l").c_str(), other, gid_t(-1)) != 0)
            GTEST_SKIP() << "links cannot be given to another user here";
    }
    struct Case {
        const char* what;
        mode_t folderMode;
        bool folderOthers, linkOthers, dangling, throughOwnLink, refused;
    };
    const Case cases[] = {
        {"another user's link", 01777, false, true, false, false, true},
        {"another user's link to a file not there yet", 01777, false, true, true, false, true},
        {"another user's link reached through the saver's own", 01777, false, true, false, true, true},
        {"the folder owner's link", 01777, true, true, false, false, false},
        {"the saver's own link in another user's folder", 01777, true, false, false, false, false},
        {"a folder everyone may write to, not sticky", 0777, false, true, false, false, false},
        {"a sticky folder only its owner may write to", 01755, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t("atomic-shared");
        const fs::path shared = t.dir / "shared", elsewhere = t.dir / "profile";
        fs::create_directory(shared);
        if (c.folderOthers) {
            ASSERT_EQ(::chown(shared.c_str(), other, gid_t(-1)), 0);
        }
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        if (!c.dangling) std::ofstream(elsewhere) << "precious";
        fs::create_symlink(elsewhere, shared / "dial.dxf");
        if (c.linkOthers) {
            ASSERT_EQ(::lchown((shared / "dial.dxf").c_str(), other, gid_t(-1)), 0);
        }
        fs::path saved = shared / "dial.dxf";
        if (c.throughOwnLink) {
            fs::create_symlink(saved, t.dir / "mine");
            saved = t.dir / "mine";
        }
        const auto sharedBefore = namesIn(shared), topBefore = namesIn(t.dir);
        FileError err;
        EXPECT_EQ(writeFileAtomic(saved.string(), "new", &err), !c.refused) << err.reason;
        EXPECT_EQ(fs::read_symlink(shared / "dial.dxf"), elsewhere);
        EXPECT_EQ(namesIn(shared), sharedBefore);
        if (c.refused) {
            EXPECT_FALSE(err.reason.empty());
            EXPECT_EQ(namesIn(t.dir), topBefore);
            EXPECT_EQ(readFile(elsewhere.string()).value_or("(none)"), c.dangling ? "(none)" : "precious");
        } else {
            EXPECT_EQ(readFile(elsewhere.string()).value_or("(none)"), "new");
        }
    }
}

// A name that holds no regular file is never replaced by one: a pipe, a
// socket, a device (a copy of the system's null device), a folder, also when
// a link names it. The save is refused with a reason, and nothing is made or
// removed, not even the leftover of a killed save beside it.
TEST(Records, ATargetThatIsNoRegularFileIsRefused) {
    struct Case {
        const char* what;
        mode_t type;
        bool throughLink;
    };
    const Case cases[] = {
        {"named pipe", S_IFIFO, false}, {"socket", S_IFSOCK, false}, {"device", S_IFCHR, false},
        {"folder", S_IFDIR, false},     {"link to a pipe", S_IFIFO, true}, {"link to a device", S_IFCHR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t("atomic-special");
        const std::string node = t.file("node");
        if (c.type == S_IFIFO) {
            ASSERT_EQ(::mkfifo(node.c_str(), 0666), 0);
        } else if (c.type == S_IFSOCK) {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            ASSERT_LT(node.size(), sizeof addr.sun_path);
            std::strcpy(addr.sun_path, node.c_str());
            ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
            ::close(s);
        } else if (c.type == S_IFCHR) {
            if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) continue; // not permitted here
        } else {
            fs::create_directory(node);
        }
        const std::string saved = c.throughLink ? t.file("out") : node;
        if (c.throughLink) fs::create_symlink("node", saved);
        std::ofstream(t.file(".~tolvarine-save-AbC123.tmp")) << "partial";
        const auto before = namesIn(t.dir);
        FileError err;
        EXPECT_FALSE(writeFileAtomic(saved, "x", &err));
        EXPECT_FALSE(err.reason.empty());
        EXPECT_EQ(namesIn(t.dir), before);
        struct stat st {};
        EXPECT_EQ(::lstat(node.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
    }

    // What takes the name while the file is being written is not replaced either.
    TempFolder t("atomic-special-late");
    FileReplacement file;
    ASSERT_TRUE(file.open(t.file("out")));
    ASSERT_TRUE(file.write("x"));
    ASSERT_EQ(::mkfifo(t.file("out").c_str(), 0666), 0);
    FileError err;
    EXPECT_FALSE(file.commit(&err));
    EXPECT_FALSE(err.reason.empty());
    EXPECT_EQ(namesIn(t.dir), std::set<std::string>{"out"});
    struct stat st {};
    EXPECT_EQ(::lstat(t.file("out").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A chain of links is followed as far as the system's own open follows one:
// then the file at its end is written and the links stay; one link more is
// refused as a loop and changes nothing.
TEST(Records, AChainOfLinksIsFollowedAsFarAsTheSystemFollowsIt) {
    for (int links : {40, 41}) {
        SCOPED_TRACE(links);
        TempFolder t("atomic-chain");
        std::ofstream(t.file("f")) << "old";
        std::string head = "f";
        for (int i = 1; i <= links; ++i) {
            const std::string link = "l" + std::to_string(i);
            fs::create_symlink(head, t.dir / link);
            head = link;
        }
        const int fd = ::open(t.file(head).c_str(), O_RDONLY | O_CLOEXEC);
        const bool systemFollows = fd >= 0;
        if (fd >= 0) ::close(fd);
        const auto before = namesIn(t.dir);
        FileError err;
        EXPECT_EQ(writeFileAtomic(t.file(head), "new", &err), systemFollows) << err.reason;
        EXPECT_EQ(readFile(t.file("f")).value_or(""), systemFollows ? "new" : "old");
        if (!systemFollows) {
            EXPECT_EQ(err.reason, std::strerror(ELOOP));
        }
        EXPECT_EQ(namesIn(t.dir), before);
        EXPECT_TRUE(fs::is_symlink(t.dir / head));
    }
}

// Called before every fsync of this program with the descriptor; what it
// returns, when not 0, is the error that fsync gives instead of syncing.
std::function<int(int)> g_beforeSync;

// After the rename the folder that holds the file is synced, so that a power
// cut cannot bring the old file back after a save that said nothing: at that
// sync the name already holds the new file. Through a link it is the folder
// of the file the link names. A folder that cannot be synced is told (the new
// file is in place all the same); a file system without such a sync is not.
TEST(Records, TheFolderIsSyncedAfterTheRename) {
    struct Case {
        const char* what;
        bool throughLink;
        int syncError;
        bool saved;
    };
    const Case cases[] = {
        {"the file itself", false, 0, true},
        {"through a link from another folder", true, 0, true},
        {"a folder whose sync fails", false, EIO, false},
        {"a file system without a folder sync", false, EINVAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder t("atomic-sync");
        fs::create_directory(t.dir / "real");
        const std::string file = (t.dir / "real" / "f.dat").string();
        ASSERT_TRUE(writeFileAtomic(file, "old"));
        if (c.throughLink) fs::create_symlink("real/f.dat", t.dir / "out");
        struct stat folder {};
        ASSERT_EQ(::stat((t.dir / "real").c_str(), &folder), 0);
        std::vector<std::string> seen; // what the file held at each sync of its folder
        g_beforeSync = [&](int fd) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || st.st_dev != folder.st_dev || st.st_ino != folder.st_ino) return 0;
            seen.push_back(readFile(file).value_or("(none)"));
            return c.syncError;
        };
        FileError err;
        const bool ok = writeFileAtomic(c.throughLink ? t.file("out") : file, "new", &err);
        g_beforeSync = nullptr;
        EXPECT_EQ(ok, c.saved) << err.reason;
        EXPECT_EQ(err.reason.empty(), c.saved);
        EXPECT_EQ(seen, std::vector<std::string>{"new"});
        EXPECT_EQ(readFile(file).value_or(""), "new");
        EXPECT_EQ(namesIn(t.dir / "real"), std::set<std::string>{"f.dat"});
    }
}
} // namespace

// Every access() of the program under test passes here, like fsync below.
extern "C" int access(const char* path, int mode) noexcept {
    if (g_accessError)
        if (const int e = g_accessError(path, mode); e != 0) {
            errno = e;
            return -1;
        }
    return int(::syscall(SYS_faccessat, AT_FDCWD, path, mode));
}

// Every fsync of the program under test passes here (the program's own
// definition wins over the C library's).
extern "C" int fsync(int fd) {
    if (g_beforeSync)
        if (const int e = g_beforeSync(fd); e != 0) {
            errno = e;
            return -1;
        }
    return int(::syscall(SYS_fsync, fd));
}
