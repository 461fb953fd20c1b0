// The picture saved as a bitmap when memory is short: a picture that cannot
// be made at its size is not saved (an empty image would replace a good
// file); the save is abandoned as out of memory and the file stays. A print
// abandoned for want of memory leaves nothing of itself behind.
#include "QtFixture.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {
// The process's address space limited to what it holds now and `room` bytes
// more, for the guard's lifetime.
class AddressSpaceLimit {
  public:
    explicit AddressSpaceLimit(size_t room) {
        getrlimit(RLIMIT_AS, &kept_);
        std::ifstream status("/proc/self/status");
        std::string line;
        long kib = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0) kib = std::atol(line.c_str() + 7);
        rlimit limit = kept_;
        limit.rlim_cur = std::min<rlim_t>(rlim_t(kib) * 1024 + room, kept_.rlim_max);
        set_ = kib > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &kept_); }
    bool set() const { return set_; }

  private:
    rlimit kept_{};
    bool set_ = false;
};

// Bytes the heap has handed out and not had back.
size_t heapInUse() {
    return mallinfo2().uordblks;
}

// The heap's free room taken for the guard's lifetime, so that an
// address-space limit set within it bounds what can still be allocated.
class HeapFilled {
  public:
    HeapFilled() {
        constexpr size_t kBlock = size_t(32) << 10;
        for (int k = 0; k < 100000; ++k) {
            const size_t freeBefore = mallinfo2().fordblks;
            void* p = std::malloc(kBlock);
            if (!p) break;
            if (mallinfo2().fordblks >= freeBefore) { // taken from new room: the free room is used up
                std::free(p);
                break;
            }
            blocks_.push_back(p);
        }
    }
    ~HeapFilled() {
        for (void* p : blocks_) std::free(p);
    }
    HeapFilled(const HeapFilled&) = delete;
    HeapFilled& operator=(const HeapFilled&) = delete;

  private:
    std::vector<void*> blocks_;
};

QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(PlotWindowTest, APictureThatCannotBeMadeIsNotSavedOverTheFileBefore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory leaves no address-space limit to set";
#endif
    QTemporaryDir dir;
    const QString file = dir.filePath("dial.bmp");
    daZire& z = knownView(); // 2.8 m x 2.0 m at 1:5
    z.xLine(-1.3, -0.4, -0.8, -0.4, Palette16(4), 1, true, "oreastro");
    std::string why;
    ASSERT_TRUE(z.SavePicture(file.toStdString(), why)) << why;
    const QByteArray saved = contents(file);
    ASSERT_GT(saved.size(), 1000);
    bool threw = false;
    {
        // The area made square: a picture of 2116 x 2116 pixels (some 18 MB)
        // beside the one shown, which is not to be had.
        HeapFilled filled;
        AddressSpaceLimit limit(size_t(8) << 20);
        ASSERT_TRUE(limit.set());
        try {
            z.QuadranteH(2.8);
            z.SavePicture(file.toStdString(), why);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw) << "the save was not abandoned for want of memory";
    EXPECT_EQ(contents(file), saved);
    // With memory again the picture is made at its size and saved.
    EXPECT_TRUE(z.SavePicture(file.toStdString(), why)) << why;
    EXPECT_GT(contents(file).size(), saved.size());
}

// An encoder that runs short of memory may hand back the header of an empty
// image and report success: that is memory run out too, and the good file
// stays byte for byte. The picture itself still saves afterwards.
TEST_F(PlotWindowTest, AnEncodingThatDoesNotHoldThePictureKeepsTheFileBefore) {
    QTemporaryDir dir;
    const QString file = dir.filePath("dial.bmp");
    daZire& z = knownView();
    z.xLine(-1.3, -0.4, -0.8, -0.4, Palette16(4), 1, true, "oreastro");
    std::string why;
    ASSERT_TRUE(z.SavePicture(file.toStdString(), why)) << why;
    const QByteArray saved = contents(file);
    const QImage shown = picture();
    ASSERT_GT(saved.size(), 54);

    const BitmapEncoder real = bitmapEncoder();
    struct Restore {
        BitmapEncoder kept;
        ~Restore() { bitmapEncoder() = kept; }
    } restore{real};
    // A whole bitmap (a 24-bit header) but of another size, or cut short.
    auto header = [](int w, int h, int rows) {
        const int row = (w * 3 + 3) / 4 * 4;
        QByteArray b(54 + row * rows, '\0');
        auto put = [&](int at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i) b[at + i] = char(v >> (8 * i));
        };
        b[0] = 'B', b[1] = 'M';
        put(2, uint32_t(b.size()), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, uint32_t(w), 4);
        put(22, uint32_t(h), 4);
        put(26, 1, 2);
        put(28, 24, 2);
        return b;
    };
    const int w = shown.width(), h = shown.height();
    const std::pair<const char*, QByteArray> encodings[] = {
        {"an empty image", header(0, 0, 0)},
        {"one row too few", header(w, h, h - 1)},
        {"a narrower image", header(w - 1, h, h)},
    };
    for (const auto& [what, bytes] : encodings) {
        SCOPED_TRACE(what);
        bitmapEncoder() = [&](const QImage&, QByteArray& out) {
            out = bytes;
            return true;
        };
        EXPECT_THROW(z.SavePicture(file.toStdString(), why), std::bad_alloc);
        EXPECT_EQ(contents(file), saved);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"dial.bmp"});
    }
    // The same header with every row there is taken.
    bitmapEncoder() = [&](const QImage&, QByteArray& out) {
        out = header(w, h, h);
        return true;
    };
    EXPECT_TRUE(z.SavePicture(file.toStdString(), why)) << why;
    EXPECT_EQ(contents(file), header(w, h, h));
    bitmapEncoder() = real;
    EXPECT_TRUE(z.SavePicture(file.toStdString(), why)) << why;
    EXPECT_EQ(contents(file), saved);
}

