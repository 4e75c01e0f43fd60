/*
 * Implements the control behaviour of the component model. Each setter stores the new state and
 * fires the control's `changed` signal, so a listening front end can follow it. The visibility,
 * enabled, font colour and timer setters fire only on a real change. A control finds its window by
 * walking parent links up to the nearest Form, which also records the control at construction and
 * holds focus. ComboBox re-sorts its entries case-insensitively on every change, and Pick is the
 * user's path: it selects, then runs OnChange.
 */
#include "platform/ui/components.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

Control::Control(std::string name, Control* parent) : name_(std::move(name)), parent_(parent) {
    // A control starts with its parent's font, as the platform's controls do.
    if (parent) font = parent->font;
    // Registration goes through the parent's owner form, so a control is adopted only if its
    // parent chain already reaches a Form; the form's list follows construction order.
    if (Form* form = parent ? parent->OwnerForm() : nullptr) form->adopt(this);
}

// The walk checks this control first, so a Form returns itself; nullptr when no ancestor is a
// Form.
Form* Control::OwnerForm() {
    for (Control* c = this; c; c = c->parent_)
        if (auto* form = dynamic_cast<Form*>(c)) return form;
    return nullptr;
}

void Control::SetVisible(bool visible) {
    // Returning before the fire means listeners are told of real changes only.
    if (visible_ == visible) return;
    visible_ = visible;
    changed.fire();
}

void Control::SetFontColor(unsigned color) {
    if (font.color == color) return;
    font.color = color;
    changed.fire();
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed.fire();
}

// One hidden ancestor hides the control even while its own flag is set.
bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

// Focus is held by the owner form; a control without one ignores the call.
void Control::SetFocus() {
    if (Form* form = OwnerForm()) form->SetActiveControl(this);
}

bool Control::Focused() {
    Form* form = OwnerForm();
    return form && form->ActiveControl() == this;
}

Label::Label(std::string name, Control* parent, std::string caption)
    : Control(std::move(name), parent), caption_(std::move(caption)) {}

void Label::SetCaption(std::string caption) {
    // Ends the program off the window thread, before the caption changes.
    requireWindowThread("a label");
    caption_ = std::move(caption);
    changed.fire();
}

void Edit::SetText(std::string text) {
    text_ = std::move(text);
    changed.fire();
}

void Edit::KeyUp(int key, int shift) {
    if (OnKeyUp) OnKeyUp(key, shift);
}

void Edit::Click() {
    if (OnClick) OnClick();
}

namespace {

// The list control's own ordering: alphabetical without regard to case.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    // tolower is given unsigned char values, so bytes above 127 are never passed as negative
    // numbers; a prefix sorts first, e.g. "ab" before "AbC".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void ComboBox::Add(std::string entry) {
    // After any equal entries, so that duplicates keep their arrival order.
    auto at = std::upper_bound(items_.begin(), items_.end(), entry, lessIgnoringCase);
    // Example: items "a", "B", "b" plus a new "B": upper_bound passes both equal entries, giving
    // "a", "B", "b", "B".
    items_.insert(at, std::move(entry));
    changed.fire();
}

void ComboBox::SetItems(const std::vector<std::string>& entries) {
    items_ = entries;
    // stable_sort keeps the given order among case-blind equals, as Add does; the selection is
    // reset because old indexes no longer hold.
    std::stable_sort(items_.begin(), items_.end(), lessIgnoringCase);
    itemIndex_ = -1;
    changed.fire();
}

void ComboBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    changed.fire();
}

void ComboBox::SetItemIndex(int index) {
    // Any index outside 0..Count()-1 becomes -1: with 3 entries, 3 clears the selection. changed
    // fires even for the same index.
    itemIndex_ = (index >= 0 && index < Count()) ? index : -1;
    changed.fire();
}

std::string ComboBox::Text() const {
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void ComboBox::Pick(int index) {
    // Selecting first lets OnChange read the new ItemIndex or Text.
    SetItemIndex(index);
    if (OnChange) OnChange();
}

Button::Button(std::string name, Control* parent, std::string caption)
    : Control(std::move(name), parent), caption_(std::move(caption)) {}

void Button::Click() {
    if (OnClick) OnClick();
}

void ProgressBar::SetRange(int max) {
    requireWindowThread("a progress bar");
    // A negative maximum becomes 0, and the position is pulled down to it: range 10 with position
    // 50 leaves 10.
    max_ = std::max(max, 0);
    position_ = std::min(position_, max_);
    changed.fire();
}

void ProgressBar::SetPosition(int position) {
    requireWindowThread("a progress bar");
    // Clamped into 0..Max(): -5 gives 0.
    position_ = std::clamp(position, 0, max_);
    changed.fire();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    changed.fire();
}

}  // namespace ui
