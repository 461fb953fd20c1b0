#pragma once
// Plain models of the form controls. The program reads and writes them as it
// would the toolkit's controls; a change made by the program raises the same
// event a user's action does (synchronously, and only when the value really
// changes). The desktop edge mirrors these models as widgets.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

enum class ControlKind { TextBox, CheckBox, OptionButton, CommandButton, Label, Frame, ComboBox, ScrollBar, MenuItem, PictureBox };

const char* kindName(ControlKind k);

class Form;

class Control {
  public:
    Control(Form& form, std::string name, ControlKind kind) : form_(form), name_(std::move(name)), kind_(kind) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Form& form() const { return form_; }

    // Appearance, read and written directly (the edge follows after each event).
    std::string Caption;
    std::string ToolTipText;
    bool Visible = true;
    bool Enabled = true;
    int32_t BackColor = -1; // -1: the toolkit's default
    int32_t ForeColor = -1;
    double Left = 0, Top = 0, Width = 0, Height = 240; // twips
    std::string Container;                            // name of the frame holding it, "" for the form or panel
    std::string Tag;

    // Counts changes made to the model, so the edge can find what to refresh.
    uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

  protected:
    void raise(const std::function<void()>& handler);

  private:
    Form& form_;
    std::string name_;
    ControlKind kind_;
    uint64_t revision_ = 0;
};

class TextBox : public Control {
  public:
    using Control::Control;
    const std::string& Text() const { return text_; }
    void setText(const std::string& t);            // raises Change when it differs
    // Key press filter: receives the key's character code and may replace it (0 drops it).
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> Change;
    std::function<void()> LostFocus;
    // The edge calls these for a user's key and focus loss; they run in the event boundary.
    int pressKey(int keyAscii);
    void loseFocus();
    bool Locked = false;

  private:
    std::string text_;
};

class CheckBox : public Control {
  public:
    using Control::Control;
    int Value() const { return value_; }
    void setValue(int v); // raises Click when it differs
    void click();         // a user's click: 0 -> 1, else -> 0
    std::function<void()> Click;

  private:
    int value_ = 0;
};

class OptionButton : public Control {
  public:
    using Control::Control;
    bool Value() const { return value_; }
    // Selecting clears the others of its group (same container) and raises Click;
    // clearing raises nothing.
    void setValue(bool v);
    void click() { setValue(true); }
    std::function<void()> Click;

  private:
    bool value_ = false;
};

class CommandButton : public Control {
  public:
    using Control::Control;
    void click();
    std::function<void()> Click;
};

class Label : public Control {
  public:
    using Control::Control;
};

class FrameBox : public Control {
  public:
    using Control::Control;
};

class PictureBox : public Control {
  public:
    using Control::Control;
};

class ComboBox : public Control {
  public:
    using Control::Control;
    std::vector<std::string> items;
    void Clear() { items.clear(), listIndex_ = -1, text_.clear(), touch(); }
    void AddItem(const std::string& s) { items.push_back(s), touch(); }
    int ListIndex() const { return listIndex_; }
    void setListIndex(int i); // raises Click when the selection changes
    // A user's pick from the list raises Click even when it picks the entry already shown.
    void pick(int i);
    const std::string& Text() const { return text_; }
    void setText(const std::string& t) { text_ = t, touch(); }
    int ListCount() const { return int(items.size()); }
    std::function<void()> Click;

  private:
    int listIndex_ = -1;
    std::string text_;
};

class ScrollBar : public Control {
  public:
    using Control::Control;
    int Min = 0, Max = 32767, SmallChange = 1, LargeChange = 1;
    bool Horizontal = false;
    int Value() const { return value_; }
    void setValue(int v); // raises Change when it differs
    std::function<void()> Change;

  private:
    int value_ = 0;
};

class MenuItem : public Control {
  public:
    using Control::Control;
    bool Checked = false;
    std::string Parent; // name of the parent menu, "" for a top-level menu
    bool Separator = false;
    void click();
    std::function<void()> Click;
};

// A form: its controls by name, in creation order.
class Form {
  public:
    explicit Form(std::string name) : name_(std::move(name)) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    std::string Caption;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false;

    template <class T> T& add(const std::string& name) {
        auto c = std::make_unique<T>(*this, name, kindOf<T>());
        T& ref = *c;
        addControl(std::move(c));
        return ref;
    }
    bool has(const std::string& name) const { return byName_.count(name) != 0; }
    Control& get(const std::string& name) const;
    TextBox& txt(const std::string& name) const { return as<TextBox>(name); }
    CheckBox& chk(const std::string& name) const { return as<CheckBox>(name); }
    OptionButton& opt(const std::string& name) const { return as<OptionButton>(name); }
    CommandButton& cmd(const std::string& name) const { return as<CommandButton>(name); }
    Label& lbl(const std::string& name) const { return as<Label>(name); }
    MenuItem& mnu(const std::string& name) const { return as<MenuItem>(name); }
    ComboBox& cmb(const std::string& name) const { return as<ComboBox>(name); }
    ScrollBar& scroll(const std::string& name) const { return as<ScrollBar>(name); }
    FrameBox& frame(const std::string& name) const { return as<FrameBox>(name); }
    PictureBox& pic(const std::string& name) const { return as<PictureBox>(name); }

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Called after every event that ran in this form's boundary (the edge
    // refreshes its widgets there).
    std::function<void()> AfterEvent;

  private:
    template <class T> static ControlKind kindOf();
    template <class T> T& as(const std::string& name) const;
    void addControl(std::unique_ptr<Control> c);

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, Control*> byName_;
};

template <class T> T& Form::as(const std::string& name) const {
    Control& c = get(name);
    if (c.kind() != kindOf<T>()) throw std::logic_error("control " + name + " is not a " + kindName(kindOf<T>()));
    return static_cast<T&>(c);
}

template <class T> ControlKind Form::kindOf() {
    if constexpr (std::is_same_v<T, TextBox>) return ControlKind::TextBox;
    else if constexpr (std::is_same_v<T, CheckBox>) return ControlKind::CheckBox;
    else if constexpr (std::is_same_v<T, OptionButton>) return ControlKind::OptionButton;
    else if constexpr (std::is_same_v<T, CommandButton>) return ControlKind::CommandButton;
    else if constexpr (std::is_same_v<T, Label>) return ControlKind::Label;
    else if constexpr (std::is_same_v<T, FrameBox>) return ControlKind::Frame;
    else if constexpr (std::is_same_v<T, ComboBox>) return ControlKind::ComboBox;
    else if constexpr (std::is_same_v<T, ScrollBar>) return ControlKind::ScrollBar;
    else if constexpr (std::is_same_v<T, MenuItem>) return ControlKind::MenuItem;
    else return ControlKind::PictureBox;
}

// The program's main window panel, set once by the application; engines read
// their inputs from it by control name.
Form& mainForm();
void setMainForm(Form* form);
