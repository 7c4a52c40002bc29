// Start-up and sign-in of the main window against real databases.
#include "app/DailyBackupStart.h"
#include "app/UCostDesk.h"
#include "support/CapturingPageViewer.h"
#include "support/Samples.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "core/BackupRotation.h"
#include "core/EventLog.h"
#include "core/ThaiDate.h"
#include "data/Backup.h"
#include "data/Cafeterias.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/UserTable.h"
#include "ui/WorkingWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimeZone>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QComboBox>
#include <QTest>

#include <ctime>

namespace {

const QString kVersionBoxStart = QStringLiteral("โปรแกรมมีการเปลี่ยนแปลง Version แล้ว \n"
                                                "Version นี้ไม่สามารถใช้งานได้\nVersion ปัจจุบันคือ  ");

void setVersions(Database& db, const QStringList& versions)
{
    db.execute(QStringLiteral("DELETE FROM T_Version"));
    for (const QString& v : versions)
        db.execute(QStringLiteral("INSERT INTO T_Version (Version_NO) VALUES (?)"), {v});
}

// An account as the administrator adds it: on a server with its login.
void addUser(Database& db, int id, const QString& name, const QString& password, int level)
{
    UserAccount account;
    account.id = id;
    account.userName = name;
    account.password = password;
    account.section = level;
    account.title = QStringLiteral("นาง");
    account.firstName = QStringLiteral("สมศรี");
    account.lastName = QStringLiteral("ใจดี");
    UserTable::insert(db, account);
}

// A window of the tests' own, opened from a menu row added for it; its
// button fails as a statement on a connection made anew does.
class RowWindow : public WorkingWindow {
public:
    explicit RowWindow(WorkContext& context) : WorkingWindow(context, QStringLiteral("frmRow"))
    {
        onClick(newButton(this, QStringLiteral("btnSave"), QStringLiteral("บันทึก")), &RowWindow::btnSaveClick);
    }
    void btnSaveClick() { throw DbError(Database::kReconnectedMessage, DbError::Kind::ConnectionLost); }
};

// The main window on the test's database, as main() builds it.
struct MainWindow {
    MainWindow(TestDatabase& t, std::optional<QDateTime> clock = QDateTime(QDate(2026, 12, 8), QTime(9, 30)),
               const QList<MenuRow>& menu = WindowRegistry::menu())
    {
        // A database without any account asks for its first administrator
        // instead of the sign-in; these tests start where one exists.
        if (UserTable::isEmpty(t.db()))
            addUser(t.db(), 990, QStringLiteral("system"), QStringLiteral("system980"), 9);
        TfrmCostDesk::Options options{&prompter, clock, t.settings()};
        options.menu = menu;
        window = std::make_unique<TfrmCostDesk>(options);
        window->show();
    }
    template <class T>
    T* find(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    QAction* item(const char* name) const { return find<QAction>(name); }
    void signIn(const QString& user, const QString& password)
    {
        find<QLineEdit>("edtUser_Name")->setText(user);
        find<QLineEdit>("edtPassword")->setText(password);
        find<QPushButton>("btnOk")->click();
    }
    // The items of a top-level menu as "name caption", a separator as its name.
    QStringList menuItems(const char* menu) const
    {
        QStringList items;
        for (QAction* a : find<QMenu>((QByteArray(menu) + "Menu").constData())->actions())
            items << (a->isSeparator() ? a->objectName() : a->objectName() + QLatin1Char(' ') + a->text());
        return items;
    }
    QStringList visibleTopMenus() const
    {
        QStringList shown;
        for (const char* n : {"N1", "N2", "N3", "mnuWindow", "N4", "N5"})
            if (item(n)->isVisible())
                shown << QLatin1String(n);
        return shown;
    }

    ScriptedPrompter prompter;
    std::unique_ptr<TfrmCostDesk> window;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    // The event log of the test's own.
    QTemporaryDir state_;

private slots:
    void initTestCase()
    {
        // A workstation whose clock is set to UTC, and a settings file of the
        // test's own rather than the user's.
        qputenv("TZ", "UTC");
        tzset();
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
    }

    // A daily backup that fails is said on the status bar and written to the
    // event log, where an IT person finds it after a start from the desktop
    // menu; so is a start that fails. The log is its owner's alone.
    void failuresAreWrittenToTheLog()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 9);
        QFile blocker(config_.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString ini = config_.filePath(QStringLiteral("costdesk/costdesk.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("database=%1\n[backup]\nfolder=%2/backups\n").arg(t.url(), blocker.fileName()).toUtf8());
        file.close();
        const auto logText = [] {
            QFile log(EventLog::filePath());
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        {
            ScriptedPrompter prompter;
            TfrmCostDesk::Options options;
            options.prompter = &prompter;
            TfrmCostDesk window(options);
            QVERIFY(!window.terminateRequested());
            StartDailyBackup(window);
            QTRY_VERIFY(window.findChild<QLabel*>(QStringLiteral("BackupWarning")));
        }
        QFile::remove(ini);
        QVERIFY(EventLog::filePath().startsWith(state_.path() + QStringLiteral("/costdesk/")));
        const QStringList lines = logText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        // The time, the workstation, the event.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\S* \\S+ สำรองฐานข้อมูลประจำวันไม่สำเร็จ "))
                     .match(lines.first())
                     .hasMatch(),
                 qPrintable(lines.first()));
        QCOMPARE(QFile::permissions(EventLog::filePath()) & 0x0077, QFileDevice::Permissions());

        // A start that fails: its lines as one, never the URL's password.
        qputenv("COSTDESK_DATABASE", "postgresql://costdesk:Secret-2569@127.0.0.1:1/costdesk");
        {
            ScriptedPrompter prompter;
            TfrmCostDesk::Options options;
            options.prompter = &prompter;
            TfrmCostDesk window(options);
            QVERIFY(window.terminateRequested());
        }
        qunsetenv("COSTDESK_DATABASE");
        const QString all = logText();
        QCOMPARE(all.split(u'\n', Qt::SkipEmptyParts).size(), 2);
        QVERIFY2(all.contains(QStringLiteral("start-up: ไม่สามารถติดต่อฐานข้อมูลได้ / ")) && !all.contains(QLatin1String("Secret")),
                 qPrintable(all));
    }

    void startUpDateFollowsTheDatabasesZone_data() { TestDatabase::addEngineRows(); }
    void startUpDateFollowsTheDatabasesZone()
    {
        // Kiritimati (UTC+14) and Pago Pago (UTC-11) are never on the same
        // date: a start-up date taken from this process's UTC clock cannot
        // match both.
        QFETCH(ConnectionSettings::Engine, engine);
        for (const QString& zone : {Database::kDefaultTimeZone, QStringLiteral("Pacific/Kiritimati"),
                                    QStringLiteral("Pacific/Pago_Pago")}) {
            TestDatabase t(engine, zone);
            const auto today = [&] {
                return CurrentDateText(QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(zone.toUtf8())));
            };
            const QString before = today();
            MainWindow m(t, std::nullopt);
            const QString after = today();
            const QString date = m.window->startupValues().currentDate;
            QVERIFY2(date == before || date == after, qPrintable(zone + QLatin1Char(' ') + date));
            QCOMPARE(m.window->startupValues().budgetYear, BudgetYearOf(date));
            QCOMPARE(m.find<QLabel>("L_Cdate")->text(), QStringLiteral("วันที่ปัจจุบัน : ") + date);
            QVERIFY(m.prompter.texts().isEmpty());
        }
    }

    void wrongBillerIdIsToldAtStartUp()
    {
        const QString ini = config_.filePath(QStringLiteral("costdesk/costdesk.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        const auto writeBillerId = [&](const QString& value) {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("billpayment/billerId"), value);
        };
        TestDatabase t;
        writeBillerId(QStringLiteral("12345"));
        {
            MainWindow m(t);
            QCOMPARE(m.prompter.messages(),
                     QStringList(QStringLiteral("ค่าตั้ง [billpayment] billerId = \"12345\" ไม่ถูกต้อง: "
                                                "ต้องเป็นตัวเลข 15 หลัก ใบแจ้งหนี้จะพิมพ์โดยไม่มีคิวอาร์โค้ดและบาร์โค้ด (แฟ้ม ")
                                 + ini + QLatin1Char(')')));
            // Only told: the program goes on to the sign-in.
            QVERIFY(!m.window->terminateRequested());
            QVERIFY(m.find<QFrame>("Panel1")->isVisible());
        }
        writeBillerId(QStringLiteral("099400016550100"));
        {
            MainWindow m(t);
            QVERIFY(m.prompter.texts().isEmpty());
        }
        QFile::remove(ini);
    }

    // The settings file is read once, at start-up: edited while the program
    // runs, the windows opened afterwards still print the texts start-up
    // read (an invoice reprinted, the overdue listing's letters), and the
    // daily backup still goes to the folder it named.
    void settingsAreReadOnceAtStartUp()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 9);
        Samples::storeShop(t.db());
        const QString number = QStringLiteral("2570/00001");
        const InvoiceLine rent{1, QStringLiteral("001"), QStringLiteral("ค่าเช่า"), Money::fromSatang(100000), QString()};
        Samples::store(t.db(), {.number = number, .lines = {rent}, .due = QStringLiteral("01/12/2569")});
        const QString ini = config_.filePath(QStringLiteral("costdesk/costdesk.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        const auto removeSettings = qScopeGuard([&] { QFile::remove(ini); });
        const auto writeSettings = [&](const QString& address, const QString& folder) {
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QStringLiteral("[document]\naddress1=%1\n[backup]\nfolder=%2\n").arg(address, folder).toUtf8());
        };
        const QString atStart = QStringLiteral("ที่อยู่เมื่อเปิดโปรแกรม");
        writeSettings(atStart, config_.filePath(QStringLiteral("backups-at-start")));

        ScriptedPrompter prompter;
        CapturingPageViewer pages;
        TfrmCostDesk window({&prompter, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), t.settings(), &pages});
        window.show();
        writeSettings(QStringLiteral("ที่อยู่ที่แก้ภายหลัง"), config_.filePath(QStringLiteral("backups-later")));
        window.findChild<QLineEdit*>(QStringLiteral("edtUser_Name"))->setText(QStringLiteral("u"));
        window.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(QStringLiteral("p"));
        window.btnOkClick();
        const auto lastOpened = [&] { return window.mdiArea()->subWindowList().last()->widget(); };
        const auto click = [&](const char* name) {
            lastOpened()->findChild<QPushButton*>(QLatin1String(name))->click();
        };
        const auto printedAddress = [&] {
            const Page* page = pages.lastPages().isEmpty() ? nullptr : &pages.lastPages().first();
            const PageItem* field = page ? page->field(QStringLiteral("document.address1")) : nullptr;
            return field ? field->text : QString();
        };

        window.openWindow(QStringLiteral("N11Invoice1"));
        lastOpened()->findChild<QLineEdit*>(QStringLiteral("edtInvoice_no"))->setText(number);
        click("btnSearch1");
        click("btnPrint_Invoice");
        QCOMPARE(pages.lastTitle(), QStringLiteral("ใบแจ้งหนี้ ") + number);
        QCOMPARE(printedAddress(), atStart);

        window.openWindow(QStringLiteral("N17Overdue"));
        click("btnPrint_Reminders");
        QCOMPARE(pages.lastTitle(), QStringLiteral("หนังสือแจ้งเตือนการชำระเงิน"));
        QCOMPARE(printedAddress(), atStart);
        QVERIFY2(prompter.texts().isEmpty(), qPrintable(prompter.texts().join(u'\n')));

        StartDailyBackup(window);
        QThreadPool::globalInstance()->waitForDone();
        const QString today =
            BackupRotation::FileNameOf(BackupRotation::SeriesOf(t.settings().path), QDate(2026, 12, 8));
        QVERIFY(QFileInfo::exists(config_.filePath(QStringLiteral("backups-at-start/") + today)));
        QVERIFY(!QFileInfo::exists(config_.filePath(QStringLiteral("backups-later"))));
    }

