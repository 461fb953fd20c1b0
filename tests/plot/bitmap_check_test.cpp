// The check of an encoded bitmap before it replaces a file, against bitmaps
// written here byte by byte.
#include "plot/BitmapCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {
void put(std::string& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A 3 x 2 picture, 24 bits a pixel, bottom row first: rows of 9 bytes of
// colour padded to 12, behind the 14-byte file header and the 40-byte
// information header: 54 + 24 = 78 bytes.
std::string threeByTwo() {
    std::string b(78, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, 78, 4);   // file size
    put(b, 10, 54, 4);  // where the pixels start
    put(b, 14, 40, 4);  // information header size
    put(b, 18, 3, 4);   // width
    put(b, 22, 2, 4);   // height
    put(b, 26, 1, 2);   // planes
    put(b, 28, 24, 2);  // bits a pixel
    put(b, 30, 0, 4);   // no compression
    put(b, 34, 24, 4);  // pixel bytes
    put(b, 38, 2835, 4); // 72 dots an inch
    put(b, 42, 2835, 4);
    for (size_t row = 0; row < 2; ++row)
        for (size_t i = 0; i < 9; ++i) b[54 + row * 12 + i] = char(0x40 + row * 9 + i);
    return b;
}

// The 3 x 2 bitmap with one field changed; each is refused for that field alone.
TEST(BitmapCheck, EachWrongFieldAloneRefusesTheBitmap) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int bytes;
    };
    const Case cases[] = {
        {"not BM: first letter", 0, 'X', 1},
        {"not BM: second letter", 1, 'X', 1},
        {"stated size one short", 2, 77, 4},
        {"stated size one over", 2, 79, 4},
        {"width", 18, 2, 4},
        {"height", 22, 1, 4},
        {"height, rows top down", 22, uint32_t(-1), 4},
        {"run-length compression", 30, 1, 4},
        {"bit depth", 28, 7, 2},
        {"pixels start inside the headers", 10, 53, 4},
        {"information header too small", 14, 12, 4},
    };
    const std::string right = threeByTwo();
    ASSERT_TRUE(bitmapHoldsPicture(right, 3, 2));
    for (const Case& c : cases) {
        std::string b = right;
        put(b, c.at, c.value, c.bytes);
        EXPECT_FALSE(bitmapHoldsPicture(b, 3, 2)) << c.what;
    }
    // The rows: one byte of the last row missing, the stated size agreeing.
    std::string shortRows = right.substr(0, 77);
    put(shortRows, 2, 77, 4);
    EXPECT_FALSE(bitmapHoldsPicture(shortRows, 3, 2));
    // An empty picture is no picture, whatever its header says.
    std::string empty = right.substr(0, 54);
    put(empty, 2, 54, 4);
    put(empty, 18, 0, 4);
    put(empty, 22, 0, 4);
    put(empty, 34, 0, 4);
    EXPECT_FALSE(bitmapHoldsPicture(empty, 0, 0));
}

TEST(BitmapCheck, RightBitmapsAreAccepted) {
    EXPECT_TRUE(bitmapHoldsPicture(threeByTwo(), 3, 2));
    std::string topDown = threeByTwo();
    put(topDown, 22, uint32_t(-2), 4);
    EXPECT_TRUE(bitmapHoldsPicture(topDown, 3, 2));
}

// Bytes too few for the headers are refused without reading past their end:
// they are put at the very end of a page whose next page may not be read.
TEST(BitmapCheck, FewerBytesThanTheHeadersAreRefused) {
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    void* mem = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    char* const end = static_cast<char*>(mem) + page;
    ASSERT_EQ(::mprotect(end, page, PROT_NONE), 0);
    const std::string right = threeByTwo();
    for (size_t n : {size_t(0), size_t(2), size_t(14), size_t(33), size_t(53)}) {
        std::string head = right.substr(0, n);
        if (n >= 6) put(head, 2, uint32_t(n), 4); // the size it states is its own
        std::memcpy(end - n, head.data(), n);
        EXPECT_FALSE(bitmapHoldsPicture(std::string_view(end - n, n), 3, 2)) << n << " bytes";
    }
    ::munmap(mem, 2 * page);
}
} // namespace
