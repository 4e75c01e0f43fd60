/*
 * Maps the toolkit-independent ui model of forms, controls and timers onto Qt widgets. FormView
 * creates one widget per control and keeps maps both ways between them. Each control's `changed`
 * signal pushes model state into its widget, and an event filter on the window and every widget
 * sends clicks, keys, focus, activation and closing back to the model through ui::dispatch.
 * relayout places the aligned controls and rebuilds the tab order from their positions; a drawn
 * frame marks the focused control. QtApplication registers itself as the model's application, owns
 * the views of the main window and of modal dialogs, and shows message boxes and file choosers. It
 * also queues tasks onto the Qt loop, runs nested local loops until a condition holds, and drives
 * timers.
 */
#include "app/qt/qt_frontend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "app/qt/romanian.h"

namespace qtfront {

// The CRLF pair is replaced before lone CRs, otherwise "a\r\nb" would become two line breaks;
// "a\rb" becomes "a\nb".
QString displayText(const std::string& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

namespace {

// The value is read as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99.
QColor toColor(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QFont toFont(const ui::Font& f) {
    QFont font(QString::fromStdString(f.name));
    font.setStyleHint(QFont::SansSerif);
    // A negative height is taken by its size: -11 and 11 both give 11 pixels.
    font.setPixelSize(f.height < 0 ? -f.height : f.height);
    font.setBold(f.bold);
    return font;
}

// The colour of an enabled control's text; a disabled one keeps the
// style's greyed text, so that it looks disabled.
void setTextColor(QWidget* widget, unsigned rgb) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, toColor(rgb));
    widget->setPalette(palette);
}

// A frame around the control with the keyboard focus, drawn over the
// window: the style marks a focused button or list barely or not at all,
// and a read-only memo not at all.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focusFrame"));
        // The frame lies over other controls, so it lets clicks through to them and never takes
        // the focus itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        // The 2-pixel pen, inset by 1, draws the whole line inside the frame's own rectangle.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// Keeps the view of a memo at its end, after the layout that follows a resize.
void scrollToEndLater(QPlainTextEdit* memo) {
    // A zero-delay shot runs after the pending layout, when the maximum is final. The memo is the
    // context object, so the shot is dropped if the memo goes first.
    QTimer::singleShot(0, memo, [memo] { memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum()); });
}

// Turns Qt keys into character-style codes: Return and Enter give 13, Escape 27, Tab 9. Any other
// key below 0x100 passes through unchanged (Qt::Key_A, 0x41, gives 65), and keys above it, such as
// function keys, give 0.
int keyCode(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
            return 9;
        default:
            return event->key() < 0x100 ? event->key() : 0;
    }
}

// Each glyph takes one of the style's standard icons; Glyph::None gives an empty icon.
QIcon glyphIcon(ui::Glyph glyph, QStyle* style) {
    switch (glyph) {
        case ui::Glyph::Close:
            return style->standardIcon(QStyle::SP_DialogCloseButton);
        case ui::Glyph::Terminal:
            return style->standardIcon(QStyle::SP_ComputerIcon);
        case ui::Glyph::Update:
            return style->standardIcon(QStyle::SP_BrowserReload);
        case ui::Glyph::None:
            break;
    }
    return {};
}

// Set when a window of the program other than the main window becomes
// active (a message box, a dialog); the main window's next activation is
// then only the return from it.
bool anotherWindowActivated = false;

class ActivationWatch : public QObject {
public:
    explicit ActivationWatch(QWidget* main) : main_(main) {}

protected:
    // Installed on the whole application in showMain, so it sees the events of every object. It
    // returns false, so nothing it sees is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched != main_)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                anotherWindowActivated = true;
        return false;
    }

private:
    QWidget* main_;
};

}  // namespace