    // An embedded file made by an older version: the clerk is offered the
    // upgrade (a backup first); refused, the program ends with the command
    // that does it. A newer database is refused with both versions.
    void olderEmbeddedDatabaseIsUpgradedWhenTheClerkAgrees()
    {
        TestDatabase t(ConnectionSettings::Engine::SQLite, Database::kDefaultTimeZone, 1);
        t.db().execute(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES ('001', 'ค่าเช่าพื้นที่')"));
        const QString needed = QStringLiteral("ฐานข้อมูลนี้เป็นรุ่น 1 ต้องปรับเป็นรุ่น %1 ที่โปรแกรมนี้ใช้ก่อน\n"
                                              "คำสั่งที่ใช้ปรับรุ่น:\n  costdesk-admin upgrade %2")
                                   .arg(Schema::latestVersion())
                                   .arg(t.url());
        {
            ScriptedPrompter declines;
            declines.answerNext(false);
            TfrmCostDesk::Options options{&declines, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), t.settings()};
            TfrmCostDesk window(options);
            QVERIFY(window.terminateRequested());
            QCOMPARE(declines.confirmations(), QStringList{needed + QStringLiteral("\n\nต้องการให้โปรแกรมสำรองฐานข้อมูลแล้วปรับรุ่นให้เลยหรือไม่")});
            QCOMPARE(declines.messages(), QStringList{needed});
            QCOMPARE(Schema::appliedVersion(t.db()), 1);
        }
        addUser(t.db(), 990, QStringLiteral("system"), QStringLiteral("system980"), 9);
        {
            ScriptedPrompter agrees;
            agrees.answerNext(true);
            TfrmCostDesk::Options options{&agrees, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), t.settings()};
            TfrmCostDesk window(options);
            QVERIFY(!window.terminateRequested());
            const QString backup = t.settings().path + QStringLiteral(".before-upgrade-v1.sqlite");
            QCOMPARE(agrees.messages(), QStringList{QStringLiteral("ปรับรุ่นฐานข้อมูลเป็นรุ่น %1 เรียบร้อยแล้ว\n"
                                                                   "แฟ้มสำรองก่อนปรับรุ่น: %2")
                                                        .arg(Schema::latestVersion())
                                                        .arg(backup)});
            QCOMPARE(Schema::appliedVersion(t.db()), Schema::latestVersion());
            QVERIFY(Backup::Verify(backup).ok);
            QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM Tr_Cost_Type")), 1);
        }
        // Started again: no question, no second backup.
        MainWindow m(t);
        QVERIFY(!m.window->terminateRequested() && m.prompter.texts().isEmpty());
        m.signIn(QStringLiteral("system"), QStringLiteral("system980"));
        QVERIFY(!m.visibleTopMenus().isEmpty());
        QVERIFY(!QFileInfo::exists(t.settings().path + QStringLiteral(".before-upgrade-v%1.sqlite").arg(Schema::latestVersion())));

