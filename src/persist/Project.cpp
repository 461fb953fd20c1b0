/*
 * Saves and loads project files holding the main window's saved-kind controls and the four plot
 * settings. SalvaFile builds a tag body with ScriviControlli and AggiungiImpostazione, encodes it,
 * permutes it three times behind the signature and writes it atomically as one quoted field.
 * ApriFile reverses this through projectBody and refuses a body that bodyParses rejects. It then
 * applies the plot settings and controls and calls the boxesLoaded, panelWords and runDial hooks
 * in that order. Tag lookups compare the lower-cased body, so letter case in names does not
 * matter.
 */
#include "persist/Project.h"

#include "persist/Persist.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "common/Records.h"
#include "forms/Controls.h"
#include "forms/Host.h"
#include "plot/Plot.h"

#include <cmath>
#include <optional>

namespace {

// bodyParses requires exactly one of these menu items to hold a non-zero value.
const char* const kDialTypeItems[] = {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"};
const char* const kPlotSettings[] = {"QuadranteH", "QuadranteL", "ShiftX", "Shifty"};

bool savedKind(ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::CheckBox || k == ControlKind::OptionButton ||
           k == ControlKind::MenuItem || k == ControlKind::Label || k == ControlKind::Frame;
}

// The leading-number value of a text, or nothing when it overflows.
std::optional<double> number(const std::string& text) {
    // Val's StepFailure becomes an empty result, so bodyParses can reject a value instead of
    // failing.
    try {
        return Val(text);
    } catch (const StepFailure&) {
        return std::nullopt;
    }
}

const char* truth(bool b) {
    return b ? "true" : "false";
}

} // namespace

// Characters at indices 0, 2, 4 and so on come first, then those at 1, 3, 5: "abcde" becomes
// "acebd".
std::string Permuta(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); i += 2) out += t[i];
    for (size_t i = 1; i < t.size(); i += 2) out += t[i];
    return out;
}

std::string Ripristina(std::string_view t) {
    const size_t n = t.size();
    // h is the count of even indices, which Permuta put first: for "acebd", n is 5 and h is 3, so
    // a, c and e go back to 0, 2 and 4, and b and d go back to 1 and 3.
    const size_t h = (n + 1) / 2;
    std::string out(n, '\0');
    for (size_t i = 0; i < h; ++i) out[2 * i] = t[i];
    for (size_t i = h; i < n; ++i) out[2 * (i - h) + 1] = t[i];
    return out;
}

std::string Codifica(std::string_view body) {
    return std::string(kProjectSignature) + Permuta(Permuta(Permuta(body)));
}

std::string Decodifica(std::string_view text) {
    if (text.substr(0, kProjectSignature.size()) != kProjectSignature) return {};
    // Three Ripristina undo Codifica's three Permuta; a text without the signature gives an empty
    // result.
    return Ripristina(Ripristina(Ripristina(text.substr(kProjectSignature.size()))));
}

// A checked check box gives "<ck_Orizzonte visible=true enabled=true>1</ck_Orizzonte>" followed by
// CR LF; a frame writes no value.
std::string ScriviControlli() {
    std::string body;
    for (const auto& c : mainForm().controls()) {
        if (!savedKind(c->kind())) continue;
        const std::string name = Trim(c->name());
        body += "<" + name + " visible=" + truth(c->Visible);
        if (c->kind() != ControlKind::Label) body += std::string(" enabled=") + truth(c->Enabled);
        body += ">";
        switch (c->kind()) {
        case ControlKind::TextBox:
            body += static_cast<TextBox&>(*c).Text();
            break;
        case ControlKind::CheckBox:
            body += std::to_string(static_cast<CheckBox&>(*c).Value());
            break;
        case ControlKind::OptionButton:
            // Option buttons and menu items store -1 or 0; a load takes any non-zero value as set.
            body += static_cast<OptionButton&>(*c).Value() ? "-1" : "0";
            break;
        case ControlKind::MenuItem:
            body += static_cast<MenuItem&>(*c).Checked ? "-1" : "0";
            break;
        case ControlKind::Label:
            body += c->Caption;
            break;
        default:
            break;
        }
        body += "</" + name + ">\r\n";
    }
    return body;
}

