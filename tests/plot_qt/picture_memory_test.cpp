// The picture saved as a bitmap when memory is short: a picture that cannot
// be made at its size is not saved (an empty image would replace a good
// file); the save is abandoned as out of memory and the file stays.
#include "QtFixture.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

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
