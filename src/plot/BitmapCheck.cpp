/*
 * Reads the little-endian fields of a bitmap's file and information headers and compares them with
 * the expected size and the byte count, so an encoder's output is accepted only when every
 * promised row fits.
 */
#include "plot/BitmapCheck.h"

#include <cstdint>
#include <cstdlib>

namespace {
uint32_t u32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint32_t u16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
} // namespace

bool bitmapHoldsPicture(std::string_view bytes, int width, int height) {
    constexpr size_t kHeaders = 14 + 40; // file header, information header
    if (width <= 0 || height <= 0 || bytes.size() < kHeaders || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint32_t fileSize = u32(bytes, 2), dataAt = u32(bytes, 10), infoSize = u32(bytes, 14);
    const int32_t w = int32_t(u32(bytes, 18)), h = int32_t(u32(bytes, 22)); // a negative height: rows top down
    const uint32_t bits = u16(bytes, 28), compression = u32(bytes, 30);
    if (fileSize != bytes.size() || infoSize < 40 || dataAt < 14 + infoSize || w != width ||
        std::llabs(int64_t(h)) != height)
        return false;
    // Compression 0 and 3 are the uncompressed layouts; 3 adds colour masks.
    if (compression != 0 && compression != 3) return false; // only plain rows have a known size
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // Each row is padded to a multiple of four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4
    // = 12 bytes.
    const uint64_t row = (uint64_t(width) * bits + 31) / 32 * 4;
    return uint64_t(dataAt) + row * uint64_t(height) <= bytes.size();
}