std::string& AggiungiImpostazione(std::string& body, const std::string& name, double value) {
    // Settings carry a leading underscore and no line break, e.g. "<_ShiftX>5</_ShiftX>";
    // returning body lets calls chain.
    body += "<_" + name + ">" + NumToText(value) + "</_" + name + ">";
    return body;
}

namespace {
// The lookups ignore letter case; lower is the body lower-cased.
std::string findBetween(const std::string& body, const std::string& lower, const std::string& open,
                        const std::string& close) {
    // Only the first occurrences count, and a close tag found before the open tag gives an empty
    // result. The result runs from the open tag up to, but not including, the close tag, and it is
    // cut from the original body so that values keep their case.
    size_t a = lower.find(LCase(open));
    size_t b = lower.find(LCase(close));
    if (a == std::string::npos || b == std::string::npos || b <= a) return {};
    return body.substr(a, b - a);
}
} // namespace

std::string TrovaElemento(const std::string& body, const std::string& name) {
    // The space after the name keeps "<mnuDia " from matching a longer name that starts the same
    // way.
    return findBetween(body, LCase(body), "<" + name + " ", "</" + name + ">");
}

std::string TrovaImpostazione(const std::string& body, const std::string& name) {
    return findBetween(body, LCase(body), "<_" + name, "</_" + name);
}

std::string ValoreTag(const std::string& element) {
    size_t gt = element.find('>');
    return gt == std::string::npos ? std::string() : element.substr(gt + 1);
}

std::string LeggiImpostazione(const std::string& body, const std::string& name) {
    return ValoreTag(TrovaImpostazione(body, name));
}

void LeggiControlli(const std::string& body) {
    const std::string lower = LCase(body);
    for (const auto& c : mainForm().controls()) {
        if (!savedKind(c->kind())) continue;
        // Each control on its own: one bad value leaves that control as it was.
        skipStep([&] {
            const std::string name = Trim(c->name());
            const std::string element = findBetween(body, lower, "<" + name + " ", "</" + name + ">");
            if (element.find("visible=true") != std::string::npos)
                c->Visible = true;
            else if (element.find("visible=false") != std::string::npos)
                c->Visible = false;
            if (element.find("enabled=true") != std::string::npos)
                c->Enabled = true;
            else if (element.find("enabled=false") != std::string::npos)
                c->Enabled = false;
            c->touch();
            const std::string value = ValoreTag(element);
            switch (c->kind()) {
            case ControlKind::TextBox:
                // A blank saved text leaves the box's current text.
                if (!Trim(value).empty()) static_cast<TextBox&>(*c).setText(value);
                break;
            case ControlKind::CheckBox: {
                // Values are rounded half to even before the range test: 1.5 gives 2, 2.5 gives 2,
                // and 3 is out of range and ignored.
                double state = roundHalfEven(Val(value));
                if (state >= 0 && state <= 2) static_cast<CheckBox&>(*c).setValue(int(state));
                break;
            }
            case ControlKind::OptionButton:
                static_cast<OptionButton&>(*c).setValue(Val(value) != 0);
                break;
            case ControlKind::MenuItem:
                static_cast<MenuItem&>(*c).Checked = Val(value) != 0;
                break;
            case ControlKind::Label:
                // A label's words are the panel's, in its language; the
                // loaded dial's own words come after (persistHooks().panelWords).
                break;
            default:
                break;
            }
        });
    }
}

bool projectFileBytes(const std::string& body, std::string& bytes, std::string& reason) {
    const std::string encoded = records::encode(body);
    // The limit applies to the encoded text, before the signature and the quotes are added.
    if (encoded.size() > kMaxProjectBody) {
        reason = "the project is too long for a project file (" + std::to_string(encoded.size()) +
                 " characters, at most " + std::to_string(kMaxProjectBody) + ")";
        return false;
    }
    bytes = "\"" + Codifica(encoded) + "\"\r\n";
    return true;
}

