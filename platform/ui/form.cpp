/*
 * Implements the window: it keeps the focus pointer and the controls adopted at construction, runs
 * its handlers when a front end reports events, and passes modal showing to the installed
 * application.
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/application.h"

namespace ui {

Form::Form(std::string name, std::string caption, Font font)
    : Control(std::move(name), nullptr), caption_(std::move(caption)) {
    // The base is built with no parent and so keeps the default font; setting it here lets the
    // controls made later copy it.
    this->font = std::move(font);
}

void Form::SetActiveControl(Control* control) {
    if (activeControl_ == control) return;
    activeControl_ = control;
    changed.fire();
}

Control* Form::nextAnswering(const Control* from, bool backwards,
                             const std::function<bool(const Control&)>& focusable) const {
    std::vector<Control*> answering;
    for (Control* control : controls_)
        if (control->answersWhileBlocked && focusable(*control)) answering.push_back(control);
    if (answering.empty()) return nullptr;
    const auto at = std::find(answering.begin(), answering.end(), from);
    // A start outside the list gives the first entry, or the last going backwards.
    if (at == answering.end()) return backwards ? answering.back() : answering.front();
    const std::size_t i = static_cast<std::size_t>(at - answering.begin());
    // With three entries, forward from index 2 gives 0 and backwards from 0 gives (0+3-1)%3 = 2;
    // adding the size first keeps the unsigned index from going below zero.
    return answering[backwards ? (i + answering.size() - 1) % answering.size() : (i + 1) % answering.size()];
}

void Form::Shown() {
    closed_ = false;
    if (OnShow) OnShow();
}

void Form::Activated() {
    if (OnActivate) OnActivate();
}

void Form::Close() {
    // A second Close before the next Shown does nothing, so OnClose and closing run once per
    // showing.
    if (closed_) return;
    closed_ = true;
    if (OnClose) OnClose();
    closing.fire();
}

int Form::ShowModal() { return application().ShowModal(*this); }

}  // namespace ui
