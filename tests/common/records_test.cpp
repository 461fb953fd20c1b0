#include "common/Records.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // Leftovers of a killed save: our pattern and older than this save go;
    // everything else stays (other names, a link, a fresh temporary).
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* n : {".tolv-AbC123", ".tolv-zzzzzz", ".tolv-abc", ".tolv-abcdefg", "tolv-abcdef", ".tolv-ab.def"}) {
        std::ofstream(t.file(n)) << "partial";
        fs::last_write_time(t.file(n), old);
    }
    std::ofstream(t.file("victim")) << "keep";
    fs::create_symlink(t.file("victim"), t.file(".tolv-LINK00"));
    std::ofstream(t.file(".tolv-future")) << "a save running now";
    fs::last_write_time(t.file(".tolv-future"), fs::file_time_type::clock::now() + std::chrono::hours(1));
    ASSERT_TRUE(writeFileAtomic(target, "new"));
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(t.dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"f.dat", ".tolv-abc", ".tolv-abcdefg", "tolv-abcdef", ".tolv-ab.def",
                                           "victim", ".tolv-LINK00", ".tolv-future"}));
    EXPECT_EQ(*readFile(t.file("victim")), "keep");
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
} // namespace
