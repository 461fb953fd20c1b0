#pragma once
// Sequential text records, the format of the program's data files: items in
// double quotes (texts) or bare (numbers, "." separator), separated by commas,
// records ended by CR LF. Files are bytes: nothing translates line ends.
// Encoding: a file is read as UTF-8 when its bytes are valid UTF-8, otherwise
// as Windows-1252; it is written in Windows-1252 when every character fits
// and those bytes do not themselves read as UTF-8, otherwise in UTF-8, so
// every text comes back exactly as typed.
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// One item of a record.
struct Item {
    bool quoted = false;
    std::string text; // UTF-8
};

// Writes one record ("Write #" form): texts quoted, numbers bare, CR LF.
std::string writeRecord(const std::vector<Item>& items);
inline Item text(std::string s) { return Item{true, std::move(s)}; }
Item number(double v);

// Reads the items of one "Input #" record starting at pos; pos is left after
// the record's separator. Returns nothing at end of data.
std::optional<std::vector<std::string>> readRecord(std::string_view data, size_t& pos);
// The same one item at a time, for a reader that must not hold a whole record
// (a line may hold millions of items): startRecord skips the blank lines
// before a record and is false at end of data; readItem reads the item at pos
// and sets last when it ended its record (pos is then past the line end).
bool startRecord(std::string_view data, size_t& pos);
std::string readItem(std::string_view data, size_t& pos, bool& last);

// Splits data into lines; CR LF and a lone LF both end a line.
std::vector<std::string> splitLines(std::string_view data);

// Encoding.
bool isValidUtf8(std::string_view bytes);
std::string decode(std::string_view bytes);        // file bytes -> UTF-8
// The same in place: valid UTF-8 stays where it is, so a large file is not
// held twice (only Windows-1252 bytes are converted into a new text).
void decodeInPlace(std::string& bytes);
std::string encode(std::string_view utf8);         // UTF-8 -> file bytes
std::string utf8ToCp1252(std::string_view utf8, bool* allFit = nullptr);
std::string cp1252ToUtf8(std::string_view bytes);
// The code point of the UTF-8 sequence at utf8[i], i advanced past it; a byte
// that starts no complete sequence gives nothing and i moves on by one.
std::optional<uint32_t> nextCodePoint(std::string_view utf8, size_t& i);
void appendUtf8(std::string& out, uint32_t cp);

// Whole-file access in binary mode.
struct FileError {
    std::string reason;
    // Why a read failed: the name could not be opened (missing, no access),
    // it names no regular file (a FIFO, a device, a folder), the file holds
    // more than the reader's cap, or reading it failed.
    enum class Read { Open, NotRegular, TooLarge, Failed } read = Read::Open;
};
// The cap of a read whose caller names none (tools and tests).
constexpr size_t kDefaultReadCap = size_t(256) << 20;
// Reads the whole file, at most maxBytes; on failure returns nothing and
// fills err. Only a regular file is read: the name is opened without waiting
// (a FIFO with no writer does not block) and what the open gave is checked,
// so a FIFO, a device such as /dev/zero or a folder is refused at once.
std::optional<std::string> readFile(const std::string& path, FileError* err = nullptr,
                                    size_t maxBytes = kDefaultReadCap);
// Writes a temporary file in the same folder and renames it over the target,
// so a failure never destroys the old file. The save holds a lock on its
// temporary file until the rename; it first removes the temporaries that
// killed saves left in the folder, never one that a running save holds.
bool writeFileAtomic(const std::string& path, std::string_view bytes, FileError* err = nullptr);
// The same for a file made piece by piece: produce(write) calls write(bytes)
// as often as it likes and returns false to give up (with err->reason set, or
// after a write that failed); then nothing replaces the target.
using ChunkWriter = std::function<bool(std::string_view)>;
bool writeFileAtomic(const std::string& path, const std::function<bool(const ChunkWriter&)>& produce,
                     FileError* err = nullptr);
bool fileExists(const std::string& path);
bool removeFile(const std::string& path);

} // namespace records
