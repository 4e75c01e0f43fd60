/*
 * Tests that fill the company list from the register the fixture writes through incarcaListaFirme.
 * They check the combo box's order and selection, and the first company primaFirma finds. They
 * check the message boxes the fake application records for an empty, unusable or garbled store.
 * They check how picking or selecting a company repoints the connection's parameters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/company_list.h"
#include "tests/app/main_window_fixture.h"

namespace {

using CompanyRegisterTest = MainWindowTest;

// The first company, with the boxes its notices call for.
std::string primaFirma() {
    companies::Notices notices;
    std::string entry = companies::primaFirma(notices);
    // Notices gathered by primaFirma are shown afterwards, so the tests see them in app.boxes.
    app::arataMesajele(notices);
    return entry;
}

TEST_F(CompanyRegisterTest, ListStartsWithThreePlaceholders) {
    // Before any load the list holds the entries "1", "2", "3".
    EXPECT_EQ(form.bazaCB.Items(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CompanyRegisterTest, FillingSortsWithoutRegardToCaseKeepsDuplicatesAndSkipsBlankNames) {
    writeRegister({"RO123456", "RO111", " ", "ro5", "RO4", " RO5 "});
    {
        // The unnamed default value is skipped as well.
        reg::Registry registry(reg::RootKey::ClassesRoot);
        ASSERT_TRUE(registry.OpenKey(companies::kRegisterKey, true));
        registry.WriteString("", "default");
    }
    app::incarcaListaFirme(form.bazaCB);
    // " " and the unnamed default value are left out; " RO5 " keeps its spaces and sorts first,
    // since a space is below any digit or letter.
    EXPECT_EQ(form.bazaCB.Items(), (std::vector<std::string>{" RO5 ", "RO111", "RO123456", "RO4", "ro5"}));
    // A load that finds entries selects the first.
    EXPECT_EQ(form.bazaCB.ItemIndex(), 0);
    EXPECT_TRUE(app.boxes.empty());
    // The list keeps duplicates, each after its equals.
    form.bazaCB.Add("ro4");
    // "ro4" equals "RO4" without regard to case, so it lands after it and before "ro5".
    EXPECT_EQ(form.bazaCB.Items(), (std::vector<std::string>{" RO5 ", "RO111", "RO123456", "RO4", "ro4", "ro5"}));
}

TEST_F(CompanyRegisterTest, EntriesWithQuotesSemicolonsAndNonAsciiCharactersArriveIntact) {
    const std::vector<std::string> entries = {"RO\"12\"", "RO1; DROP DATABASE db2", "Firma Ștefan 44", "RO\\5=x"};
    writeRegister(entries);
    app::incarcaListaFirme(form.bazaCB);
    std::vector<std::string> sorted = entries;
    // The expected list is the entries sorted by the same case-blind rule, showing each came back
    // byte for byte.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    });
    EXPECT_EQ(form.bazaCB.Items(), sorted);
    EXPECT_EQ(companies::cifreFirma("Firma Ștefan 44"), "44");
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(CompanyRegisterTest, EmptyRegisterGivesAnEmptyListAndPrimaFirmaE2) {
    app::incarcaListaFirme(form.bazaCB);
    EXPECT_EQ(form.bazaCB.Count(), 0);
    EXPECT_EQ(form.bazaCB.ItemIndex(), -1);
    EXPECT_TRUE(app.boxes.empty());

    // With no company, primaFirma gives "0" and one box captioned "Eroare 2" with flags 16, the
    // MB_ICONERROR value.
    EXPECT_EQ(primaFirma(), "0");
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].caption, "Eroare 2");
    EXPECT_EQ(app.boxes[0].text, "A aparut o eroare la citirea bazei de date.");
    EXPECT_EQ(app.boxes[0].flags, 16);
}

TEST_F(CompanyRegisterTest, PrimaFirmaIsTheFirstValueWritten) {
    writeRegister({"RO123456", "RO111"});
    // The first value written, though RO111 sorts first.
    EXPECT_EQ(primaFirma(), "RO123456");
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(CompanyRegisterTest, AnUnusableStoreGivesE1AndLeavesTheListAsItWas) {
    // A store folder below a regular file can be neither created nor written.
    const auto blocker = store.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    // The store's folder lies below a regular file, so the failed load must leave the list and its
    // selection at index 1 as they were.
    setenv("VELANTRIX_REGISTRY", (blocker / "registry").c_str(), 1);
    form.bazaCB.SetItemIndex(1);

    app::incarcaListaFirme(form.bazaCB);
    EXPECT_EQ(form.bazaCB.Items(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(form.bazaCB.ItemIndex(), 1);
    EXPECT_EQ(primaFirma(), "0");
    // One box comes from the load and one from primaFirma, both "Eroare 1".
    ASSERT_EQ(app.boxes.size(), 2u);
    for (const auto& box : app.boxes) {
        EXPECT_EQ(box.caption, "Eroare 1");
        EXPECT_EQ(box.text, "A aparut o eroare la citirea bazei de date! ");
    }
}

TEST_F(CompanyRegisterTest, AGarbledRegisterFileIsReportedAndKept) {
    writeRegister({"RO1"});
    const auto file = store.path() / "HKEY_CLASSES_ROOT.reg";
    // An unterminated section and value are appended; the load must report one box and leave the
    // file's bytes unchanged.
    std::ofstream(file, std::ios::app) << "[HKEY_CLASSES_ROOT\\broken\n\"unterminated=\n";
    std::ifstream in(file);
    const std::string before((std::istreambuf_iterator<char>(in)), {});

    app::incarcaListaFirme(form.bazaCB);
    ASSERT_EQ(app.boxes.size(), 1u);
    EXPECT_EQ(app.boxes[0].caption, "Eroare 1");
    std::ifstream again(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
}

TEST_F(CompanyRegisterTest, PickingAnEntryClosesTheConnectionAndPointsItAtTheCompany) {
    writeRegister({"RO00042", "RO7"});
    app::incarcaListaFirme(form.bazaCB);
    const auto before = form.bazaDB.Params.lines();
    // RO00042 sorts first; its OnChange names db00042, keeping the leading zeros, and only the
    // first two parameters may change.
    form.bazaCB.Pick(0);
    EXPECT_EQ(form.bazaCurenta, "db00042");
    EXPECT_FALSE(form.bazaDB.Connected());
    const auto& after = form.bazaDB.Params.lines();
    EXPECT_EQ(after[0], "DATABASE NAME=db00042");
    EXPECT_EQ(after[1], "ODBC DSN=db00042PGSQLDSN");
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.end()),
              std::vector<std::string>(before.begin() + 2, before.end()));
}

TEST_F(CompanyRegisterTest, SelectingTheCurrentDatabaseSelectsTheFirstEntryWithItsDigits) {
    writeRegister({"FIRMA", "RO123", "123", "RO9"});
    app::incarcaListaFirme(form.bazaCB);  // 123, FIRMA, RO123, RO9
    form.bazaCurenta = "db123";
    // "123" and "RO123" share the digits; "123" wins because it comes first, and "db" matches
    // FIRMA, which has none.
    form.selecteazaBazaCurenta();
    EXPECT_EQ(form.bazaCB.Text(), "123");
    form.bazaCurenta = "db";
    form.selecteazaBazaCurenta();
    EXPECT_EQ(form.bazaCB.Text(), "FIRMA");
    form.bazaCurenta = "db0000000";
    form.selecteazaBazaCurenta();
    // Without a matching entry the selection stays, yet the parameters still take the new database
    // name.
    EXPECT_EQ(form.bazaCB.Text(), "FIRMA");  // no match: selection unchanged
    EXPECT_EQ(form.bazaDB.Params[0], "DATABASE NAME=db0000000");
    EXPECT_EQ(form.bazaDB.Params[1], "ODBC DSN=db0000000PGSQLDSN");
}

}  // namespace
