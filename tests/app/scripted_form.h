#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/windows.h"
#include "companies/company_register.h"
#include "platform/registry/registry.h"

// A main window whose company connection and engine are scripted by the
// test: it records what the run asked for and answers as told. The run
// calls them on its worker thread; `onUpdate` runs there too, and reaches
// the window through ui::application().Call.
class ScriptedForm : public TForm1 {
public:
    struct Attempt {
        std::string name, line0, line1;
    };
    std::vector<Attempt> attempts;
    std::vector<std::string> updated;
    std::set<std::string> failing;  // entries whose connection fails
    bool legacyPresent = false;
    std::function<void()> onRename;  // the legacy rename; may throw
    std::function<void(const std::string&)> onUpdate;
    // Given the pass itself (its wait and progress callbacks), after onUpdate.
    std::function<void(const engine::Pass&)> onPass;
    // What the pass under way ends with (onUpdate may change it), and who
    // holds the pass lock when that is LockedElsewhere.
    engine::PassOutcome outcome = engine::PassOutcome::Completed;
    std::vector<engine::Session> holders;

    engine::ConnectResult deschideFirma(db::Database& connection, const std::string& name,
                                        const engine::Credentials&) override {
        attempts.push_back({name, connection.Params[0], connection.Params[1]});
        if (name == "velantrix") return {legacyPresent, {}};
        return {!failing.count(name), {}};
    }
    engine::PassOutcome actualizeazaBaza(const engine::Pass& pass, const std::string& name) override {
        updated.push_back(name);
        outcome = engine::PassOutcome::Completed;
        if (onUpdate) onUpdate(name);
        if (onPass) onPass(pass);
        if (outcome == engine::PassOutcome::LockedElsewhere && pass.lockedElsewhere) pass.lockedElsewhere(holders);
        return outcome;
    }
    companies::Notices redenumesteBazaVeche() override {
        if (onRename) onRename();
        return {};
    }
};

// Writes company entries into the register the way the accounting
// application stores them: reversed value names.
inline void writeRegister(const std::vector<std::string>& entries) {
    reg::Registry registry(reg::RootKey::ClassesRoot);
    ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
    for (const std::string& entry : entries) registry.WriteString(companies::inverseaza(entry), "");
}