// The focus frame is created after build, and relayout runs last; relayout draws the frame only
// once it exists.
FormView::FormView(ui::Form& form, QWidget* window) : form_(form), window_(window) {
    window_->setWindowTitle(QString::fromStdString(form.Caption()));
    window_->setFont(toFont(form.font));
    setTextColor(window_, form.font.color);
    window_->setFixedSize(form.clientWidth, form.clientHeight);
    window_->installEventFilter(this);
    build();
    focusFrame_ = new FocusFrame(window_);
    // A change in the model's active control moves the Qt focus to that control's widget; a
    // control without a widget is ignored.
    form.changed.connect([this] {
        if (QWidget* w = widgetFor(form_.ActiveControl())) w->setFocus();
    });
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocusFrame(now); });
    relayout();
}

void FormView::showFocusFrame(QWidget* focused) {
    // The frame hides when the focus is in another window, or on a widget that is not a control's
    // (such as an inner part), or on a hidden control.
    if (!focused || focused->window() != window_ || !controlsByWidget_.count(focused) || !focused->isVisible()) {
        focusFrame_->hide();
        return;
    }
    const QRect area(focused->mapTo(window_, QPoint(0, 0)), focused->size());
    // Growing the rectangle by 2 on each side puts the 2-pixel line around the control instead of
    // over its edge.
    focusFrame_->setGeometry(area.adjusted(-2, -2, 2, 2));
    focusFrame_->show();
    // Raised each time, so that no sibling created or shown later covers it.
    focusFrame_->raise();
}

// Each widget's own focus policy is saved once in ownFocusPolicy_. Without it, a control once set
// to NoFocus would read NoFocus as its own, and could never take the focus again after moving back
// inside the window.
void FormView::orderFocus() {
    std::vector<std::pair<QPoint, QWidget*>> chain;
    for (ui::Control* control : form_.controls()) {
        QWidget* widget = widgetFor(control);
        auto own = ownFocusPolicy_.find(widget);
        if (own == ownFocusPolicy_.end()) own = ownFocusPolicy_.emplace(widget, widget->focusPolicy()).first;
        // A control placed outside the fixed window is never seen: it must
        // not take the focus, nor what is typed.
        const QPoint at = widget->mapTo(window_, QPoint(0, 0));
        const bool inside = window_->rect().intersects(QRect(at, widget->size()));
        widget->setFocusPolicy(inside ? own->second : Qt::NoFocus);
        if (inside && (own->second & Qt::TabFocus)) chain.emplace_back(at, widget);
    }
    // The tab chain runs top to bottom, then left to right: (10,50), (200,50), (0,80). The stable
    // sort keeps declaration order for controls at the same point.
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    // Linking each control to the next in the chain sets the whole Tab sequence.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
}

