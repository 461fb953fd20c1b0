/*
 * Drives three dialogs through their controls and checks what they leave behind. The options
 * dialog loads from the global options and changes them only on Apply. The About box shows its
 * version and starts the system information tool through the host. The mirror window's scroll bar
 * moves its picture.
 */
#include "app/Dialogs.h"
#include "support/TestPanel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {
TEST(OptionsDialog, LoadSelectsCurrentOptionsAndOnlyApplyChangesThem) {
    TestProgram p;
    gOptions().IXMultiColor(false);
    OptionsDialog d;
    bool closed = false;
    d.Close = [&] { closed = true; };
    d.Form_Load();
    EXPECT_TRUE(d.opt("optBlack").Value());
    EXPECT_TRUE(d.opt("optMono").Value());
    EXPECT_FALSE(d.opt("optMulti").Value());
    d.opt("optMulti").click();
    EXPECT_FALSE(gOptions().IXMultiColor()); // selecting alone changes nothing
    d.cmd("cmdCancel").click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(gOptions().IXMultiColor());
    // The Multi choice made before Cancel is still held by the dialog, so Apply commits it.
    d.cmd("cmdApply").click();
    EXPECT_TRUE(gOptions().IXMultiColor());
}

TEST(AboutBox, VersionAndSysInfo) {
    TestProgram p;
    AboutBox a;
    a.Form_Load();
    EXPECT_EQ(a.Caption, "About Tolvarine Mirror");
    EXPECT_EQ(a.lbl("lblVersion").Caption, "Version 2016.0.35");
    EXPECT_EQ(releaseText(), "Release 2016.0.35");

    auto saved = sysInfoCandidates();
    // The name is unique to this process and removed first, so both candidates are missing and the
    // host shows only a message.
    std::string tool = (std::filesystem::temp_directory_path() / ("tolv-sysinfo-tool-" + std::to_string(::getpid()))).string();
    std::remove(tool.c_str());
    setSysInfoCandidates({"/nonexistent/sysinfo", tool});
    a.cmd("cmdSysInfo").click();
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.host.messages[0], "System Information Is Unavailable At This Time");
    EXPECT_TRUE(p.host.started.empty());
    FILE* f = std::fopen(tool.c_str(), "w");
    std::fclose(f);
    a.cmd("cmdSysInfo").click();
    ASSERT_EQ(p.host.started.size(), 1u);
    EXPECT_EQ(p.host.started[0].path, tool);
    EXPECT_TRUE(p.host.started[0].args.empty());
    std::remove(tool.c_str());
    setSysInfoCandidates(saved);
}

TEST(InfoMirrorWindow, ScrollMovesThePicture) {
    InfoMirrorWindow w;
    EXPECT_EQ(w.imageTop(), 0);
    // Both checks fit a picture top of 500 minus the scroll value: 500 - 9000 = -8500, and 500 -
    // 500 = 0.
    w.scroll("VScroll1").setValue(9000);
    EXPECT_EQ(w.imageTop(), -8500);
    w.scroll("VScroll1").setValue(500);
    EXPECT_EQ(w.imageTop(), 0);
}
} // namespace
