/*
 * Stands in for the desktop in tests. Calls are appended to public fields that the test reads
 * afterwards. Questions and file dialogs are answered by taking the front of queues that the test
 * fills beforehand. Both clocks are fields the test sets, and sleeping moves the steady clock
 * forward without waiting. HostScope installs the given host for its lifetime, and its destructor
 * puts back the built-in silent host.
 */
#pragma once
// A host for tests: records what the program shows and answers dialogs from
// queues filled by the test.
#include "forms/Host.h"

#include <deque>

class ScriptedHost : public Host {
  public:
    struct Started {
        std::string path;
        std::vector<std::string> args;
    };
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> yesNoAnswers; // empty: answer No
    // Open and save dialogs share this queue. An empty queue or a queued nullopt answers as a
    // cancelled dialog.
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<FileDialogSpec> fileDialogs;
    std::vector<Started> started;
    int beeps = 0;
    // These count the calls to setBusy(true) and setBusy(false) separately, so a test can check
    // that they pair up.
    int busyOn = 0, busyOff = 0;
    bool busy = false;
    bool printerSetupAnswer = true;
    std::chrono::steady_clock::time_point steady{};
    std::chrono::system_clock::time_point wall{};
    std::vector<std::chrono::milliseconds> sleeps;

    void message(const std::string& text, const std::string&) override { messages.push_back(text); }
    bool askYesNo(const std::string& text, const std::string&) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) return false;
        bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    std::optional<std::string> openFileDialog(const FileDialogSpec& s) override { return nextFile(s); }
    std::optional<std::string> saveFileDialog(const FileDialogSpec& s) override { return nextFile(s); }
    bool printerSetup() override { return printerSetupAnswer; }
    void beep() override { ++beeps; }
    bool startProgram(const std::string& path, const std::vector<std::string>& args) override {
        started.push_back({path, args});
        // Reports success for every path; nothing is run.
        return true;
    }
    std::chrono::steady_clock::time_point steadyNow() override { return steady; }
    std::chrono::system_clock::time_point wallNow() override { return wall; }
    void sleepFor(std::chrono::milliseconds d) override {
        sleeps.push_back(d);
        // From a zero clock, sleeping 50 ms leaves steady at 50 ms, so timed loops end without
        // real waiting.
        steady += d;
    }
    void setBusy(bool b) override {
        busy = b;
        (b ? busyOn : busyOff)++;
    }

  private:
    // Records the spec before answering, so cancelled dialogs appear in fileDialogs too.
    std::optional<std::string> nextFile(const FileDialogSpec& s) {
        fileDialogs.push_back(s);
        if (fileAnswers.empty()) return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
};

// Installs a host for the lifetime of a test.
class HostScope {
  public:
    explicit HostScope(Host& h) { setHost(&h); }
    ~HostScope() { setHost(nullptr); }
};
