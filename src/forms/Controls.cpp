/*
 * Implements the control models and the form that owns them. Each setter stores the new value and
 * bumps the control's revision through touch; most raise their handler only when the value really
 * changed. raise sends a handler through runEvent, the event boundary, and then calls the form's
 * AfterEvent. Form keeps its controls in creation order and by name, tracks which one owns the
 * focus, and moves that focus by running the old owner's LostFocus before the new owner's
 * GotFocus. KeptTexts snapshots the text boxes so their texts can be put back without raising
 * handlers.
 */
#include "forms/Controls.h"

#include "forms/Host.h"

#include "common/Failure.h"
#include "common/Records.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>

const char* kindName(ControlKind k) {
    switch (k) {
    case ControlKind::TextBox: return "TextBox";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::OptionButton: return "OptionButton";
    case ControlKind::CommandButton: return "CommandButton";
    case ControlKind::Label: return "Label";
    case ControlKind::Frame: return "Frame";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::ScrollBar: return "ScrollBar";
    case ControlKind::MenuItem: return "Menu";
    case ControlKind::PictureBox: return "PictureBox";
    }
    return "?";
}

// An empty handler skips both runEvent and AfterEvent. AfterEvent runs even when the handler
// failed, because runEvent's result is ignored here.
void Control::raise(const std::function<void()>& handler) {
    if (!handler) return;
    runEvent(handler);
    if (form_.AfterEvent) form_.AfterEvent();
}

// Writing an equal text does nothing: the revision stays the same and Change is not raised.
void TextBox::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    touch();
    raise(Change);
}

// Holds raw pointers to the form's boxes, so it must not outlive the form.
KeptTexts::KeptTexts(const Form& f) {
    for (const auto& c : f.controls())
        if (c->kind() == ControlKind::TextBox) {
            auto& t = static_cast<TextBox&>(*c);
            texts_.emplace_back(&t, t.Text());
        }
}

void KeptTexts::restore() {
    // Each kept string is moved out. restoreText skips a box whose text already equals the kept
    // one, so that box is not touched.
    for (auto& [t, text] : texts_) t->restoreText(std::move(text));
}

void TextBox::restoreText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    touch();
}

// The filter gets keyAscii by reference, so the value returned is whatever the filter left, where
// 0 means the key is dropped. If the filter fails, runEvent catches the failure and the value as
// it stood is returned.
int TextBox::pressKey(int keyAscii) {
    if (KeyPress) {
        raise([&] { KeyPress(keyAscii); });
    }
    return keyAscii;
}

void TextBox::paste(const std::string& text) {
    // The whole paste is one raise, so the nested pressKey and setText handlers run inside this
    // boundary.
    raise([&] {
        for (size_t i = 0; i < text.size();) {
            // A broken UTF-8 byte, or a character beyond the 16-bit codes of a
            // key, is no character any filter takes.
            const std::optional<uint32_t> cp = records::nextCodePoint(text, i);
            // A broken or non-16-bit character reaches the filter as -1. Unless the filter
            // replaces it, the check below skips it.
            const int key = pressKey(cp && *cp <= 0xFFFF ? int(*cp) : -1);
            // Control codes that pass a filter (Backspace, shortcuts) are not characters.
            if (key < 32 || key == 127) continue;
            std::string ch;
            records::appendUtf8(ch, uint32_t(key));
            // Clips the selection to the text. For text "abc" with selStart 5 and selLength 2, at
            // is 3 and len is 0, so the character is appended.
            const size_t at = std::min(size_t(selStart_), text_.size());
            const size_t len = std::min(size_t(selLength_), text_.size() - at);
            std::string t = text_;
            t.replace(at, len, ch);
            // The caret advances by the encoded size. "é" (233) takes 2 bytes, so selStart_ moves
            // by 2.
            selStart_ = int(at + ch.size());
            selLength_ = 0;
            // Change is raised once for each accepted character.
            setText(t);
        }
        // Bumped once after the loop, so the edge applies the final caret a single time.
        ++selRevision_;
        touch();
    });
}

