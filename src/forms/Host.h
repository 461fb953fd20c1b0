#pragma once
// What the core asks of the desktop. The Qt edge implements it; tests use
// ScriptedHost, which records messages and answers dialogs from a script.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FileDialogSpec {
    std::string title;
    std::string defaultName;
    std::string defaultExt; // without the dot
    std::string filter;     // "Description (*.ext)" entries separated by ";;"
    std::string initialDir;
};

class Host {
  public:
    virtual ~Host() = default;
    virtual void message(const std::string& text, const std::string& title = {}) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& title = {}) = 0;
    // An empty result means the dialog was cancelled.
    virtual std::optional<std::string> openFileDialog(const FileDialogSpec& request) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogSpec& request) = 0;
    virtual bool printerSetup() = 0;
    virtual void beep() = 0;
    // Starts a program with its arguments, no shell. False when it could not start.
    virtual bool startProgram(const std::string& path, const std::vector<std::string>& args) = 0;
    virtual std::chrono::steady_clock::time_point steadyNow() { return std::chrono::steady_clock::now(); }
    virtual std::chrono::system_clock::time_point wallNow() { return std::chrono::system_clock::now(); }
    virtual void sleepFor(std::chrono::milliseconds d);
    virtual void setBusy(bool busy) = 0; // hourglass pointer
    virtual void processEvents() {}
    // The message that an action was abandoned because memory ran out. It
    // comes when memory is short: a host shows it with what it made ready in
    // prepareOutOfMemory, not with a dialog built at that moment.
    virtual void outOfMemory(const std::string& text) { message(text); }
    // Called at start-up, while memory is to be had.
    virtual void prepareOutOfMemory() {}
};

Host& host();
// The host clock as local time of day and date.
std::tm localWallTime();
void setHost(Host* h); // nullptr restores the built-in silent host

// Hourglass for the lifetime of the guard; nests.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
int busyDepth();

// Runs an event handler inside the program's boundary: a computation failure
// or an exhausted memory abandons the handler, the pointer is restored and
// the program goes on. Returns false when the handler was abandoned.
bool runEvent(const std::function<void()>& handler);
// Brings a window in line with its models after an action (texts, colours,
// places of its widgets) inside the same boundary: memory running out there
// is said as in any action, and the window catches up at its next update.
// Inside an action it simply runs. False when it was abandoned.
bool runUpdate(const std::function<void()>& update);
// Shown once when a user action ran out of its work budget or the plot out of room.
extern const char* const kDrawingCutShort;
// The text shown once when a user action was abandoned because memory ran
// out (English until the application puts in its translated text).
std::function<std::string()>& outOfMemoryMessage();
// How many handlers have been abandoned because memory ran out. An action
// that compares the count before and after itself learns that a handler it
// raised (a box it cleared, a text it wrote) was, and is undone as a whole.
uint64_t memoryFailures();
// Memory held back while an action runs so that, when it runs out, there is
// room to undo it and to say so: taken when an action starts (and at
// start-up), given back as soon as the action is found out of memory and
// when it ends, so that the windows repaint between actions with that room.
void holdMemoryReserve();
void releaseMemoryReserve();
bool memoryReserveHeld();
// While a window the toolkit builds afresh (a question, a message, a file or
// print dialog) is shown inside an action, the reserve is given back: the
// toolkit, whose code does not survive a failed allocation, builds and paints
// that window with the room. The action takes the reserve again after it.
class ReserveLent {
  public:
    ReserveLent() : held_(memoryReserveHeld()) { releaseMemoryReserve(); }
    ~ReserveLent() {
        if (held_) holdMemoryReserve();
    }
    ReserveLent(const ReserveLent&) = delete;
    ReserveLent& operator=(const ReserveLent&) = delete;

  private:
    bool held_;
};
// While start-up runs, exhausted memory is not an abandoned action but a
// program that cannot start: it passes every handler's boundary to the
// caller of start-up, which says so and ends the program.
class StartupScope {
  public:
    StartupScope();
    ~StartupScope();
    StartupScope(const StartupScope&) = delete;
    StartupScope& operator=(const StartupScope&) = delete;
};
// What the last abandoned handler failed with ("" when none); for diagnostics.
const std::string& lastEventFailure();
// Work the last user action was charged (loop passes, records, failing steps).
int64_t lastEventWork();
