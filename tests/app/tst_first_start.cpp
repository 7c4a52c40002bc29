// The first start: no database yet, or a settings file that names none.
// The dialogs are driven through their named widgets, as a user would.
#include "app/FirstStart.h"
#include "app/UCostDesk.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include "data/Schema.h"
#include "data/UserTable.h"
#include "data/VersionTable.h"
#include "print/DocumentSettings.h"

#include <QAction>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString kNoPasswordInUrl =
    QStringLiteral("ที่อยู่ฐานข้อมูลต้องไม่มีรหัสผ่าน เพราะจะถูกบันทึกไว้ในแฟ้มค่าตั้ง\n"
                   "นำรหัสผ่านออกจากที่อยู่แล้ว ให้ใส่รหัสผ่านไว้ในแฟ้ม ~/.pgpass ของเครื่องนี้ (หรือตัวแปร PGPASSWORD) แทน");

template <class W = QWidget>
W* child(QDialog& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s in %s", name, qPrintable(dialog.objectName()));
    return widget;
}

void type(QDialog& dialog, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(dialog, name);
    edit->clear();
    typeText(edit, text);
}

void click(QDialog& dialog, const char* name)
{
    child<QAbstractButton>(dialog, name)->click();
}

// Fills the first administrator's form; each value may be changed after.
void fillAdministrator(QDialog& d, const QString& id, const QString& user, const QString& password,
                       const QString& again)
{
    type(d, "edtAdmin_ID", id);
    type(d, "edtAdmin_User_Name", user);
    type(d, "edtAdmin_Password", password);
    type(d, "edtAdmin_Password2", again);
    type(d, "edtAdmin_Title", QStringLiteral("นาย"));
    type(d, "edtAdmin_F_Name", QStringLiteral("สมชาย"));
    type(d, "edtAdmin_L_Name", QStringLiteral("ใจดี"));
}

// The program started as main() starts it, with its dialogs answered by the
// test's scripts, one per dialog name.
struct Program {
    using Script = std::function<void(QDialog&)>;

    explicit Program(QHash<QString, Script> scripts, std::optional<ConnectionSettings> connection = std::nullopt)
        : scripts_(std::move(scripts))
    {
        TfrmCostDesk::Options options;
        options.prompter = &prompter;
        options.fixedClock = QDateTime(QDate(2026, 12, 8), QTime(9, 30));
        options.connection = std::move(connection);
        options.runDialog = [this](QDialog& dialog) {
            dialogs << dialog.objectName();
            dialog.show();
            const Script script = scripts_.value(dialog.objectName());
            if (!script)
                qFatal("unexpected dialog %s", qPrintable(dialog.objectName()));
            script(dialog);
            dialog.hide();
        };
        window = std::make_unique<TfrmCostDesk>(options);
    }
    bool signedInAs(const QString& user) const
    {
        return window->startupValues().loginUser == user && window->startupValues().rightsLevel == 9
            && !window->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisibleTo(window.get())
            && window->findChild<QAction*>(QStringLiteral("N4"))->isVisible();
    }
    bool waitsForSignIn() const
    {
        return !window->terminateRequested() && window->startupValues().loginUser.isEmpty()
            && window->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisibleTo(window.get());
    }

    ScriptedPrompter prompter;
    QStringList dialogs;
    std::unique_ptr<TfrmCostDesk> window;

private:
    QHash<QString, Script> scripts_;
};

UserAccount account(int id, const QString& user, const QString& password, int level)
{
    UserAccount a;
    a.id = id;
    a.userName = user;
    a.password = password;
    a.section = level;
    return a;
}

