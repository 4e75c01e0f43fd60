// The close box of the window during a pass that waits for a lock another
// session holds: "Yes" stops the run, and the window closes only once the
// server no longer lists the pass's session, so that nothing of the pass is
// carried out when the other session commits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/qt/qt_frontend.h"
#include "companies/company_register.h"
#include "platform/registry/registry.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/other_session.h"
#include "tests/support/qt_offscreen.h"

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

}  // namespace