std::string projectBody(std::string_view bytes) {
    // The one field runs from the first to the last quote: a quote typed into
    // a saved text cannot cut it short.
    std::string field;
    size_t p = 0;
    // Leading blanks and line breaks before the field are skipped.
    while (p < bytes.size() && (bytes[p] == ' ' || bytes[p] == '\t' || bytes[p] == '\r' || bytes[p] == '\n'))
        ++p;
    if (p < bytes.size() && bytes[p] == '"') {
        size_t last = bytes.find_last_of('"');
        // With only one quote, the field is the rest of the bytes.
        field = last == p ? std::string(bytes.substr(p + 1)) : std::string(bytes.substr(p + 1, last - p - 1));
    } else {
        auto items = records::readRecord(bytes, p);
        if (items && !items->empty()) field = (*items)[0];
    }
    // A field longer than the signature plus kMaxProjectEncoded is treated as no project file.
    if (field.size() > kProjectSignature.size() + kMaxProjectEncoded) return {};
    return records::decode(Decodifica(field));
}

namespace {
// A body is applied only when it parses: the four plot settings present and
// finite, and exactly one dial type checked.
bool bodyParses(const std::string& body) {
    // Each plot setting must be present and must give a number without overflow.
    for (const char* s : kPlotSettings) {
        if (TrovaImpostazione(body, s).empty()) return false;
        if (!number(LeggiImpostazione(body, s))) return false;
    }
    int checked = 0;
    for (const char* item : kDialTypeItems) {
        auto v = number(ValoreTag(TrovaElemento(body, item)));
        if (!v) return false;
        if (*v != 0) ++checked;
    }
    return checked == 1;
}
} // namespace

void SalvaFile(const std::string& fileName) {
    std::string body, bytes, reason;
    // The body is built as one step; a failure there is reported as invalid plot settings, and
    // nothing is written.
    bool ok = skipStep([&] {
        body = ScriviControlli();
        daZire& z = plot();
        AggiungiImpostazione(body, "QuadranteH", z.QuadranteH());
        AggiungiImpostazione(body, "QuadranteL", z.QuadranteL());
        // The setting is saved as "Shiftx" but read as "ShiftX"; the case-insensitive lookup
        // matches both.
        AggiungiImpostazione(body, "Shiftx", z.ShiftX());
        AggiungiImpostazione(body, "Shifty", z.ShiftY());
    });
    if (!ok)
        reason = "the plot settings are not valid numbers";
    else
        ok = projectFileBytes(body, bytes, reason);
    if (ok) {
        records::FileError err;
        ok = records::writeFileAtomic(fileName, bytes, &err);
        if (!ok) reason = err.reason;
    }
    if (!ok) host().message("The project could not be saved in " + fileName + ": " + reason + ".");
}

void ApriFile(const std::string& fileName) {
    std::string body;
    // A missing, unreadable or oversized file leaves body empty and ends in the same message as a
    // bad body.
    if (auto bytes = records::readFile(fileName, nullptr, kMaxProjectFileBytes)) body = projectBody(*bytes);
    if (body.empty() || !bodyParses(body)) {
        host().message("File non riconosciuto!");
        return;
    }
    daZire& z = plot();
    // Each setter runs in its own step, so one failing value leaves the others applied.
    skipStep([&] { z.QuadranteH(Val(LeggiImpostazione(body, "QuadranteH"))); });
    skipStep([&] { z.QuadranteL(Val(LeggiImpostazione(body, "QuadranteL"))); });
    skipStep([&] { z.ShiftX(Val(LeggiImpostazione(body, "ShiftX"))); });
    skipStep([&] { z.ShiftY(Val(LeggiImpostazione(body, "Shifty"))); });
    LeggiControlli(body);
    // boxesLoaded must follow LeggiControlli, and panelWords must come before runDial, which draws
    // the loaded dial.
    if (persistHooks().boxesLoaded) skipStep(persistHooks().boxesLoaded);
    if (persistHooks().panelWords) skipStep(persistHooks().panelWords);
    if (persistHooks().runDial) runEvent(persistHooks().runDial);
}
