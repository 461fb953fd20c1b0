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
// box; only address space until it is given back (it is never written).
constexpr size_t kMemoryReserveBytes = size_t(16) << 20;
void* gMemoryReserve = nullptr;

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

bool runEvent(const std::function<void()>& handler) {
    if (gEventDepth > 0) return runHandler(handler); // a handler raised by another shares its budget
    // The outermost handler of a user action: one budget of work for all it
    // does, so no typed number can hang the program.
    takeRefusals(); // what an earlier action left unsaid is not this one's
    gOutOfMemory = false;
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
        releaseMemoryReserve();
        try {
            host().outOfMemory(outOfMemoryMessage()());
        } catch (const std::bad_alloc&) {
            // Not even the message fits: the program still goes on.
        }
        holdMemoryReserve();
    }
    return ok;
}

uint64_t memoryFailures() { return gMemoryFailures; }

void holdMemoryReserve() {
    if (!gMemoryReserve) gMemoryReserve = std::malloc(kMemoryReserveBytes);
}
void releaseMemoryReserve() {
    std::free(gMemoryReserve);
    gMemoryReserve = nullptr;
}
bool memoryReserveHeld() { return gMemoryReserve != nullptr; }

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