int count(Database& db, const char* table)
{
    return db.select(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).first().integer(0);
}

} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home_;

    QString settingsFile() const { return home_->filePath(QStringLiteral("config/costdesk/costdesk.ini")); }
    QString embeddedFile() const { return home_->filePath(QStringLiteral("data/costdesk/costdesk.sqlite")); }
    void writeSettings(const QString& text)
    {
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    QString readSettings() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    // Every test starts on a workstation of its own: no settings file, no
    // embedded database.
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_->filePath(QStringLiteral("data"))));
        qunsetenv("COSTDESK_DATABASE");
        QCOMPARE(ConnectionSettings::embeddedDefault().path, embeddedFile());
    }

    void createsTheEmbeddedDatabaseAndSignsInItsAdministrator()
    {
        Program p({{QStringLiteral("frmFirstStart"),
                    [](QDialog& d) {
                        QVERIFY(!d.findChild<QLabel*>(QStringLiteral("L_Problem")));
                        QCOMPARE(child<QCommandLinkButton>(d, "btnCreateEmbedded")->text(),
                                 QStringLiteral("สร้างฐานข้อมูลในเครื่องนี้"));
                        click(d, "btnCreateEmbedded");
                    }},
                   {QStringLiteral("frmFirstAdministrator"), [&](QDialog& d) {
                        fillAdministrator(d, QStringLiteral("l"), QStringLiteral("somchai"), QStringLiteral("ลับ9"),
                                          QStringLiteral("ลับ9"));
                        click(d, "btnSaveAdmin");
                        type(d, "edtAdmin_ID", QStringLiteral("1"));
                        type(d, "edtAdmin_Password2", QStringLiteral("ลับ8"));
                        click(d, "btnSaveAdmin");
                        // Both typed again, neither kept.
                        QCOMPARE(child<QLineEdit>(d, "edtAdmin_Password")->text(), QString());
                        QCOMPARE(child<QLineEdit>(d, "edtAdmin_Password2")->text(), QString());
                        type(d, "edtAdmin_Password", QStringLiteral("ลับ9"));
                        type(d, "edtAdmin_Password2", QStringLiteral("ลับ9"));
                        type(d, "edtAdmin_L_Name", QStringLiteral("  "));
                        click(d, "btnSaveAdmin");
                        QCOMPARE(d.result(), int(QDialog::Rejected));  // still open
                        type(d, "edtAdmin_L_Name", QStringLiteral("ใจดี"));
                        click(d, "btnSaveAdmin");
                        QCOMPARE(d.result(), int(QDialog::Accepted));
                    }}});
        QCOMPARE(p.dialogs, (QStringList{"frmFirstStart", "frmFirstAdministrator"}));
        QCOMPARE(p.prompter.messages(),
                 (QStringList{QStringLiteral("รหัสประจำตัว (ID) ต้องเป็นตัวเลข ตั้งแต่ 1 ขึ้นไป เช่น 1"),
                              QStringLiteral("รหัสผ่านทั้งสองช่องไม่ตรงกัน กรุณาพิมพ์รหัสผ่านใหม่ทั้งสองช่อง"),
                              QStringLiteral("กรุณากรอกนามสกุล")}));
        QVERIFY(p.signedInAs(QStringLiteral("somchai")));
        QCOMPARE(p.window->statusPanelText(3), QStringLiteral("ชื่อผู้ใช้งาน : นายสมชาย ใจดี"));

        // The tables and reference rows of init, the one account, nothing else.
        Database& db = *p.window->database();
        QCOMPARE(db.settings().path, embeddedFile());
        QCOMPARE(VersionTable::lastVersion(db), QStringLiteral("2.0"));
        QCOMPARE(count(db, "Tr_Invoice_Status"), 4);
        QCOMPARE(count(db, "T_USER"), 1);
        QCOMPARE(count(db, "TR_Cafeteria"), 0);
        QCOMPARE(count(db, "Tr_Cost_Type"), 0);
        QCOMPARE(UserTable::signIn(db, QStringLiteral("somchai"), QStringLiteral("ลับ9"))->id, 1);
        // Found where it is next time, without a settings file.
        QVERIFY(!QFile::exists(settingsFile()));
        p.window.reset();
        Program again({});
        QVERIFY(again.dialogs.isEmpty());
        QVERIFY(again.waitsForSignIn());
    }

    void serverUrlIsCheckedWrittenAndTried_data() { TestDatabase::addEngineRows(); }
    void serverUrlIsCheckedWrittenAndTried()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        UserTable::insert(t.db(), account(1, QStringLiteral("clerk"), QStringLiteral("pw"), 3));
        // A key in the wrong letter case names no database: said, and never
        // the embedded file in its place.
        Schema::createDatabase(ConnectionSettings::embeddedDefault());
        writeSettings(QStringLiteral("; การเงิน เครื่อง 2\nDatabase=%1\n[document]\naddress1=มหาวิทยาลัยออร์เวน\n")
                          .arg(t.url()));
        const QString unreachable = QStringLiteral("postgresql://costdesk@127.0.0.1:1/costdesk");
        Program p({{QStringLiteral("frmFirstStart"), [&](QDialog& d) {
                        QCOMPARE(child<QLabel>(d, "L_Problem")->text(),
                                 QStringLiteral("แฟ้มค่าตั้ง %1\nไม่มีบรรทัด database= ที่บอกว่าจะใช้ฐานข้อมูลใด")
                                     .arg(settingsFile()));
                        click(d, "btnUseServer");
                        QVERIFY(child(d, "edtServerUrl")->isVisible());

                        type(d, "edtServerUrl", QStringLiteral("postgresql://costdesk:secret@dbserver/costdesk"));
                        click(d, "btnConnect");
                        QCOMPARE(p.prompter.lastText(), kNoPasswordInUrl);
                        QCOMPARE(child<QLineEdit>(d, "edtServerUrl")->text(),
                                 QStringLiteral("postgresql://costdesk@dbserver/costdesk"));
                        QVERIFY(!readSettings().contains(QLatin1String("database=")));

                        type(d, "edtServerUrl", QStringLiteral("postgresql://dbserver"));
                        click(d, "btnConnect");
                        QVERIFY(p.prompter.lastText().startsWith(QStringLiteral("ที่อยู่ฐานข้อมูลไม่ถูกต้อง")));

                        // Written, then tried: the message names it and why.
                        type(d, "edtServerUrl", unreachable);
                        QTest::keyClick(child(d, "edtServerUrl"), Qt::Key_Return);
                        const QStringList lines = p.prompter.lastText().split(QLatin1Char('\n'));
                        QCOMPARE(lines.mid(0, 2), (QStringList{QStringLiteral("ไม่สามารถติดต่อฐานข้อมูลได้"),
                                                               QStringLiteral("ฐานข้อมูล: ") + unreachable}));
                        QVERIFY2(lines.value(2).startsWith(QStringLiteral("สาเหตุ: ")) && lines.value(2).size() > 10,
                                 qPrintable(p.prompter.lastText()));
                        QCOMPARE(SettingsFile::read(settingsFile()).database, unreachable);
                        QCOMPARE(d.result(), int(QDialog::Rejected));

                        type(d, "edtServerUrl", t.url());
                        click(d, "btnConnect");
                        QCOMPARE(d.result(), int(QDialog::Accepted));
                    }}});
        QCOMPARE(p.prompter.messages().first().section(QLatin1Char('\n'), 0, 2),
                 QStringLiteral("แฟ้มค่าตั้ง %1\nมีค่าตั้งที่โปรแกรมไม่รู้จัก จึงไม่ได้ใช้:\n    Database")
                     .arg(settingsFile()));
        QCOMPARE(p.prompter.messages().size(), 4);
        QCOMPARE(p.window->database()->settings().toUrl(), t.url());
        QVERIFY(p.waitsForSignIn());

        // One database line, the rest of the file as the user wrote it.
        const SettingsFile file = SettingsFile::read(settingsFile(), DocumentTexts::settingKeys());
        QCOMPARE(file.database, t.url());
        QCOMPARE(readSettings().count(QLatin1String("database=")), 1);
        QVERIFY(readSettings().contains(QStringLiteral("; การเงิน เครื่อง 2\n")));
        QCOMPARE(DocumentTexts::load(settingsFile()).addressLine1, QStringLiteral("มหาวิทยาลัยออร์เวน"));
    }

    // A settings file that names no database is told even where the
    // embedded file exists; chosen, the file is named in it from then on.
    void embeddedFileIsUsedOnlyWhenChosen()
    {
        Schema::createDatabase(ConnectionSettings::embeddedDefault());
        UserTable::insert(*Database::open(ConnectionSettings::embeddedDefault()),
                          account(1, QStringLiteral("clerk"), QStringLiteral("pw"), 3));
        writeSettings(QStringLiteral("[document]\naddress1=มหาวิทยาลัยออร์เวน\n"));
        Program p({{QStringLiteral("frmFirstStart"), [](QDialog& d) {
                        QVERIFY(d.findChild<QLabel*>(QStringLiteral("L_Problem")));
                        QCOMPARE(child<QCommandLinkButton>(d, "btnCreateEmbedded")->text(),
                                 QStringLiteral("ใช้ฐานข้อมูลในเครื่องนี้"));
                        click(d, "btnCreateEmbedded");
                    }}});
        QVERIFY(p.waitsForSignIn());
        QCOMPARE(p.window->database()->settings().path, embeddedFile());
        QCOMPARE(readSettings(), QStringLiteral("database=sqlite:%1\n[document]\naddress1=มหาวิทยาลัยออร์เวน\n")
                                     .arg(embeddedFile()));
        p.window.reset();
        Program again({});
        QVERIFY(again.waitsForSignIn());
    }

    void leavingEndsTheProgram()
    {
        // From the choices: nothing is made, nothing written.
        {
            Program p({{QStringLiteral("frmFirstStart"), [](QDialog& d) { click(d, "btnLeave"); }}});
            QVERIFY(p.window->terminateRequested());
            QVERIFY(!p.window->database());
        }
        QVERIFY(!QFile::exists(embeddedFile()));
        QVERIFY(!QFile::exists(settingsFile()));

        // From the administrator's form, after the database was made: the
        // form comes back at the next start, since nobody could sign in.
        for (int start = 0; start < 2; ++start) {
            Program p({{QStringLiteral("frmFirstStart"), [](QDialog& d) { click(d, "btnCreateEmbedded"); }},
                       {QStringLiteral("frmFirstAdministrator"), [](QDialog& d) { click(d, "btnLeave"); }}});
            QCOMPARE(p.dialogs.last(), QStringLiteral("frmFirstAdministrator"));
            QCOMPARE(p.dialogs.size(), start == 0 ? 2 : 1);
            QVERIFY(p.window->terminateRequested());
        }
    }

    // Two workstations on a new shared database: the second one's form is
    // refused what the first one took, and then sends it to the sign-in.
    void firstAdministratorRefusesWhatIsTaken_data() { TestDatabase::addEngineRows(); }
    void firstAdministratorRefusesWhatIsTaken()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        auto other = t.connect();
        Program p({{QStringLiteral("frmFirstAdministrator"), [&](QDialog& d) {
                        UserTable::insert(*other, account(1, QStringLiteral("somchai"), QStringLiteral("x"), 9));
                        fillAdministrator(d, QStringLiteral("1"), QStringLiteral("somchai"), QStringLiteral("pw"),
                                          QStringLiteral("pw"));
                        click(d, "btnSaveAdmin");
                        type(d, "edtAdmin_User_Name", QStringLiteral("somsri"));
                        click(d, "btnSaveAdmin");
                        type(d, "edtAdmin_ID", QStringLiteral("2"));
                        click(d, "btnSaveAdmin");
                    }}},
                  t.settings());
        QCOMPARE(p.prompter.messages(),
                 (QStringList{QStringLiteral("ชื่อผู้ใช้ somchai มีอยู่แล้ว กรุณาใช้ชื่ออื่น"),
                              QStringLiteral("รหัสประจำตัว 1 มีผู้ใช้อยู่แล้ว กรุณาใช้รหัสอื่น"),
                              QStringLiteral("ฐานข้อมูลนี้มีผู้ใช้แล้ว กรุณาเข้าสู่ระบบด้วยชื่อผู้ใช้ที่มีอยู่")}));
        QVERIFY(p.waitsForSignIn());
        QCOMPARE(count(t.db(), "T_USER"), 1);
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_first_start.moc"