// Asks the model for the next control after `from` that answers, and accepts only widgets that are
// visible, enabled and reachable by Tab. A widget that is not a control's starts the search from
// no control; when nothing qualifies, the focus stays where it is.
void FormView::focusNextAnswering(QWidget* from, bool backwards) {
    auto found = controlsByWidget_.find(from);
    const ui::Control* control = found == controlsByWidget_.end() ? nullptr : found->second;
    ui::Control* next = form_.nextAnswering(control, backwards, [this](const ui::Control& c) {
        const QWidget* widget = widgetFor(&c);
        return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
    });
    if (next) widgetFor(next)->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

QWidget* FormView::widgetFor(const ui::Control* control) const {
    auto it = widgets_.find(control);
    return it == widgets_.end() ? nullptr : it->second;
}

// Controls come in the form's order, so a parent's widget exists only if the parent came first; a
// control whose parent has no widget yet is placed on the window instead.
void FormView::build() {
    for (ui::Control* control : form_.controls()) {
        QWidget* parent = control->Parent() == &form_ ? window_ : widgetFor(control->Parent());
        if (!parent) parent = window_;
        QWidget* widget = makeWidget(*control, parent);
        widgets_[control] = widget;
        controlsByWidget_[widget] = control;
        applyCommon(*control, widget);
    }
}

void FormView::applyCommon(ui::Control& control, QWidget* widget) {
    // Qt passes fonts and colours down to children; set only what differs.
    const ui::Font& inherited = control.Parent() ? control.Parent()->font : form_.font;
    if (control.font.name != inherited.name || control.font.height != inherited.height ||
        control.font.bold != inherited.bold)
        widget->setFont(toFont(control.font));
    if (control.font.color != inherited.color) setTextColor(widget, control.font.color);
    if (!control.hint.empty()) widget->setToolTip(QString::fromStdString(control.hint));
    // The lambda keeps its own copy of the colour, so the palette is reset only when the model's
    // colour really changes. A change in visibility relayouts, because hidden aligned controls
    // give up their space. isVisibleTo compares the widget's own flag, even while the window is
    // not shown.
    auto sync = [this, &control, widget, color = control.font.color]() mutable {
        if (control.font.color != color) setTextColor(widget, color = control.font.color);
        widget->setEnabled(control.Enabled());
        if (widget->isVisibleTo(widget->parentWidget()) != control.Visible()) {
            widget->setVisible(control.Visible());
            relayout();
        }
    };
    // The initial state is applied here; sync applies only the later changes.
    widget->setEnabled(control.Enabled());
    widget->setVisible(control.Visible());
    control.changed.connect(sync);
}

// Each model type gets its Qt widget, connected both ways. Any other control becomes a plain
// frame, drawn as a sunken horizontal line when it is 1 to 3 pixels tall. A control with a
// positive width and height gets exactly its bounds; otherwise it keeps its position and takes its
// size hint.
QWidget* FormView::makeWidget(ui::Control& control, QWidget* parent) {
    const ui::Bounds& b = control.bounds;
    QWidget* widget = nullptr;
    if (auto* label = dynamic_cast<ui::Label*>(&control)) {
        auto* w = new QLabel(displayText(label->Caption()), parent);
        w->setWordWrap(label->wordWrap);
        w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A caption cut by its place is read whole in its tool tip.
        auto tip = [w, label] {
            // Example: a place 120 wide and a caption needing 150 shows the whole caption as the
            // tool tip; otherwise the model's hint is shown.
            const bool cut = !label->wordWrap && label->bounds.width > 0 && w->sizeHint().width() > label->bounds.width;
            w->setToolTip(cut ? w->text() : QString::fromStdString(label->hint));
        };
        tip();
        label->changed.connect([this, w, label, tip] {
            const QString text = displayText(label->Caption());
            // `changed` also fires for other properties; an unchanged caption returns here,
            // avoiding a relayout.
            if (w->text() == text) return;
            w->setText(text);
            tip();
            // An aligned label takes the height its wrapped caption needs.
            if (label->align != ui::Align::None && label->Visible()) relayout();
        });
        widget = w;
    } else if (auto* memo = dynamic_cast<ui::Memo*>(&control)) {
        auto* w = new QPlainTextEdit(parent);
        w->setLineWrapMode(memo->wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        w->setReadOnly(memo->readOnly);
        // Tab leaves a memo, as the platform's memos do by default.
        w->setTabChangesFocus(true);
        // A read-only memo shows a caret while it has the focus, and its
        // keys move it (and the view).
        if (memo->readOnly) w->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        w->setVerticalScrollBarPolicy(memo->verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        // The lines already in the model are loaded once; later ones arrive through `added`.
        for (const std::string& line : memo->Lines.lines()) w->appendPlainText(displayText(line));
        memo->Lines.added.connect([w, memo](const std::string& line) {
            // The memo's own rule: new lines follow the view when it shows the end.
            if (memo->keepsEndInView) return w->appendPlainText(displayText(line));
            const int at = w->verticalScrollBar()->value();
            w->appendPlainText(displayText(line));
            w->verticalScrollBar()->setValue(at);
        });
        memo->Lines.cleared.connect([w] { w->clear(); });
        widget = w;
    } else if (auto* edit = dynamic_cast<ui::Edit*>(&control)) {
        auto* w = new QLineEdit(QString::fromStdString(edit->Text()), parent);
        // A non-zero mask character switches the field to password mode.
        if (edit->passwordChar) {
            w->setEchoMode(QLineEdit::Password);
            // The mask is the model's character, not the style's bullet.
            w->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                 .arg(static_cast<int>(static_cast<unsigned char>(edit->passwordChar))));
        }
        // textEdited fires only for the user's typing, not for setText, so the model's own updates
        // below are not sent back to it.
        QObject::connect(w, &QLineEdit::textEdited, [edit](const QString& text) { edit->SetText(text.toStdString()); });
        edit->changed.connect([w, edit] {
            QString text = QString::fromStdString(edit->Text());
            // The text is set only when it differs, which leaves the cursor in place when nothing
            // changed.
            if (w->text() != text) w->setText(text);
        });
        widget = w;
    } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
        auto* w = new QComboBox(parent);
        w->setEditable(false);
        auto refill = [w, combo] {
            // The blocker keeps the clearing and refilling from emitting the combo's index-change
            // signals.
            QSignalBlocker block(w);
            w->clear();
            for (const std::string& item : combo->Items()) w->addItem(QString::fromStdString(item));
            w->setCurrentIndex(combo->ItemIndex());
        };
        refill();
        combo->changed.connect(refill);
        // activated comes only from the user's choice, which reaches the model as Pick through
        // dispatch.
        QObject::connect(w, QOverload<int>::of(&QComboBox::activated),
                         [combo](int index) { ui::dispatch([&] { combo->Pick(index); }); });
        widget = w;
    } else if (auto* button = dynamic_cast<ui::Button*>(&control)) {
        auto* w = new QPushButton(displayText(button->Caption()), parent);
        // No button becomes a dialog's default; Enter is handled in eventFilter and clicks only
        // the focused button.
        w->setAutoDefault(false);
        if (button->hasGlyph) w->setIcon(glyphIcon(button->glyph, w->style()));
        QObject::connect(w, &QPushButton::clicked, [button] { ui::dispatch([&] { button->Click(); }); });
        widget = w;
    } else if (auto* bar = dynamic_cast<ui::ProgressBar*>(&control)) {
        auto* w = new QProgressBar(parent);
        w->setTextVisible(true);
        bar->changed.connect([w, bar] {
            // The maximum is at least 1, since a 0..0 range makes QProgressBar show a busy
            // indicator instead of a position.
            w->setMaximum(std::max(bar->Max(), 1));
            w->setValue(bar->Position());
        });
        widget = w;
    } else {
        auto* w = new QFrame(parent);
        if (b.height > 0 && b.height <= 3) w->setFrameShape(QFrame::HLine), w->setFrameShadow(QFrame::Sunken);
        widget = w;
    }
    if (b.width > 0 && b.height > 0)
        widget->setGeometry(b.left, b.top, b.width, b.height);
    else {
        widget->move(b.left, b.top);
        widget->adjustSize();
    }
    // Every control's widget goes through this view's eventFilter.
    widget->installEventFilter(this);
    return widget;
}

// Aligned controls take the edges of their parent in declaration order,
// the client-aligned one takes what is left; hidden ones take no space.
void FormView::relayout() {
    // `free` holds, for each parent, the area not yet taken by an aligned control. It starts as
    // the parent's rectangle inside a margin: 3 on the window, or the panel's innerMargin. The
    // area is set up before the visibility check, so a parent whose edge controls are all hidden
    // still gets an inset area.
    std::map<QWidget*, QRect> free;
    for (ui::Control* control : form_.controls()) {
        if (control->align == ui::Align::None) continue;
        QWidget* widget = widgetFor(control);
        QWidget* parent = widget->parentWidget();
        if (!free.count(parent)) {
            int margin = 0;
            if (auto* panel = dynamic_cast<ui::Panel*>(control->Parent())) margin = panel->innerMargin;
            if (parent == window_) margin = 3;
            free[parent] = parent->rect().adjusted(margin, margin, -margin, -margin);
        }
        if (!control->Visible()) continue;
        QRect& area = free[parent];
        // The height is the control's own when given, else the widget's size hint.
        int h = control->bounds.height > 0 ? control->bounds.height : widget->sizeHint().height();
        switch (control->align) {
            case ui::Align::Top:
                widget->setGeometry(area.left(), area.top(), area.width(), h);
                area.setTop(area.top() + h);
                break;
            case ui::Align::Bottom:
                // A bottom-aligned label takes the height its caption needs at this width, so
                // every wrapped line fits.
                if (auto* label = qobject_cast<QLabel*>(widget)) h = label->heightForWidth(area.width());
                // The area's bottom is inclusive: with bottom 296 and h 20 the control takes 277
                // to 296, and the area's bottom becomes 276.
                widget->setGeometry(area.left(), area.bottom() - h + 1, area.width(), h);
                area.setBottom(area.bottom() - h);
                break;
            default:
                break;
        }
    }
    // Client-aligned controls are placed only after every edge control, and take the area that is
    // left. A parent with no aligned edge control gets its rectangle inset by 3.
    for (ui::Control* control : form_.controls()) {
        if (control->align != ui::Align::Client) continue;
        QWidget* widget = widgetFor(control);
        auto it = free.find(widget->parentWidget());
        if (it != free.end())
            widget->setGeometry(it->second);
        else
            widget->setGeometry(widget->parentWidget()->rect().adjusted(3, 3, -3, -3));
    }
    // The tab order and the inside-the-window test depend on the new positions, so orderFocus runs
    // after the layout; the focus frame follows the focused control to its new place.
    orderFocus();
    if (focusFrame_) showFocusFrame(QApplication::focusWidget());
}

// Events of the window drive the form's own events. Events of the controls are blocked, rerouted
// or sent to the model, and a swallowed event returns true.
bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
            case QEvent::Show:
                // Showing the window raises the form's Shown event.
                ui::dispatch([&] { form_.Shown(); });
                break;
            case QEvent::WindowActivate:
                // The return from the program's own box is no activation:
                // a run ended early by its box would start again at once.
                if (main_ && anotherWindowActivated) {
                    anotherWindowActivated = false;
                    break;
                }
                ui::dispatch([&] { form_.Activated(); });
                break;
            case QEvent::Close:
                // The window may refuse (a run in progress is stopped first).
                if (form_.OnCloseQuery && !form_.OnCloseQuery()) {
                    // Ignoring the event and consuming it keeps the window open.
                    event->ignore();
                    return true;
                }
                // The close box: the closing event runs, then the window goes.
                ui::dispatch([&] { form_.Close(); });
                break;
            default:
                break;
        }
        return false;
    }
    auto answersWhileBlocked = [&] {
        auto it = controlsByWidget_.find(watched);
        return it != controlsByWidget_.end() && it->second->answersWhileBlocked;
    };
    // While input is blocked, Tab goes only among the controls that still
    // answer (the exit button): the keyboard reaches them from wherever the
    // focus is, and never leaves them for a control that takes nothing.
    if (form_.inputBlocked && event->type() == QEvent::KeyPress && controlsByWidget_.count(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            focusNextAnswering(static_cast<QWidget*>(watched), key == Qt::Key_Backtab);
            return true;
        }
    }
    // While input is blocked, only mouse, key, wheel and shortcut events of the non-answering
    // controls are dropped; painting and focus events still pass.
    if (form_.inputBlocked && !answersWhileBlocked()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::ShortcutOverride:
                return true;
            default:
                break;
        }
    }
    if (event->type() == QEvent::Resize) {
        // A memo made smaller (a panel shown above it) that showed its last
        // lines still shows them.
        auto it = controlsByWidget_.find(watched);
        if (it != controlsByWidget_.end())
            if (auto* memo = dynamic_cast<ui::Memo*>(it->second); memo && memo->keepsEndInView) {
                auto* w = static_cast<QPlainTextEdit*>(watched);
                // Only a memo already at its last line when the resize arrives is brought back to
                // the end.
                if (w->verticalScrollBar()->value() >= w->verticalScrollBar()->maximum()) scrollToEndLater(w);
            }
    }
    // Enter on a focused button clicks it, in every window; a dialog's
    // default-button handling is not wanted (Enter in a field clicks nothing).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto it = controlsByWidget_.find(watched);
        if (it != controlsByWidget_.end() && dynamic_cast<ui::Edit*>(it->second))
            pressed_.insert({watched, keyCode(static_cast<QKeyEvent*>(event))});
        // Escape closes a dialog the way its close box does: through the
        // model, whose closing event may have work to stop.
        if (key == Qt::Key_Escape && it != controlsByWidget_.end() && qobject_cast<QDialog*>(window_)) {
            ui::dispatch([&] { form_.Close(); });
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && it != controlsByWidget_.end())
            if (auto* button = dynamic_cast<ui::Button*>(it->second)) {
                // Enter on a disabled button is swallowed without a click.
                if (static_cast<QWidget*>(watched)->isEnabled()) ui::dispatch([&] { button->Click(); });
                return true;
            }
    }
    if (event->type() == QEvent::KeyRelease) {
        auto it = controlsByWidget_.find(watched);
        if (it != controlsByWidget_.end())
            if (auto* edit = dynamic_cast<ui::Edit*>(it->second)) {
                const int key = keyCode(static_cast<QKeyEvent*>(event));
                // The release of a key pressed elsewhere (Enter that closed a
                // message box, the focus then put here) is not this field's.
                const bool pressedHere = pressed_.erase({watched, key}) > 0;
                if (pressedHere) ui::dispatch([&] { edit->KeyUp(key, 0); });
            }
    }
    if (event->type() == QEvent::FocusOut)
        std::erase_if(pressed_, [watched](const auto& entry) { return entry.first == watched; });
    if (event->type() == QEvent::MouseButtonRelease) {
        auto it = controlsByWidget_.find(watched);
        if (it != controlsByWidget_.end())
            if (auto* edit = dynamic_cast<ui::Edit*>(it->second); edit && edit->OnClick)
                ui::dispatch([&] { edit->Click(); });
    }
    if (event->type() == QEvent::FocusIn) {
        auto it = controlsByWidget_.find(watched);
        // The focused control becomes the model's active control; together with the form's
        // `changed` handler, this keeps the two in step.
        if (it != controlsByWidget_.end()) form_.SetActiveControl(it->second);
    }
    return false;
}

