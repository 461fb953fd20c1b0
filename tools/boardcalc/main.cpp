// The utility board without a display: sets main-panel boxes (MDIForm1.NAME=TEXT)
// and board boxes (NAME=TEXT), presses Calculate and prints the report as it
// stands (CR LF kept), then the main-panel boxes that Calculate writes. A value
// Calculate refuses is printed on the error output, with exit status 1.
#include "app/InputPanel.h"
#include "common/DialState.h"
#include "forms/Host.h"
#include "forms/ScriptedHost.h"
#include "utility/Board.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {
bool setBox(Form& f, const std::string& name, const std::string& text) {
    if (!f.has(name)) return false;
    Control& c = f.get(name);
    switch (c.kind()) {
    case ControlKind::TextBox: static_cast<TextBox&>(c).setText(text); return true;
    case ControlKind::CheckBox: static_cast<CheckBox&>(c).setValue(text == "1" ? 1 : 0); return true;
    case ControlKind::OptionButton: static_cast<OptionButton&>(c).setValue(text == "1"); return true;
    default: return false;
    }
}
} // namespace

int main(int argc, char** argv) {
    Form panel("MDIForm1");
    buildInputPanel(panel);
    // The mirror survey is the reflection dial's: its layout shows the tilt
    // and the light spot, which the board reads only where the panel shows them.
    for (const char* box : {"txtReclinZ", "Text_x", "Text_z"}) panel.txt(box).Visible = true;
    setMainForm(&panel);
    ScriptedHost h;
    h.wall = std::chrono::system_clock::now();
    setHost(&h);

    const std::string prefix = "MDIForm1.";
    std::vector<std::pair<std::string, std::string>> boardArgs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        size_t eq = a.find('=');
        if (eq == std::string::npos) {
            std::cerr << "boardcalc: expected NAME=TEXT, got " << a << "\n";
            return 2;
        }
        std::string name = a.substr(0, eq), text = a.substr(eq + 1);
        if (name.compare(0, prefix.size(), prefix) == 0) {
            if (!setBox(panel, name.substr(prefix.size()), text)) {
                std::cerr << "boardcalc: no main-panel box " << name << "\n";
                return 2;
            }
        } else {
            boardArgs.emplace_back(name, text);
        }
    }
    frmDeclin board;
    board.Form_Load();
    for (auto& [name, text] : boardArgs) {
        if (!setBox(board, name, text)) {
            std::cerr << "boardcalc: no board box " << name << "\n";
            return 2;
        }
    }
    board.cmd("cmdCalcola").click();
    // Calculate speaks only to refuse a value: it has then computed nothing.
    if (!h.messages.empty()) {
        for (const std::string& m : h.messages) std::cerr << "boardcalc: " << m << "\n";
        setHost(nullptr);
        setMainForm(nullptr);
        return 1;
    }
    const std::string& report = board.txt("txtResult").Text();
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::printf("--- main window\n");
    for (const char* n : {"TxtDate", "txtV1", "txtLineofdeclination", "txtDelta", "txtAO", "txtSid_h", "txtSid_m",
                          "txtSid_s", "Text_x", "Text_z"})
        std::printf("%s=%s\n", n, panel.txt(n).Text().c_str());
    setHost(nullptr);
    setMainForm(nullptr);
    return 0;
}
