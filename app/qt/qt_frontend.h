#pragma once

#include <QObject>
#include <QPointer>
#include <QEventLoop>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

class QDialog;
class QTranslator;

namespace qtfront {

// Renders one window of the component model as Qt widgets and keeps the two
// in step: model changes update the widgets, user actions call the model.
class FormView : public QObject {
public:
    FormView(ui::Form& form, QWidget* window);
    // The main window's view: an activation that only returns from another
    // window of the program (a message box of the run, a dialog) is not
    // passed on as the window's activation.
    void setMain(bool main) { main_ = main; }
    QWidget* window() const { return window_; }
    QWidget* widgetFor(const ui::Control* control) const;
    void relayout();
    // The frame drawn around the control that has the keyboard focus.
    QWidget* focusFrame() const { return focusFrame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* makeWidget(ui::Control& control, QWidget* parent);
    void applyCommon(ui::Control& control, QWidget* widget);
    // Controls outside the window take no focus; Tab goes through the others
    // in the order they are seen: by rows from the top, each row from the left.
    void orderFocus();
    // Gives the focus to the control after (or before) `from` among those
    // that answer while input is blocked.
    void focusNextAnswering(QWidget* from, bool backwards);
    void showFocusFrame(QWidget* focused);

    ui::Form& form_;
    QWidget* window_;
    bool main_ = false;
    std::map<const ui::Control*, QWidget*> widgets_;
    std::map<QObject*, ui::Control*> controlsByWidget_;
    std::map<QWidget*, Qt::FocusPolicy> ownFocusPolicy_;
    // Keys pressed in a field of this window: only their release is the
    // field's key-up (the release of a key pressed in a box that has
    // closed meanwhile is not).
    std::set<std::pair<QObject*, int>> pressed_;
    QWidget* focusFrame_ = nullptr;
};

// The Qt application object of the component model.
class QtApplication : public ui::Application {
public:
    QtApplication();
    ~QtApplication() override;
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    int ShowModal(ui::Form& form) override;
    std::optional<std::string> OpenFile(const std::string& filterDescription, const std::string& pattern,
                                        const std::string& startPath) override;
    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void ShowException(const std::exception& error) override;
    void Post(std::function<void()> task) override;
    void RunLocalLoop(const std::function<bool()>& done) override;

    // Shows the main window; its closing ends the message loop.
    FormView& showMain(ui::Form& form);
    FormView* view(ui::Form& form);
    // Runs a model timer on the Qt event loop.
    void bindTimer(ui::Timer& timer);

private:
    // Quits the innermost local loop whose condition holds.
    void checkLocalLoop();

    std::map<ui::Form*, std::unique_ptr<FormView>> views_;
    struct LocalLoop {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };
    std::vector<LocalLoop> localLoops_;
    std::unique_ptr<QObject> activationWatch_;
    std::unique_ptr<QTranslator> romanian_;
};

// Converts a model text (CR LF line breaks) for display.
QString displayText(const std::string& text);

}  // namespace qtfront
