// costdesk-admin's commands run as a user runs them, on both engines: the
// set-up commands refusing what exists, the PDF and the sheet read back, the
// monthly run issuing once even when killed part-way, and cancellation of
// unpaid invoices only.
#include "billing/ListingSheet.h"
#include "billing/PeriodListings.h"
#include "billing/YearOverview.h"
#include "core/ThaiDate.h"
#include "data/Backup.h"
#include "data/Cafeterias.h"
#include "data/CostTypes.h"
#include "data/FixCosts.h"
#include "data/Invoices.h"
#include "data/Schema.h"
#include "data/UserTable.h"
#include "print/PrintChecks.h"
#include "support/ExportChecks.h"
#include "support/Samples.h"
#include "support/TestDatabase.h"
#include "xlsx/XlsxReadBack.h"

#include <QJsonArray>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// The passwords of the accounts seed() adds. A command that names a person
// (--user) on a server signs in as them, reading the password from standard
// input: admin() gives it when no other input is given.
QHash<QString, QString> passwords;

QByteArray signInInput(const QStringList& args)
{
    const qsizetype user = args.indexOf(QStringLiteral("--user"));
    return user >= 0 && user + 1 < args.size() ? passwords.value(args.at(user + 1)).toUtf8() + '\n' : QByteArray();
}

// extra: environment variables set for this run only; umask: the mask the
// command runs under; input: what it reads on standard input.
Outcome admin(const QStringList& args, const QList<std::pair<QString, QString>>& extra = {}, mode_t umask = 022,
              const QByteArray& input = {})
{
    QProcess p;
    p.setChildProcessModifier([umask] { ::umask(umask); });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(COSTDESK_ADMIN), args);
    p.write(input.isEmpty() ? signInInput(args) : input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

void addShop(Database& db, int i, int fixedCosts)
{
    CafeteriaTable::Shop shop = Samples::shop();
    shop.code = QStringLiteral("CF2570%1").arg(i, 4, 10, QLatin1Char('0'));
    shop.name = QStringLiteral("ร้านที่ %1").arg(i);
    CafeteriaTable::insertShop(db, shop);
    for (int k = 1; k <= fixedCosts; ++k)
        FixCostTable::insert(db, shop.code, QStringLiteral("00%1").arg(k), Money::fromSatang(10000 * k));
}

void seed(Database& db)
{
    for (int k = 1; k <= 9; ++k)
        CostTypeTable::insert(db, {QStringLiteral("00%1").arg(k), QStringLiteral("ค่าใช้จ่าย %1").arg(k)});
    UserAccount clerk;
    clerk.id = 1;
    clerk.userName = QStringLiteral("clerk");
    clerk.password = QStringLiteral("clerk3");
    clerk.section = 3;
    UserTable::insert(db, clerk);
    UserAccount admin = clerk;
    admin.id = 2;
    admin.userName = QStringLiteral("admin");
    admin.password = QStringLiteral("admin9");
    admin.section = 9;
    UserTable::insert(db, admin);
    passwords = {{clerk.userName, clerk.password}, {admin.userName, admin.password}};
}

void storeInvoice(Database& db, const QString& number, const QString& status, const QString& due)
{
    Samples::store(db, {.number = number,
                        .status = status,
                        .lines = {{1, QStringLiteral("001"), QStringLiteral("ค่าเช่าพื้นที่"), Money::fromSatang(252850), QString()}},
                        .due = due});
}

} // namespace

class TestAdminCommands : public QObject {
    Q_OBJECT
private slots:
    void setUpCommandsRefuseWhatExists_data() { TestDatabase::addEngineRows(); }
    void setUpCommandsRefuseWhatExists()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        const QString url = t.url();
        // What a command that succeeds says, on stdout only. Every run checks
        // the schema, and on PostgreSQL that once printed a NOTICE each time.
        const auto done = [](const QStringList& args, const QByteArray& input = {}) {
            const Outcome r = admin(args, {}, 022, input);
            return r.code == 0 && r.err.isEmpty() ? r.out : QStringLiteral("exit %1: %2").arg(r.code).arg(r.err);
        };
        const auto refused = [](const QStringList& args, const QString& message) {
            const Outcome r = admin(args, {}, 022, "other\n");
            QCOMPARE(r.code, 2);
            QCOMPARE(r.err, QStringLiteral("costdesk-admin: ") + message + u'\n');
        };

        // The password from standard input, never an argument.
        QCOMPARE(done({"add-user", url, "1", "somchai", "9", "นาย", "สมชาย", "ใจดี"}, "Somchai-2569\n"),
                 QStringLiteral("added user somchai\n"));
        refused({"add-user", url, "2", "somchai", "6"}, "ชื่อผู้ใช้ somchai มีในระบบแล้ว ไม่สามารถเพิ่มได้");
        refused({"add-user", url, "1", "somsri", "6"}, "ID 1 มีในระบบแล้ว ไม่สามารถเพิ่มได้");
        for (const char* level : {"7", "1", "x"})
            refused({"add-user", url, "2", "somsri", QString::fromLatin1(level)},
                    QStringLiteral("ระดับสิทธิ์ต้องเป็น 3, 6 หรือ 9: ") + QString::fromLatin1(level));
        QCOMPARE(admin({"add-user", url, "2", "somsri", "6"}, {}, 022, "").code, 2);  // no password given
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_USER")), 1);
        QCOMPARE(UserTable::signIn(t.db(), QStringLiteral("somchai"), QStringLiteral("Somchai-2569"))->section, 9);

