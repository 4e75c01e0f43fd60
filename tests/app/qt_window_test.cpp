// The Qt rendering of the main window, on the offscreen platform: layout,
// end states, and a screenshot of each for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/qt/qt_frontend.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/qt_offscreen.h"

namespace {

class QtWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::startOffscreenQt(); }

    // Runs the window to one of its end states and saves what it shows.
    QWidget* runAndCapture(const std::vector<std::string>& companies, const std::set<std::string>& failing,
                           const std::string& screenshot) {
        writeRegister(companies);
        windows.form1.failing = failing;
        qtfront::FormView& view = app.showMain(windows.form1);
        QApplication::processEvents();
        if (!windows.form1.updateFinalizat) windows.form1.Activated();
        QApplication::processEvents();
        const std::filesystem::path folder = std::filesystem::path(SCREENSHOT_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(view.window()->grab().save(QString::fromStdString((folder / screenshot).string()), "PNG"));
        return view.window();
    }

    testsupport::TempRegistryStore store;
    qtfront::QtApplication app;
    Windows<ScriptedForm> windows;
};

TEST_F(QtWindowTest, AllUpdated) {
    QWidget* window = runAndCapture({"RO123456", "RO111"}, {}, "main-all-updated.png");
    EXPECT_EQ(window->size(), QSize(544, 452));
    EXPECT_EQ(window->windowTitle(), "Update Velantrix");
    auto* report = app.view(windows.form1)->widgetFor(&windows.form1.executateMM);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(report)->toPlainText().contains("SUCCES pentru toate firmele"));
    EXPECT_FALSE(app.view(windows.form1)->widgetFor(&windows.form1.Panel1)->isVisible());
    // The hidden memo lies outside the window.
    QWidget* hidden = app.view(windows.form1)->widgetFor(&windows.form1.mesajeMM);
    EXPECT_FALSE(window->rect().intersects(hidden->geometry()));
}

TEST_F(QtWindowTest, SomeFailed) {
    QWidget* window = runAndCapture({"RO1", "RO2", "RO3"}, {"RO2"}, "main-some-failed.png");
    qtfront::FormView& view = *app.view(windows.form1);
    QWidget* panel = view.widgetFor(&windows.form1.Panel1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().top(), 3);
    EXPECT_EQ(panel->height(), 185);
    EXPECT_TRUE(view.widgetFor(&windows.form1.utilizatorEB)->isVisible());
    EXPECT_EQ(view.widgetFor(&windows.form1.utilizatorEB)->geometry(), QRect(176, 8, 129, 21));
    auto* warning = static_cast<QLabel*>(view.widgetFor(&windows.form1.Label6));
    EXPECT_TRUE(warning->isVisible());
    QWidget* report = view.widgetFor(&windows.form1.executateMM);
    EXPECT_GE(report->geometry().top(), panel->geometry().bottom());
    EXPECT_LE(report->geometry().bottom(), window->height() - 52);
}

TEST_F(QtWindowTest, TheDetailsAreaShowsBelowTheReportWhenItHasSomethingToSay) {
    QWidget* window = runAndCapture({"RO1", "RO2"}, {}, "main-details-hidden.png");
    qtfront::FormView& view = *app.view(windows.form1);
    QWidget* details = view.widgetFor(&windows.form1.detaliiPanel);
    EXPECT_FALSE(details->isVisible());
    windows.form1.detaliiMM.Lines.Add(
        "Cauza pentru RO2: incercarea 1 prin sursa de date db2PGSQLDSN: nu exista "
        "inregistrarea sursei de date db2PGSQLDSN");
    QApplication::processEvents();
    EXPECT_TRUE(details->isVisible());
    QWidget* report = view.widgetFor(&windows.form1.executateMM);
    EXPECT_LE(report->geometry().bottom(), details->geometry().top());
    EXPECT_LE(details->geometry().bottom(), window->height() - 52);
    auto* memo = static_cast<QPlainTextEdit*>(view.widgetFor(&windows.form1.detaliiMM));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().contains("nu exista inregistrarea"));
    EXPECT_TRUE(window->grab().save(
        QString::fromStdString((std::filesystem::path(SCREENSHOT_DIR) / "screenshots" / "main-details.png").string()),
        "PNG"));
}

