// Names that lead to no regular file, under each loader's name: a FIFO (whose
// plain open waits for a writer for ever) and a link to /dev/zero (bytes
// without end). The one file reader every loader uses refuses both at once,
// and each loader says it did not read its file.
#include "PersistFixture.h"

#include "persist/Parametri.h"
#include "persist/Project.h"
#include "common/Records.h"
#include "geo/Geo.h"
#include "support/ScratchDir.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A reader that hangs ends the test process (SIGALRM) instead of the test run
// (ten minutes: only a hang takes that long, however busy the machine);
// one that reads without end meets a memory limit instead of the machine's
// (left out under AddressSanitizer, which reserves far more address space).
class HangGuard {
  public:
    HangGuard() {
        ::alarm(600);
#if !defined(__SANITIZE_ADDRESS__)
        ::getrlimit(RLIMIT_DATA, &old_);
        rlimit lim = old_;
        lim.rlim_cur = std::min<rlim_t>(old_.rlim_max, rlim_t(4) << 30);
        ::setrlimit(RLIMIT_DATA, &lim);
#endif
    }
    ~HangGuard() {
        ::alarm(0);
#if !defined(__SANITIZE_ADDRESS__)
        ::setrlimit(RLIMIT_DATA, &old_);
#endif
    }

  private:
    rlimit old_{};
};

enum class Special { Fifo, ZeroLink, Folder };
const char* kindName(Special s) {
    return s == Special::Fifo ? "FIFO" : s == Special::ZeroLink ? "link to /dev/zero" : "folder";
}
void makeSpecial(const std::string& name, Special s) {
    std::error_code ec;
    fs::remove_all(name, ec);
    switch (s) {
    case Special::Fifo: ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0) << name; break;
    case Special::ZeroLink: fs::create_symlink("/dev/zero", name); break;
    case Special::Folder: fs::create_directory(name); break;
    }
}

TEST(ReadFile, OnlyARegularFileWithinTheCapIsRead) {
    using Read = records::FileError::Read;
    ScratchDir dir("tolv-read");
    HangGuard guard;
    for (Special s : {Special::Fifo, Special::ZeroLink, Special::Folder}) {
        const std::string name = dir.file("special");
        makeSpecial(name, s);
        records::FileError err;
        EXPECT_FALSE(records::readFile(name, &err, 1 << 20)) << kindName(s);
        EXPECT_EQ(err.read, Read::NotRegular) << kindName(s);
    }
    const std::string name = dir.file("plain");
    writeBytes(name, "12345");
    EXPECT_EQ(records::readFile(name, nullptr, 5).value_or("<refused>"), "12345");
    records::FileError err;
    EXPECT_FALSE(records::readFile(name, &err, 4));
    EXPECT_EQ(err.read, Read::TooLarge);
    EXPECT_FALSE(records::readFile(dir.file("missing"), &err, 4));
    EXPECT_EQ(err.read, Read::Open);
}

using SpecialFilesTest = PersistTest;

// Each message names the file it refused with its folder.
std::string here(const char* name) { return (fs::current_path() / name).string(); }

TEST_F(SpecialFilesTest, EveryLoaderRefusesAFifoOrADevice) {
    struct Loader {
        const char* file;
        std::function<void()> load;
        std::string message;
        // Nothing was loaded.
        std::function<bool()> unchanged;
    };
    const std::string latitude = prog.txt("txtLAT").Text();
    const Loader loaders[] = {
        {"p.sun", [] { ApriFile("p.sun"); }, "File non riconosciuto!", [&] { return runs == 0; }},
        {"tolvarine.dat", [] { CaricaParametri(); }, "The defaults file " + here("tolvarine.dat") + " is not a regular file and was not read.",
         [&] { return prog.txt("txtLAT").Text() == latitude; }},
        {"DBQuorx.txt", [] { CaricaDizionario("Quorx"); },
         "The dictionary " + here("DBQuorx.txt") + " is not a regular file and was not loaded.",
         [] { return gDictionary().size() == 1; }},
        {"mondo.csv", [] { LoadWorldMap(); }, here("mondo.csv") + " is not a regular file, not read as a world map",
         [&] {
             return dial().gMapPointCount == 0 &&
                    prog.form.cmb("cmbStati").items == std::vector<std::string>{" World"};
         }},
    };
    HangGuard guard;
    for (const Loader& l : loaders) {
        for (Special s : {Special::Fifo, Special::ZeroLink}) {
            makeSpecial(l.file, s);
            prog.host.messages.clear();
            l.load();
            EXPECT_EQ(prog.host.messages, std::vector<std::string>{l.message}) << l.file << ", " << kindName(s);
            EXPECT_TRUE(l.unchanged()) << l.file << ", " << kindName(s);
        }
        fs::remove(l.file);
    }
}

// The size limits the README gives, written here as plain numbers (not the
// loaders' own constants, so that a changed limit shows): a file of exactly
// the limit is read, one byte more is refused with a message naming the file.
TEST_F(SpecialFilesTest, EachLoaderReadsUpToTheSizeTheReadmeGives) {
    struct Loader {
        const char* what;
        const char* file;
        size_t limit;
        std::string content; // padded with line ends up to the size tried
        std::function<void()> load;
        std::function<bool()> loaded;
        std::string refusal;
    };
    SalvaFile("p.sun");
    const std::string project = readBytes("p.sun");
    ASSERT_FALSE(project.empty());
    const Loader loaders[] = {
        {"defaults, 1 MiB", "tolvarine.dat", 1048576, "\"LAT\",\"12\"\r\n", [] { CaricaParametri(); },
         [&] { return prog.txt("txtLAT").Text() == "12"; },
         "The defaults file " + here("tolvarine.dat") + " is larger than 1 MiB and was not read."},
        {"project, 1 MiB", "p.sun", 1048576, project, [] { ApriFile("p.sun"); }, [&] { return runs > 0; },
         "File non riconosciuto!"},
        {"dictionary, 16 MiB", "DBQuorx.txt", 16777216, "\"Run|Esegui\r\n\"\r\n",
         [] { CaricaDizionario("Quorx"); }, [] { return Traduci("Run") == "Esegui"; },
         "The dictionary " + here("DBQuorx.txt") + " is larger than 16 MiB and was not loaded."},
        {"world map, 32 MiB", "mondo.csv", 33554432, "A1;10;20\n", [] { LoadWorldMap(); },
         [] { return dial().gMapPointCount == 1; },
         here("mondo.csv") + " is too large to read as a world map"},
    };
    for (const Loader& l : loaders) {
        for (size_t size : {l.limit, l.limit + 1}) {
            SCOPED_TRACE(std::string(l.what) + ", " + std::to_string(size) + " bytes");
            std::string bytes = l.content;
            bytes.resize(size, '\n');
            writeBytes(l.file, bytes);
            bytes = std::string();
            prog.txt("txtLAT").setText("45.7438");
            ResetDictionary();
            dial().gMapPointCount = 0;
            runs = 0;
            prog.host.messages.clear();
            l.load();
            if (size == l.limit) {
                EXPECT_TRUE(l.loaded());
                EXPECT_EQ(prog.host.messages, std::vector<std::string>{});
            } else {
                EXPECT_FALSE(l.loaded());
                EXPECT_EQ(prog.host.messages, std::vector<std::string>{l.refusal});
            }
        }
        fs::remove(l.file);
    }
}

} // namespace