        QCOMPARE(done({"add-location", url, "02", "อาคารเรียนรวม 1"}), QStringLiteral("เพิ่มสถานที่ 02 อาคารเรียนรวม 1 แล้ว\n"));
        QCOMPARE(done({"add-location", url, " 01 ", "โรงอาหารกลาง"}), QStringLiteral("เพิ่มสถานที่ 01 โรงอาหารกลาง แล้ว\n"));
        refused({"add-location", url, "01", "โรงอาหารหอพักนักศึกษา"}, "รหัสสถานที่ 01 มีในระบบแล้ว ไม่สามารถเพิ่มได้");
        refused({"add-location", url, "03", "โรงอาหารกลาง"}, "สถานที่ โรงอาหารกลาง มีในระบบแล้ว ไม่สามารถเพิ่มได้");
        QCOMPARE(done({"list-locations", url}), QStringLiteral("01\tโรงอาหารกลาง\n02\tอาคารเรียนรวม 1\n"));
        // What the shop register offers.
        QCOMPARE(CafeteriaTable::places(t.db()).size(), 2);
        QVERIFY(CafeteriaTable::places(t.db()).contains(QStringLiteral("โรงอาหารกลาง")));

        QCOMPARE(done({"add-cost-type", url, "001", "ค่าเช่าพื้นที่"}), QStringLiteral("เพิ่มค่าใช้จ่าย 001 ค่าเช่าพื้นที่ แล้ว\n"));
        refused({"add-cost-type", url, " 001", "ค่าไฟฟ้า"}, "รหัสค่าใช้จ่ายนี้มีในระบบแล้ว ไม่สามารถเพิ่มได้");
        refused({"add-cost-type", url, "0001", "ค่าไฟฟ้า"}, "รหัสค่าใช้จ่ายต้องมี 1 ถึง 3 ตัวอักษร: 0001");
        QCOMPARE(CostTypeTable::findByCode(t.db(), QStringLiteral("001"))->name, QStringLiteral("ค่าเช่าพื้นที่"));
        QCOMPARE(CostTypeTable::listByCode(t.db()).size(), 1);
    }

    void printsInvoicesIntoOnePdf_data() { TestDatabase::addEngineRows(); }
    void printsInvoicesIntoOnePdf()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        storeInvoice(t.db(), QStringLiteral("2570/00001"), QStringLiteral("A"), QStringLiteral("05/12/2569"));
        storeInvoice(t.db(), QStringLiteral("2570/00002"), QStringLiteral("P"), QStringLiteral("06/12/2569"));
        storeInvoice(t.db(), QStringLiteral("2570/00003"), QStringLiteral("A"), QStringLiteral("07/01/2570"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("due.pdf"));

        Outcome r = admin({"print-invoices", t.url(), "--pdf", pdf, "--due-from", "1/12/2569", "--due-to", "31/12/2569"});
        QCOMPARE(r.code, 0);
        if (!PrintChecks::hasPdfToText())
            QSKIP("pdftotext is not installed");
        QStringList pages = PrintChecks::pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(PrintChecks::squeezed(pages.at(1)).contains(QStringLiteral("2570/00002")));
        QVERIFY(PrintChecks::squeezed(pages.at(0)).contains(QStringLiteral("สองพันห้าร้อยยี่สิบแปดบาทห้าสิบสตางค์")));

        r = admin({"print-invoices", t.url(), "--pdf", pdf, "--number", "2570/00003", "--number", "2570/00001"});
        QCOMPARE(r.code, 0);
        pages = PrintChecks::pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        QVERIFY(PrintChecks::squeezed(pages.at(0)).contains(QStringLiteral("2570/00003")));
        // The document says what it holds, in its own title.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QStringLiteral("ใบแจ้งการชำระเงิน 2570/00003 – 2570/00001")));
        r = admin({"print-invoices", t.url(), "--pdf", pdf, "--due-from", "1/12/2569", "--due-to", "31/12/2569",
                   "--status", "A"});
        QCOMPARE(PrintChecks::pdfPages(pdf).size(), 1);

        // Refusals leave no file behind, not even a half-written one.
        const QString other = dir.filePath(QStringLiteral("other.pdf"));
        QCOMPARE(admin({"print-invoices", t.url(), "--pdf", other, "--number", "2570/09999"}).code, 1);
        QCOMPARE(admin({"print-invoices", t.url(), "--pdf", other, "--due-from", "31/02/2569", "--due-to", "1/3/2569"}).code, 2);
        QCOMPARE(admin({"print-invoices", "mysql://x", "--pdf", other, "--number", "1"}).code, 1);
        QCOMPARE(admin({"print-invoices", t.url(), "--pdf", dir.filePath("none/x.pdf"), "--number", "2570/00001"}).code, 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"due.pdf"}));
    }

    void wrongBillerIdIsReportedAndPrintingGoesOn()
    {
        TestDatabase t;
        seed(t.db());
        storeInvoice(t.db(), QStringLiteral("2570/00001"), QStringLiteral("A"), QStringLiteral("05/12/2569"));
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("config/costdesk/costdesk.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        const QList<std::pair<QString, QString>> env = {{QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config")}};
        const QStringList print = {"print-invoices", t.url(), "--pdf", dir.filePath(QStringLiteral("a.pdf")),
                                   "--number", "2570/00001"};
        const QString wrong = QStringLiteral("costdesk-admin: ค่าตั้ง [billpayment] billerId = \"0994-0001-6550\" ไม่ถูกต้อง: "
                                             "ต้องเป็นตัวเลข 15 หลัก ใบแจ้งหนี้จะพิมพ์โดยไม่มีคิวอาร์โค้ดและบาร์โค้ด (แฟ้ม %1)")
                                  .arg(ini);
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("billpayment/billerId"), QStringLiteral("0994-0001-6550"));
        }
        Outcome r = admin(print, env);
        // A warning: the invoice is still written, without the bank's codes.
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.split(u'\n').contains(wrong), qPrintable(r.err));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));
        // Said even when nothing is printed.
        r = admin({"print-invoices", t.url(), "--pdf", dir.filePath(QStringLiteral("b.pdf")), "--number", "2570/09999"},
                  env);
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.split(u'\n').contains(wrong));

        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("billpayment/billerId"), QStringLiteral("099400016550100"));
        }
        r = admin(print, env);
        QCOMPARE(r.code, 0);
        QVERIFY2(!r.err.contains(QStringLiteral("billerId")), qPrintable(r.err));
    }

    void storedDatesFollowTheDatabasesZone_data() { TestDatabase::addEngineRows(); }
    void storedDatesFollowTheDatabasesZone()
    {
        // The command runs in UTC; the invoices it issues carry the database
        // zone's date, time and budget year. Kiritimati (UTC+14) is a day
        // ahead of UTC from 10:00 UTC on.
        QFETCH(ConnectionSettings::Engine, engine);
        const QTimeZone zone("Pacific/Kiritimati");
        TestDatabase t(engine, QString::fromUtf8(zone.id()));
        seed(t.db());
        addShop(t.db(), 1, 1);
        const QDateTime before = QDateTime::currentDateTimeUtc().toTimeZone(zone);
        const Outcome r = admin({"issue-monthly", t.url(), "--month", "01/2570", "--due", "15/01/2570", "--user", "clerk"},
                                {{QStringLiteral("TZ"), QStringLiteral("UTC")}});
        const QDateTime after = QDateTime::currentDateTimeUtc().toTimeZone(zone);
        QCOMPARE(r.code, 0);
        const Row row = t.db().select(QStringLiteral("SELECT Invoice_no, Date_Entry, Time_Entry FROM T_PayIn_Main")).first();
        const QString date = row.text(QStringLiteral("Date_Entry"));
        QVERIFY2(date == CurrentDateText(before) || date == CurrentDateText(after), qPrintable(date));
        QVERIFY(row.text(QStringLiteral("Invoice_no")).startsWith(BudgetYearOf(date) + QLatin1Char('/')));
        const QTime time = QTime::fromString(row.text(QStringLiteral("Time_Entry")), QStringLiteral("HH:mm:ss"));
        QVERIFY2(time.isValid() && (qAbs(time.secsTo(before.time())) < 120 || qAbs(time.secsTo(after.time())) < 120),
                 qPrintable(row.text(QStringLiteral("Time_Entry"))));
        QVERIFY(t.db().select(QStringLiteral("SELECT Run_At FROM T_Monthly_Run")).first().text(0).startsWith(date + u' '));
    }

    void initRecordsTheEmbeddedZone()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("a.sqlite"));
        QCOMPARE(admin({"init", url, "--timezone", "Asia/Tokyo"}).code, 0);
        QCOMPARE(Database::open(ConnectionSettings::fromUrl(url))->clockZone().id(), QByteArray("Asia/Tokyo"));
        const QString plain = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("b.sqlite"));
        QCOMPARE(admin({"init", plain}).code, 0);
        QCOMPARE(Database::open(ConnectionSettings::fromUrl(plain))->clockZone().id(), QByteArray("Asia/Bangkok"));
        const Outcome unknown = admin({"init", QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("c.sqlite")),
                                       "--timezone", "Bangkok"});
        QCOMPARE(unknown.code, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("Bangkok")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("c.sqlite"))));
        QCOMPARE(admin({"init", plain + QStringLiteral("x"), "--timezone"}).code, 2);
    }

    void exportsTheSheetTheWindowWrites_data() { TestDatabase::addEngineRows(); }
    void exportsTheSheetTheWindowWrites()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        // The database's clock far from this computer's (UTC+14).
        TestDatabase t(engine, QStringLiteral("Pacific/Kiritimati"));
        seed(t.db());
        storeInvoice(t.db(), QStringLiteral("2570/00001"), QStringLiteral("A"), QStringLiteral("05/12/2569"));
        storeInvoice(t.db(), QStringLiteral("2570/00002"), QStringLiteral("C"), QStringLiteral("06/12/2569"));
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("due.xlsx"));
        const QDateTime before = t.db().serverNow();
        const Outcome r = admin({"export", t.url(), "--report", "due", "--from", "01/12/2569", "--to", "31/12/2569",
                                 "--xlsx", xlsx});
        const QDateTime after = t.db().serverNow();
        QCOMPARE(r.code, 0);
        // Written where it was told, under that name alone.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("due.xlsx")});
        QCOMPARE(admin({"export", t.url(), "--report", "monthly", "--from", "01/12/2569", "--to", "31/12/2569",
                        "--xlsx", xlsx}).code,
                 2);
        QString error;
        const std::optional<QJsonObject> sheet = xlsxcheck::readBack(xlsx, error);
        if (!sheet)
            QSKIP(qPrintable(error));
        const QJsonObject cells = sheet->value("cells").toObject();
        QCOMPARE(cells.value("A1").toObject().value("value").toString(), QStringLiteral("รายงานใบแจ้งการชำระเงิน"));
        QCOMPARE(cells.value("F6").toObject().value("value").toString(), QStringLiteral("ยกเลิก"));
        QCOMPARE(cells.value("E7").toObject().value("value").toDouble(), 5057.0);
        QCOMPARE(cells.value("D7").toObject().value("value").toString(), QStringLiteral("รวมทั้งสิ้น "));
        // The footer's moment is the database's, not this computer's.
        const QString footer = sheet->value("footer").toObject().value("right").toString();
        QStringList footers;
        for (const exportcheck::Stamp& s : exportcheck::stampsBetween(QString(), before, after))
            footers << s.footer;
        QVERIFY2(footers.contains(footer), qPrintable(footer));
    }

    // costdesk-admin export takes every listing from its description: its
    // name and fields in the usage and as options, and the very sheet the
    // window writes of the same rows, cell for cell.
    // The overview window's page, without a display: its totals are the
    // routine's on the database's day; a year that is none writes nothing.
    void exportsTheYearsOverviewPage_data() { TestDatabase::addEngineRows(); }
    void exportsTheYearsOverviewPage()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        Samples::store(t.db(), {.number = QStringLiteral("2570/00001"), .satang = 123456, .due = QStringLiteral("15/10/2569"),
                                .dateEntry = QStringLiteral("01/10/2569")});
        Samples::store(t.db(), {.number = QStringLiteral("2570/00002"), .status = QStringLiteral("P"), .satang = 50000,
                                .payInDate = QStringLiteral("02/11/2569"), .due = QStringLiteral("31/10/2569"),
                                .dateEntry = QStringLiteral("02/10/2569")});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("overview.pdf"));
        const Outcome r = admin({"export", t.url(), "--report", "overview", "--year", "2570", "--pdf", pdf},
                                {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const YearOverview::Figures figures =
            YearOverview::Compute(t.db(), QStringLiteral("2570"), CurrentDateText(t.db().serverNow()));
        QCOMPARE(FormatAmount(figures.billed), QStringLiteral("1,734.56"));
        if (!PrintChecks::hasPdfToText())
            QSKIP("pdftotext is not installed");
        const QStringList pages = PrintChecks::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        for (const OverviewTotal& total : OverviewTotals(figures))
            QVERIFY2(pages.first().contains(total.value), qPrintable(total.value + u'\n' + pages.first()));
        QVERIFY(pages.first().contains(QStringLiteral("ภาพรวมปีงบประมาณ 2570")));

        const QString other = dir.filePath(QStringLiteral("other.pdf"));
        for (const char* year : {"2026", "25x0", "257"})
            QCOMPARE(admin({"export", t.url(), "--report", "overview", "--year", year, "--pdf", other}).code, 2);
        QCOMPARE(admin({"export", t.url(), "--report", "overview", "--year", "2570", "--xlsx", other}).code, 2);
        QVERIFY(!QFile::exists(other));
    }

    void exportTakesEveryListingFromItsDescription()
    {
        TestDatabase t;
        seed(t.db());
        const QList<InvoiceLine> lines = {
            {1, QStringLiteral("001"), QStringLiteral("ค่าเช่าพื้นที่"), Money::fromSatang(252850), QString()},
            {2, QStringLiteral("002"), QStringLiteral("ค่าไฟฟ้า"), Money::fromSatang(7525), QString()}};
        Samples::store(t.db(), {.number = QStringLiteral("2570/00001"), .lines = lines, .due = QStringLiteral("05/12/2569")});
        Samples::store(t.db(), {.number = QStringLiteral("2570/00002"), .status = QStringLiteral("R"),
                                .payInDate = QStringLiteral("10/12/2569"), .lines = lines.mid(0, 1),
                                .due = QStringLiteral("06/12/2569"), .rvNo = QStringLiteral("123"),
                                .rvDate = QStringLiteral("11/12/2569")});
        const Outcome usage = admin({"export"});
        QCOMPARE(usage.code, 2);
        QTemporaryDir dir;
        for (const ListingDescription* listing : PeriodListings::all()) {
            QVERIFY2(usage.err.contains(listing->name), qPrintable(usage.err));
            const QString xlsx = dir.filePath(listing->name + QStringLiteral(".xlsx"));
            QStringList args = {"export", t.url(), "--report", listing->name, "--xlsx", xlsx};
            ListingValues values;
            for (const ListingField& f : listing->fields) {
                const QString option = QStringLiteral("--") + f.key;
                QVERIFY2(usage.err.contains(option), qPrintable(option));
                QString value;
                if (f.kind == ListingField::Kind::Date)
                    value = f.start == ListingField::Start::FirstOfMonth ? QStringLiteral("01/12/2569")
                                                                         : QStringLiteral("31/12/2569");
                else if (f.kind == ListingField::Kind::CostType)
                    value = QStringLiteral("001");
                else if (f.kind == ListingField::Kind::Choice)
                    value = f.words.value(1); // paid ones only
                else
                    continue;
                args << option << value;
                values.set(f.key, value);
            }
            const Outcome r = admin(args);
            QVERIFY2(r.code == 0, qPrintable(r.err));
            const auto rows = std::make_shared<const ListingRows>(listing->rows(t.db(), values));
            QVERIFY(!rows->isEmpty());
            const SheetDescription expected = ListingSheet(*listing, values, rows);

            QString error;
            const std::optional<QJsonObject> sheet = xlsxcheck::readBack(xlsx, error);
            if (!sheet)
                QSKIP(qPrintable(error));
            const QJsonObject cells = sheet->value("cells").toObject();
            const int sheetRows = 4 + rows->size();
            QCOMPARE(sheet->value("maxRow").toInt(), sheetRows + 1); // the column formats under the table
            for (int row = 0; row < sheetRows; ++row) {
                for (int c = 0; c < listing->columns.size(); ++c) {
                    const QString ref = QChar(u'A' + c) + QString::number(row + 1);
                    const QJsonObject got = cells.value(ref).toObject();
                    const CellValue want = expected.value(row, c);
                    const QString where = listing->name + u' ' + ref;
                    switch (want.type) {
                    case CellValue::Type::Blank:
                        QVERIFY2(got.isEmpty() || got.value("type").toString() == QLatin1String("blank"), qPrintable(where));
                        break;
                    case CellValue::Type::Number:
                        QVERIFY2(got.value("type").toString() == QLatin1String("number"), qPrintable(where));
                        QCOMPARE(got.value("value").toDouble(), want.number);
                        break;
                    case CellValue::Type::Text:
                        QVERIFY2(got.value("type").toString() == QLatin1String("text"), qPrintable(where));
                        QCOMPARE(got.value("value").toString(), want.text);
                        break;
                    }
                }
            }
        }
    }

    void monthlyRunIssuesOnce_data() { TestDatabase::addEngineRows(); }
    void monthlyRunIssuesOnce()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        addShop(t.db(), 1, 3);
        addShop(t.db(), 2, 9);  // two invoices: seven lines and two
        addShop(t.db(), 3, 0);  // no fixed costs: nothing
        const QStringList run = {"issue-monthly", t.url(), "--month", "01/2570", "--due", "15/01/2570", "--user", "clerk"};

        Outcome r = admin(run + QStringList{"--dry-run"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.count(QStringLiteral("CF2570")), 3);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main")), 0);

        r = admin(run);
        QCOMPARE(r.code, 0);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main")), 3);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Detail")), 12);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Monthly_Run")), 3);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT MAX(In_Order) FROM T_PayIn_Detail")), 7);
        const std::optional<Invoice> second =
            InvoiceTable::find(t.db(), t.db().select(QStringLiteral("SELECT Invoice_no FROM T_Monthly_Run WHERE "
                                                                    "Cafeteria_Code = 'CF25700002' AND Part = 2"))
                                           .first()
                                           .text(0));
        QVERIFY(second.has_value());
        QCOMPARE(second->lines.size(), 2);
        QCOMPARE(second->payTotal, Money::fromSatang(170000));  // costs 8 and 9
        QCOMPARE(second->dateMustPay, QStringLiteral("15/01/2570"));
        QCOMPARE(second->userEntry, QStringLiteral("clerk"));
        QCOMPARE(second->status, QStringLiteral("A"));

        r = admin(run);  // the same month again
        QCOMPARE(r.code, 0);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main")), 3);
        QCOMPARE(admin({"issue-monthly", t.url(), "--month", "13/2570", "--due", "15/01/2570", "--user", "clerk"}).code, 2);
        QCOMPARE(admin({"issue-monthly", t.url(), "--month", "01/2570", "--due", "15/01/2570", "--user", "nobody"}).code, 2);
        // A Christian-era year, for the due date or the month, issues nothing.
        const Outcome ce = admin({"issue-monthly", t.url(), "--month", "01/2570", "--due", "15/01/2027", "--user", "clerk"});
        QCOMPARE(ce.code, 2);
        QVERIFY(ce.err.contains(QStringLiteral("15/01/2027")));
        QCOMPARE(admin({"issue-monthly", t.url(), "--month", "01/2027", "--due", "15/01/2570", "--user", "clerk"}).code, 2);
        // Due before the month begins: refused as the window refuses it.
        const Outcome early = admin({"issue-monthly", t.url(), "--month", "02/2570", "--due", "31/01/2570", "--user", "clerk"});
        QCOMPARE(early.code, 2);
        QVERIFY(early.err.contains(QStringLiteral("01/02/2570")));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main")), 3);
    }

    void killedMonthlyRunResumes_data() { TestDatabase::addEngineRows(); }
    void killedMonthlyRunResumes()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        constexpr int kShops = 400;
        {
            Database::Transaction tx(t.db());
            for (int i = 1; i <= kShops; ++i)
                addShop(t.db(), i, 2);
            tx.commit();
        }
        const QStringList run = {"issue-monthly", t.url(), "--month", "01/2570", "--due", "15/01/2570", "--user", "clerk"};
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(COSTDESK_ADMIN), run);
        QVERIFY(child.waitForStarted());
        child.write(signInInput(run));
        child.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Monthly_Run")) > 30, 60000);
        child.kill();
        QVERIFY(child.waitForFinished());
        const int before = countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Monthly_Run"));
        QVERIFY2(before < kShops, "the run ended before it could be interrupted");

        QCOMPARE(admin(run).code, 0);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Monthly_Run")), kShops);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main")), kShops);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(DISTINCT Cafeteria_Code) FROM T_PayIn_Main")), kShops);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Detail")), 2 * kShops);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT Invoice_Runno FROM TR_Invoice_Runno")), kShops + 1);
    }

    void cancelsUnpaidInvoicesOnly_data() { TestDatabase::addEngineRows(); }
    void cancelsUnpaidInvoicesOnly()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        storeInvoice(t.db(), QStringLiteral("2570/00001"), QStringLiteral("A"), QStringLiteral("05/12/2569"));
        storeInvoice(t.db(), QStringLiteral("2570/00002"), QStringLiteral("P"), QStringLiteral("05/12/2569"));
        storeInvoice(t.db(), QStringLiteral("2570/00003"), QStringLiteral("R"), QStringLiteral("05/12/2569"));
        const auto cancel = [&](const char* number) {
            return admin({"cancel-invoice", t.url(), QString::fromLatin1(number), "--user", "admin", "--reason",
                          "ออกใบแจ้งหนี้ซ้ำ"});
        };
        QCOMPARE(cancel("2570/00001").code, 0);
        QCOMPARE(InvoiceTable::findHeader(t.db(), QStringLiteral("2570/00001"))->status, QStringLiteral("C"));
        QCOMPARE(t.db().select(QStringLiteral("SELECT Reason, Cancelled_By FROM T_Invoice_Cancel")).first().text(0),
                 QStringLiteral("ออกใบแจ้งหนี้ซ้ำ"));
        QVERIFY(InvoiceTable::searchUnpaid(t.db(), true, QString()).isEmpty());  // gone from the reprint list

        for (const char* number : {"2570/00002", "2570/00003", "2570/00001", "2570/09999"}) {
            const Outcome r = cancel(number);
            QCOMPARE(r.code, 1);
            QVERIFY(!r.err.trimmed().isEmpty());
        }
        QCOMPARE(InvoiceTable::findHeader(t.db(), QStringLiteral("2570/00002"))->status, QStringLiteral("P"));
        QCOMPARE(InvoiceTable::findHeader(t.db(), QStringLiteral("2570/00003"))->status, QStringLiteral("R"));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Invoice_Cancel")), 1);
        // The number stays taken.
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main WHERE Invoice_no = '2570/00001'")), 1);
        QCOMPARE(admin({"cancel-invoice", t.url(), "2570/00001", "--user", "admin"}).code, 2);
    }

    // Accounts kept without SQL: the password never an argument, each change
    // refusing what add-user refuses, a disabled account that cannot sign in
    // nor be named by a command, and only a level that may do it in the
    // windows recorded as who did it.
    void accountsAreKeptWithoutSql_data() { TestDatabase::addEngineRows(); }
    void accountsAreKeptWithoutSql()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        storeInvoice(t.db(), QStringLiteral("2570/00001"), QStringLiteral("A"), QStringLiteral("05/12/2569"));
        const QString url = t.url();

        Outcome r = admin({"set-password", url, "clerk"}, {}, 022, "Clerk-2570\n");
        QCOMPARE(r.code, 0);
        QVERIFY(!(r.out + r.err).contains(QLatin1String("Clerk-2570")));
        QVERIFY(!UserTable::signIn(t.db(), QStringLiteral("clerk"), QStringLiteral("clerk3")));
        QVERIFY(UserTable::signIn(t.db(), QStringLiteral("clerk"), QStringLiteral("Clerk-2570")));
        passwords[QStringLiteral("clerk")] = QStringLiteral("Clerk-2570");
        QCOMPARE(admin({"set-level", url, "clerk", "6"}).code, 0);
        QCOMPARE(UserTable::find(t.db(), QStringLiteral("clerk"))->section, 6);
        for (const QStringList& wrong : {QStringList{"set-level", url, "clerk", "7"}, QStringList{"set-level", url, "nobody", "3"},
                                          QStringList{"set-password", url, "nobody"}, QStringList{"disable-user", url, "nobody"},
                                          QStringList{"enable-user", url}}) {
            r = admin(wrong, {}, 022, "x\n");
            QVERIFY2(r.code == 2, qPrintable(wrong.join(u' ')));
        }
        QCOMPARE(admin({"set-level", url, "nobody", "3"}).err, QStringLiteral("costdesk-admin: ไม่พบชื่อผู้ใช้ nobody ในระบบ\n"));

        // Level 6 records no payments and issues no invoices; only 9 cancels.
        const QStringList cancel = {"cancel-invoice", url, "2570/00001", "--user", "clerk", "--reason", "ซ้ำ"};
        const QStringList issue = {"issue-monthly", url, "--month", "01/2570", "--due", "15/01/2570", "--user", "clerk"};
        r = admin(issue);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.err, QStringLiteral("costdesk-admin: ผู้ใช้ clerk (ระดับสิทธิ์ 6) ไม่มีสิทธิ์ออกใบแจ้งหนี้: ต้องเป็นระดับ 3, 9\n"));
        QCOMPARE(admin({"import-payments", url, "none.txt", "--user", "clerk"}).code, 2);
        QCOMPARE(admin({"set-level", url, "clerk", "3"}).code, 0);
        QCOMPARE(admin(issue).code, 0);
        QCOMPARE(admin(cancel).code, 2);
        QCOMPARE(Samples::statuses(t.db()).first(), QStringLiteral("A"));

        QCOMPARE(admin({"disable-user", url, "clerk"}).code, 0);
        QVERIFY(!UserTable::find(t.db(), QStringLiteral("clerk"))->enabled);
        r = admin(issue);
        QCOMPARE(r.err, QStringLiteral("costdesk-admin: บัญชีผู้ใช้ clerk ถูกระงับการใช้งาน\n"));
        QCOMPARE(admin({"enable-user", url, "clerk"}).code, 0);
        QVERIFY(UserTable::find(t.db(), QStringLiteral("clerk"))->enabled);
    }

    // Two add-user runs at the same instant with the same user name: the
    // database's key lets one through and the other is told in Thai.
    void simultaneousAddUsersTakeTheNameOnce_data() { TestDatabase::addEngineRows(); }
    void simultaneousAddUsersTakeTheNameOnce()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        for (int round = 0; round < 3; ++round) {
            std::vector<std::unique_ptr<QProcess>> runs;
            for (int i = 0; i < 4; ++i) {
                runs.push_back(std::make_unique<QProcess>());
                runs.back()->start(QStringLiteral(COSTDESK_ADMIN),
                                   {"add-user", t.url(), QString::number(round * 10 + i + 1), QStringLiteral("same%1").arg(round), "3"});
            }
            for (auto& p : runs) {
                p->write("Same-2570\n");
                p->closeWriteChannel();
            }
            int added = 0;
            for (auto& p : runs) {
                QVERIFY(p->waitForFinished(60000));
                const QString err = QString::fromUtf8(p->readAllStandardError());
                if (p->exitCode() == 0)
                    ++added;
                else
                    QVERIFY2(p->exitCode() == 2 && err.contains(QStringLiteral("มีในระบบแล้ว ไม่สามารถเพิ่มได้")), qPrintable(err));
            }
            QCOMPARE(added, 1);
            QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_USER WHERE Username = ?"), {QStringLiteral("same%1").arg(round)}), 1);
        }
    }

    // The sample bank file pays the first unpaid invoices exactly, one with
    // another amount and one reversed; the import reads it back: a dry run
    // records nothing, the import moves exactly the paid ones to P, and the
    // same file again records nothing.
    // Amounts beyond what the fields show are refused before anything is
    // written, and every failure the commands meet is said in Thai.
    void failuresAreSaidInThai_data() { TestDatabase::addEngineRows(); }
    void failuresAreSaidInThai()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        addShop(t.db(), 1, 0);
        addShop(t.db(), 2, 2);
        // Stored before the fields refused them: two lines that the columns
        // hold, and whose sum they do not (PostgreSQL) or no field shows (SQLite).
        for (const char* code : {"001", "002"})
            FixCostTable::insert(t.db(), QStringLiteral("CF25700001"), QString::fromLatin1(code),
                                 Money::fromSatang(999999999999999));
        // The refused part is said and the run goes on with the next shop;
        // the exit code tells a script that something was left.
        const QStringList issue = {"issue-monthly", t.url(), "--month", "01/2570", "--due", "15/01/2570", "--user", "clerk"};
        const QString refused = QStringLiteral("costdesk-admin: CF25700001 ส่วนที่ 1: จำนวนเงินเกินกว่าที่ระบบรองรับ "
                                               "(ไม่เกิน 99,999,999,999.99 บาท)\ncostdesk-admin: ออกไม่ได้ 1 ฉบับ\n");
        Outcome run = admin(issue);
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, refused);
        QCOMPARE(run.out, QStringLiteral("2570/00001  CF25700002  ร้านที่ 2  300.00\n"
                                         "ออกใบแจ้งหนี้ 1 ฉบับ รวม 300.00 บาท; ออกไปแล้วก่อนหน้านี้ 0 ฉบับ\n"));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main WHERE Cafeteria_Code = 'CF25700002'")), 1);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Detail")), 2);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Monthly_Run WHERE Cafeteria_Code = 'CF25700001'")), 0);
        // The refused part drew no number.
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT Invoice_Runno FROM TR_Invoice_Runno")), 2);
        // Run again, it is refused again, and the shop issued stays issued once.
        run = admin(issue);
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, refused);
        QCOMPARE(run.out, QStringLiteral("ออกใบแจ้งหนี้ 0 ฉบับ รวม 0.00 บาท; ออกไปแล้วก่อนหน้านี้ 1 ฉบับ\n"));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_PayIn_Main")), 1);

        // A file name longer than the file system takes, a folder that is not there.
        QTemporaryDir dir;
        const QStringList exportDue = {"export", t.url(), "--report", "due", "--from", "01/12/2569", "--to", "31/12/2569", "--xlsx"};
        const Outcome longName = admin(exportDue + QStringList{dir.filePath(QString(100, QChar(u'ก')) + QStringLiteral(".xlsx"))});
        QCOMPARE(longName.code, 1);
        QVERIFY2(longName.err.contains(QStringLiteral("ชื่อแฟ้มยาวเกินไป")), qPrintable(longName.err));
        const Outcome noFolder = admin(exportDue + QStringList{dir.filePath(QStringLiteral("gone/due.xlsx"))});
        QCOMPARE(noFolder.code, 1);
        QVERIFY2(noFolder.err.contains(QStringLiteral("ไม่พบโฟลเดอร์")), qPrintable(noFolder.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // A password typed into a URL despite the README is never printed, in
    // either form, however the URL is broken.
    void urlsArePrintedWithoutPasswords()
    {
        for (const char* url : {"postgresql://costdesk:Secret-2569@127.0.0.1:1/costdesk",
                                "postgresql://costdesk@127.0.0.1:1/costdesk?password=Secret-2569",
                                "postgresql:/costdesk:Secret-2569@127.0.0.1:1/costdesk",
                                "postgres//costdesk:Secret-2569@127.0.0.1:1/costdesk"}) {
            for (const QStringList& command : {QStringList{"list-locations", url}, QStringList{"init", url},
                                               QStringList{"backup", url, "x.sqlite"}}) {
                const Outcome r = admin(command);
                QVERIFY2(r.code != 0, url);
                QVERIFY2(!(r.out + r.err).contains(QLatin1String("Secret")), qPrintable(r.err));
            }
        }
        const Outcome r = admin({"list-locations", "postgresql:/costdesk:Secret-2569@127.0.0.1:1/costdesk"});
        QVERIFY2(r.err.contains(QStringLiteral("postgresql:/costdesk:****@127.0.0.1:1/costdesk")), qPrintable(r.err));
    }

    // Files keep to the user's umask; those with ID numbers or passwords are
    // the owner's alone whatever it is.
    void filesKeepToTheUmask()
    {
        TestDatabase t;
        seed(t.db());
        addShop(t.db(), 1, 1);
        storeInvoice(t.db(), QStringLiteral("2570/00001"), QStringLiteral("A"), QStringLiteral("05/12/2569"));
        QTemporaryDir dir;
        const auto octal = [](const QString& path) {
            struct stat st{};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        for (const mode_t umask : {mode_t(022), mode_t(077)}) {
            const QString n = QString::number(umask, 8);
            const QString invoices = dir.filePath(QStringLiteral("invoices-%1.pdf").arg(n));
            QCOMPARE(admin({"print-invoices", t.url(), "--pdf", invoices, "--number", "2570/00001"}, {}, umask).code, 0);
            const QString sheet = dir.filePath(QStringLiteral("due-%1.xlsx").arg(n));
            QCOMPARE(admin({"export", t.url(), "--report", "due", "--from", "01/12/2569", "--to", "31/12/2569", "--xlsx", sheet},
                           {}, umask).code,
                     0);
            const QString letters = dir.filePath(QStringLiteral("letters-%1.pdf").arg(n));
            QCOMPARE(admin({"print-reminders", t.url(), "--as-of", "01/01/2570", "--pdf", letters}, {}, umask).code, 0);
            const QString bank = dir.filePath(QStringLiteral("bank-%1.txt").arg(n));
            QCOMPARE(admin({"sample-bank-file", t.url(), bank, "--count", "1"}, {}, umask).code, 0);
            const QString backup = dir.filePath(QStringLiteral("backup-%1.sqlite").arg(n));
            QCOMPARE(admin({"backup", t.url(), backup}, {}, umask).code, 0);

            const int ordinary = 0666 & ~int(umask);
            QCOMPARE(octal(invoices), 0600);
            QCOMPARE(octal(backup), 0600);
            QCOMPARE(octal(sheet), ordinary);
            QCOMPARE(octal(letters), ordinary);
            QCOMPARE(octal(bank), ordinary);
        }
    }

    // Only upgrade changes the schema: a database of the oldest schema with
    // rows is refused by the other commands, upgraded (after a backup on
    // the embedded engine, after --backup-taken on a server) with its rows
    // intact; a second run changes nothing; a newer database is refused.
    void upgradeBringsAnOldDatabaseUp_data() { TestDatabase::addEngineRows(); }
    void upgradeBringsAnOldDatabaseUp()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine, Database::kDefaultTimeZone, 1);
        t.db().execute(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES ('001', 'ค่าเช่าพื้นที่')"));
        t.db().execute(QStringLiteral("INSERT INTO T_PayIn_Main (Invoice_no, Cafeteria_Code, Pay_Total, Invoice_Status) "
                                      "VALUES ('2570/00001', 'CF25700001', ?, 'A')"),
                       {t.db().money(Money::fromSatang(252850))});
        const int latest = Schema::latestVersion();
        const Outcome refused = admin({"list-locations", t.url()});
        QCOMPARE(refused.code, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("ฐานข้อมูลนี้เป็นรุ่น 1 ต้องปรับเป็นรุ่น %1").arg(latest))
                     && refused.err.contains(QStringLiteral("costdesk-admin upgrade ")),
                 qPrintable(refused.err));
        QCOMPARE(Schema::appliedVersion(t.db()), 1);

        const bool embedded = engine == ConnectionSettings::Engine::SQLite;
        if (!embedded) {
            const Outcome unbacked = admin({"upgrade", t.url()});
            QCOMPARE(unbacked.code, 2);
            QVERIFY2(unbacked.err.contains(QStringLiteral("pg_dump -Fc")), qPrintable(unbacked.err));
            QCOMPARE(Schema::appliedVersion(t.db()), 1);
        }
        const QStringList upgrade = embedded ? QStringList{"upgrade", t.url()} : QStringList{"upgrade", t.url(), "--backup-taken"};
        const Outcome done = admin(upgrade);
        QVERIFY2(done.code == 0, qPrintable(done.err));
        QVERIFY(done.out.startsWith(QStringLiteral("ฐานข้อมูลเป็นรุ่น 1 โปรแกรมนี้ใช้รุ่น %1\n").arg(latest)));
        QCOMPARE(Schema::appliedVersion(t.db()), latest);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM CostDesk_Schema")), latest);
        QCOMPARE(t.db().select(QStringLiteral("SELECT Pay_Total FROM T_PayIn_Main")).first().money(0), Money::fromSatang(252850));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM Tr_Cost_Type")), 1);
        if (embedded) {
            const QString backup = t.settings().path + QStringLiteral(".before-upgrade-v1.sqlite");
            QVERIFY(done.out.contains(backup));
            QVERIFY(Backup::Verify(backup).ok);
        }
        QCOMPARE(admin({"list-locations", t.url()}).code, 0);

        const Outcome again = admin(upgrade);
        QCOMPARE(again.code, 0);
        QVERIFY(again.out.endsWith(QStringLiteral("ฐานข้อมูลเป็นรุ่นปัจจุบันแล้ว ไม่มีอะไรต้องปรับ\n")));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM CostDesk_Schema")), latest);

        t.db().execute(QStringLiteral("INSERT INTO CostDesk_Schema (Version) VALUES (?)"), {latest + 1});
        for (const QStringList& command : {upgrade, QStringList{"list-locations", t.url()}}) {
            const Outcome newer = admin(command);
            QCOMPARE(newer.code, 2);
            QVERIFY2(newer.err.contains(QStringLiteral("ฐานข้อมูลนี้เป็นรุ่น %1 ใหม่กว่าที่โปรแกรมนี้ใช้ได้ (รุ่น %2)")
                                            .arg(latest + 1)
                                            .arg(latest)),
                     qPrintable(newer.err));
        }
    }

    void sampleBankFileIsImportedOnce_data() { TestDatabase::addEngineRows(); }
    void sampleBankFileIsImportedOnce()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        seed(t.db());
        for (int n = 1; n <= 6; ++n)
            storeInvoice(t.db(), QStringLiteral("2570/0000%1").arg(n), n == 2 ? QStringLiteral("P") : QStringLiteral("A"),
                         QStringLiteral("05/12/2569"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("BILL.TXT"));
        const QList<std::pair<QString, QString>> env = {{QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config")}};
        const QStringList import = {"import-payments", t.url(), file, "--user", "clerk"};

        Outcome r = admin({"sample-bank-file", t.url(), file, "--count", "3"}, env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("5 รายการ")), qPrintable(r.out));

        r = admin(import + QStringList{"--dry-run"}, env);
        QCOMPARE(r.code, 0);
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 5 + 3 + 1);
        QCOMPARE(lines.at(1).split(u'\t').value(6), QStringLiteral("2570/00001"));
        QCOMPARE(lines.at(1).split(u'\t').last(), QStringLiteral("ตรงกับใบแจ้งหนี้"));
        QCOMPARE(lines.at(4).split(u'\t').last(), QStringLiteral("จำนวนเงินไม่ตรงกับใบแจ้งหนี้"));
        QCOMPARE(lines.at(5).split(u'\t').last(), QStringLiteral("รายการยกเลิกจากธนาคาร (ตรวจสอบเอง)"));
        QCOMPARE(lines.last(), QStringLiteral("ตรวจสอบอย่างเดียว (--dry-run): ยังไม่ได้บันทึก"));
        QCOMPARE(Samples::statuses(t.db()), QStringList({"A", "P", "A", "A", "A", "A"}));

        r = admin(import, env);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts).last(),
                 QStringLiteral("บันทึกการชำระเงิน 3 รายการ รวม 7,585.50 บาท เรียบร้อยแล้ว"));
        QCOMPARE(Samples::statuses(t.db()), QStringList({"P", "P", "P", "P", "A", "A"}));

        r = admin(import, env);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.split(u'\n', Qt::SkipEmptyParts).last().startsWith(QStringLiteral("ไฟล์นี้นำเข้าแล้วเมื่อ ")),
                 qPrintable(r.out));
        QCOMPARE(Samples::statuses(t.db()), QStringList({"P", "P", "P", "P", "A", "A"}));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM T_Bank_Payment")), 3);
    }
};

QTEST_MAIN(TestAdminCommands)
#include "tst_admin_commands.moc"
