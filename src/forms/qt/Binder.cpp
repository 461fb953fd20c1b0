#include "forms/qt/Binder.h"

#include "forms/Host.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QValidator>

QColor toQColor(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

namespace {
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Asks the model about every change the user makes to a box's text, whatever
// its route (a key, Delete, a cut, an input method's text): a refused change
// leaves the box as it was. Undo and redo bring back a text the box held
// before; they are not judged again.
class EditJudge : public QValidator {
  public:
    EditJudge(TextBox& model, QObject* parent) : QValidator(parent), model_(model) {}
    State validate(QString& input, int&) const override {
        return replaying || model_.acceptsEdit(input.toStdString()) ? Acceptable : Invalid;
    }
    bool replaying = false;

  private:
    TextBox& model_;
};

// Key presses of a text box go through the model's filter first, and so does
// every character a paste brings (the paste shortcut, the context menu's
// Paste, the middle button's selection); dropped text is not taken. Keys that
// type no character (Delete, the arrows, Home, End) act as usual, and the
// model judges the text every change leaves (EditJudge).
class FilteredLineEdit : public QLineEdit {
  public:
    FilteredLineEdit(TextBox& model, QWidget* parent) : QLineEdit(parent), model_(model) {
        if (model_.KeyPress || model_.EditRule) {
            judge_ = new EditJudge(model_, this);
            setValidator(judge_);
        }
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!model_.KeyPress) return QLineEdit::keyPressEvent(e);
        if (e->matches(QKeySequence::Redo)) return replay([&] { QLineEdit::keyPressEvent(e); });
        // The clipboard and undo shortcuts reach the filter as their control codes.
        int key = e->matches(QKeySequence::SelectAll) ? kCtrlA
                  : e->matches(QKeySequence::Copy)    ? kCtrlC
                  : e->matches(QKeySequence::Paste)   ? kCtrlV
                  : e->matches(QKeySequence::Cut)     ? kCtrlX
                  : e->matches(QKeySequence::Undo)    ? kCtrlZ
                                                      : 0;
        const QString t = e->text();
        if (key != 0) {
        } else if (e->key() == Qt::Key_Backspace) {
            key = 8;
        } else if (t.isEmpty() || e->key() == Qt::Key_Delete) {
            // Navigation and Delete, which X11 sends with the text "\x7f": no character.
            return QLineEdit::keyPressEvent(e);
        } else if (t.size() > 1) {
            // Several characters in one key (a compose sequence, a character
            // beyond 16 bits): each passes the filter, as in a paste.
            noteSelection();
            model_.paste(t.toStdString());
            return;
        } else {
            key = t[0].unicode();
        }
        noteSelection();
        const int out = model_.pressKey(key);
        if (out == 0) return;
        if (key == kCtrlV) return pasteFiltered(QClipboard::Clipboard);
        if (key == kCtrlZ) return replay([&] { QLineEdit::keyPressEvent(e); });
        if (out == key) return QLineEdit::keyPressEvent(e);
        QKeyEvent replaced(e->type(), e->key(), e->modifiers(), QString(QChar(out)));
        QLineEdit::keyPressEvent(&replaced);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (!model_.KeyPress) return QLineEdit::contextMenuEvent(e);
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's Paste, known by the caption the line edit gives it.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        const QString undoText = QCoreApplication::translate("QLineEdit", "&Undo");
        const QString redoText = QCoreApplication::translate("QLineEdit", "&Redo");
        for (QAction* a : menu->actions()) {
            if (a->text().startsWith(paste)) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                QObject::connect(a, &QAction::triggered, this, [this] { pasteFiltered(QClipboard::Clipboard); });
            } else if (a->text().startsWith(undoText) || a->text().startsWith(redoText)) {
                const bool isUndo = a->text().startsWith(undoText);
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                QObject::connect(a, &QAction::triggered, this,
                                 [this, isUndo] { replay([&] { isUndo ? undo() : redo(); }); });
            }
        }
        menu->popup(e->globalPos());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (model_.KeyPress && e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
            !isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(e->position().toPoint()));
            return pasteFiltered(QClipboard::Selection);
        }
        QLineEdit::mouseReleaseEvent(e);
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (model_.KeyPress) return e->ignore();
        QLineEdit::dragEnterEvent(e);
    }

  private:
    // Undo and redo: the text they bring back is not judged again.
    template <class F> void replay(F&& f) {
        if (judge_) judge_->replaying = true;
        f();
        if (judge_) judge_->replaying = false;
    }
    // The caret and selection the next key or paste acts on.
    void noteSelection() {
        if (hasSelectedText()) model_.noteSelection(selectionStart(), int(selectedText().size()));
        else model_.noteSelection(cursorPosition(), 0);
    }
    void pasteFiltered(QClipboard::Mode mode) {
        const QString text = QGuiApplication::clipboard()->text(mode);
        noteSelection();
        model_.paste(text.toStdString());
    }
    TextBox& model_;
    EditJudge* judge_ = nullptr;
};

