// The backup dialog rendered by the Qt front end on the offscreen platform,
// with the real open-file dialog, and screenshots for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/qt/qt_frontend.h"
#include "tests/backup/backup_fixture.h"
#include "tests/support/qt_offscreen.h"

namespace backuptest {
namespace {

// Each test shows the real backup dialog through the Qt front end and drives it from inside its
// modal loop. The fixture members give every test its own registry store, application, windows,
// work folder and tool folder.
class QtBackupDialog : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any fixture is built, so the Qt application exists on
    // the offscreen platform before the front end is created.
    static void SetUpTestSuite() { testsupport::startOffscreenQt(); }

    // Runs `inside` while the dialog is shown modally, then closes it with
    // its exit button.
    void whileShown(const std::function<void()>& inside) {
        // Set only inside the timer callback, so a false value after the click means the dialog
        // never entered its modal loop or the callback never ran.
        bool ran = false;
        // A zero-delay single shot queued before the click fires only once an event loop turns,
        // and here that is the modal loop the backup button opens, so `inside` runs with the
        // dialog up.
        QTimer::singleShot(0, [&] {
            inside();
            ran = true;
            windows.backup.BitBtn2.Click();
        });
        // Typed on the main form before the backup button is pressed; with a user name and no
        // password the dialog also shows its password box, which the tab-order test counts on.
        windows.form1.utilizatorEB.SetText("demo");
        // Returns only once the dialog has closed; the exit-button click at the end of the
        // callback is what lets it return.
        windows.form1.backupBB.Click();
        EXPECT_TRUE(ran);
    }

    // Answers the next modal window (a file dialog or a message box) once it
    // is up: `answer` gets it and decides.
    static void whenModal(const std::function<void(QWidget*)>& answer) {
        // Parented to the application so the timer has an owner while it polls; each call makes
        // its own timer, so two pending answers would poll side by side.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            // Polled because the modal window appears only after the call that opens it has
            // started its own loop, which is later than this function returns.
            QWidget* modal = QApplication::activeModalWidget();
            // The backup dialog itself is modal too.
            if (modal && modal->windowTitle() != "Backup baza de date") {
                // Stopped and scheduled for deletion before answering, so this timer answers
                // exactly one window even if `answer` spins the event loop.
                poll->stop();
                poll->deleteLater();
                answer(modal);
                // An answer that failed must not leave the test waiting.
                if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
            }
        });
        // Checks every 20 ms until a modal window other than the backup dialog appears.
        poll->start(20);
    }

    // Looks up the Qt widget behind a control of the backup window; qobject_cast gives null when
    // that widget is not a W.
    template <typename W>
    W* widget(const ui::Control& control) {
        return qobject_cast<W*>(app.view(windows.backup)->widgetFor(&control));
    }

    // Renders the whole dialog window to a PNG under SCREENSHOT_DIR/screenshots, creating the
    // folder when needed; a failed save fails the expectation.
    void screenshot(const std::string& name) {
        const fs::path folder = fs::path(SCREENSHOT_DIR) / "screenshots";
        fs::create_directories(folder);
        EXPECT_TRUE(
            app.view(windows.backup)->window()->grab().save(QString::fromStdString((folder / name).string()), "PNG"));
    }

    // Members are constructed in declaration order and destroyed in reverse, so the application is
    // built after the store and torn down before it.
    testsupport::TempRegistryStore store;
    qtfront::QtApplication app;
    Windows<ScriptedForm> windows;
    WorkFolder work;
    ToolFolder tools;
};

