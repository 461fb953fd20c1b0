#pragma once
// The utility board over the real input panel, without a display.
#include "support/TestPanel.h"
#include "utility/Board.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // 2024-06-21 12:00:00 UTC on the test's clock.
        program.host.wall = std::chrono::system_clock::from_time_t(1718971200);
        board = std::make_unique<frmDeclin>();
        board->Form_Load();
    }
    void TearDown() override { board.reset(); }

    // Types the observation and presses Calculate; returns the report.
    const std::string& calculate(const std::map<std::string, std::string>& boxes) {
        for (auto& [name, text] : boxes) {
            if (name == "ckDst") board->chk("ckDst").setValue(text == "1" ? 1 : 0);
            else board->txt(name).setText(text);
        }
        board->cmd("cmdCalcola").click();
        return board->txt("txtResult").Text();
    }
    TextBox& mainBox(const char* n) { return program.form.txt(n); }

    // Calculate gave its report, or (`message` not empty) that one refusal,
    // no report and the main panel's boxes as they were (`panel`).
    void expectReportOrRefusal(const std::string& report, const std::string& message,
                               const std::map<std::string, std::string>& panel) {
        if (message.empty()) {
            EXPECT_TRUE(program.host.messages.empty()) << program.host.messages.at(0);
            EXPECT_NE(report.find("Julian Day: "), std::string::npos);
            return;
        }
        ASSERT_EQ(program.host.messages.size(), 1u);
        EXPECT_EQ(program.host.messages[0], message);
        EXPECT_EQ(report, "");
        for (const auto& [name, text] : panel) EXPECT_EQ(program.form.txt(name).Text(), text) << name;
    }

    // The report's lines (CR LF removed); the text must end every line with CR LF.
    static std::vector<std::string> lines(const std::string& report) {
        std::vector<std::string> out;
        size_t at = 0;
        for (size_t e; (e = report.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(report.substr(at, e - at));
        EXPECT_EQ(at, report.size()) << "text after the last CR LF";
        return out;
    }
    // The numbers after a label on its line of the report.
    static std::vector<double> figures(const std::string& report, const std::string& label) {
        size_t at = report.find(label);
        if (at == std::string::npos) return {};
        std::string line = report.substr(at + label.size(), report.find("\r\n", at) - at - label.size());
        std::vector<double> v;
        const char* p = line.c_str();
        while (*p) {
            char* end = nullptr;
            double d = std::strtod(p, &end);
            if (end == p) ++p;
            else v.push_back(d), p = end;
        }
        return v;
    }

    TestProgram program;
    std::unique_ptr<frmDeclin> board;
};