// The report box: several lines, read as CR LF, shown as plain lines.
std::string fromPlain(const QString& t) {
    std::string s = t.toStdString(), out;
    for (char ch : s) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}
QString toPlain(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

void setColors(QWidget* w, const Control& c) {
    // Palettes rather than style sheets: a style sheet would cascade into the
    // controls a container holds.
    QPalette pal = w->palette();
    if (c.BackColor >= 0) {
        QColor b = toQColor(c.BackColor);
        pal.setColor(QPalette::Window, b);
        pal.setColor(QPalette::Base, b);
        pal.setColor(QPalette::Button, b);
        w->setAutoFillBackground(true);
    }
    if (c.ForeColor >= 0) {
        QColor f = toQColor(c.ForeColor);
        pal.setColor(QPalette::WindowText, f);
        pal.setColor(QPalette::Text, f);
        pal.setColor(QPalette::ButtonText, f);
    }
    if (c.BackColor == kSysButtonFace) {
        QColor b = QApplication::palette().color(QPalette::Button);
        pal.setColor(QPalette::Window, b);
        pal.setColor(QPalette::Base, b);
        w->setAutoFillBackground(true);
    }
    if (c.BackColor >= 0 || c.ForeColor >= 0 || c.BackColor == kSysButtonFace) w->setPalette(pal);
}
} // namespace

namespace {
// The binders of the windows alive now, in the order they were made.
std::vector<Binder*>& liveBinders() {
    static std::vector<Binder*> binders;
    return binders;
}
} // namespace

Binder::Binder(Form& form, QObject* parent) : QObject(parent), form_(form) {
    form_.AfterEvent = [this] { sync(); };
    liveBinders().push_back(this);
}

