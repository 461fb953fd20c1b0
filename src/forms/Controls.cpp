#include "forms/Controls.h"

#include "forms/Host.h"

#include <stdexcept>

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

void Control::raise(const std::function<void()>& handler) {
    if (!handler) return;
    runEvent(handler);
    if (form_.AfterEvent) form_.AfterEvent();
}

void TextBox::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    touch();
    raise(Change);
}

int TextBox::pressKey(int keyAscii) {
    if (KeyPress) {
        raise([&] { KeyPress(keyAscii); });
    }
    return keyAscii;
}

void TextBox::loseFocus() { raise(LostFocus); }

void CheckBox::setValue(int v) {
    if (v == value_) return;
    value_ = v;
    touch();
    raise(Click);
}

void CheckBox::click() { setValue(value_ == 0 ? 1 : 0); }

void OptionButton::setValue(bool v) {
    if (!v) {
        if (value_) value_ = false, touch();
        return;
    }
    for (auto& c : form().controls()) {
        if (c.get() != this && c->kind() == ControlKind::OptionButton && c->Container == Container) {
            auto* o = static_cast<OptionButton*>(c.get());
            if (o->value_) o->value_ = false, o->touch();
        }
    }
    bool changed = !value_;
    value_ = true;
    touch();
    // The toolkit raises Click also when an already selected button is clicked again
    // by the program only if its value changes.
    if (changed) raise(Click);
}

void CommandButton::click() { raise(Click); }

void ComboBox::setListIndex(int i) {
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
    if (byName_.count(c->name())) throw std::logic_error("duplicate control " + c->name());
    byName_[c->name()] = c.get();
    controls_.push_back(std::move(c));
}

namespace {
Form* gMainForm = nullptr;
}

Form& mainForm() {
    if (!gMainForm) throw std::logic_error("no main form");
    return *gMainForm;
}
void setMainForm(Form* form) { gMainForm = form; }