// During a run the window thread handles every event, so the window
// repaints and its close box asks whether to stop; its controls take no
// input meanwhile.
TEST_F(QtWindowTest, DuringARunTheCloseBoxAsksButTheControlsTakeNoInput) {
    writeRegister({"RO1"});
    ScriptedForm& form = windows.form1;
    int backupClicks = 0;
    form.backupBB.OnClick = [&] { ++backupClicks; };
    QString question;
    std::atomic<bool> answered{false};
    std::thread::id passThread, windowThread = std::this_thread::get_id();
    form.onUpdate = [&](const std::string&) {
        passThread = std::this_thread::get_id();
        // A click on a button and the close box, as the user makes them.
        ui::application().Post([&] {
            qtfront::FormView& view = *app.view(form);
            auto* backupButton = static_cast<QPushButton*>(view.widgetFor(&form.backupBB));
            const QPoint centre = backupButton->rect().center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(backupButton,
                                            new QMouseEvent(type, centre, backupButton->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(view.window(), new QCloseEvent);
            // The question box is answered with its close box: No.
            QTimer::singleShot(200, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->close();
                }
                answered = true;
            });
        });
        // The pass goes on while the window answers.
        for (int i = 0; i < 500 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    qtfront::FormView& view = app.showMain(form);
    QApplication::processEvents();
    if (!form.updateFinalizat) form.Activated();
    ASSERT_EQ(form.updated, std::vector<std::string>{"RO1"});
    EXPECT_NE(passThread, windowThread);
    EXPECT_EQ(question.toStdString(), app::texts::kStopQuestion);
    EXPECT_FALSE(form.oprireCeruta);
    EXPECT_EQ(backupClicks, 0);
    EXPECT_TRUE(view.window()->isVisible());
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.inputBlocked);
    // After the run the same click reaches the button.
    auto* backupButton = static_cast<QPushButton*>(view.widgetFor(&form.backupBB));
    backupButton->setVisible(true);
    backupButton->click();
    EXPECT_EQ(backupClicks, 1);
}

TEST_F(QtWindowTest, ThePasswordIsMaskedWithStars) {
    qtfront::FormView& view = app.showMain(windows.form1);
    windows.form1.parolaNouaEB.SetText("lynx");
    auto* field = static_cast<QLineEdit*>(view.widgetFor(&windows.form1.parolaNouaEB));
    EXPECT_EQ(field->displayText(), QStringLiteral("****"));
}

// A run ended by its own box (the legacy rename refused) does not start
// again when the box goes and the main window is active again: only an
// activation from outside the program does. The close box then closes.
TEST_F(QtWindowTest, TheReturnFromTheRunsOwnBoxStartsNoSecondRun) {
    writeRegister({"RO5"});
    ScriptedForm& form = windows.form1;
    form.legacyPresent = true;
    form.onRename = [] { throw std::runtime_error("database \"db5\" already exists"); };
    auto runs = [&] {
        return std::count_if(form.attempts.begin(), form.attempts.end(),
                             [](const ScriptedForm::Attempt& a) { return a.name == "velantrix"; });
    };
    int boxes = 0;
    // Dismisses the box of a run, by OK or by Escape, whenever one is up.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        EXPECT_EQ(box->windowTitle().toStdString(), "Eroare");
        if (boxes++ % 2 == 0)
            box->button(QMessageBox::Ok)->click();
        else
        {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
        }
    });
    dismiss.start(20);
    qtfront::FormView& view = app.showMain(form);
    QWidget* window = view.window();
    auto spin = [](int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    spin(200);
    if (runs() == 0) form.Activated();  // the platform reported no activation on showing
    ASSERT_EQ(runs(), 1);
    for (int i = 0; i < 3; ++i) {
        // The main window active again after the box, as a window manager makes it.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        spin(150);
    }
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(boxes, 1);
    // The run ended, failed (the report and the panel say so): no second run.
    EXPECT_TRUE(form.updateFinalizat);
    EXPECT_FALSE(form.succesToateFirmele);
    dismiss.stop();

    QCloseEvent close;
    QApplication::sendEvent(window, &close);
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