// A print that runs out of memory on its way is dropped whole: the old file
// stays and no temporary is left beside it, the printer holds no painter and
// no document (their memory is given back at once, not kept for a later job
// to end), and the next print, with memory again, writes the whole file.
TEST_F(PlotWindowTest, APrintAbandonedForWantOfMemoryLeavesNothingBehind) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory leaves no address-space limit to set";
#endif
    QTemporaryDir dir;
    const QString file = dir.filePath("dial.pdf");
    plotPrinter().setOutputFormat(QPrinter::PdfFormat);
    plotPrinter().setOutputFileName(file);
    daZire& z = knownView();
    // Some 60,000 short strokes and a column of texts: a page of several
    // megabytes in the printer's document.
    for (int k = 0; k < 60000; ++k) {
        const double x = -1.3 + (k % 300) * 0.009, y = -0.5 + (k / 300) * 0.007;
        z.xLine(x, y, x + 0.004, y + 0.003, Palette16(1 + k % 14), 1, true, "oreastro");
    }
    for (int k = 0; k < 40; ++k) z.Dati("line " + std::to_string(k) + " of the list", -1.3, 0.9 - k * 0.02);
    z.PrintAll(); // the printer's fonts made once
    const QByteArray printed = contents(file);
    ASSERT_GT(printed.size(), 100000);
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    const size_t before = heapInUse();
    bool threw = false;
    {
        HeapFilled filled;
        AddressSpaceLimit limit(size_t(2) << 20);
        ASSERT_TRUE(limit.set());
        host.yesNoAnswers = {true};
        try {
            z.PrintAll();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    ASSERT_TRUE(threw) << "the print was not abandoned for want of memory";
    EXPECT_FALSE(plotPrinter().paintingActive());
    EXPECT_LT(heapInUse(), before + (size_t(512) << 10)) << "kept after the print: " << (heapInUse() - before) / 1024 << " KiB";
    EXPECT_EQ(contents(file), printed);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dial.pdf"});
    EXPECT_FALSE(z.OutputToPRN());
    // With memory again: a whole new file.
    QFile::remove(file);
    z.PrintAll();
    const QByteArray again = contents(file);
    EXPECT_TRUE(again.startsWith("%PDF-") && again.trimmed().endsWith("%%EOF")) << again.size() << " bytes";
    EXPECT_GT(again.size(), printed.size() / 2);
    EXPECT_TRUE(host.messages.empty()) << host.messages[0];
}
