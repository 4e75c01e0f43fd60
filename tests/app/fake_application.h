#pragma once

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

// Stands in for a front end: records message boxes and modal showings.
class FakeApplication : public ui::Application {
public:
    struct Box {
        std::string text, caption;
        int flags;
        std::thread::id thread = std::this_thread::get_id();  // the thread that showed it
    };
    FakeApplication() { ui::setApplication(this); }
    ~FakeApplication() override { ui::setApplication(nullptr); }
    int MessageBox(const std::string& text, const std::string& caption, int flags) override {
        boxes.push_back({text, caption, flags, std::this_thread::get_id()});
        return 1;
    }
    int ShowModal(ui::Form& form) override {
        modal.push_back(form.Name());
        form.Shown();
        return 0;
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        questions.push_back({text, caption, 0});
        return answerYes;
    }
    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) override {
        folderPickers.push_back({startFolder, caption, 0});
        return folderChosen;
    }
    std::vector<Box> boxes;
    std::vector<Box> questions;  // asked with Confirm
    std::vector<Box> folderPickers;  // the start folder and caption of each
    std::optional<std::string> folderChosen;  // the folder picker's answer  // asked with Confirm
    bool answerYes = true;
    std::vector<std::string> modal;
};