        t.db().execute(QStringLiteral("INSERT INTO CostDesk_Schema (Version) VALUES (?)"), {Schema::latestVersion() + 1});
        ScriptedPrompter newer;
        TfrmCostDesk::Options options{&newer, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), t.settings()};
        TfrmCostDesk window(options);
        QVERIFY(window.terminateRequested());
        QCOMPARE(newer.messages(), QStringList{Schema::NewerDatabaseText({Schema::latestVersion() + 1, Schema::latestVersion()})});
        QVERIFY(newer.messages().first().contains(QString::number(Schema::latestVersion() + 1)));
    }

    void versionGate_data()
    {
        QTest::addColumn<ConnectionSettings::Engine>("engine");
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("shownVersion");
        const QList<std::pair<const char*, ConnectionSettings::Engine>> engines = {
            {"sqlite", ConnectionSettings::Engine::SQLite}, {"postgresql", ConnectionSettings::Engine::PostgreSQL}};
        for (const auto& [label, engine] : engines) {
            if (engine == ConnectionSettings::Engine::PostgreSQL && !TestDatabase::postgresAvailable()) {
                qWarning("*** PostgreSQL NOT AVAILABLE: version gate tested on SQLite only ***");
                continue;
            }
            QTest::addRow("%s 1.0+2.0", label) << engine << QStringList{"1.0", "2.0"} << true << QString();
            QTest::addRow("%s 2.0+2.1", label) << engine << QStringList{"2.0", "2.1"} << false << QStringLiteral("2.1");
            QTest::addRow("%s 2.00", label) << engine << QStringList{"2.00"} << false << QStringLiteral("2.00");
            QTest::addRow("%s 2", label) << engine << QStringList{"2"} << false << QStringLiteral("2");
            QTest::addRow("%s empty", label) << engine << QStringList{} << false << QString();
        }
    }
    void versionGate()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        QFETCH(QStringList, versions);
        QFETCH(bool, passes);
        QFETCH(QString, shownVersion);
        TestDatabase t(engine);
        setVersions(t.owner(), versions);
        MainWindow m(t);
        QCOMPARE(m.window->terminateRequested(), !passes);
        if (passes) {
            QVERIFY(m.prompter.texts().isEmpty());
        } else {
            QCOMPARE(m.prompter.messages(), QStringList{kVersionBoxStart + shownVersion});
        }
        // Nothing is offered before sign-in.
        QVERIFY(m.visibleTopMenus().isEmpty());
    }

    // Whoever sets a workstation up reads what was tried and why it failed,
    // in the box and on standard error; never a password.
    void startUpFailureSaysWhatWasTried_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("tried");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray("sqlite:/nonexistent/folder/costdesk.sqlite")
                                      << "แฟ้ม /nonexistent/folder/costdesk.sqlite"
                                      << "ไม่พบแฟ้มฐานข้อมูล /nonexistent/folder/costdesk.sqlite";
        // Nothing listens on port 1.
        QTest::newRow("server down") << QByteArray("postgresql://costdesk@127.0.0.1:1/costdesk")
                                     << "postgresql://costdesk@127.0.0.1:1/costdesk" << "Connection refused";
        QTest::newRow("password in URL") << QByteArray("postgresql://costdesk:secret@dbserver/costdesk")
                                         << "postgresql://costdesk:****@dbserver/costdesk"
                                         << "URL ของฐานข้อมูลต้องไม่มีรหัสผ่าน";
        QTest::newRow("password option") << QByteArray("postgresql://costdesk@dbserver/costdesk?password=secret")
                                         << "postgresql://costdesk@dbserver/costdesk?password=****"
                                         << "URL ของฐานข้อมูลต้องไม่มีรหัสผ่าน";
        // One slash missing: not read as a URL, and still not shown whole.
        QTest::newRow("malformed URL") << QByteArray("postgresql:/costdesk:secret@dbserver/costdesk")
                                       << "postgresql:/costdesk:****@dbserver/costdesk"
                                       << "ไม่รู้จัก URL ของฐานข้อมูล postgresql:/costdesk:****@dbserver/costdesk";
    }
    void startUpFailureSaysWhatWasTried()
    {
        QFETCH(QByteArray, url);
        QFETCH(QString, tried);
        QFETCH(QString, reason);
        ScriptedPrompter prompter;
        qputenv("COSTDESK_DATABASE", url);
        TfrmCostDesk::Options options;
        options.prompter = &prompter;
        TfrmCostDesk window(options);
        qunsetenv("COSTDESK_DATABASE");
        QVERIFY(window.terminateRequested());
        QCOMPARE(prompter.messages().size(), 1);
        const QStringList lines = prompter.messages().first().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("ไม่สามารถติดต่อฐานข้อมูลได้"));
        QCOMPARE(lines.value(1), QStringLiteral("ฐานข้อมูล: ") + tried);
        QVERIFY2(lines.value(2).startsWith(QStringLiteral("สาเหตุ: ")) && prompter.messages().first().contains(reason),
                 qPrintable(prompter.messages().first()));
        QVERIFY(!prompter.messages().first().contains(QLatin1String("secret")));
        QVERIFY(window.statusPanelText(6).isEmpty());
    }

    // A misspelt key is named, and start-up goes on when the database line
    // is there; the keys the program reads are never named.
    void unknownSettingsAreNamed()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 9);
        const QString ini = config_.filePath(QStringLiteral("costdesk/costdesk.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(ini).absolutePath()));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("; เครื่องการเงิน 1\n"
                                   "Database=postgresql://costdesk@dbserver/costdesk\n"
                                   "database=%1\n"
                                   "[document]\n"
                                   "emblem=emblem.png\n"
                                   "address1=มหาวิทยาลัยออร์เวน\n"
                                   "adress2=กรุงเทพมหานคร\n"
                                   "payInAccount=บัญชี\n"
                                   "bankBranch=สาขา\n"
                                   "[billpayment]\n"
                                   "billerId=099400016550100\n"
                                   "[costdesk]\n"
                                   "database=sqlite:/elsewhere.sqlite\n"
                                   "server dbserver\n")
                        .arg(t.url()))
                       .toUtf8());
        file.close();
        ScriptedPrompter prompter;
        TfrmCostDesk::Options options;
        options.prompter = &prompter;
        TfrmCostDesk window(options);
        QFile::remove(ini);
        QCOMPARE(prompter.messages(),
                 QStringList(QStringLiteral("แฟ้มค่าตั้ง %1\nมีค่าตั้งที่โปรแกรมไม่รู้จัก จึงไม่ได้ใช้:\n"
                                            "    Database\n"
                                            "    [document] adress2\n"
                                            "    หัวข้อ [costdesk] ทั้งหัวข้อ\n"
                                            "    บรรทัดที่ 14 ซึ่งไม่ได้อยู่ในรูป ชื่อ=ค่า\n"
                                            "ค่าตั้งที่โปรแกรมรู้จัก (ตัวพิมพ์เล็กและใหญ่ต้องตรงกัน):\n"
                                            "    database\n"
                                            "    [document] emblem, address1, address2, payInAccount, bankBranch, reminderDays\n"
                                            "    [billpayment] billerId\n"
                                            "    [backup] enabled, folder")
                                 .arg(ini)));
        QVERIFY(!window.terminateRequested());
        QCOMPARE(window.database()->settings().path, t.settings().path);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("Panel1"))->isVisibleTo(&window));
    }

    void unreadableVersionTableEndsTheProgram()
    {
        // Without a version and a date no window could work safely.
        TestDatabase t;
        t.db().execute(QStringLiteral("DROP TABLE T_Version"));
        MainWindow m(t);
        QCOMPARE(m.prompter.errors().size(), 1);
        QVERIFY(m.prompter.errors().first().contains(QStringLiteral("T_Version"), Qt::CaseInsensitive));
        QVERIFY(m.window->terminateRequested());
    }

    void budgetYearTurnsOnFirstOctober_data()
    {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QString>("currentDate");
        QTest::addColumn<QString>("budgetYear");
        QTest::newRow("15 September") << QDateTime(QDate(2026, 9, 15), QTime(23, 59)) << "15/09/2569" << "2569";
        QTest::newRow("30 September") << QDateTime(QDate(2026, 9, 30), QTime(23, 59, 59)) << "30/09/2569" << "2569";
        QTest::newRow("1 October") << QDateTime(QDate(2026, 10, 1), QTime(0, 0)) << "01/10/2569" << "2570";
        QTest::newRow("15 October") << QDateTime(QDate(2026, 10, 15), QTime(8, 0)) << "15/10/2569" << "2570";
    }
    void budgetYearTurnsOnFirstOctober()
    {
        QFETCH(QDateTime, clock);
        QFETCH(QString, currentDate);
        QFETCH(QString, budgetYear);
        TestDatabase t;
        MainWindow m(t, clock);
        QCOMPARE(m.window->startupValues().currentDate, currentDate);
        QCOMPARE(m.window->startupValues().budgetYear, budgetYear);
        QCOMPARE(m.find<QLabel>("L_Cdate")->text(), QStringLiteral("วันที่ปัจจุบัน : ") + currentDate);
    }

    // The fifth wrong password within fifteen minutes locks the name for
    // fifteen minutes, the right password too, and says so; a name no
    // account has is locked alike; afterwards the right password signs in.
    void wrongPasswordsLockTheNameForAWhile_data() { TestDatabase::addEngineRows(); }
    void wrongPasswordsLockTheNameForAWhile()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        addUser(t.db(), 1, QStringLiteral("somsri"), QStringLiteral("right"), 9);
        const QDateTime start(QDate(2026, 12, 8), QTime(9, 30), QTimeZone("Asia/Bangkok"));
        MainWindow m(t, start);
        const QString wrong = QStringLiteral("ชื่อหรือรหัสผ่านผิด กรุณาใส่ใหม่");
        const QString locked = QStringLiteral("ใส่รหัสผ่านผิดเกิน 5 ครั้งใน 15 นาที ชื่อผู้ใช้นี้จึงลงชื่อเข้าใช้ไม่ได้ 15 นาที "
                                              "กรุณาลองใหม่ภายหลัง หรือติดต่อผู้ดูแลระบบ");
        for (int i = 1; i <= 5; ++i) {
            m.window->database()->setFixedClock(start.addSecs(i * 60));
            m.signIn(QStringLiteral("somsri"), QStringLiteral("wrong%1").arg(i));
            QCOMPARE(m.prompter.lastText(), i < 5 ? wrong : locked);
        }
        m.window->database()->setFixedClock(start.addSecs(19 * 60));
        m.signIn(QStringLiteral("somsri"), QStringLiteral("right"));
        QCOMPARE(m.prompter.lastText(), locked);
        QVERIFY(m.window->startupValues().loginUser.isEmpty());
        // Another name is not held up by this one's.
        for (int i = 1; i <= 5; ++i)
            m.signIn(QStringLiteral("nobody"), QStringLiteral("x"));
        QCOMPARE(m.prompter.lastText(), locked);

        m.window->database()->setFixedClock(start.addSecs(20 * 60 + 1));
        // A server counts on its own clock: there the failures are moved
        // back by the twenty minutes that pass here.
        if (t.db().dialect().hasLoginRoles())
            t.owner().execute(QStringLiteral("UPDATE T_Sign_In_Failure SET Failed_At = "
                                             "to_char(Failed_At::timestamp - interval '20 minutes', 'YYYY-MM-DD HH24:MI:SS')"));
        m.signIn(QStringLiteral("somsri"), QStringLiteral("right"));
        QCOMPARE(m.window->startupValues().loginUser, QStringLiteral("somsri"));
        QCOMPARE(countOf(t.owner(), QStringLiteral("SELECT COUNT(*) FROM T_Sign_In_Failure WHERE Username = 'somsri'")), 0);
    }

    void signInChecksNameAndPasswordExactly_data() { TestDatabase::addEngineRows(); }
    void signInChecksNameAndPasswordExactly()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        addUser(t.db(), 1, QStringLiteral("somsri"), QStringLiteral("it's'ok"), 9);
        MainWindow m(t);
        QVERIFY(!m.window->statusPanelText(6).isEmpty());
        QVERIFY(m.window->statusPanelText(6).startsWith(QStringLiteral("Server REZ(")));
        QVERIFY(m.window->statusPanelText(6).endsWith(QStringLiteral(") 2014 (Version 2.0)")));

        // A quote in the password never breaks the statement; a wrong one is refused.
        for (const QString& wrong : {QStringLiteral("it's"), QStringLiteral("' OR '1'='1"), QStringLiteral("IT'S'OK")}) {
            m.signIn(QStringLiteral("somsri"), wrong);
            QCOMPARE(m.prompter.lastText(), QStringLiteral("ชื่อหรือรหัสผ่านผิด กรุณาใส่ใหม่"));
            QVERIFY(m.find<QWidget>("Panel1")->isVisible());
            QCOMPARE(m.find<QLineEdit>("edtPassword")->text(), wrong);
        }
        QVERIFY(m.prompter.errors().isEmpty());
        QVERIFY(m.window->startupValues().loginUser.isEmpty());

        // A disabled account does not sign in, with the right password either.
        UserTable::setEnabled(t.db(), QStringLiteral("somsri"), false);
        m.signIn(QStringLiteral("somsri"), QStringLiteral("it's'ok"));
        QCOMPARE(m.prompter.lastText(), QStringLiteral("บัญชีผู้ใช้นี้ถูกระงับการใช้งาน กรุณาติดต่อผู้ดูแลระบบ"));
        QVERIFY(m.window->startupValues().loginUser.isEmpty() && m.find<QWidget>("Panel1")->isVisible());
        UserTable::setEnabled(t.db(), QStringLiteral("somsri"), true);

        m.signIn(QStringLiteral("somsri"), QStringLiteral("it's'ok"));
        QVERIFY(!m.find<QWidget>("Panel1")->isVisible());
        QCOMPARE(m.window->startupValues().loginUser, QStringLiteral("somsri"));
        QCOMPARE(m.window->startupValues().rightsLevel, 9);
        QCOMPARE(m.window->statusPanelText(1), QStringLiteral("1"));
        QCOMPARE(m.window->statusPanelText(2), QStringLiteral("somsri"));
        QCOMPARE(m.window->statusPanelText(3), QStringLiteral("ชื่อผู้ใช้งาน : นางสมศรี ใจดี"));
        QCOMPARE(m.window->statusPanelText(4), QStringLiteral("วันที่ : 08/12/2569"));
        QVERIFY(m.window->statusPanelText(5).startsWith(QStringLiteral("IP ADDRESS : ")));
    }

    void menusFollowTheRightsLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("topMenus");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("3") << 3 << QStringList{"N1", "N2", "N3", "mnuWindow", "N5"} << QStringList{"N31"};
        QTest::newRow("6") << 6 << QStringList{"N1", "N2", "N3", "mnuWindow", "N5"}
                           << QStringList{"N6", "N11Invoice1", "N12"};
        QTest::newRow("9") << 9 << QStringList{"N1", "N2", "N3", "mnuWindow", "N4", "N5"} << QStringList{};
        QTest::newRow("1") << 1 << QStringList{} << QStringList{};
    }
    void menusFollowTheRightsLevel()
    {
        QFETCH(int, level);
        QFETCH(QStringList, topMenus);
        QFETCH(QStringList, disabled);
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("user"), QStringLiteral("pw"), level);
        MainWindow m(t);
        m.signIn(QStringLiteral("user"), QStringLiteral("pw"));
        QCOMPARE(m.visibleTopMenus(), topMenus);
        QStringList actuallyDisabled;
        for (const char* n : {"N6", "N7", "N8", "N9", "N11", "N11Invoice1", "N12", "N13", "N16", "N31", "Account1"})
            if (!m.item(n)->isEnabled())
                actuallyDisabled << QLatin1String(n);
        QCOMPARE(actuallyDisabled, disabled);
        QCOMPARE(m.item("N6")->text(), QStringLiteral("1. บันทึกค่าใช้จ่ายร้ายค้า(ทำใบ Invoice)"));
        QCOMPARE(m.item("N11Invoice1")->text(), QStringLiteral("       1.1 พิมพ์ใบ Invoice ใหม่"));
        QCOMPARE(m.item("N4")->text(), QStringLiteral("ผู้ดูแลระบบ"));
    }

    // The menu bar as the program builds it from its table, and a row added
    // to that table: in its menu, after the items before it, usable by the
    // levels it names, and opening its window.
    void theMenuIsBuiltFromItsTable()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("clerk"), QStringLiteral("p3"), 3);
        addUser(t.db(), 2, QStringLiteral("cashier"), QStringLiteral("p6"), 6);
        {
            MainWindow m(t);
            QStringList bar;
            for (QAction* a : m.find<QWidget>("MainMenu1")->actions())
                bar << a->objectName() + QLatin1Char(' ') + a->text();
            QCOMPARE(bar, (QStringList{"N1 ข้อมูลอ้างอิง", "N2 บันทึกข้อมูล", "N3 สอบถาม/รายงาน", "mnuWindow หน้าต่าง",
                                       "N4 ผู้ดูแลระบบ", "N5 ออกจากโปรแกรม", "mnuHelp ช่วยเหลือ"}));
            QCOMPARE(m.menuItems("N1"), (QStringList{"N7 ข้อมูลร้านค้า", "N8 ประเภทค่าใช้จ่าย", "N10",
                                                     "N9 ค่าใช้จ่ายคงที่รายเดือน"}));
            QCOMPARE(m.menuItems("N2"),
                     (QStringList{"N6 1. บันทึกค่าใช้จ่ายร้ายค้า(ทำใบ Invoice)", "N11Invoice1        1.1 พิมพ์ใบ Invoice ใหม่",
                                  "N6Monthly_Run        1.2 ออกใบแจ้งหนี้ประจำเดือน",
                                  "N12 2. บันทึกวันที่ชำระเงิน", "N12Bank_File        2.1 นำเข้าไฟล์ชำระเงินจากธนาคาร",
                                  "N14", "N31 3. บันทึกเลขที่ใบนำส่ง"}));
            QCOMPARE(m.menuItems("N3"), (QStringList{"N11 รายงานใบแจ้งการชำระเงิน",
                                                     "N13 รายงานการชำระเงินเข้าธนาคารของแต่ละร้านค้า", "N15",
                                                     "N16 รายงานรายละเอียดแยกตามประเภทค่าใช้จ่าย",
                                                     "N17Overdue รายงานใบแจ้งหนี้ค้างชำระ",
                                                     "YearOverview ภาพรวมปีงบประมาณ"}));
            QCOMPARE(m.menuItems("N4"), (QStringList{"Account1 พิมพ์ Account ผู้ใช้ระบบ", "AccountManage จัดการผู้ใช้ระบบ",
                                                     "Locations สถานที่", "AuditHistory ประวัติการแก้ไขข้อมูล"}));
        }

        // The new row comes last in the table, after the exit item.
        QList<MenuRow> menu = WindowRegistry::menu();
        menu.append({MenuRow::Kind::Window, QStringLiteral("N17"), QStringLiteral("รายงานทดสอบ"), QStringLiteral("N3"),
                     {6, 9}, [](WorkContext& c) -> WorkingWindow* { return new RowWindow(c); }});
        {
            MainWindow m(t, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), menu);
            QCOMPARE(m.menuItems("N3"), (QStringList{"N11 รายงานใบแจ้งการชำระเงิน",
                                                     "N13 รายงานการชำระเงินเข้าธนาคารของแต่ละร้านค้า", "N15",
                                                     "N16 รายงานรายละเอียดแยกตามประเภทค่าใช้จ่าย",
                                                     "N17Overdue รายงานใบแจ้งหนี้ค้างชำระ",
                                                     "YearOverview ภาพรวมปีงบประมาณ", "N17 รายงานทดสอบ"}));
            m.signIn(QStringLiteral("clerk"), QStringLiteral("p3"));
            QVERIFY(!m.item("N17")->isEnabled());
            QVERIFY(!m.item("N31")->isEnabled());
        }
        MainWindow m(t, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), menu);
        m.signIn(QStringLiteral("cashier"), QStringLiteral("p6"));
        QVERIFY(m.item("N17")->isEnabled());
        QVERIFY(!m.item("N6")->isEnabled());
        m.item("N17")->trigger();
        QCOMPARE(m.window->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(m.window->mdiArea()->subWindowList().first()->widget()->windowTitle(),
                 QStringLiteral("frmRow — รายงานทดสอบ"));
        QVERIFY(m.prompter.texts().isEmpty());
    }

    // A connection made anew is told alike by a working window and by the
    // main window: the same plain message, no error box.
    void lostConnectionIsToldAlikeEverywhere()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 9);
        QList<MenuRow> menu = WindowRegistry::menu();
        menu.append({MenuRow::Kind::Window, QStringLiteral("N17"), QStringLiteral("รายงานทดสอบ"), QStringLiteral("N3"),
                     {9}, [](WorkContext& c) -> WorkingWindow* { return new RowWindow(c); }});
        // A window whose first reading finds the connection made anew.
        menu.append({MenuRow::Kind::Window, QStringLiteral("N18"), QStringLiteral("รายงานทดสอบ 2"), QStringLiteral("N3"),
                     {9}, [](WorkContext&) -> WorkingWindow* {
                         throw DbError(Database::kReconnectedMessage, DbError::Kind::ConnectionLost);
                     }});
        MainWindow m(t, QDateTime(QDate(2026, 12, 8), QTime(9, 30)), menu);
        m.signIn(QStringLiteral("u"), QStringLiteral("p"));
        m.item("N17")->trigger();
        m.window->mdiArea()->subWindowList().first()->widget()->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        m.item("N18")->trigger();
        QCOMPARE(m.prompter.messages(), QStringList({Database::kReconnectedMessage, Database::kReconnectedMessage}));
        QVERIFY(m.prompter.errors().isEmpty());
        QCOMPARE(m.window->mdiArea()->subWindowList().size(), 1);
    }

    // A user name names one account: the database refuses a second, and a
    // database made before that, holding two, is not upgraded until the
    // administrator has told them apart.
    void aUserNameNamesOneAccount()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("twin"), QStringLiteral("pw"), 3);
        UserAccount second{2, QStringLiteral("twin"), QStringLiteral("pw"), 9};
        QCOMPARE(UserTable::insertUnlessTaken(t.db(), second), WriteResult::DuplicateKey);

        TestDatabase old(ConnectionSettings::Engine::SQLite, Database::kDefaultTimeZone, 9);
        addUser(old.db(), 1, QStringLiteral("twin"), QStringLiteral("pw"), 3);
        addUser(old.db(), 2, QStringLiteral("twin"), QStringLiteral("pw"), 9);
        try {
            Schema::upgrade(old.db());
            QFAIL("two accounts of one name were upgraded");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("ชื่อผู้ใช้ twin มีมากกว่าหนึ่งบัญชี")), qPrintable(e.text()));
        }
        QCOMPARE(Schema::appliedVersion(old.db()), 9);
        QVERIFY(!QFileInfo::exists(old.settings().path + QStringLiteral(".before-upgrade-v9.sqlite")));
    }

    void enterMovesThroughTheSignInPanel()
    {
        TestDatabase t;
        MainWindow m(t);
        QApplication::setActiveWindow(m.window.get());
        auto* user = m.find<QLineEdit>("edtUser_Name");
        QCOMPARE(QApplication::focusWidget(), user);  // where a new user starts typing
        QTest::keyClicks(user, QStringLiteral("abc"));
        QTest::keyClick(user, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m.find<QWidget>("edtPassword"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m.find<QWidget>("btnOk"));
        QCOMPARE(user->text(), QStringLiteral("abc"));
    }

    void menuOpensANewWindowEachTime()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 9);
        MainWindow m(t);
        m.signIn(QStringLiteral("u"), QStringLiteral("p"));
        QMdiArea* area = m.window->mdiArea();
        m.item("N7")->trigger();
        m.item("N7")->trigger();
        QCOMPARE(area->subWindowList().size(), 2);
        QWidget* first = area->subWindowList().at(0)->widget();
        QWidget* second = area->subWindowList().at(1)->widget();
        QCOMPARE(first->windowTitle(), QStringLiteral("frmTR_Cafeteria — ข้อมูลร้านค้า / ผู้ประกอบการร้านค้า"));
        QVERIFY(area->subWindowList().at(1)->isMaximized());

        // The return button closes its own window only.
        first->findChild<QPushButton*>(QStringLiteral("btnExit1"))->click();
        QTest::qWait(0);
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(area->subWindowList().first()->widget(), second);

        m.item("N8")->trigger();
        m.item("N9")->trigger();
        QStringList titles;
        for (QMdiSubWindow* w : area->subWindowList())
            titles << w->widget()->windowTitle();
        QCOMPARE(titles, (QStringList{"frmTR_Cafeteria — ข้อมูลร้านค้า / ผู้ประกอบการร้านค้า",
                                      "frmCost_Type — ข้อมูลประเภทรายจ่าย",
                                      "frmTR_Fix_Cost_Type — การกำหนดค่าใช้จ่ายคงที่รายเดือน"}));

        m.item("N6")->trigger();
        m.item("N11Invoice1")->trigger();
        m.item("Account1")->trigger();
        titles.clear();
        for (QMdiSubWindow* w : area->subWindowList())
            titles << w->widget()->windowTitle();
        QCOMPARE(titles.mid(3), (QStringList{"fmrCost_Entry — บันทึกค่าใช้จ่ายร้านค้า",
                                             "frmRe_Print_Invoice — พิมพ์ใบ Invoice ใหม่",
                                             "frmPrint_User — พิมพ์ Account ผู้ใช้ระบบ"}));
        QVERIFY(m.prompter.texts().isEmpty());
    }

    void cancelAndExitEndTheProgram()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 3);
        {
            MainWindow m(t);
            m.find<QPushButton>("btnCancel")->click();
            QVERIFY(m.window->terminateRequested());
        }
        MainWindow m(t);
        m.signIn(QStringLiteral("u"), QStringLiteral("p"));
        QVERIFY(!m.window->terminateRequested());
        m.item("N5")->trigger();
        QVERIFY(m.window->terminateRequested());
    }

    // Lines of an invoice not yet saved hold the window open, whichever
    // way it is closed, until the clerk lets them go.
    void unsavedLinesAreAskedAboutOnEveryWayOut()
    {
        const QString leaveUnsaved = QStringLiteral("ยังไม่ได้บันทึกรายการ ต้องการออกหรือไม่");
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("u"), QStringLiteral("p"), 9);
        MainWindow m(t);
        m.signIn(QStringLiteral("u"), QStringLiteral("p"));
        Samples::storeShop(t.db());
        m.item("N6")->trigger();
        QMdiSubWindow* frame = m.window->mdiArea()->subWindowList().first();
        QWidget* entry = frame->widget();
        entry->findChild<QPushButton*>(QStringLiteral("btnSearch1"))->click();
        entry->findChild<QPushButton*>(QStringLiteral("btnEntry_Cost"))->click();
        entry->findChild<QComboBox*>(QStringLiteral("cmbCost_Code"))->setEditText(QStringLiteral("001  ค่าเช่า"));
        entry->findChild<QLineEdit*>(QStringLiteral("edtCost_M"))->setText(QStringLiteral("100"));
        entry->findChild<QPushButton*>(QStringLiteral("btnPostTable"))->click();

        m.prompter.answerNext(false);
        m.item("N5")->trigger();
        m.prompter.answerNext(false);
        QVERIFY(!frame->close());
        m.prompter.answerNext(false);
        QVERIFY(!m.window->close());
        QCOMPARE(m.prompter.confirmations(), QStringList({leaveUnsaved, leaveUnsaved, leaveUnsaved}));
        QVERIFY(!m.window->terminateRequested());
        QCOMPARE(m.window->mdiArea()->subWindowList().size(), 1);

        m.prompter.answerNext(true);
        m.item("N5")->trigger();
        QVERIFY(m.window->terminateRequested());
    }

    // Managing accounts and locations is the administrator's alone: level 9
    // finds both under ผู้ดูแลระบบ and opens them; 3 and 6 see neither.
    void accountsAndLocationsAreForAdministratorsOnly()
    {
        TestDatabase t;
        addUser(t.db(), 1, QStringLiteral("clerk"), QStringLiteral("p3"), 3);
        addUser(t.db(), 2, QStringLiteral("cashier"), QStringLiteral("p6"), 6);
        addUser(t.db(), 3, QStringLiteral("admin"), QStringLiteral("p9"), 9);
        for (const auto& [user, password] : {std::pair{"clerk", "p3"}, std::pair{"cashier", "p6"}}) {
            MainWindow m(t);
            m.signIn(QLatin1String(user), QLatin1String(password));
            // Signed in, and the menu holding both is not there to open.
            QCOMPARE(m.visibleTopMenus(), (QStringList{"N1", "N2", "N3", "mnuWindow", "N5"}));
        }
        MainWindow m(t);
        m.signIn(QStringLiteral("admin"), QStringLiteral("p9"));
        QVERIFY(m.visibleTopMenus().contains(QStringLiteral("N4")));
        QCOMPARE(m.menuItems("N4"), (QStringList{"Account1 พิมพ์ Account ผู้ใช้ระบบ", "AccountManage จัดการผู้ใช้ระบบ",
                                                 "Locations สถานที่", "AuditHistory ประวัติการแก้ไขข้อมูล"}));
        m.item("AccountManage")->trigger();
        m.item("Locations")->trigger();
        QStringList titles;
        for (QMdiSubWindow* w : m.window->mdiArea()->subWindowList())
            titles << w->widget()->windowTitle();
        QCOMPARE(titles, (QStringList{"frmUser_Accounts — จัดการผู้ใช้ระบบ", "frmLocations — สถานที่ตั้งร้านค้า"}));
        QVERIFY(m.prompter.texts().isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
