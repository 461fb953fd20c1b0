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
    // Place in the form's tab order (-1: none given, after every numbered control).
    int TabIndex = -1;
    // Element of a control array ("cmdSign(1)" has Index 1); -1 for a plain control.
    int Index = -1;

    // True for the kinds that can own the focus (labels, frames, pictures and menus never do).
    bool focusable() const;
    // Moves the focus here, as the program's SetFocus does: fails (InvalidCall)
    // while the form is hidden or the control is disabled, invisible or cannot take it.
    void SetFocus();

    // Counts changes made to the model, so the edge can find what to refresh.
    uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

    // Focus events: the old owner's LostFocus runs before the new owner's GotFocus.
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

  protected:
    void raise(const std::function<void()>& handler);
    friend class Form;

  private:
    Form& form_;
    std::string name_;
    ControlKind kind_;
    uint64_t revision_ = 0;
};

// The character codes a text box's key filter receives for the clipboard and
// undo shortcuts: Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
constexpr int kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26;

class TextBox : public Control {
  public:
    using Control::Control;
    const std::string& Text() const { return text_; }
    void setText(const std::string& t);            // raises Change when it differs
    // Puts back a text the program wrote, raising no handler: a refused action
    // takes its writes back without starting anything else. The text is
    // moved in: an action undone for want of memory needs none for it.
    void restoreText(std::string t);
    // Key press filter: receives the key's character code and may replace it (0 drops it).
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> Change;
    // The edge calls this for a user's key; it runs in the event boundary.
    int pressKey(int keyAscii);
    // A user's paste (UTF-8): it replaces the selection as if its characters
    // were typed one by one, each through the key filter; what the filter
    // refuses is left out. The caret ends after the pasted text.
    void paste(const std::string& text);
    // The rule every edit of the box by the user keeps, judged on the text
    // the edit leaves: given the text before and after, false refuses the
    // edit (the box keeps the text before). Empty: every edit is taken.
    std::function<bool(const std::string& before, const std::string& after)> EditRule;
    // The edge asks this for each change the user makes to the box's text,
    // whatever its route (a key, Delete, a paste, a drop, an input method, an
    // undo), before the box takes it. It only judges: no handler runs and the
    // edge is not brought in line (it is in the middle of its own change).
    bool acceptsEdit(const std::string& after);
    // A user's focus loss (the focus going nowhere the program knows of).
    void loseFocus();
    bool Locked = false;
    bool MultiLine = false;

    // Selection, in characters of Text; clipped to the text as the toolkit does.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void setSelStart(int start);
    void setSelLength(int length);
    // Where the user's caret and selection stand, as the edge sees them just
    // before a key: not a program change, so it is not applied back.
    void noteSelection(int start, int length);
    // Counts selection changes made by the program, so the edge applies each once.
    uint64_t selectionRevision() const { return selRevision_; }

  private:
    std::string text_;
    int selStart_ = 0, selLength_ = 0;
    uint64_t selRevision_ = 0;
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
    // Selecting clears the others of its group (same container, same Group)
    // and raises Click; clearing raises nothing.
    void setValue(bool v);
    void click() { setValue(true); }
    std::function<void()> Click;
    // A group of its own within the container (empty: the container's group).
    std::string Group;

  private:
    bool value_ = false;
};

class CommandButton : public Control {
  public:
    using Control::Control;
    // Raises Click (or the array's shared handler with this button's Index).
    void click();
    // A user's press with the mouse: the button takes the focus first (the
    // old owner's LostFocus runs), then its Click.
    void press();
    std::function<void()> Click;
    // Shared click handler of a control array; receives the element's Index.
    std::function<void(int index)> ArrayClick;
    bool Cancel = false; // pressed by Esc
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

    // An element of a control array: named "base(index)".
    template <class T> T& addElement(const std::string& base, int index) {
        T& c = add<T>(base + "(" + std::to_string(index) + ")");
        c.Index = index;
        return c;
    }

    // Focus: the control that owns it, or nullptr.
    Control* ActiveControl() const { return focus_; }
    // Gives the focus to c (nullptr: to nothing the program knows): the old
    // owner's LostFocus runs, then c's GotFocus; nothing when c owns it already.
    // Each handler runs in the event boundary. The edge calls it for the
    // toolkit's focus changes; SetFocus calls it for the program's.
    void moveFocus(Control* c);
    // Can c take the focus now (enabled, visible, of a focusable kind)?
    bool canFocus(const Control& c) const;
    // The focusable controls in tab order (TabIndex, then creation order).
    std::vector<Control*> tabOrder() const;
    // The Tab key: the next (or previous) control that can take the focus.
    void tabNext(bool backwards = false);
    // The first control in tab order that can take the focus, as a form
    // gives it when shown.
    void focusFirst();
    // The Esc key: presses the enabled cancel button, if any; the focus stays.
    void pressEscape();
    // Counts SetFocus calls, so the edge moves the toolkit's focus only when the program asked.
    uint64_t focusRequests() const { return focusRequests_; }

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
    Control* focus_ = nullptr;
    uint64_t focusRequests_ = 0;
    friend class Control;
};

// The texts of a form's boxes, kept before an action so that an action
// refused or abandoned puts them back as they were, raising no handler. The
// texts are moved back: putting them back needs no memory.
class KeptTexts {
  public:
    explicit KeptTexts(const Form& f);
    void restore();

  private:
    std::vector<std::pair<TextBox*, std::string>> texts_;
};

// The toolkit's system colour of a button face (a disabled box's background).
constexpr int32_t kSysButtonFace = int32_t(0x8000000Fu);
// Plain white (R + 256 G + 65536 B).
constexpr int32_t kBoxWhite = 0xFFFFFF;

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
