// The record layer: every sequential record a file may hold, line splitting,
// and the encodings, which must give back every text they are given.
#include "common/Records.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t before = pos;
        if (!records::readRecord(bytes, pos)) break;
        if (pos <= before || pos > bytes.size()) std::abort(); // each record moves on
    }
    (void)records::splitLines(bytes);
    const std::string text = records::decode(bytes);
    if (!records::isValidUtf8(text)) std::abort();
    // What is written reads back as it was.
    if (records::decode(records::encode(text)) != text) std::abort();
    return 0;
}