bool TextBox::acceptsEdit(const std::string& after) {
    // With no rule and no filter, or with an unchanged text, the edit is taken without running
    // anything.
    if ((!EditRule && !KeyPress) || after == text_) return true;
    bool accepted = false;
    // A rule that fails refuses the edit rather than ending the program.
    runEvent([&] {
        if (EditRule) {
            accepted = EditRule(text_, after);
            return;
        }
        // A box with a key filter and no rule of its own takes an edit whose
        // new characters its filter takes as they are.
        size_t head = 0, tail = 0;
        while (head < text_.size() && head < after.size() && text_[head] == after[head]) ++head;
        // The suffix is bounded by what the prefix left, so the two never overlap. Before "abc"
        // and after "abXc" give head 2 and tail 1.
        while (tail < text_.size() - head && tail < after.size() - head &&
               text_[text_.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        // In that example inserted is "X". A pure deletion leaves it empty, so the edit is
        // accepted.
        const std::string inserted = after.substr(head, after.size() - head - tail);
        for (size_t i = 0; i < inserted.size();) {
            const std::optional<uint32_t> cp = records::nextCodePoint(inserted, i);
            const int typed = cp && *cp <= 0xFFFF ? int(*cp) : -1;
            int key = typed;
            KeyPress(key);
            // Refuses the edit if the filter changed or dropped the key, or if the key is a
            // control code or -1.
            if (key != typed || key < 32) return;
        }
        accepted = true;
    });
    return accepted;
}

// Clamps without touching either revision, so the edge does not apply it back. Start 10 and length
// 5 on "abcd" give 4 and 0.
void TextBox::noteSelection(int start, int length) {
    const int len = int(text_.size());
    selStart_ = std::clamp(start, 0, len);
    selLength_ = std::clamp(length, 0, len - selStart_);
}

// Only the owner gives the focus up, and its LostFocus runs through moveFocus.
void TextBox::loseFocus() {
    if (form().ActiveControl() == this) form().moveFocus(nullptr);
}

void TextBox::setSelStart(int start) {
    int len = int(text_.size());
    selStart_ = std::clamp(start, 0, len);
    // Keeps the length but trims it so the selection ends inside the text.
    selLength_ = std::min(selLength_, len - selStart_);
    ++selRevision_;
    touch();
}

void TextBox::setSelLength(int length) {
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
    ++selRevision_;
    touch();
}

bool Control::focusable() const {
    switch (kind_) {
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
    case ControlKind::ComboBox:
    case ControlKind::ScrollBar: return true;
    default: return false;
    }
}

void Control::SetFocus() {
    // Fails with InvalidCall while the form is hidden or the control cannot take the focus.
    if (!form_.Visible || !form_.canFocus(*this)) fail(FailKind::InvalidCall, "invalid procedure call");
    // Counted even when the control already owns the focus and moveFocus does nothing.
    ++form_.focusRequests_;
    form_.moveFocus(this);
}

void CheckBox::setValue(int v) {
    if (v == value_) return;
    value_ = v;
    touch();
    raise(Click);
}

// Any nonzero value, 2 included, becomes 0.
void CheckBox::click() { setValue(value_ == 0 ? 1 : 0); }

void OptionButton::setValue(bool v) {
    if (!v) {
        // Clearing touches the button only if it was set, and raises nothing.
        if (value_) value_ = false, touch();
        return;
    }
    for (auto& c : form().controls()) {
        // Siblings match on the same Container and Group strings. They are cleared directly, so
        // they raise no Click.
        if (c.get() != this && c->kind() == ControlKind::OptionButton && c->Container == Container) {
            auto* o = static_cast<OptionButton*>(c.get());
            if (o->Group == Group && o->value_) o->value_ = false, o->touch();
        }
    }
    bool changed = !value_;
    value_ = true;
    touch();
    // The toolkit raises Click also when an already selected button is clicked again
    // by the program only if its value changes.
    if (changed) raise(Click);
}

void CommandButton::click() {
    // The index is copied, so the handler sees Index as it stood at the click.
    if (Index >= 0 && ArrayClick) {
        const int index = Index;
        raise([this, index] { ArrayClick(index); });
        return;
    }
    raise(Click);
}

void CommandButton::press() {
    if (!Enabled || !Visible) return;
    // The button takes the focus only if it can, but its click runs either way.
    if (form().canFocus(*this)) form().moveFocus(this);
    click();
}

void ComboBox::setListIndex(int i) {
    // An out-of-range index is ignored. An index of -1 clears the text.
    if (i < -1 || i >= int(items.size())) return;
    bool changed = i != listIndex_;
    listIndex_ = i;
    text_ = i >= 0 ? items[size_t(i)] : std::string();
    touch();
    if (changed) raise(Click);
}

void ComboBox::pick(int i) {
    if (i < 0 || i >= int(items.size())) return;
    if (i != listIndex_) return setListIndex(i);
    raise(Click);
}

void ScrollBar::setValue(int v) {
    // Works when Min exceeds Max. With Min 10, Max 0 and v 15, the value becomes 10.
    if (v < std::min(Min, Max)) v = std::min(Min, Max);
    if (v > std::max(Min, Max)) v = std::max(Min, Max);
    if (v == value_) return;
    value_ = v;
    touch();
    raise(Change);
}

void MenuItem::click() {
    if (!Enabled) return;
    raise(Click);
}

Control& Form::get(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) throw std::logic_error("form " + name_ + " has no control " + name);
    return *it->second;
}

void Form::addControl(std::unique_ptr<Control> c) {
    // A duplicate throws before anything is stored, and the control is destroyed with c.
    if (byName_.count(c->name())) throw std::logic_error("duplicate control " + c->name());
    byName_[c->name()] = c.get();
    controls_.push_back(std::move(c));
}

bool Form::canFocus(const Control& c) const {
    if (!c.focusable() || !c.Enabled || !c.Visible) return false;
    // A control inside a disabled or hidden frame cannot take it either.
    for (const Control* p = &c; !p->Container.empty() && has(p->Container);) {
        p = &get(p->Container);
        if (!p->Enabled || !p->Visible) return false;
    }
    return true;
}

void Form::moveFocus(Control* c) {
    if (c == focus_) return;
    Control* old = focus_;
    // focus_ is set first, so the LostFocus handler already sees the new owner.
    focus_ = c;
    if (old && old->LostFocus) old->raise(old->LostFocus);
    // A LostFocus handler may have moved the focus on its own; the last move holds.
    if (c && focus_ == c && c->GotFocus) c->raise(c->GotFocus);
}

std::vector<Control*> Form::tabOrder() const {
    std::vector<Control*> v;
    for (auto& c : controls_)
        if (c->focusable() && c->kind() != ControlKind::MenuItem) v.push_back(c.get());
    // The stable sort keeps creation order among equal TabIndex values. A TabIndex of -1 becomes
    // INT32_MAX and so sorts last.
    std::stable_sort(v.begin(), v.end(), [](const Control* a, const Control* b) {
        auto key = [](const Control* c) { return c->TabIndex < 0 ? INT32_MAX : c->TabIndex; };
        return key(a) < key(b);
    });
    return v;
}

void Form::tabNext(bool backwards) {
    std::vector<Control*> order = tabOrder();
    if (order.empty()) return;
    const int n = int(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[size_t(i)] == focus_) at = i;
    for (int step = 1; step <= n; ++step) {
        // With no owner, forward starts at 0 and backward at n-1. Otherwise the index wraps: at 0
        // going backwards with n 4 gives 3. Step n comes back to the owner itself.
        int i = at < 0 ? (backwards ? n - step : step - 1) : ((at + (backwards ? -step : step)) % n + n) % n;
        if (canFocus(*order[size_t(i)])) return moveFocus(order[size_t(i)]);
    }
}

void Form::focusFirst() {
    for (Control* c : tabOrder())
        if (canFocus(*c)) return moveFocus(c);
}

void Form::pressEscape() {
    for (auto& c : controls_) {
        if (c->kind() != ControlKind::CommandButton) continue;
        auto& b = static_cast<CommandButton&>(*c);
        // Only the first cancel button in creation order is clicked.
        if (b.Cancel && b.Enabled && b.Visible) return b.click();
    }
}

namespace {
Form* gMainForm = nullptr;
}

Form& mainForm() {
    // Throws until setMainForm is given a form.
    if (!gMainForm) throw std::logic_error("no main form");
    return *gMainForm;
}
void setMainForm(Form* form) { gMainForm = form; }