// Registers this object as the model's application and installs the translator held in romanian_
// for Qt's own texts.
QtApplication::QtApplication() : romanian_(std::make_unique<RomanianTexts>()) {
    ui::setApplication(this);
    QCoreApplication::installTranslator(romanian_.get());
    // The windows are laid out for the narrow Windows dialog font; where it
    // is missing, the closest narrow faces keep the captions within their places.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
}

QtApplication::~QtApplication() {
    // The application-wide filter goes first, before the windows it compares against are deleted.
    activationWatch_.reset();
    // The views go first, and with them their event filters; then the windows,
    // which nothing else owns.
    std::vector<QWidget*> windows;
    for (auto& [form, view] : views_) windows.push_back(view->window());
    // Clearing the views removes their event filters before the windows they watch are deleted.
    views_.clear();
    for (QWidget* window : windows) delete window;
    QCoreApplication::removeTranslator(romanian_.get());
    ui::setApplication(nullptr);
}

int QtApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The flags are compared whole, so a value combining an icon with anything else shows no icon.
    if (flags == ui::MB_ICONERROR)
        icon = QMessageBox::Critical;
    else if (flags == ui::MB_ICONWARNING)
        icon = QMessageBox::Warning;
    QMessageBox box(icon, QString::fromStdString(caption), displayText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return box.exec();
}