void Binder::buildWidgets(QWidget* parent) {
    // Containers (frames and pictures) first, in the order they were declared,
    // so that every control can be placed in the container it names.
    auto hostOf = [&](const Control& c) -> QWidget* {
        if (!c.Container.empty() && form_.has(c.Container)) {
            auto it = widgets_.find(&form_.get(c.Container));
            if (it != widgets_.end()) return it->second;
        }
        return parent;
    };
    for (auto& up : form_.controls()) {
        Control& c = *up;
        if (c.kind() != ControlKind::Frame && c.kind() != ControlKind::PictureBox) continue;
        QWidget* w = createWidget ? createWidget(c, hostOf(c)) : nullptr;
        if (!w) w = c.kind() == ControlKind::Frame ? new QGroupBox(hostOf(c)) : new QWidget(hostOf(c));
        if (c.kind() == ControlKind::PictureBox) w->setAutoFillBackground(c.BackColor >= 0);
        w->setObjectName(q(c.name()));
        widgets_[&c] = w;
    }
    for (auto& up : form_.controls()) {
        Control& c = *up;
        if (c.kind() == ControlKind::Frame || c.kind() == ControlKind::PictureBox || c.kind() == ControlKind::MenuItem)
            continue;
        QWidget* host = hostOf(c);
        QWidget* w = nullptr;
        switch (c.kind()) {
        case ControlKind::TextBox: {
            auto& m = static_cast<TextBox&>(c);
            if (m.MultiLine) {
                auto* p = new QPlainTextEdit(host);
                p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                p->setLineWrapMode(QPlainTextEdit::NoWrap);
                QObject::connect(p, &QPlainTextEdit::textChanged, this, [&m, p] {
                    m.setText(fromPlain(p->toPlainText()));
                });
                w = p;
                break;
            }
            auto* e = new FilteredLineEdit(m, host);
            // A thin border and no inner margin leave the box's width to its value.
            e->setTextMargins(-2, 0, -2, 0);
            e->setStyleSheet("QLineEdit { padding: 0px; border: 1px solid #7a7a7a; }");
            QObject::connect(e, &QLineEdit::textEdited, this, [&m, e](const QString& t) {
                (void)e;
                m.setText(t.toStdString());
            });
            w = e;
            break;
        }
        case ControlKind::CheckBox: {
            auto& m = static_cast<CheckBox&>(c);
            auto* b = new QCheckBox(host);
            b->setStyleSheet("QCheckBox { spacing: 2px; } QCheckBox::indicator { width: 11px; height: 11px; }");
            QObject::connect(b, &QCheckBox::clicked, this, [this, &m] {
                m.click();
                sync();
            });
            w = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto& m = static_cast<OptionButton&>(c);
            auto* b = new QRadioButton(host);
            b->setStyleSheet("QRadioButton { spacing: 2px; } QRadioButton::indicator { width: 11px; height: 11px; }");
            b->setAutoExclusive(false); // the model keeps the groups
            QObject::connect(b, &QRadioButton::clicked, this, [this, &m] {
                m.click();
                sync();
            });
            w = b;
            break;
        }
        case ControlKind::CommandButton: {
            auto& m = static_cast<CommandButton&>(c);
            auto* b = new QPushButton(host);
            QObject::connect(b, &QPushButton::clicked, this, [this, &m] {
                m.press();
                sync();
            });
            w = b;
            break;
        }
        case ControlKind::Label: {
            auto* l = new QLabel(host);
            l->setAutoFillBackground(true);
            w = l;
            break;
        }
        case ControlKind::ComboBox: {
            auto& m = static_cast<ComboBox&>(c);
            auto* b = new QComboBox(host);
            QObject::connect(b, QOverload<int>::of(&QComboBox::activated), this, [this, &m](int i) {
                m.pick(i);
                sync();
            });
            w = b;
            break;
        }
        case ControlKind::ScrollBar: {
            auto& m = static_cast<ScrollBar&>(c);
            auto* s = new QScrollBar(m.Horizontal ? Qt::Horizontal : Qt::Vertical, host);
            QObject::connect(s, &QScrollBar::valueChanged, this, [this, &m](int v) {
                m.setValue(v);
                sync();
            });
            w = s;
            break;
        }
        default: continue;
        }
        w->setObjectName(q(c.name()));
        widgets_[&c] = w;
        if (c.focusable()) {
            controlOf_[w] = &c;
            w->installEventFilter(this);
        }
    }
    applyTabOrder();
    sync();
}

void Binder::applyTabOrder() {
    // Only forms that state a tab order get one; the others keep the toolkit's creation order.
    bool stated = false;
    for (auto& up : form_.controls()) stated |= up->TabIndex >= 0;
    if (!stated) return;
    QWidget* prev = nullptr;
    for (Control* c : form_.tabOrder()) {
        auto it = widgets_.find(c);
        if (it == widgets_.end()) continue;
        if (prev) QWidget::setTabOrder(prev, it->second);
        prev = it->second;
    }
}

bool Binder::eventFilter(QObject* watched, QEvent* e) {
    // Focus moves when a window is built or closed too: what it raises stays
    // inside the boundary.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) runUpdate([&] { followFocus(watched, e); });
    return QObject::eventFilter(watched, e);
}

void Binder::followFocus(QObject* watched, QEvent* e) {
    auto it = controlOf_.find(watched);
    if (it != controlOf_.end()) {
        auto reason = static_cast<QFocusEvent*>(e)->reason();
        Control* old = form_.ActiveControl();
        Control* next = old;
        if (e->type() == QEvent::FocusIn) next = it->second;
        // Another window taking over keeps the owner; the focus going
        // within this form or out of its controls ends it.
        else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && old == it->second)
            next = nullptr;
        if (next != old) {
            const bool handled = (old && old->LostFocus) || (next && next->GotFocus);
            form_.moveFocus(next);
            if (handled) sync();
        }
    }
}

