#include "forms/Host.h"

#include "common/Failure.h"
#include "common/Loop.h"

#include <cstdlib>
#include <new>
#include <thread>

namespace {
class SilentHost : public Host {
  public:
    void message(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogSpec&) override { return std::nullopt; }
    std::optional<std::string> saveFileDialog(const FileDialogSpec&) override { return std::nullopt; }
    bool printerSetup() override { return false; }
    void beep() override {}
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    void setBusy(bool) override {}
};
SilentHost gSilent;
Host* gHost = &gSilent;
int gBusy = 0;
std::string gLastFailure;
int64_t gLastEventWork = 0;
int gEventDepth = 0;
bool gOutOfMemory = false; // a handler of the current user action ran out of memory
uint64_t gMemoryFailures = 0;
int gStartingUp = 0;
// Enough for undoing an action, repainting the picture and showing a message
// box. It is taken from the heap in pieces small enough for the heap's own
// free lists: given back, it is room for whatever the undoing and the message
// allocate; taken again after a shortage, it can be made of what the undone
// action freed, wherever that lies in the heap. Only a piece's first page is
// ever written (by the heap's bookkeeping).
constexpr size_t kMemoryReservePieceBytes = size_t(64) << 10;
constexpr int kMemoryReservePieces = 256; // 16 MiB
void* gMemoryReserve[kMemoryReservePieces] = {};
bool gMemoryReserveHeld = false;

bool runHandler(const std::function<void()>& handler) {
    const int depth = gBusy;
    try {
        handler();
        return true;
    } catch (const StepFailure& e) {
        gLastFailure = e.what();
    } catch (const std::bad_alloc&) {
        if (gStartingUp > 0) throw;
        releaseMemoryReserve();
        ++gMemoryFailures;
        gOutOfMemory = true;
        gLastFailure = "out of memory"; // short enough to need no memory
    } catch (const InputRefused&) {
        // Its message is already shown.
        gLastFailure = "input refused";
    }
    // Guards unwound on the way out; make sure the pointer is back as it was.
    if (gBusy != depth) {
        gBusy = depth;
        if (depth == 0) host().setBusy(false);
    }
    return false;
}
} // namespace

std::function<std::string()>& outOfMemoryMessage() {
    static std::function<std::string()> text = [] {
        return std::string("The action was abandoned: there is not enough memory for it.");
    };
    return text;
}

const char* const kDrawingCutShort =
    "The drawing was cut short: it needs more steps than one action may take. "
    "Use a larger Definition or a smaller Hour fraction.";

void Host::sleepFor(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

Host& host() { return *gHost; }
void setHost(Host* h) { gHost = h ? h : &gSilent; }

BusyCursor::BusyCursor() {
    if (gBusy++ == 0) host().setBusy(true);
}
BusyCursor::~BusyCursor() {
    if (--gBusy == 0) host().setBusy(false);
}
int busyDepth() { return gBusy; }

namespace {
// The message of an action that ran out of memory, shown with the reserve
// given back. The next action takes the reserve again.
void sayOutOfMemory() {
    releaseMemoryReserve();
    try {
        host().outOfMemory(outOfMemoryMessage()());
    } catch (const std::bad_alloc&) {
        // Not even the message fits: the program still goes on.
    }
}
} // namespace

bool runUpdate(const std::function<void()>& update) {
    if (gEventDepth > 0) {
        update(); // inside an action: its boundary catches
        return true;
    }
    // Not an action itself: a handler the update raises (a box losing the
    // focus) is an action of its own, with its own boundary and messages.
    try {
        update();
        return true;
    } catch (const std::bad_alloc&) {
        if (gStartingUp > 0) throw;
        ++gMemoryFailures;
    } catch (const StepFailure&) {
        return false; // nothing of an update computes; a window shows what it can
    }
    sayOutOfMemory(); // gives the reserve back first
    return false;
}

bool runEvent(const std::function<void()>& handler) {
    if (gEventDepth > 0) return runHandler(handler); // a handler raised by another shares its budget
    // The outermost handler of a user action: one budget of work for all it
    // does, so no typed number can hang the program.
    takeRefusals(); // what an earlier action left unsaid is not this one's
    gOutOfMemory = false;
    // The reserve is held while an action runs, taken again at each action's
    // start: between actions the windows repaint (after a shortage, what the
    // undone action showed) with that room free.
    holdMemoryReserve();
    bool ok;
    bool cutShort;
    {
        // Start-up's exhausted memory passes through here on its way out.
        struct Depth {
            Depth() { ++gEventDepth; }
            ~Depth() { --gEventDepth; }
        } depth;
        WorkBudget budget(kEventWorkBudget);
        ok = runHandler(handler);
        cutShort = budget.exhausted();
        gLastEventWork = budget.spent();
    }
    for (const std::string& refusal : takeRefusals()) host().message(refusal);
    if (cutShort) host().message(kDrawingCutShort);
    // The action is already undone (a Run or tool puts the dial and the
    // drawing back on the way out); the user learns why once, however many
    // of its handlers failed.
    if (gOutOfMemory) {
        gOutOfMemory = false;
        sayOutOfMemory();
    }
    releaseMemoryReserve();
    return ok;
}

uint64_t memoryFailures() { return gMemoryFailures; }

void holdMemoryReserve() {
    if (gMemoryReserveHeld) return;
    for (void*& piece : gMemoryReserve) {
        if (!piece) piece = std::malloc(kMemoryReservePieceBytes);
        if (!piece) return; // not all of it: taken again at the next action
    }
    gMemoryReserveHeld = true;
}
void releaseMemoryReserve() {
    for (void*& piece : gMemoryReserve) {
        std::free(piece);
        piece = nullptr;
    }
    gMemoryReserveHeld = false;
}
bool memoryReserveHeld() { return gMemoryReserveHeld; }

StartupScope::StartupScope() { ++gStartingUp; }
StartupScope::~StartupScope() { --gStartingUp; }

const std::string& lastEventFailure() { return gLastFailure; }
int64_t lastEventWork() { return gLastEventWork; }

std::tm localWallTime() {
    const std::time_t t = std::chrono::system_clock::to_time_t(host().wallNow());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