FormView* QtApplication::view(ui::Form& form) {
    auto it = views_.find(&form);
    return it == views_.end() ? nullptr : it->second.get();
}

// A dialog's view is built on the first call for a form and reused after, so the `closing`
// connection is made only once. Each call reopens the form and centres the dialog on the primary
// screen. The result is exec's: 0 when the model closes the dialog.
int QtApplication::ShowModal(ui::Form& form) {
    FormView* existing = view(form);
    if (!existing) {
        auto* dialog = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        views_[&form] = std::make_unique<FormView>(form, dialog);
        existing = views_[&form].get();
        form.closing.connect([dialog] { dialog->done(0); });
    }
    auto* dialog = static_cast<QDialog*>(existing->window());
    form.reopen();
    if (QScreen* screen = QApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    return dialog->exec();
}

std::optional<std::string> QtApplication::OpenFile(const std::string& filterDescription, const std::string& pattern,
                                                   const std::string& startPath) {
    const QString filter = QString::fromStdString(filterDescription + " (" + pattern + ")");
    const QFileInfo start(QString::fromStdString(startPath));
    // The chooser starts in startPath when it is a folder, else in the folder that contains it.
    const QString dir = start.isDir() ? start.absoluteFilePath() : start.absolutePath();
    QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), dir, filter);
    // An empty name means the chooser was cancelled.
    if (file.isEmpty()) return std::nullopt;
    // The current folder stays the one the program started in: backups go there.
    return QFileInfo(file).absoluteFilePath().toStdString();
}