void Binder::buildMenus(QMenuBar* bar) {
    for (auto& up : form_.controls()) {
        Control& c = *up;
        if (c.kind() != ControlKind::MenuItem) continue;
        auto& m = static_cast<MenuItem&>(c);
        if (m.Parent.empty()) {
            QMenu* menu = bar->addMenu(q(m.Caption));
            menu->setObjectName(q(m.name()));
            menus_[&c] = menu;
            QObject::connect(menu, &QMenu::aboutToShow, this, [this, &m] {
                m.click();
                sync();
            });
            actions_[&c] = menu->menuAction();
                continue;
        }
        auto parentIt = menus_.find(&form_.get(m.Parent));
        QMenu* parentMenu = nullptr;
        if (parentIt != menus_.end()) parentMenu = parentIt->second;
        else {
            // The parent was created as a plain item: turn it into a sub-menu.
            auto* pc = &form_.get(m.Parent);
            auto ait = actions_.find(pc);
            if (ait == actions_.end()) continue;
            parentMenu = new QMenu(ait->first->Caption.c_str());
            parentMenu->setObjectName(q(pc->name()));
            ait->second->setMenu(parentMenu);
            menus_[pc] = parentMenu;
            auto& pm = static_cast<MenuItem&>(*pc);
            QObject::connect(parentMenu, &QMenu::aboutToShow, this, [this, &pm] {
                pm.click();
                sync();
            });
        }
        if (m.Separator) {
            QAction* sep = parentMenu->addSeparator();
            actions_[&c] = sep;
        } else {
            QAction* a = parentMenu->addAction(q(m.Caption));
            a->setObjectName(q(m.name()));
            QObject::connect(a, &QAction::triggered, this, [this, &m] {
                m.click();
                sync();
            });
            actions_[&c] = a;
        }
    }
    sync();
}

QWidget* Binder::widget(const std::string& name) const {
    if (!form_.has(name)) return nullptr;
    auto it = widgets_.find(&form_.get(name));
    return it == widgets_.end() ? nullptr : it->second;
}

QAction* Binder::action(const std::string& name) const {
    if (!form_.has(name)) return nullptr;
    auto it = actions_.find(&form_.get(name));
    return it == actions_.end() ? nullptr : it->second;
}