// Two register entries but a data source only for the second, RO111 mapped to db111; the list
// opens on RO111, and the tool script exits 1, so the backup fails.
TEST_F(QtBackupDialog, ShowsItsComponentsAndTheFailureState) {
    writeRegister({"RO123456", "RO111"});
    testsupport::writeDataSource("db111PGSQLDSN", "db111");
    const fs::path tool = tools.script("pg_dump", "exit 1\n");
    whileShown([&] {
        QWidget* window = app.view(windows.backup)->window();
        EXPECT_EQ(window->windowTitle(), "Backup baza de date");
        // A fixed window size in pixels; the loop below checks each control's geometry against
        // this rectangle.
        EXPECT_EQ(window->size(), QSize(833, 577));
        EXPECT_EQ(widget<QLabel>(windows.backup.Label1)->text(), "Selectati calea spre fisierul pg_dump.exe");
        EXPECT_TRUE(widget<QLabel>(windows.backup.Label3)->wordWrap());
        auto* list = widget<QComboBox>(windows.backup.bazaCB);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentText(), "RO111");
        EXPECT_TRUE(widget<QPlainTextEdit>(windows.backup.rezultatMM)->isReadOnly());
        EXPECT_FALSE(widget<QPushButton>(windows.backup.cmdBB)->isVisible());
        EXPECT_TRUE(widget<QPushButton>(windows.backup.BitBtn2)->isVisible());
        // Every control lies inside the window.
        for (ui::Control* control : windows.backup.controls())
            EXPECT_TRUE(window->rect().contains(app.view(windows.backup)->widgetFor(control)->geometry()))
                << control->Name();
        screenshot("backup-shown.png");

        windows.backup.caleFisierDumpEB.SetText(tool.string());
        // The failure brings up a message box, which is accepted so the click can return.
        whenModal([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
        // The failing dump writes to standard error; capturing and discarding it keeps the test
        // output quiet.
        testing::internal::CaptureStderr();
        widget<QPushButton>(windows.backup.BitBtn1)->click();
        testing::internal::GetCapturedStderr();
        // The command-prompt button stays hidden until a dump fails, so its showing here marks the
        // failure state.
        EXPECT_TRUE(widget<QPushButton>(windows.backup.cmdBB)->isVisible());
        const QString shown = widget<QPlainTextEdit>(windows.backup.rezultatMM)->toPlainText();
        EXPECT_TRUE(shown.startsWith("Baza de date db111  NU este salvata! \nVerificati urmatoarele :"))
            << shown.toStdString();
        screenshot("backup-failed.png");
    });
    // Closed by the exit click that whileShown makes after the callback.
    EXPECT_TRUE(windows.backup.closed());
}

TEST_F(QtBackupDialog, AClickInThePathBoxPicksTheToolWithTheFileDialog) {
    const fs::path tool = tools.script("pg_dump", "exit 0\n");
    const std::string before = windows.backup.caleFisierDumpEB.Text();
    whileShown([&] {
        QWidget* box = app.view(windows.backup)->widgetFor(&windows.backup.caleFisierDumpEB);
        // A press and a release at the same local point (5, 5), with the global point mapped from
        // it, reach the path box as a real click would instead of calling the control's click
        // handler.
        auto click = [box] {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        };
        // Cancelled: nothing changes.
        whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        click();
        EXPECT_EQ(windows.backup.caleFisierDumpEB.Text(), before);
        EXPECT_EQ(fs::current_path(), work.path());

        // Filled in by the answer below while the dialog is up, then checked after the click
        // returns.
        std::string filter;
        whenModal([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            filter = files->selectedNameFilter().toStdString();
            // Typed into the name box, as selectFile leaves a focused box alone.
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(tool.string()));
            static_cast<QDialog*>(files)->accept();  // public there, protected here
        });
        click();
        // The filter shows the tool's bare name, both as its label and as its pattern.
        EXPECT_EQ(filter, "pg_dump (pg_dump)");
        // The control's own text and the Qt line edit must both hold the picked path, so the two
        // stay in step.
        EXPECT_EQ(windows.backup.caleFisierDumpEB.Text(), tool.string());
        EXPECT_EQ(widget<QLineEdit>(windows.backup.caleFisierDumpEB)->text().toStdString(), tool.string());
        // The current folder stays where the program started: backups go there.
        EXPECT_EQ(fs::current_path(), work.path());
    });
}