std::optional<std::string> QtApplication::ChooseFolder(const std::string& caption, const std::string& startFolder) {
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(caption),
                                                             QString::fromStdString(startFolder));
    if (folder.isEmpty()) return std::nullopt;
    return QFileInfo(folder).absoluteFilePath().toStdString();
}

bool QtApplication::Confirm(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Da"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nu"));
    // "Nu" is the default, so Enter alone never confirms.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtApplication::ShowException(const std::exception& error) { MessageBox(error.what(), "Eroare", ui::MB_ICONERROR); }

// The task is queued to run on qApp's thread. After it runs, checkLocalLoop lets a local loop
// waiting for the task's outcome end.
void QtApplication::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(
        qApp,
        [this, task = std::move(task)] {
            ui::dispatch(task);
            checkLocalLoop();
        },
        Qt::QueuedConnection);
}

// Nested loops are kept on a stack, with the innermost last; if the condition already holds, no
// loop starts. In the code here, the condition is checked again only after each posted task.
void QtApplication::RunLocalLoop(const std::function<bool()>& done) {
    ui::requireWindowThread("the local event loop");
    if (done()) return;
    QEventLoop loop;
    localLoops_.push_back({&loop, &done});
    loop.exec();
    localLoops_.pop_back();
}

void QtApplication::checkLocalLoop() {
    // Only the innermost loop is checked; an outer loop can end only once the inner one has
    // returned.
    if (!localLoops_.empty() && (*localLoops_.back().done)()) localLoops_.back().loop->quit();
}

