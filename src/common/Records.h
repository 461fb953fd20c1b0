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
// Every file the program writes is replaced through one of these: a
// temporary beside the target, renamed over it by commit() when whole, so a
// failure (or a kill) never destroys the old file, and the folder is synced
// after the rename, so the save outlasts a power cut. The target is the file
// a symbolic link names, followed to its end (as many links as the system
// follows): the link stays, and a link to a file not there yet makes that
// file. A link that another user put in a shared folder (sticky and writable
// by all) is not followed unless the folder is that user's. A target that is
// there but is no regular file (a pipe, a device, a socket, a folder) is
// refused: nothing is made or removed. A new file gets the mode a plain create
// gives (0666 less the umask, a folder's default ACL); a replaced one keeps
// its mode, owner and group where the system allows. The temporary is locked
// until the rename; opening one first removes the temporaries that killed
// writes left beside the target, never one that a running write holds. A
// replacement not committed is removed, also when an exception leaves it.
class FileReplacement {
  public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement() { discard(); }
    // Makes the temporary for `path`. False (with err->reason) when the target
    // is refused (read-only, no regular file, a link not to be followed) or
    // no temporary can be made beside it.
    bool open(const std::string& path, FileError* err = nullptr);
    // Appends to the temporary; false once a write has failed.
    bool write(std::string_view bytes);
    // Puts the temporary in the target's place; false (with err->reason) when
    // a write, the flush or the rename failed, the temporary then removed, or
    // when the folder could not be synced after the rename.
    bool commit(FileError* err = nullptr);
    // Removes the temporary; the target stays as it was.
    void discard() noexcept;
    // The error of the write that failed (errno), 0 while none has.
    int writeError() const { return writeError_; }

  private:
    std::string target_, temp_;
    int fd_ = -1;
    int lockFd_ = -1;
    int writeError_ = 0;
};

// One whole replacement of the file at path by these bytes.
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
