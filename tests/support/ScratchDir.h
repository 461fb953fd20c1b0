#pragma once
// A folder of its own for a test that writes files: made with a unique name in
// the system's temporary folder, removed with everything in it at the end. Two
// test runs at once (or two tests of one run) never share a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& prefix = "tolv") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder " << tmpl;
        path_ = tmpl;
    }
    ~ScratchDir() {
        leave();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Copies a file the program ships (data/<name> in the source tree) in.
    void copyShipped(const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "data" / name, path_ / name);
    }

    // Makes it the current folder (the program reads and writes its files
    // there) until leave() or the end.
    void enter() {
        if (!entered_) was_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
        entered_ = true;
    }
    void leave() {
        if (!entered_) return;
        std::error_code ec;
        std::filesystem::current_path(was_, ec);
        entered_ = false;
    }

  private:
    std::filesystem::path path_, was_;
    bool entered_ = false;
};