// The QTimer belongs to qApp. Each change in the model reapplies the interval and the enabled
// state, and start() restarts the count.
void QtApplication::bindTimer(ui::Timer& timer) {
    auto* qtimer = new QTimer(qApp);
    auto apply = [qtimer, &timer] {
        qtimer->setInterval(timer.interval);
        if (timer.Enabled())
            qtimer->start();
        else
            qtimer->stop();
    };
    apply();
    timer.changed.connect(apply);
    QObject::connect(qtimer, &QTimer::timeout, [&timer] {
        ui::dispatch([&] {
            if (timer.OnTimer) timer.OnTimer();
        });
    });
}

// The window is not deleted on close, so the destructor can delete it. Marking the view as main
// enables the skipped activation after another window, and the watch is installed for the whole
// application. The model's closing hides the window if it is shown and ends the application loop.
FormView& QtApplication::showMain(ui::Form& form) {
    auto* window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    views_[&form] = std::make_unique<FormView>(form, window);
    views_[&form]->setMain(true);
    anotherWindowActivated = false;
    activationWatch_ = std::make_unique<ActivationWatch>(window);
    qApp->installEventFilter(activationWatch_.get());
    // The exit button and the timer close the window through the model.
    form.closing.connect([window] {
        if (window->isVisible()) window->close();
        QCoreApplication::quit();
    });
    if (QScreen* screen = QApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    return *views_[&form];
}

}  // namespace qtfront
