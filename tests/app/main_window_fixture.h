/*
 * Gives each main-window test a temporary registry store, a recording fake application and the
 * scripted windows, reaching the first form as `form`.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/app/fake_application.h"
#include "tests/app/scripted_form.h"
#include "tests/support/temp_registry_store.h"

class MainWindowTest : public ::testing::Test {
protected:
    testsupport::TempRegistryStore store;
    /* Declared before `windows`, so it is set as the application before they are built and cleared
       only after they are destroyed. */
    FakeApplication app;
    Windows<ScriptedForm> windows;
    ScriptedForm& form = windows.form1;

    std::vector<std::string> report() const { return form.executateMM.Lines.lines(); }
};