// The file dialog opens where the tool in the box is, a bare name found in
// PATH as the dump finds it; picking a file leaves the current folder alone.
TEST_F(QtBackupDialog, TheFileDialogStartsInTheToolsFolderAndTheCurrentFolderStays) {
    // The tool lives in a bin folder that alone makes up PATH, so a bare pg_dump in the box
    // resolves only there.
    const fs::path bin = tools.path() / "bin";
    fs::create_directories(bin);
    tools.script("bin/pg_dump", "exit 0\n");
    // The old PATH is kept here and set back after the dialog closes.
    const std::string previousPath = std::getenv("PATH");
    setenv("PATH", bin.c_str(), 1);
    std::string started;
    whileShown([&] {
        windows.backup.caleFisierDumpEB.SetText("pg_dump");
        whenModal([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            // Read while the dialog is up; the test expects the folder of the resolved tool, not
            // the current folder.
            started = files->directory().absolutePath().toStdString();
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString((bin / "pg_dump").string()));
            static_cast<QDialog*>(files)->accept();
        });
        // Calls the control's click instead of sending mouse events, so the file dialog opens
        // through the control itself.
        windows.backup.caleFisierDumpEB.Click();
    });
    setenv("PATH", previousPath.c_str(), 1);
    EXPECT_EQ(started, bin.string());
    EXPECT_EQ(windows.backup.caleFisierDumpEB.Text(), (bin / "pg_dump").string());
    EXPECT_EQ(fs::current_path(), work.path());
}

// The button beside the folder opens the folder picker where the field
// points; the folder chosen fills the field, and the current folder stays.
TEST_F(QtBackupDialog, TheFolderButtonPicksTheFolderOfTheCopies) {
    // A folder outside the work folder, so a change in the field can be told apart from its
    // default, which is the work folder.
    const fs::path chosen = tools.path() / "copii";
    fs::create_directories(chosen);
    std::string started, title;
    bool foldersOnly = false;
    whileShown([&] {
        EXPECT_EQ(windows.backup.dosarEB.Text(), work.path().string());
        whenModal([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            started = files->directory().absolutePath().toStdString();
            title = files->windowTitle().toStdString();
            // The picker is expected to accept folders only.
            foldersOnly = files->fileMode() == QFileDialog::Directory;
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(chosen.string()));
            static_cast<QDialog*>(files)->accept();
        });
        // dosarBB is the button beside the folder field.
        widget<QPushButton>(windows.backup.dosarBB)->click();
        EXPECT_EQ(widget<QLineEdit>(windows.backup.dosarEB)->text().toStdString(), chosen.string());
    });
    EXPECT_EQ(started, work.path().string());
    EXPECT_EQ(title, "Alegeti dosarul in care se salveaza copia");
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(windows.backup.dosarEB.Text(), chosen.string());
    EXPECT_EQ(fs::current_path(), work.path());
}

