// The main window used as an accountant uses it, on the offscreen platform:
// the exit button during a run, the keyboard on the failure panel, what the
// report and the details area show at the end of a run, and a wait shown
// whole while it lasts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/qt/qt_frontend.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/qt_offscreen.h"

namespace {

class QtWindowUse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::startOffscreenQt(); }

    QWidget* widget(const ui::Control& control) { return app.view(form)->widgetFor(&control); }

    // Shows the window, makes it the active one and runs its first run.
    QWidget* showAndRun() {
        qtfront::FormView& view = app.showMain(form);
        QApplication::processEvents();
        QApplication::setActiveWindow(view.window());
        if (!form.updateFinalizat && !form.runInProgress()) form.Activated();
        QApplication::processEvents();
        return view.window();
    }

    // A click with the mouse, as the platform delivers it.
    static void click(QWidget* target) {
        const QPoint centre = target->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(target, new QMouseEvent(type, centre, target->mapToGlobal(centre),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    static void key(QWidget* target, QEvent::Type type, int code) {
        QKeyEvent event(type, code, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    testsupport::TempRegistryStore store;
    qtfront::QtApplication app;
    Windows<ScriptedForm> windows;
    ScriptedForm& form = windows.form1;
};

// IESIRE during a run asks the close box's question, with Romanian buttons:
// "Nu" lets the run go on, "Da" stops it and the window closes when it has
// stopped.
TEST_F(QtWindowUse, TheExitButtonDuringARunAsksWhetherToStop) {
    writeRegister({"RO1", "RO2", "RO3"});
    struct Asked {
        std::string text;
        QStringList buttons;
    };
    std::vector<Asked> asked;
    std::atomic<bool> answered{false};
    form.onUpdate = [&](const std::string& entry) {
        if (entry == "RO3") return;
        const bool stop = entry == "RO2";
        answered = false;
        ui::application().Post([&, stop] {
            click(widget(form.iesireBB));
            // The box is answered once it is up: looked for every 50 ms, at
            // most 5 s, as a busy machine may take its time to show it.
            auto* look = new QTimer;
            auto looks = std::make_shared<int>(0);
            QObject::connect(look, &QTimer::timeout, [&, stop, look, looks] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box && ++*looks < 100) return;
                look->stop();
                look->deleteLater();
                if (box) {
                    Asked one{box->text().toStdString(), {}};
                    for (QAbstractButton* button : box->buttons()) one.buttons << button->text();
                    asked.push_back(one);
                    box->button(stop ? QMessageBox::Yes : QMessageBox::No)->click();
                }
                answered = true;
            });
            look->start(50);
        });
        for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    QWidget* window = showAndRun();
    ASSERT_EQ(asked.size(), 2u);
    for (const Asked& one : asked) {
        EXPECT_EQ(one.text, app::texts::kStopQuestion);
        QStringList buttons = one.buttons;
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Da", "Nu"}));
    }
    EXPECT_EQ(form.updated, (std::vector<std::string>{"RO1", "RO2"}));
    EXPECT_EQ(form.executateMM.Lines.lines().back(), "Update-ul firmei RO3 a fost intrerupt.");
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(window->isVisible());
}

// During a run the keyboard reaches IESIRE and nothing else: Tab from any
// control goes to it and stays there, and its accelerator (Alt+I) asks the
// close box's question from wherever the focus is.
TEST_F(QtWindowUse, DuringARunTabAndTheAcceleratorReachTheExitButton) {
    writeRegister({"RO1", "RO2"});
    std::vector<std::string> focusedAfterTab;
    std::vector<std::string> asked;
    std::atomic<bool> answered{false};
    form.onUpdate = [&](const std::string& entry) {
        if (entry != "RO1") return;
        answered = false;
        ui::application().Post([&] {
            auto focusedName = [&] {
                QWidget* now = QApplication::focusWidget();
                for (const ui::Control* c : form.controls())
                    if (widget(*c) == now) return c->Name();
                return std::string("(none)");
            };
            widget(form.executateMM)->setFocus(Qt::OtherFocusReason);
            key(widget(form.executateMM), QEvent::KeyPress, Qt::Key_Tab);
            focusedAfterTab.push_back(focusedName());
            key(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Tab);
            focusedAfterTab.push_back(focusedName());
            key(QApplication::focusWidget(), QEvent::KeyPress, Qt::Key_Backtab);
            focusedAfterTab.push_back(focusedName());
            // Alt+I as the keyboard sends it, through the window's shortcuts,
            // with the focus back on the report.
            widget(form.executateMM)->setFocus(Qt::OtherFocusReason);
            auto* look = new QTimer;
            auto looks = std::make_shared<int>(0);
            QObject::connect(look, &QTimer::timeout, [&, look, looks] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box && ++*looks < 100) return;
                look->stop();
                look->deleteLater();
                if (box) {
                    asked.push_back(box->text().toStdString());
                    box->button(QMessageBox::Yes)->click();
                }
                answered = true;
            });
            look->start(50);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        });
        for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    QWidget* window = showAndRun();
    EXPECT_EQ(focusedAfterTab, (std::vector<std::string>{"iesireBB", "iesireBB", "iesireBB"}));
    EXPECT_EQ(asked, std::vector<std::string>{app::texts::kStopQuestion});
    EXPECT_EQ(form.updated, std::vector<std::string>{"RO1"});
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(window->isVisible());
}

// On the failure panel Tab goes through the controls in the order they are
// seen, from the user field to the exit button and round again; the memo
// outside the window never takes the focus, and a frame marks the control
// that has it.
TEST_F(QtWindowUse, TabFollowsWhatIsSeenAndTheFocusIsAlwaysMarked) {
    writeRegister({"RO1", "RO2"});
    form.failing = {"RO2"};
    QWidget* window = showAndRun();
    ASSERT_TRUE(form.Panel1.Visible());
    ASSERT_TRUE(form.detaliiPanel.Visible());
    EXPECT_EQ(widget(form.mesajeMM)->focusPolicy(), Qt::NoFocus);

    const std::vector<const ui::Control*> expected{&form.utilizatorEB, &form.parolaNouaEB, &form.bazaCB,
                                                   &form.backupBB,     &form.actualizeazaVersiuneaBB,
                                                   &form.executateMM,  &form.detaliiMM,    &form.iesireBB};
    widget(form.utilizatorEB)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QWidget* frame = app.view(form)->focusFrame();
    for (std::size_t round = 0; round < expected.size() + 1; ++round) {
        const ui::Control* control = expected[round % expected.size()];
        SCOPED_TRACE(control->Name());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, widget(*control));
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(frame->geometry().contains(QRect(focused->mapTo(window, QPoint(0, 0)), focused->size())));
        key(focused, QEvent::KeyPress, Qt::Key_Tab);
        key(focused, QEvent::KeyRelease, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Typing goes where the focus is seen, never into the hidden memo.
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(widget(form.mesajeMM))->toPlainText().isEmpty());
}

// The Enter that closes the "Nu ati preluat utilizatorul" box is released in
// the user field the box put the focus into: the release is not the field's
// key-up, and the name typed next is not masked. Enter pressed in the field
// still moves on to the password.
TEST_F(QtWindowUse, TheReleaseOfEnterThatClosedTheBoxLeavesTheFocusInTheUserField) {
    writeRegister({"RO1"});
    form.failing = {"RO1"};
    showAndRun();
    ASSERT_TRUE(widget(form.utilizatorEB)->isVisible());
    bool boxSeen = false;
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        boxSeen = true;
        key(box, QEvent::KeyPress, Qt::Key_Return);
        // The release comes once the box has gone and the main window is
        // active again, to whatever has the focus then.
        QTimer::singleShot(0, [this] {
            QApplication::setActiveWindow(app.view(form)->window());
            if (QWidget* focused = QApplication::focusWidget()) {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(focused, &release);
            }
        });
    });
    widget(form.backupBB)->setFocus();
    key(widget(form.backupBB), QEvent::KeyPress, Qt::Key_Return);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_TRUE(boxSeen);
    EXPECT_EQ(QApplication::focusWidget(), widget(form.utilizatorEB));
    EXPECT_TRUE(form.utilizatorEB.Focused());

    key(widget(form.utilizatorEB), QEvent::KeyPress, Qt::Key_Return);
    key(widget(form.utilizatorEB), QEvent::KeyRelease, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), widget(form.parolaNouaEB));
}

