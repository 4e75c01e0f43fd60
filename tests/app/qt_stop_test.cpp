// The close box of the window during a pass that waits for a lock another
// session holds: "Yes" stops the run, and the window closes only once the
// server no longer lists the pass's session, so that nothing of the pass is
// carried out when the other session commits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "app/qt/qt_frontend.h"
#include "companies/company_register.h"
#include "platform/registry/registry.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"
#include "script/builder.h"
#include "tests/support/qt_offscreen.h"
#include "tests/support/relay.h"

namespace {

class QtStopTest : public CompanyDatabasesTest {
protected:
    static void SetUpTestSuite() { testsupport::startOffscreenQt(); }

    void registerCompany(const std::string& entry) {
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString(companies::inverseaza(entry), "");
    }

    qtfront::QtApplication qt;
    Windows<> windows;
    TForm1& form = windows.form1;
};

TEST_F(QtStopTest, YesInTheCloseBoxEndsTheSessionBeforeTheWindowCloses) {
    createCompany("RO7971");
    createCompany("RO7972");
    cluster.execute("db7972", "SET ROLE demo; CREATE TABLE repereaviz (idreper integer)");
    registerCompany("RO7971");
    registerCompany("RO7972");
    testsupport::OtherSession blocker(cluster, "db7972", "blocker");
    blocker.exec("BEGIN");
    blocker.exec("LOCK TABLE repereaviz IN ACCESS EXCLUSIVE MODE");
    testsupport::OtherSession observer(cluster, "db7972", "observer");

    std::string recorded;
    bool asked = false;
    // Once the second company's pass waits for the table, the close box;
    // its question is answered Yes.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
            return;
        }
        if (!recorded.empty() ||
            observer.exec("SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = 'repereaviz'::regclass") ==
                "0")
            return;
        recorded = observer.exec("SELECT count(*) FROM frazeupgrade");
        QCoreApplication::postEvent(qt.view(form)->window(), new QCloseEvent);
    });
    watch.start(50);
    qtfront::FormView& view = qt.showMain(form);
    QApplication::processEvents();
    if (!form.updateFinalizat && !form.runInProgress()) form.Activated();  // the run, to its end
    watch.stop();

    ASSERT_FALSE(recorded.empty()) << "the pass never waited for the table";
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form.closed());
    EXPECT_FALSE(view.window()->isVisible());
    EXPECT_EQ(form.executateMM.Lines.lines().back(), "Update-ul firmei RO7972 a fost intrerupt.");
    // The window closed after the server's word: the session is gone.
    EXPECT_EQ(observer.exec("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'velantrix-update'"),
              "0");
    blocker.exec("COMMIT");
    EXPECT_EQ(observer.exec("SELECT count(*) FROM frazeupgrade"), recorded);
    form.bazaDB.Close();
}

// A connection attempt to a server that does not answer shows, above the
// progress line, which data source and server it waits for and for how
// long; a stop ends it at once.
TEST_F(QtStopTest, AConnectionToASilentServerSaysItIsConnecting) {
    createCompany("RO6006");
    registerCompany("RO6006");
    testsupport::Relay relay(cluster.host(), cluster.port());
    {
        reg::Registry registry(reg::RootKey::LocalMachine);
        ASSERT_TRUE(registry.OpenKey("Software\\ODBC\\ODBC.INI\\db6006PGSQLDSN", false));
        registry.WriteString("Servername", relay.host());
        registry.WriteString("Port", std::to_string(relay.port()));
    }
    relay.stall();
    QString seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* label = qobject_cast<QLabel*>(qt.view(form)->widgetFor(&form.asteptareLL));
        if (!label || !label->isVisible() || !seen.isEmpty()) return;
        seen = label->text();
        form.oprireCeruta = true;
    });
    watch.start(50);
    qt.showMain(form);
    QApplication::processEvents();
    if (!form.updateFinalizat && !form.runInProgress()) form.Activated();
    watch.stop();
    const std::string expected =
        "Se conecteaza la db6006PGSQLDSN (" + relay.host() + ":" + std::to_string(relay.port()) + ")... ";
    EXPECT_EQ(seen.toStdString().rfind(expected, 0), 0u) << seen.toStdString();
    EXPECT_TRUE(seen.endsWith(" s"));
    EXPECT_EQ(form.executateMM.Lines.lines().back(), "Update-ul firmei RO6006 a fost intrerupt.");
    EXPECT_FALSE(qt.view(form)->widgetFor(&form.asteptareLL)->isVisible());
}

// Another session holds what a row of the pass needs: the window names it
// above the progress line while the pass waits, and once the wait is over
// the report and the run log say how long it lasted and who held it.
TEST_F(QtStopTest, ALockWaitIsShownWhileItLastsAndReportedAfter) {
    createCompany("RO7973");
    registerCompany("RO7973");
    testsupport::OtherSession holder(cluster, "db7973", "velantrix-blocare");
    std::string second(script::rowsInOrder().at(1).text);
    for (std::size_t at = 0; (at = second.find('\'', at)) != std::string::npos; at += 2) second.insert(at, 1, '\'');
    holder.exec("BEGIN");
    holder.exec("INSERT INTO frazeupgrade (fraza) VALUES ('" + second + "')");
    form.asteptareRaportata = std::chrono::milliseconds(0);

    QString seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* label = qobject_cast<QLabel*>(qt.view(form)->widgetFor(&form.asteptareLL));
        if (!label || !label->isVisible() || !seen.isEmpty()) return;
        seen = label->text();
        holder.exec("ROLLBACK");
    });
    watch.start(50);
    qt.showMain(form);
    QApplication::processEvents();
    if (!form.updateFinalizat && !form.runInProgress()) form.Activated();
    watch.stop();

    EXPECT_EQ(seen.toStdString().rfind("Se asteapta eliberarea datelor blocate de alta sesiune (velantrix-blocare", 0),
              0u)
        << seen.toStdString();
    const std::vector<std::string> report = form.executateMM.Lines.lines();
    const std::string said = "Update-ul firmei RO7973 a asteptat ";
    auto line = std::find_if(report.begin(), report.end(), [&](const std::string& l) { return l.rfind(said, 0) == 0; });
    ASSERT_NE(line, report.end());
    EXPECT_NE(line->find(" s: se asteapta eliberarea datelor blocate de alta sesiune (velantrix-blocare"),
              std::string::npos)
        << *line;
    std::ifstream log(form.jurnal.logPath());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("  " + *line + "\n"), std::string::npos) << text.str();
    EXPECT_EQ(report.back(), "\r\nIn 10 secunde se va inchide automat aeasta fereastra! Puteti utiliza aplicatia Velantrix.");
    form.bazaDB.Close();
}

}  // namespace