// Enter on a focused button clicks it; Enter in a field clicks nothing. The
// buttons with a picture show the platform's standard one.
TEST_F(QtBackupDialog, EnterOnAFocusedButtonClicksItAndGlyphButtonsShowAnIcon) {
    // Sends a Return press and release straight to a widget, as a key typed while it has the
    // focus.
    auto enter = [](QWidget* target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    whileShown([&] {
        // The two buttons with a picture show an icon, and the backup button shows none.
        EXPECT_FALSE(widget<QPushButton>(windows.backup.cmdBB)->icon().isNull());
        EXPECT_FALSE(widget<QPushButton>(windows.backup.BitBtn2)->icon().isNull());
        EXPECT_TRUE(widget<QPushButton>(windows.backup.BitBtn1)->icon().isNull());

        // The backup button with no tool: its click shows the missing-tool box.
        windows.backup.caleFisierDumpEB.SetText("");
        std::string box;
        whenModal([&](QWidget* modal) {
            box = qobject_cast<QMessageBox*>(modal)->text().toStdString();
            qobject_cast<QDialog*>(modal)->accept();
        });
        auto* backup = widget<QPushButton>(windows.backup.BitBtn1);
        backup->setFocus();
        enter(backup);
        // rfind from position 0 returns 0 only when the box text starts with the expected warning.
        EXPECT_EQ(box.rfind("Atentie! Fisierul pg_dump.exe nu se gaseste", 0), 0u) << box;

        // In the path box Enter presses no button.
        windows.backup.caleFisierDumpEB.SetText("/nu/exista/pg_dump");
        // Enter in the path box must not trigger any button, so the window stays open.
        enter(widget<QLineEdit>(windows.backup.caleFisierDumpEB));
        EXPECT_FALSE(windows.backup.closed());

        auto* exit = widget<QPushButton>(windows.backup.BitBtn2);
        exit->setFocus();
        // Enter on the focused exit button closes the window; whileShown's own exit click comes
        // after the window has closed.
        enter(exit);
        EXPECT_TRUE(windows.backup.closed());
    });
}

// While the dump runs the window shows its progress and only the cancel
// button works; the cancel button stops it, and so does leaving the window
// by its close box or Escape.
TEST_F(QtBackupDialog, TheCancelButtonOrLeavingTheWindowStopsARunningDump) {
    // One entry with a data source, so the dump starts; the script prints a line every 50 ms and
    // never ends by itself, so only one of the ways below stops it.
    writeRegister({"RO111"});
    testsupport::writeDataSource("db111PGSQLDSN", "db111");
    const fs::path tool = tools.script("pg_dump", "while :; do echo '-- o linie'; sleep 0.05; done\n");
    struct Way {
        const char* name;
        std::function<void()> stop;
    };
    // Three ways to stop a running dump, each tried in its own showing of the dialog.
    const Way ways[] = {
        {"cancel button", [&] { widget<QPushButton>(windows.backup.anulareBB)->click(); }},
        {"close box", [&] { app.view(windows.backup)->window()->close(); }},
        {"Escape",
         [&] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // Escape is sent to the cancel button, the one button still enabled while the dump
             // runs.
             QApplication::sendEvent(widget<QPushButton>(windows.backup.anulareBB), &escape);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool sawProgress = false;
        whileShown([&] {
            windows.backup.caleFisierDumpEB.SetText(tool.string());
            // Called by the dialog on each progress update while the dump runs; each call checks
            // that only cancel is enabled.
            windows.backup.laProgres = [&] {
                EXPECT_FALSE(widget<QPushButton>(windows.backup.BitBtn1)->isEnabled());
                EXPECT_FALSE(widget<QPushButton>(windows.backup.BitBtn2)->isEnabled());
                EXPECT_TRUE(widget<QPushButton>(windows.backup.anulareBB)->isEnabled());
                // Stops at the first progress text that reports megabytes written, so the dump is
                // known to be writing before it is stopped; sawProgress keeps later updates from
                // stopping it again.
                if (!sawProgress && widget<QLabel>(windows.backup.progresLL)->text().contains(" MB scrisi in ")) {
                    // Compares pointers to string literals, and only the first way is ways[0]
                    // itself, so only the cancel-button run takes the screenshot.
                    if (way.name == ways[0].name) screenshot("backup-running.png");
                    sawProgress = true;
                    way.stop();
                }
            };
            widget<QPushButton>(windows.backup.BitBtn1)->click();
            // Cleared once the click returns, because the callback captures locals of this
            // iteration by reference.
            windows.backup.laProgres = nullptr;
            // The dialog records that the last dump was cancelled; afterwards cancel is disabled
            // again and backup is enabled.
            EXPECT_TRUE(windows.backup.ultimaAnulata);
            EXPECT_FALSE(widget<QPushButton>(windows.backup.anulareBB)->isEnabled());
            EXPECT_TRUE(widget<QPushButton>(windows.backup.BitBtn1)->isEnabled());
            EXPECT_EQ(widget<QPlainTextEdit>(windows.backup.rezultatMM)->toPlainText().toStdString(),
                      "Salvarea bazei de date db111 a fost anulata; fisierul partial a fost sters.");
        });
        EXPECT_TRUE(sawProgress);
        // The partial dump file is deleted, so nothing is left in the work folder.
        EXPECT_TRUE(work.names().empty());
        EXPECT_TRUE(windows.backup.closed());
    }
}

// The file dialog the path box opens speaks Romanian: no text of Qt's own
// English dialog is left in it.
TEST_F(QtBackupDialog, TheFileDialogSpeaksRomanian) {
    // Texts of Qt's own English file dialog that must not appear anywhere in it.
    const QStringList english{"Open", "&Open", "Cancel", "Look in:", "File &name:", "File name:", "Files of type:",
                              "Back", "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View",
                              "Name", "Size", "Type", "Date Modified", "Sidebar", "Computer", "Recent Places"};
    QStringList shown;
    whileShown([&] {
        whenModal([&](QWidget* modal) {
            shown << modal->windowTitle();
            // Gathers the window title, every label, every button's text and tooltip, and each
            // column header of any header view into one list.
            for (QWidget* child : modal->findChildren<QWidget*>()) {
                if (auto* label = qobject_cast<QLabel*>(child)) shown << label->text();
                if (auto* button = qobject_cast<QAbstractButton*>(child)) shown << button->text() << button->toolTip();
                if (auto* header = qobject_cast<QHeaderView*>(child); header && header->model())
                    for (int i = 0; i < header->model()->columnCount(); ++i)
                        shown << header->model()->headerData(i, Qt::Horizontal).toString();
            }
            // Rejected once read, so no file is picked and the path box stays as it was.
            qobject_cast<QDialog*>(modal)->reject();
        });
        windows.backup.caleFisierDumpEB.Click();
    });
    // An empty list would make every English check pass, so the dialog must have yielded some
    // text.
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& text : english) EXPECT_FALSE(shown.contains(text)) << text.toStdString();
    // Romanian texts the dialog must show; a miss prints the whole collected list, joined by bars.
    for (const char* text : {"Deschide", "Renunta", "Cauta in:", "&Nume fisier:", "Fisiere de tipul:", "Nume"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.join("|").toStdString();
}

// A disabled button looks disabled: its text takes the style's grey, not
// the window's navy.
TEST_F(QtBackupDialog, ADisabledButtonLooksDisabled) {
    whileShown([&] {
        auto* cancel = widget<QPushButton>(windows.backup.anulareBB);
        auto* backup = widget<QPushButton>(windows.backup.BitBtn1);
        // Cancel is disabled while no dump runs, and the comparison below relies on that.
        ASSERT_FALSE(cancel->isEnabled());
        // Navy is 0x000080: no red, no green, half blue.
        const QColor navy(0, 0, 0x80);
        EXPECT_EQ(backup->palette().color(QPalette::Active, QPalette::ButtonText), navy);
        EXPECT_NE(cancel->palette().color(QPalette::Disabled, QPalette::ButtonText), navy);
        // A render with the button disabled is compared with one made after enabling it, which
        // shows that the disabled state is drawn differently.
        const QImage disabled = cancel->grab().toImage();
        windows.backup.anulareBB.SetEnabled(true);
        EXPECT_NE(cancel->grab().toImage(), disabled);
        // Put back so the dialog is left in its idle state.
        windows.backup.anulareBB.SetEnabled(false);
    });
}

// Tab goes through the dialog in the order it is seen, the read-only report
// included (and the password box, shown for the user name typed without its
// password), and a frame marks the control that has the focus.
TEST_F(QtBackupDialog, TabFollowsWhatIsSeen) {
    whileShown([&] {
        QWidget* window = app.view(windows.backup)->window();
        // QApplication::focusWidget reports the focus of the active window, so the offscreen
        // window is made active first.
        QApplication::setActiveWindow(window);
        // The order in which the controls are seen, with the read-only report and the password box
        // included.
        const std::vector<const ui::Control*> expected{&windows.backup.caleFisierDumpEB, &windows.backup.caleBB,
                                                       &windows.backup.dosarEB, &windows.backup.dosarBB,
                                                       &windows.backup.bazaCB,  &windows.backup.parolaEB,
                                                       &windows.backup.BitBtn1, &windows.backup.rezultatMM,
                                                       &windows.backup.BitBtn2};
        app.view(windows.backup)->widgetFor(expected.front())->setFocus(Qt::TabFocusReason);
        // One round more than there are controls, so the last Tab must wrap from the exit button
        // back to the path box.
        for (std::size_t round = 0; round < expected.size() + 1; ++round) {
            const ui::Control* control = expected[round % expected.size()];
            SCOPED_TRACE(control->Name());
            QWidget* focused = QApplication::focusWidget();
            ASSERT_EQ(focused, app.view(windows.backup)->widgetFor(control));
            QWidget* frame = app.view(windows.backup)->focusFrame();
            EXPECT_TRUE(frame->isVisible());
            // The frame's rectangle, in window coordinates, must enclose the focused control's
            // rectangle mapped into the same coordinates.
            EXPECT_TRUE(frame->geometry().contains(QRect(focused->mapTo(window, QPoint(0, 0)), focused->size())));
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(focused, &tab);
            // Lets the focus change and the frame move finish before the next round checks them.
            QApplication::processEvents();
        }
    });
}

// "Deschide command prompt" belongs to the failed dump whose command it
// shows: a later press of the backup button that did not fail hides it.
TEST_F(QtBackupDialog, TheCommandButtonGoesWithTheFailureItBelongsTo) {
    // RO222 has no data source, so picking it makes the third follow-up fail.
    writeRegister({"RO111", "RO222"});
    testsupport::writeDataSource("db111PGSQLDSN", "db111");
    const fs::path failing = tools.script("pg_dump", "exit 1\n");
    // Prints the opening and closing lines of a dump, which counts as a backup that saved.
    const fs::path saving = tools.script(
        "pg_dump_ok", "printf -- '-- PostgreSQL database dump\\n\\n--\\n-- PostgreSQL database dump complete\\n--\\n'\n");
    struct Later {
        const char* name;
        std::function<void()> press;
        bool failed;  // the report red, as after the first press
    };
    // Clicks through the control and discards whatever the dump writes to standard error.
    auto pressBackup = [&] {
        testing::internal::CaptureStderr();
        windows.backup.BitBtn1.Click();
        testing::internal::GetCapturedStderr();
    };
    // Picks the list entry by its text, using its position among the items as the index.
    auto select = [&](const std::string& entry) {
        const auto& items = windows.backup.bazaCB.Items();
        windows.backup.bazaCB.SetItemIndex(static_cast<int>(std::find(items.begin(), items.end(), entry) - items.begin()));
    };
    // Three presses that follow a failure: one that saves and two that fail before any dump runs.
    // Each must hide the command button, and the report stays red only when the press failed.
    const Later laters[] = {
        {"saved", [&] { windows.backup.caleFisierDumpEB.SetText(saving.string()); pressBackup(); }, false},
        {"no tool", [&] {
             windows.backup.caleFisierDumpEB.SetText("/nu/exista/pg_dump");
             // The missing tool brings up a message box, which is accepted so the press returns.
             whenModal([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
             pressBackup();
         }, true},
        {"no data source", [&] {
             select("RO222");
             windows.backup.caleFisierDumpEB.SetText(saving.string());
             pressBackup();
         }, true},
    };
    auto reportColour = [&] {
        return widget<QPlainTextEdit>(windows.backup.rezultatMM)->palette().color(QPalette::Active, QPalette::Text);
    };
    // Each follow-up runs in its own showing of the dialog, starting from a failed dump of RO111.
    for (const Later& later : laters) {
        SCOPED_TRACE(later.name);
        whileShown([&] {
            select("RO111");
            windows.backup.caleFisierDumpEB.SetText(failing.string());
            whenModal([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
            pressBackup();
            ASSERT_TRUE(widget<QPushButton>(windows.backup.cmdBB)->isVisible());
            EXPECT_EQ(reportColour(), QColor(Qt::red));
            later.press();
            EXPECT_FALSE(widget<QPushButton>(windows.backup.cmdBB)->isVisible());
            // The window's colour is a packed value read as 0xRRGGBB; for example, 0x000080 splits
            // into red 0, green 0 and blue 128.
            const unsigned ordinary = windows.backup.font.color;  // the window's own text colour
            EXPECT_EQ(reportColour(), later.failed ? QColor(Qt::red)
                                                   : QColor((ordinary >> 16) & 0xFF, (ordinary >> 8) & 0xFF, ordinary & 0xFF));
        });
    }
}

}  // namespace
}  // namespace backuptest
