#include "common/Records.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(Records, AtomicWriteKeepsOldFileOnFailure) {
    ScratchDir scratch("tolv-records");
    const fs::path dir = scratch.path();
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
