#include "app/KeyFilter.h"

#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"

namespace {
constexpr std::string_view kAccepted = "0123456789,.-";
constexpr int16_t kBackspace = 8;
} // namespace

int16_t FiltroNumerico(int16_t KeyAscii) {
    if (KeyAscii == kBackspace) return KeyAscii;
    // Only single-byte characters can be among the accepted ones.
    if (KeyAscii <= 0 || KeyAscii > 127 || kAccepted.find(char(KeyAscii)) == std::string_view::npos) {
        host().beep();
        return 0;
    }
    if (KeyAscii == ',') return '.';
    return KeyAscii;
}

const std::vector<std::string_view>& filteredBoxes() {
    static const std::vector<std::string_view> boxes = {
        "txtLAT",         "txtLON",   "txtDecl",       "txtReclinZ",    "TxtStilo",
        "TxtRadius",      "x1txt",    "x2txt",         "y1txt",         "y2txt",
        "txt_Definition", "txtArabi", "txtNumbersize", "txtZodiacsize", "txtLineofdeclination",
        "txtAO",          "txtDelta", "txtQlat",       "txtQlon",       "txt_R2",
        "txtV1",          "Filtertxt"};
    return boxes;
}

void TxtHour_Change() {
    TextBox& box = mainForm().txt("TxtHour");
    // Setting "1" raises this handler once more; it then reads 1 and stops.
    if (Val(box.Text()) == 0) box.setText("1");
}