Binder::~Binder() {
    // The form may outlive its window (the utility board's model does).
    form_.AfterEvent = nullptr;
    auto& live = liveBinders();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Binder::sync() {
    runUpdate([this] {
        syncWidgets();
        // A modal window's event may write the boxes of the window beneath
        // it: they show it at once. A form nothing changed costs one sum.
        for (Binder* other : liveBinders())
            if (other != this && other->formRevision() != other->syncedRevision_) other->syncWidgets();
    });
}

uint64_t Binder::formRevision() const {
    uint64_t r = 0;
    for (const auto& c : form_.controls()) r += c->revision();
    return r;
}

void Binder::syncWidgets() {
    syncedRevision_ = formRevision();
    for (auto& [c, w] : widgets_) apply(const_cast<Control&>(*c), w);
    // The program's SetFocus moves the toolkit's focus (once per request).
    if (appliedFocusRequest_ != form_.focusRequests()) {
        appliedFocusRequest_ = form_.focusRequests();
        if (Control* owner = form_.ActiveControl()) {
            auto it = widgets_.find(owner);
            if (it != widgets_.end() && !it->second->hasFocus()) it->second->setFocus(Qt::OtherFocusReason);
        }
    }
    for (auto& [c, a] : actions_) {
        auto& m = static_cast<const MenuItem&>(*c);
        QSignalBlocker block(a);
        if (!m.Separator) a->setText(q(m.Caption));
        a->setVisible(m.Visible);
        a->setEnabled(m.Enabled);
        a->setCheckable(m.Checked || a->isCheckable());
        a->setChecked(m.Checked);
    }
}

void Binder::apply(Control& c, QWidget* w) {
    QSignalBlocker block(w);
    w->setGeometry(twipsToPixels(c.Left, twipsPerPixelX), twipsToPixels(c.Top, twipsPerPixelY),
                   std::max(1, twipsToPixels(c.Width, twipsPerPixelX)),
                   std::max(1, twipsToPixels(c.Height, twipsPerPixelY)));
    w->setToolTip(q(c.ToolTipText));
    w->setVisible(c.Visible);
    w->setEnabled(c.Enabled);
    setColors(w, c);
    switch (c.kind()) {
    case ControlKind::TextBox: {
        auto& m = static_cast<TextBox&>(c);
        if (m.MultiLine) {
            auto* p = static_cast<QPlainTextEdit*>(w);
            if (fromPlain(p->toPlainText()) != m.Text()) p->setPlainText(toPlain(m.Text()));
            break;
        }
        auto* e = static_cast<QLineEdit*>(w);
        QString t = q(m.Text());
        if (e->text() != t) {
            e->setText(t);
            if (!e->hasFocus()) e->setCursorPosition(0); // show the start of a long value, as a box does
        }
        uint64_t& applied = appliedSelection_[&c];
        if (applied != m.selectionRevision()) {
            applied = m.selectionRevision();
            e->setSelection(m.SelStart(), m.SelLength());
        }
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = static_cast<QCheckBox*>(w);
        b->setText(q(c.Caption));
        b->setChecked(static_cast<CheckBox&>(c).Value() != 0);
        break;
    }
    case ControlKind::OptionButton: {
        auto* b = static_cast<QRadioButton*>(w);
        b->setText(q(c.Caption));
        b->setChecked(static_cast<OptionButton&>(c).Value());
        break;
    }
    case ControlKind::CommandButton: {
        // A caption wider than its button wraps at blanks when the button has room for more lines.
        auto* b = static_cast<QPushButton*>(w);
        QString text = q(c.Caption);
        QFontMetrics fm(b->font());
        const int room = b->width() - 6;
        if (fm.horizontalAdvance(text) > room && b->height() >= 2 * fm.lineSpacing() + 4) {
            QString wrapped, line;
            for (const QString& word : text.split(' ')) {
                QString next = line.isEmpty() ? word : line + ' ' + word;
                if (!line.isEmpty() && fm.horizontalAdvance(next) > room) {
                    wrapped += line + '\n';
                    line = word;
                } else {
                    line = next;
                }
            }
            text = wrapped + line;
        }
        b->setText(text);
        break;
    }
    case ControlKind::Label: {
        auto* l = static_cast<QLabel*>(w);
        l->setText(q(c.Caption));
        l->setWordWrap(c.Height >= 400); // a label taller than two lines holds running text
        // A label that starts left of its container begins its text at the
        // container's edge, so the caption shows whole.
        l->setIndent(w->x() < 0 ? -w->x() : -1);
        break;
    }
    case ControlKind::Frame: static_cast<QGroupBox*>(w)->setTitle(q(c.Caption)); break;
    case ControlKind::ComboBox: {
        auto& m = static_cast<ComboBox&>(c);
        auto* b = static_cast<QComboBox*>(w);
        if (b->count() != m.ListCount()) {
            b->clear();
            for (auto& s : m.items) b->addItem(q(s));
        }
        // A text set by the program selects the entry that reads the same.
        int index = m.ListIndex();
        if (index < 0 && !m.Text().empty()) index = b->findText(q(m.Text()));
        b->setCurrentIndex(index);
        break;
    }
    case ControlKind::ScrollBar: {
        auto& m = static_cast<ScrollBar&>(c);
        auto* s = static_cast<QScrollBar*>(w);
        s->setRange(std::min(m.Min, m.Max), std::max(m.Min, m.Max));
        s->setSingleStep(m.SmallChange);
        s->setPageStep(m.LargeChange);
        s->setValue(m.Value());
        break;
    }
    default: break;
    }
    if (afterApply) afterApply(c, w);
}