// After a run with failures the report shows its end (the outcome and the
// failed companies) and the details area its first cause, without scrolling.
TEST_F(QtWindowUse, TheOutcomeAndTheFirstCauseAreInViewAfterTheRun) {
    std::vector<std::string> entries;
    std::set<std::string> failing;
    for (int i = 10; i < 22; ++i) {
        entries.push_back("RO" + std::to_string(i));
        if (i % 2) failing.insert(entries.back());
    }
    writeRegister(entries);
    form.failing = failing;
    showAndRun();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();

    auto* report = static_cast<QPlainTextEdit*>(widget(form.executateMM));
    ASSERT_GT(report->verticalScrollBar()->maximum(), 0) << "the report fits: nothing to test";
    EXPECT_EQ(report->verticalScrollBar()->value(), report->verticalScrollBar()->maximum());
    const QString shown = report->toPlainText();
    EXPECT_TRUE(shown.endsWith("\n" + QString::fromStdString(*failing.rbegin()))) << shown.right(80).toStdString();

    auto* details = static_cast<QPlainTextEdit*>(widget(form.detaliiMM));
    ASSERT_GT(details->verticalScrollBar()->maximum(), 0) << "the details fit: nothing to test";
    EXPECT_EQ(details->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(details->toPlainText().startsWith(QString::fromStdString("Cauza pentru " + *failing.begin())));
}

// A wait for another session's locks shows whole above the progress line,
// naming the holder and counting the seconds; once over, a long one is said
// in the report and the run log.
TEST_F(QtWindowUse, AWaitIsShownWholeAndALongOneIsReported) {
    writeRegister({"RO6006"});
    form.asteptareRaportata = std::chrono::milliseconds(0);
    const std::string what =
        "Se asteapta eliberarea datelor blocate de alta sesiune (velantrix-update, utilizator contabil, "
        "192.168.100.200, din 2026-12-13 01:02:03, inactiv in tranzactie)";
    QString shown;
    bool wrapped = false, fits = false, inside = false;
    form.onPass = [&](const engine::Pass& pass) {
        pass.waiting(what);
        // The window has shown it once it has run what was queued before.
        ui::application().Call([&] {
            auto* label = qobject_cast<QLabel*>(widget(form.asteptareLL));
            shown = label->text();
            wrapped = label->wordWrap();
            fits = label->isVisible() && label->height() >= label->heightForWidth(label->width());
            inside = label->window()->rect().contains(QRect(label->mapTo(label->window(), QPoint(0, 0)), label->size()));
        });
        pass.waiting("");
    };
    showAndRun();
    EXPECT_EQ(shown.toStdString().rfind(what + "... ", 0), 0u) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" s"));
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(fits);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(widget(form.asteptareLL)->isVisible());

    const std::string line =
        "Update-ul firmei RO6006 a asteptat 0 s: se asteapta eliberarea datelor blocate de alta sesiune "
        "(velantrix-update, utilizator contabil, 192.168.100.200, din 2026-12-13 01:02:03, inactiv in tranzactie)";
    const auto report = form.executateMM.Lines.lines();
    EXPECT_NE(std::find(report.begin(), report.end(), line), report.end());
    std::ifstream log(form.jurnal.logPath());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("  " + line + "\n"), std::string::npos) << text.str();
}

// A company failed only because another updater holds its pass: the
// failure panel's backup button opens the backup dialog, with the
// credentials the run connected with.
TEST_F(QtWindowUse, TheBackupButtonWorksWhenOnlyThePassWasHeldElsewhere) {
    writeRegister({"RO1"});
    form.onUpdate = [&](const std::string&) { form.outcome = engine::PassOutcome::LockedElsewhere; };
    showAndRun();
    ASSERT_TRUE(widget(form.Panel1)->isVisible());
    QString opened;
    std::string user;
    QTimer::singleShot(50, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->windowTitle();
            user = windows.backup.utilizatorAdministrator();
        }
        windows.backup.BitBtn2.Click();
    });
    static_cast<QPushButton*>(widget(form.backupBB))->click();
    EXPECT_EQ(opened.toStdString(), "Backup baza de date");
    EXPECT_EQ(user, "demo");
}

}  // namespace
