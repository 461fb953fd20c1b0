// Every file the program writes, each through its own action: a new file gets
// the mode a plain create gives, a replaced file keeps its mode, a symbolic
// link (a chain of them, one naming a file not there yet) is followed and
// kept, and a temporary that a killed write left beside the file is removed.
#include "QtFixture.h"

#include "common/Records.h"
#include "persist/Parametri.h"
#include "persist/Project.h"
#include "plot/qt/PlotPrinter.h"
#include "support/ScratchDir.h"

#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

struct Umask {
    mode_t was;
    explicit Umask(mode_t m) : was(::umask(m)) {}
    ~Umask() { ::umask(was); }
};

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

struct Writer {
    const char* name;
    std::function<bool(const std::string& file)> write;
};

struct Case {
    const char* what;
    // Makes what the folder holds before the write; returns the path of the
    // file that must hold the new contents.
    std::function<fs::path(const fs::path& dir)> plant;
    mode_t mode; // of that file afterwards
};

void plantFile(const fs::path& p, mode_t mode) {
    ASSERT_TRUE(records::writeFileAtomic(p.string(), "an old picture"));
    fs::permissions(p, fs::perms(mode));
}

// A small drawing, and every writer of the program on it; each says whether
// it wrote without a message.
daZire& drawSomething() {
    daZire& z = plot();
    z.QuadranteH(2.0);
    z.QuadranteL(2.8);
    z.ShiftX(1.4);
    z.ShiftY(0.6);
    z.Refresh();
    z.xLine(-1.3, -0.4, -0.8, -0.4, Palette16(4), 1, true, "oreastro");
    return z;
}

std::vector<Writer> everyWriter(ScriptedHost& scripted, daZire& plotted) {
    ScriptedHost* const host = &scripted;
    daZire* const z = &plotted;
    return {
        {"project", [=](const std::string& f) { SalvaFile(f); return host->messages.empty(); }},
        {"defaults",
         [](const std::string& f) {
             Parametri p;
             p.NomeFile(f);
             p.Imposta("Latitudine", "45");
             return p.ScriviFile();
         }},
        {"DXF", [=](const std::string& f) { return z->DXF_Generate(f) == f && host->messages.empty(); }},
        {"bitmap",
         [=](const std::string& f) {
             host->fileAnswers = {f};
             z->form().cmd("cmdSave").click();
             return host->messages.empty();
         }},
        {"PDF",
         [=](const std::string& f) {
             plotPrinter().setOutputFormat(QPrinter::PdfFormat);
             plotPrinter().setOutputFileName(QString::fromStdString(f));
             host->yesNoAnswers = {true}; // replace it
             z->PrintAll();
             host->yesNoAnswers.clear();
             return host->messages.empty();
         }},
    };
}

TEST_F(QtProgram, EveryWriterKeepsModesFollowsLinksAndSweepsItsLeftovers) {
    daZire& z = drawSomething();
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    const auto writers = everyWriter(host, z);
    const Case cases[] = {
        {"new file", [](const fs::path& d) { return d / "out"; }, 0644},
        {"replaced 0644 file",
         [](const fs::path& d) {
             plantFile(d / "out", 0644);
             return d / "out";
         },
         0644},
        {"replaced 0640 file",
         [](const fs::path& d) {
             plantFile(d / "out", 0640);
             return d / "out";
         },
         0640},
        {"symbolic link",
         [](const fs::path& d) {
             plantFile(d / "real", 0640);
             fs::create_symlink("real", d / "out");
             return d / "real";
         },
         0640},
        {"chain of relative links into another folder",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             plantFile(d / "sub" / "real", 0604);
             fs::create_symlink("real", d / "sub" / "hop");
             fs::create_symlink("sub/hop", d / "out");
             return d / "sub" / "real";
         },
         0604},
        {"link to a file not there yet", [](const fs::path& d) {
             fs::create_symlink("made", d / "out");
             return d / "made";
         },
         0644},
    };
    const Umask umask(022);
    for (const Writer& w : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.what);
            ScratchDir dir("tolv-writers");
            const fs::path written = c.plant(dir.path());
            // A killed write's temporary beside the file, and one of the user's
            // own that only looks like it.
            const fs::path folder = written.parent_path();
            ASSERT_TRUE(records::writeFileAtomic((folder / "keep.tmp").string(), "mine"));
            { std::ofstream(folder / ".~tolvarine-save-AbC123.tmp") << "partial"; }
            // Afterwards the folders hold what they held, the written file
            // in place of that temporary.
            auto expected = [&](const fs::path& f) {
                auto names = namesIn(f);
                if (f == folder) {
                    names.erase(".~tolvarine-save-AbC123.tmp");
                    names.insert(written.filename().string());
                }
                return names;
            };
            const auto wantTop = expected(dir.path()), wantFolder = expected(folder);
            const bool wasLink = fs::is_symlink(dir / "out");
            const fs::path linkTo = wasLink ? fs::read_symlink(dir / "out") : fs::path();
            host.messages.clear();

            ASSERT_TRUE(w.write((dir / "out").string()));
            EXPECT_TRUE(host.messages.empty()) << host.messages.front();
            EXPECT_EQ(fs::is_symlink(dir / "out"), wasLink);
            if (wasLink && fs::is_symlink(dir / "out")) {
                EXPECT_EQ(fs::read_symlink(dir / "out"), linkTo);
            }
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
            const auto bytes = records::readFile(written.string());
            EXPECT_TRUE(bytes && !bytes->empty() && *bytes != "an old picture");
            EXPECT_EQ(modeOf(written), c.mode) << std::oct << modeOf(written);
            EXPECT_EQ(namesIn(dir.path()), wantTop);
            EXPECT_EQ(namesIn(folder), wantFolder);
            EXPECT_EQ(records::readFile((folder / "keep.tmp").string()).value_or(""), "mine");
        }
    }
}
// A name that holds no regular file (a pipe here, named directly or through
// a link) is never replaced by one: every writer refuses it with a message
// and the pipe stays.
TEST_F(QtProgram, EveryWriterRefusesANameThatHoldsNoRegularFile) {
    daZire& z = drawSomething();
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    const auto writers = everyWriter(host, z);
    for (const Writer& w : writers) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (throughLink ? ", through a link" : ""));
            ScratchDir dir("tolv-writers-pipe");
            ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
            if (throughLink) fs::create_symlink("pipe", dir / "out");
            const fs::path named = dir / (throughLink ? "out" : "pipe");
            const auto before = namesIn(dir.path());
            host.messages.clear();
            EXPECT_FALSE(w.write(named.string()));
            EXPECT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(namesIn(dir.path()), before);
            EXPECT_EQ(fs::symlink_status(dir / "pipe").type(), fs::file_type::fifo);
        }
    }
}
} // namespace
