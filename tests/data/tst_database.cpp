// The database layer on both engines: schema creation, bound values, exact
// amounts, literal searches, error kinds, transactions, the server clock and
// a quiet reconnection to a restarted server.
#include "support/TestDatabase.h"
#include "core/EventLog.h"
#include "core/InvoiceStatus.h"
#include "data/Cafeterias.h"
#include "data/BankPayments.h"
#include "data/CancelTable.h"
#include "data/CostTypes.h"
#include "data/FixCosts.h"
#include "data/Invoices.h"
#include "data/Schema.h"
#include "data/VersionTable.h"
#include "support/Samples.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>

#include <cstdio>
#include <ctime>
#include <optional>
#include <unistd.h>

namespace {

// Seconds from a's wall clock to b's, whatever zone each is given in.
qint64 wallClockGap(const QDateTime& a, const QDateTime& b)
{
    return QDateTime(a.date(), a.time(), Qt::UTC).secsTo(QDateTime(b.date(), b.time(), Qt::UTC));
}

// Everything the process writes on its standard error while it lives: Qt's
// messages (which QTest would otherwise take into its log) and what libpq
// prints straight to file descriptor 2.
class StderrCapture {
public:
    StderrCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
        messages().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            messages() << text;
        });
    }
    ~StderrCapture()
    {
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QString text()
    {
        std::fflush(stderr);
        file_.seek(0);
        return messages().join(u'\n') + QString::fromUtf8(file_.readAll());
    }

private:
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }
    QTemporaryFile file_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

// pg-test-server.sh with its arguments; its standard output.
std::optional<QStringList> pgTestServer(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(COSTDESK_SCRIPTS_DIR "/pg-test-server.sh"), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As on a workstation whose clock is set to UTC.
        qputenv("TZ", "UTC");
        tzset();
    }

    void createsSchemaWithReferenceRows_data() { TestDatabase::addEngineRows(); }
    void createsSchemaWithReferenceRows()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        QCOMPARE(VersionTable::lastVersion(t.db()), QStringLiteral("2.0"));
        QCOMPARE(Schema::appliedVersion(t.db()), Schema::latestVersion());
        const Rows statuses = t.db().select(QStringLiteral("SELECT * FROM Tr_Invoice_Status ORDER BY Invoice_Status"));
        QCOMPARE(statuses.size(), 4);
        QCOMPARE(statuses.at(0).text(QStringLiteral("Invoice_Mean")), QStringLiteral("ยังไม่ชำระเงิน"));
        QCOMPARE(statuses.at(1).text(QStringLiteral("Invoice_Status")), QStringLiteral("C"));
        // The program's own words for the statuses are the database's.
        for (const Row& r : statuses) {
            const std::optional<InvoiceStatus> status = statusFromLetter(r.text(QStringLiteral("Invoice_Status")));
            QVERIFY(status.has_value());
            QCOMPARE(thaiWord(*status), r.text(QStringLiteral("Invoice_Mean")));
        }
        // init refuses to touch a database that exists.
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::createDatabase(t.settings()));
        QCOMPARE(VersionTable::lastVersion(t.db()), QStringLiteral("2.0"));
    }

    void storesTextAndAmountsExactly_data() { TestDatabase::addEngineRows(); }
    void storesTextAndAmountsExactly()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        Database& db = t.db();
        const QString name = QStringLiteral("ร้าน O'Brien 100% _ข้าวมันไก่_ \\ ท้ายเว้น ");
        db.execute(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES (?, ?)"),
                   {QStringLiteral("01"), name});
        QCOMPARE(db.select(QStringLiteral("SELECT * FROM Tr_Cost_Type")).first().text(QStringLiteral("Cost_Name")),
                 name);

        const QList<Money> amounts = {Money::fromSatang(1), Money::fromSatang(-150050),
                                      Money::fromSatang(9999999999999LL), Money::fromSatang(123456789)};
        int order = 0;
        for (Money m : amounts) {
            ++order;
            db.execute(QStringLiteral("INSERT INTO T_PayIn_Detail (Invoice_no, In_Order, Pay_money) VALUES (?, ?, ?)"),
                       {QStringLiteral("2570/00001"), order, db.money(m)});
        }
        const Rows rows = db.select(QStringLiteral("SELECT * FROM T_PayIn_Detail ORDER BY In_Order"));
        QCOMPARE(rows.size(), amounts.size());
        Money sum;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).money(QStringLiteral("Pay_money")), amounts.at(i));
            sum += amounts.at(i);
        }
        const Rows total = db.select(QStringLiteral("SELECT SUM(Pay_money) AS Total FROM T_PayIn_Detail"));
        QCOMPARE(total.first().money(QStringLiteral("Total")), sum);
    }

    // Batched work runs as many statements as its rows need, the same way
    // on both engines: texts read back as bound, a guarded update of many
    // rows names the rows it let through, a read of many keys finds each
    // once, and a control character anywhere refuses the batch.
    void batchesWriteReadAndUpdateManyRows_data() { TestDatabase::addEngineRows(); }
    void batchesWriteReadAndUpdateManyRows()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        Database& db = t.db();
        const QStringList texts = {QStringLiteral("CF25690001"), QStringLiteral("ร้านข้าวมันไก่"),
                                   QStringLiteral("A1 ร้าน ก 2 \U0001F35C ท้าย"), QStringLiteral("~ก"),
                                   QStringLiteral("ร้าน 'ป้า' \\ ? $1 %1")};
        QList<QVariantList> rows; // 12,000 values: more than one statement holds on either engine
        for (int i = 0; i < 6000; ++i)
            rows.append({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), texts.at(i % texts.size())});
        {
            Database::Transaction transaction(db);
            db.forEachBatch(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES %1"), rows);
            transaction.commit();
        }
        QStringList back;
        db.forEachRow(QStringLiteral("SELECT Cost_Name FROM Tr_Cost_Type ORDER BY Cost_Code"), {},
                      [&](const RowCursor& r) { back << r.text(0); });
        QCOMPARE(back.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(back.at(i), texts.at(i % texts.size()));

        // Every row asked to be renamed, in several statements, but only
        // those whose name is still Thai are.
        QList<QVariantList> renames;
        for (int i = 0; i < 6000; ++i)
            renames.append({rows.at(i).at(0), QStringLiteral("ใหม่ %1").arg(i)});
        QSet<QString> renamed;
        {
            Database::Transaction transaction(db);
            db.forEachBatch(QStringLiteral("UPDATE Tr_Cost_Type SET Cost_Name = v.column2 FROM (VALUES %1) AS v "
                                           "WHERE Tr_Cost_Type.Cost_Code = v.column1 AND Tr_Cost_Type.Cost_Name = ? "
                                           "RETURNING Tr_Cost_Type.Cost_Code"),
                            renames, [&](const RowCursor& r) { renamed.insert(r.text(0)); }, {},
                            {texts.at(1)});
            transaction.commit();
        }
        QSet<QString> expected;
        for (int i = 0; i < 6000; ++i)
            if (i % texts.size() == 1)
                expected.insert(rows.at(i).at(0).toString());
        QCOMPARE(renamed, expected);

        QList<QVariantList> keys;
        for (const QString& code : expected)
            keys.append({code});
        keys.append({QStringLiteral("none")});
        QStringList found;
        db.forEachBatch(QStringLiteral("SELECT Cost_Code, Cost_Name FROM Tr_Cost_Type WHERE Cost_Code IN (%1)"), keys,
                        [&](const RowCursor& r) {
                            QVERIFY(r.text(1).startsWith(QStringLiteral("ใหม่ ")));
                            found << r.text(0);
                        });
        QCOMPARE(QSet<QString>(found.cbegin(), found.cend()), expected);
        QCOMPARE(found.size(), expected.size());

        for (const QString& text : {QStringLiteral("A\x01B"), QStringLiteral("ร้าน\u0085"), QStringLiteral("CF ร้าน\u009F")}) {
            QList<QVariantList> withOne = {{QStringLiteral("9000"), QStringLiteral("ก")}, {QStringLiteral("9001"), text}};
            try {
                Database::Transaction transaction(db);
                db.forEachBatch(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES %1"), withOne);
                transaction.commit();
                QFAIL(qPrintable(QStringLiteral("written: ") + text.toHtmlEscaped()));
            } catch (const DbError& e) {
                QCOMPARE(e.kind(), DbError::Kind::InvalidText);
            }
        }
        QCOMPARE(db.select(QStringLiteral("SELECT COUNT(*) FROM Tr_Cost_Type")).first().integer(0), 6000);
    }

    void searchesMatchTypedTextLiterally_data() { TestDatabase::addEngineRows(); }
    void searchesMatchTypedTextLiterally()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        Database& db = t.db();
        const QStringList names = {QStringLiteral("ค่าน้ำ 100%"), QStringLiteral("ค่าไฟ 1000"),
                                   QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("Rent Hall")};
        int code = 0;
        for (const QString& n : names)
            db.execute(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES (?, ?)"),
                       {QString::number(++code), n});
        const auto count = [&](const QString& typed) {
            return db.select(QStringLiteral("SELECT * FROM Tr_Cost_Type WHERE ")
                                 + db.dialect().containsCondition(QStringLiteral("Cost_Name")),
                             {Dialect::containsPattern(typed)})
                .size();
        };
        QCOMPARE(count(QStringLiteral("0%")), 1);
        QCOMPARE(count(QStringLiteral("_")), 1);
        QCOMPARE(count(QString()), names.size());
        QCOMPARE(count(QStringLiteral("rent hall")), 1);
        QCOMPARE(count(QStringLiteral("ค่า")), 2);
    }

    // The shop listing reads all 22 columns by position and hands each row's
    // values over as it goes: every field must land in its own member, for
    // every row, and a NULL column must read as empty text.
    void shopSearchReadsEveryColumnOfEveryRow_data() { TestDatabase::addEngineRows(); }
    void shopSearchReadsEveryColumnOfEveryRow()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        Database& db = t.db();
        const auto fields = [](const CafeteriaTable::Shop& s) {
            return QStringList{s.code, s.personId, s.taxId, s.surName, s.firstName, s.lastName, s.age,
                               QString::number(s.sexIndex), s.nationality, s.cherChart, s.religion, s.address1,
                               s.address2, s.name, s.size, s.location, s.promiseNo, s.timeYear, s.timeMonth,
                               s.timeDate, s.begPromiseDate, s.endPromiseDate};
        };
        QList<QStringList> written;
        for (int n = 1; n <= 3; ++n) {
            CafeteriaTable::Shop s;
            // Each member gets a text of its own, so that two swapped columns show.
            QStringList texts;
            for (int f = 0; f < 22; ++f)
                texts << QStringLiteral("ร้าน%1-ช่อง%2").arg(n).arg(f);
            s.code = QStringLiteral("6900%1").arg(n);
            s.personId = texts[1], s.taxId = texts[2], s.surName = texts[3], s.firstName = texts[4];
            s.lastName = texts[5], s.age = texts[6], s.sexIndex = n % 2, s.nationality = texts[8];
            s.cherChart = texts[9], s.religion = texts[10], s.address1 = texts[11], s.address2 = texts[12];
            s.name = texts[13], s.size = texts[14], s.location = texts[15], s.promiseNo = texts[16];
            s.timeYear = texts[17], s.timeMonth = texts[18], s.timeDate = texts[19];
            s.begPromiseDate = texts[20], s.endPromiseDate = texts[21];
            CafeteriaTable::insertShop(db, s);
            written << fields(s);
        }
        // A shop registered before every column was filled in.
        db.execute(QStringLiteral("INSERT INTO TR_Cafeteria (Cafeteria_Code, Cafeteria_Name) VALUES (?, ?)"),
                   {QStringLiteral("69004"), QStringLiteral("ร้านใหม่")});

        QList<CafeteriaTable::Shop> found = CafeteriaTable::search(db, true, QString());
        QCOMPARE(found.size(), 4);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
        for (int n = 0; n < 3; ++n)
            QCOMPARE(fields(found.at(n)), written.at(n));
        const CafeteriaTable::Shop& bare = found.at(3);
        QCOMPARE(bare.name, QStringLiteral("ร้านใหม่"));
        QVERIFY(bare.firstName.isEmpty());
        QVERIFY(bare.endPromiseDate.isEmpty());
        QCOMPARE(bare.sexIndex, 0);

        const std::optional<CafeteriaTable::Shop> one = CafeteriaTable::findByCode(db, QStringLiteral("69002"));
        QVERIFY(one.has_value());
        QCOMPARE(fields(*one), written.at(1));

        // A value that is not text still reads as its text.
        db.execute(QStringLiteral("INSERT INTO Tr_CafeteriaRunNo (Year_Bud, Cafeteria_Runno) VALUES (?, ?)"),
                   {QStringLiteral("2569"), 42});
        const Rows counters = db.select(QStringLiteral("SELECT Cafeteria_Runno FROM Tr_CafeteriaRunNo"));
        QCOMPARE(counters.first().text(0), QStringLiteral("42"));
    }

    void reportsDuplicateKeysAsTheirOwnKind_data() { TestDatabase::addEngineRows(); }
    void reportsDuplicateKeysAsTheirOwnKind()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        const QString insert = QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES (?, ?)");
        t.db().execute(insert, {QStringLiteral("A1"), QStringLiteral("x")});
        try {
            t.db().execute(insert, {QStringLiteral("A1"), QStringLiteral("y")});
            QFAIL("a duplicate key was accepted");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
            QVERIFY(!e.text().isEmpty());
        }
        // The same from a batch, whose values travel apart from its text;
        // the batch's other row is not written.
        try {
            Database::Transaction transaction(t.db());
            t.db().forEachBatch(QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES %1"),
                                {{QStringLiteral("B2"), QStringLiteral("ข")}, {QStringLiteral("A1"), QStringLiteral("ค")}});
            transaction.commit();
            QFAIL("a duplicate key in a batch was accepted");
        } catch (const DbError& e) {
            QVERIFY(e.isUniqueViolation());
        }
        QCOMPARE(t.db().select(QStringLiteral("SELECT COUNT(*) FROM Tr_Cost_Type")).first().integer(0), 1);
        try {
            t.db().select(QStringLiteral("SELECT * FROM No_Such_Table"));
            QFAIL("a missing table was accepted");
        } catch (const DbError& e) {
            QVERIFY(!e.isUniqueViolation());
        }
        // A sum beyond what an amount column holds is told in Thai, the
        // server's words after it; SQLite has no such limit to meet.
        if (engine == ConnectionSettings::Engine::PostgreSQL) {
            try {
                t.db().execute(QStringLiteral("INSERT INTO TR_Fix_Cost_Type (Cafeteria_Code, Cost_Code, Cost_Money_Rate) "
                                              "VALUES ('CF25700001', '001', CAST(? AS NUMERIC) * 2)"),
                               {t.db().money(Money::fromSatang(999999999999999))});
                QFAIL("an amount beyond the column was accepted");
            } catch (const DbError& e) {
                QVERIFY2(e.text().startsWith(QStringLiteral("จำนวนเงินหรือตัวเลขเกินกว่าที่ระบบรองรับ "
                                                            "(จำนวนเงินไม่เกิน 99,999,999,999.99 บาท) จึงไม่ได้บันทึกข้อมูลนี้\n"
                                                            "(ฐานข้อมูลแจ้งว่า: ")),
                         qPrintable(e.text()));
                QVERIFY2(e.text().contains(QLatin1String("numeric field overflow")), qPrintable(e.text()));
            }
        }
    }

    void readsRowByRowAndLetsGoOfAnInterruptedRead_data() { TestDatabase::addEngineRows(); }
    void readsRowByRowAndLetsGoOfAnInterruptedRead()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        Database& db = t.db();
        const QString insert = QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES (?, ?)");
        for (const char* code : {"01", "02", "03"})
            db.execute(insert, {QString::fromLatin1(code), QStringLiteral("ค่าน้ำ ") + QString::fromLatin1(code)});
        db.execute(QStringLiteral("INSERT INTO T_PayIn_Detail (Invoice_no, In_Order, Pay_money) VALUES (?, ?, ?)"),
                   {QStringLiteral("2570/00001"), 1, db.money(Money::fromSatang(-150050))});

        const QString read = QStringLiteral("SELECT Cost_Code, Cost_Name FROM Tr_Cost_Type WHERE Cost_Code >= ? "
                                            "ORDER BY Cost_Code");
        QStringList seen;
        db.forEachRow(read, {QStringLiteral("0")},
                      [&](const RowCursor& r) { seen << r.text(0) + u'|' + r.text(1); });
        QCOMPARE(seen, QStringList({QStringLiteral("01|ค่าน้ำ 01"), QStringLiteral("02|ค่าน้ำ 02"),
                                    QStringLiteral("03|ค่าน้ำ 03")}));
        Money amount;
        db.forEachRow(QStringLiteral("SELECT Pay_money FROM T_PayIn_Detail WHERE In_Order = ?"), {1},
                      [&](const RowCursor& r) { amount = r.money(0); });
        QCOMPARE(amount, Money::fromSatang(-150050));

        // Columns by name, in any letter case (PostgreSQL folds them); a
        // name the result lacks is refused, not read as the first column.
        int nameColumn = -1;
        db.forEachRow(QStringLiteral("SELECT * FROM Tr_Cost_Type WHERE Cost_Code = ?"), {QStringLiteral("02")},
                      [&](const RowCursor& r) {
                          nameColumn = r.column(QStringLiteral("COST_NAME"));
                          QCOMPARE(r.text(nameColumn), QStringLiteral("ค่าน้ำ 02"));
                          QVERIFY_THROWS_EXCEPTION(DbError, r.column(QStringLiteral("Cost_Mean")));
                      });
        QVERIFY(nameColumn >= 0);

        // A reader that gives up after the first row: the error reaches the
        // caller, and the read does not stay open holding an old view of the
        // data (a row another workstation adds afterwards is seen).
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.forEachRow(read, {QStringLiteral("0")}, [](const RowCursor&) {
                                     throw std::runtime_error("stop");
                                 }));
        t.connect()->execute(insert, {QStringLiteral("04"), QStringLiteral("ค่าไฟ")});
        QCOMPARE(db.select(QStringLiteral("SELECT Cost_Code FROM Tr_Cost_Type")).size(), 4);
        seen.clear();
        db.forEachRow(read, {QStringLiteral("02")}, [&](const RowCursor& r) { seen << r.text(0); });
        QCOMPARE(seen, QStringList({QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}));
    }

    void transactionRollsBackUnlessCommitted_data() { TestDatabase::addEngineRows(); }
    void transactionRollsBackUnlessCommitted()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine);
        const QString insert = QStringLiteral("INSERT INTO Tr_Cost_Type (Cost_Code, Cost_Name) VALUES (?, ?)");
        {
            Database::Transaction tx(t.db());
            t.db().execute(insert, {QStringLiteral("R1"), QStringLiteral("rolled back")});
        }
        {
            Database::Transaction tx(t.db());
            t.db().execute(insert, {QStringLiteral("C1"), QStringLiteral("kept")});
            tx.commit();
        }
        {
            // A statement failing inside the transaction rolls all of it back.
            Database::Transaction tx(t.db());
            t.db().execute(insert, {QStringLiteral("R2"), QStringLiteral("rolled back")});
            QVERIFY_THROWS_EXCEPTION(DbError, t.db().execute(insert, {QStringLiteral("C1"), QStringLiteral("dup")}));
        }
        auto other = t.connect();
        const Rows rows = other->select(QStringLiteral("SELECT * FROM Tr_Cost_Type"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text(QStringLiteral("Cost_Code")), QStringLiteral("C1"));
        if (engine == ConnectionSettings::Engine::PostgreSQL) {
            // Nothing stays prepared on the server after the failed transaction.
            const Rows prepared = t.db().select(QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements"));
            QCOMPARE(prepared.first().integer(QStringLiteral("n")), 0);
        }
    }

    void serverClockIsTheDatabasesLocalTime_data() { TestDatabase::addEngineRows(); }
    void serverClockIsTheDatabasesLocalTime()
    {
        // This process runs in UTC (initTestCase); the database's clock must
        // not follow it. Kiritimati (UTC+14) and Pago Pago (UTC-11) are never
        // on the same date, so a clock that ignored either zone shows.
        QFETCH(ConnectionSettings::Engine, engine);
        for (const QString& zone : {Database::kDefaultTimeZone, QStringLiteral("Pacific/Kiritimati"),
                                    QStringLiteral("Pacific/Pago_Pago")}) {
            TestDatabase t(engine, zone);
            const QDateTime server = t.db().serverNow();
            QVERIFY(server.isValid());
            const qint64 gap = wallClockGap(server, QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(zone.toUtf8())));
            QVERIFY2(qAbs(gap) < 120, qPrintable(zone + QLatin1Char(' ') + server.toString(Qt::ISODate)));
        }

        TestDatabase t(engine);
        t.db().setFixedClock(QDateTime(QDate(2026, 10, 1), QTime(8, 0)));
        QCOMPARE(t.db().serverNow().date(), QDate(2026, 10, 1));
    }

    void embeddedFileKeepsItsZoneThroughAnUpgrade()
    {
        // A file made before zones were recorded: no setting table and no
        // location codes, version 2.
        TestDatabase t(ConnectionSettings::Engine::SQLite, Database::kDefaultTimeZone, 2);
        auto old = t.connect();
        QCOMPARE(old->clockZone().id(), QByteArray("Asia/Bangkok"));
        const QDateTime bangkok = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Bangkok"));
        QVERIFY(qAbs(wallClockGap(old->serverNow(), bangkok)) < 120);

        Schema::migrate(*old);
        QCOMPARE(Schema::appliedVersion(*old), Schema::latestVersion());
        QCOMPARE(old->select(QStringLiteral("SELECT Value FROM CostDesk_Setting WHERE Name = 'time_zone'")).first().text(0),
                 QStringLiteral("Asia/Bangkok"));

        // A zone the program does not know is refused before any file is made.
        QTemporaryDir dir;
        ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("zone.sqlite"));
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::createDatabase(s, QStringLiteral("Asia/Atlantis")));
        QVERIFY(!QFile::exists(s.path));
        // One edited by hand to an unknown zone gives no date at all rather
        // than a wrong one.
        Schema::createDatabase(s, QStringLiteral("Europe/Lisbon"));
        auto edited = Database::open(s);
        QCOMPARE(edited->clockZone().id(), QByteArray("Europe/Lisbon"));
        edited->execute(QStringLiteral("UPDATE CostDesk_Setting SET Value = 'Asia/Atlantis'"));
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(s)->serverNow());
    }

    // A database made by the first schema and worked in before the later
    // files existed, opened the way costdesk-admin opens one: every later
    // file is applied and recorded once, and the rows stay as they were.
    void firstSchemaDatabaseIsUpgradedWithItsRows_data() { TestDatabase::addEngineRows(); }
    void firstSchemaDatabaseIsUpgradedWithItsRows()
    {
        QFETCH(ConnectionSettings::Engine, engine);
        TestDatabase t(engine, Database::kDefaultTimeZone, 1);
        Database& first = t.db();
        QCOMPARE(Schema::appliedVersion(first), 1);
        first.execute(QStringLiteral("INSERT INTO Tr_Place_Cafeteria (Place_Cafe_Ov) VALUES (?)"),
                      {QStringLiteral("โรงอาหารกลาง")});
        CostTypeTable::insert(first, {QStringLiteral("001"), QStringLiteral("ค่าเช่าพื้นที่")});
        Samples::storeShop(first);
        FixCostTable::insert(first, Samples::kShopCode, QStringLiteral("001"), Money::fromSatang(150000));
        const Invoice issued = Samples::invoice(
            {.number = QStringLiteral("2570/00001"),
             .lines = {{1, QStringLiteral("001"), QStringLiteral("ค่าเช่าพื้นที่"), Money::fromSatang(150000), QString()},
                       {2, QStringLiteral("003"), QStringLiteral("ค่าไฟฟ้า"), Money::fromSatang(72850), QStringLiteral("มิเตอร์ 12")}}});
        InvoiceTable::insert(first, issued);
        Samples::store(first, {.number = QStringLiteral("2570/00002"), .status = QStringLiteral("R"),
                               .payInDate = QStringLiteral("20/12/2569"), .rvNo = QStringLiteral("นส.2570/016"),
                               .rvDate = QStringLiteral("15/01/2570")});

        auto db = t.connect();
        // Payments recorded from two bank files before their table was kept
        // in the order of its key and before imports had numbers.
        Schema::migrate(*db, 7);
        {
            // Written as version 7 has them: each payment with its file's SHA-256.
            Database::Transaction transaction(*db);
            const auto import = [&](const QString& sha256, const QString& file) {
                db->execute(QStringLiteral("INSERT INTO T_Bank_Import (File_SHA256, File_Name, Bank_Code, "
                                           "Effective_Date, Import_User, Import_At, Record_Count, Matched_Count, "
                                           "Matched_Total, Other_Count, Other_Total)\n"
                                           "VALUES (?, ?, '014', '08/12/2569', 'clerk', '08/12/2569 09:30:00', 1, 1, ?, 0, ?)"),
                            {sha256, file, db->money(Money::fromSatang(150000)), db->money(Money())});
            };
            import(QStringLiteral("ab12"), QStringLiteral("BILL1208.TXT"));
            import(QStringLiteral("cd34"), QStringLiteral("BILL1209.TXT"));
            // Bank, date, time, reference 1, reference 2, invoice, payer, branch, teller, biller.
            const auto pay = [&](const QString& fields, int sequence, qint64 satang, const QString& sha256) {
                const QStringList f = fields.split(u'|');
                db->execute(QStringLiteral("INSERT INTO T_Bank_Payment (Bank_Code, Payment_Date, Payment_Time, "
                                           "Bank_Sequence, Reference1, Amount, Reference2, Invoice_no, "
                                           "Customer_Name, Branch, Teller, Biller_ID, File_SHA256)\n"
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {f.at(0), f.at(1), f.at(2), sequence, f.at(3), db->money(Money::fromSatang(satang)),
                             f.at(4), f.at(5), f.at(6), f.at(7), f.at(8), f.at(9), sha256});
            };
            pay(QStringLiteral("014|07/12/2569|101500|257000001|CF25690001|2570/00001|นางสมศรี ใจดี|0123|0001|"
                               "099400016550100"),
                3, 222850, QStringLiteral("cd34"));
            pay(QStringLiteral("014|06/12/2569|163000|257000002|CF25690001|2570/00002|นางสมศรี ใจดี|0123|0002|"
                               "099400016550100"),
                2, 150000, QStringLiteral("ab12"));
            transaction.commit();
        }
        Schema::migrate(*db);
        QStringList versions;
        for (const Row& r : db->select(QStringLiteral("SELECT Version FROM CostDesk_Schema ORDER BY Version")))
            versions << r.text(0);
        QStringList expected;
        for (int v = 1; v <= Schema::latestVersion(); ++v)
            expected << QString::number(v);
        QVERIFY(expected.size() > 1);
        QCOMPARE(versions, expected);

        const auto fields = [](const Invoice& v) {
            QStringList f = {v.number, v.dateEntry, v.timeEntry, v.userEntry, v.dateMustPay, v.cafeteriaCode,
                             v.personId, v.operatorName(), v.payTotal.toPlainText(), v.dateMustPayNum, v.dateEntryNum,
                             v.cafeteriaAddress, v.status, v.payInDate, v.payInDateNum, v.rvNo, v.rvDate, v.rvDateNum};
            for (const InvoiceLine& l : v.lines)
                f << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(l.inOrder)
                         .arg(l.costCode, l.costName, l.amount.toPlainText(), l.otherDetail);
            return f;
        };
        QCOMPARE(fields(InvoiceTable::find(*db, issued.number).value()), fields(issued));
        const Invoice remitted = Samples::stored(*db, QStringLiteral("2570/00002"));
        QCOMPARE(QStringList({remitted.status, remitted.payInDateNum, remitted.rvNo, remitted.rvDateNum}),
                 QStringList({QStringLiteral("R"), QStringLiteral("25691220"), QStringLiteral("นส.2570/016"),
                              QStringLiteral("25700115")}));
        const std::optional<CafeteriaTable::Shop> shop = CafeteriaTable::findByCode(*db, Samples::kShopCode);
        QVERIFY(shop.has_value());
        QCOMPARE(QStringList({shop->name, shop->personId, shop->taxId, shop->address2, shop->location}),
                 QStringList({Samples::shop().name, Samples::shop().personId, Samples::shop().taxId,
                              Samples::shop().address2, Samples::shop().location}));
        QCOMPARE(FixCostTable::lineOfShop(*db, Samples::kShopCode, QStringLiteral("001"))->amount,
                 Money::fromSatang(150000));

        // What the later files brought works on the old rows: the location
        // added before codes existed keeps an empty one beside a new one, the
        // file keeps the zone it always had, and an invoice is cancelled with
        // its record.
        QCOMPARE(CafeteriaTable::addLocation(*db, {QStringLiteral("01"), QStringLiteral("อาคารเรียนรวม 1")}),
                 CafeteriaTable::AddLocation::Added);
        QCOMPARE(CafeteriaTable::addLocation(*db, {QStringLiteral("02"), QStringLiteral("โรงอาหารกลาง")}),
                 CafeteriaTable::AddLocation::NameTaken);
        const QList<CafeteriaTable::Location> locations = CafeteriaTable::locations(*db);
        QCOMPARE(locations.size(), 2);
        QCOMPARE(locations.at(0).code + u'|' + locations.at(0).name, QStringLiteral("|โรงอาหารกลาง"));
        QCOMPARE(db->clockZone().id(), QByteArray("Asia/Bangkok"));
        QCOMPARE(CancelTable::cancel(*db, issued.number, QStringLiteral("admin"), QStringLiteral("ออกซ้ำ"),
                                     QStringLiteral("21/12/2569 09:00:00"))
                     .outcome,
                 CancelTable::Outcome::Cancelled);
        QCOMPARE(Samples::statuses(*db), QStringList({QStringLiteral("C"), QStringLiteral("R")}));
        // The payments stay, in their key's order, each pointing to its own
        // import by number, and their key still refuses the same bank record
        // a second time.
        QStringList payments;
        for (const Row& r : db->select(QStringLiteral("SELECT p.*, i.File_SHA256 FROM T_Bank_Payment p JOIN "
                                                      "T_Bank_Import i ON i.Import_No = p.Import_No "
                                                      "ORDER BY p.Payment_Date, p.Payment_Time")))
            for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
                payments << (c == 5 ? r.money(c).toPlainText() : r.text(c));
        QCOMPARE(payments.join(u'|'),
                 QStringLiteral("014|06/12/2569|163000|2|257000002|1500.00|CF25690001|2570/00002|นางสมศรี ใจดี|0123|0002|"
                                "099400016550100|ab12|014|07/12/2569|101500|3|257000001|2228.50|CF25690001|2570/00001|"
                                "นางสมศรี ใจดี|0123|0001|099400016550100|cd34"));
        const int secondImport = db->select(QStringLiteral("SELECT Import_No FROM T_Bank_Import WHERE File_SHA256 = 'cd34'"))
                                     .first()
                                     .integer(0);
        QCOMPARE(BankPaymentTable::recordedKeys(*db, {{QStringLiteral("014"), QStringLiteral("07/12/2569")}}).size(), 1);
        const DbError again = [&] {
            try {
                Database::Transaction transaction(*db);
                BankPaymentTable::insertPayments(
                    *db, secondImport,
                    {{{QStringLiteral("014"), QStringLiteral("07/12/2569"), QStringLiteral("101500"), 3,
                       QStringLiteral("257000001"), Money::fromSatang(222850)},
                      QStringLiteral("CF25690001"), QStringLiteral("2570/00001"), QStringLiteral(""), QStringLiteral(""),
                      QStringLiteral(""), QStringLiteral("")}});
                transaction.commit();
            } catch (const DbError& e) {
                return e;
            }
            return DbError(QStringLiteral("written twice"));
        }();
        QCOMPARE(again.kind(), DbError::Kind::UniqueViolation);
        // An import's file is recorded once: the same SHA-256 again is refused.
        {
            Database::Transaction transaction(*db);
            QVERIFY(!BankPaymentTable::insertImport(*db, {QStringLiteral("cd34"), QStringLiteral("BILL-copy.TXT"),
                                                          QStringLiteral("014"), QStringLiteral("09/12/2569"),
                                                          QStringLiteral("clerk"), QStringLiteral("09/12/2569 10:00:00"), 0, 0, Money(), 0,
                                                          Money()}));
        }
        // The payments are looked up by invoice number through their index.
        QCOMPARE(db->select(QStringLiteral("SELECT COUNT(*) FROM T_Bank_Payment WHERE Invoice_no = '2570/00001'"))
                     .first()
                     .integer(0),
                 1);
        QVERIFY(db->select(db->engine() == ConnectionSettings::Engine::SQLite
                               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 't_bank_payment_invoice' COLLATE NOCASE")
                               : QStringLiteral("SELECT indexname FROM pg_indexes WHERE indexname = 't_bank_payment_invoice'"))
                    .size() == 1);
        // Brought up to date once, it is left alone the next time.
        Schema::migrate(*db);
        QCOMPARE(db->select(QStringLiteral("SELECT COUNT(*) FROM CostDesk_Schema")).first().integer(0),
                 Schema::latestVersion());
    }

    void restartedServerIsReconnectedWithoutAWord()
    {
        // A server of this test's own: restarting it disturbs no other test.
        const std::optional<QStringList> server = pgTestServer({QStringLiteral("start")});
        if (!server || server->size() != 2)
            QSKIP("could not start a PostgreSQL server of this test's own");
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        const auto unset = qScopeGuard([] { qunsetenv("XDG_STATE_HOME"); });
        const QString folder = server->at(0);
        const auto stop = qScopeGuard([&] { pgTestServer({QStringLiteral("stop"), folder}); });
        ConnectionSettings settings = ConnectionSettings::fromUrl(server->at(1));
        settings.dbName = QStringLiteral("costdesk_quiet");
        Schema::createDatabase(settings);
        auto db = Database::open(settings);
        // A connection that has worked a while keeps a statement for each
        // statement with values that it ran.
        for (int i = 1; i <= 17; ++i) {
            const QString code = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            CostTypeTable::insert(*db, {code, QStringLiteral("ค่าใช้จ่าย ") + code});
            QVERIFY(CostTypeTable::findByCode(*db, code));
            QCOMPARE(CostTypeTable::searchByName(*db, code).size(), 1);
        }

        StderrCapture stderrText;
        // Reads are read again on the new connection, a write says the
        // connection was made anew; the statements of the old connection go
        // without a warning ("Unable to free statement") and no probe runs on
        // a closed driver.
        QVERIFY(pgTestServer({QStringLiteral("restart"), folder}));
        QCOMPARE(CostTypeTable::findByCode(*db, QStringLiteral("017"))->name, QStringLiteral("ค่าใช้จ่าย 017"));
        QCOMPARE(CostTypeTable::searchByName(*db, QStringLiteral("ค่าใช้จ่าย")).size(), 17);
        QVERIFY(pgTestServer({QStringLiteral("restart"), folder}));
        try {
            CostTypeTable::rename(*db, QStringLiteral("001"), QStringLiteral("ค่าเช่า"));
            QFAIL("a write on a lost connection reported success");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), Database::kReconnectedMessage);
        }
        QCOMPARE(CostTypeTable::rename(*db, QStringLiteral("001"), QStringLiteral("ค่าเช่า")), 1);
        // And a connection closed after the server went away.
        QVERIFY(pgTestServer({QStringLiteral("restart"), folder}));
        db.reset();
        const QString written = stderrText.text();
        QVERIFY2(written.isEmpty(), qPrintable(written));
        // Not a word to the clerk, a line in the event log for each of the
        // two connections made anew.
        QFile log(EventLog::filePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QCOMPARE(logged.count(QStringLiteral("connection to the database at %1:%2 lost; made anew\n").arg(settings.host).arg(settings.port)),
                 2);
    }

    void connectionSettingsFromUrls()
    {
        const ConnectionSettings pg = ConnectionSettings::fromUrl(QStringLiteral("postgresql://clerk@db.example.ac.th:5433/costdesk"));
        QCOMPARE(pg.engine, ConnectionSettings::Engine::PostgreSQL);
        QCOMPARE(pg.user, QStringLiteral("clerk"));
        QCOMPARE(pg.host, QStringLiteral("db.example.ac.th"));
        QCOMPARE(pg.port, 5433);
        QCOMPARE(pg.dbName, QStringLiteral("costdesk"));
        QCOMPARE(ConnectionSettings::fromUrl(QStringLiteral("sqlite:/tmp/a b.sqlite")).path, QStringLiteral("/tmp/a b.sqlite"));
        QVERIFY_THROWS_EXCEPTION(DbError, ConnectionSettings::fromUrl(QStringLiteral("postgresql://u:secret@h/db")));
        QVERIFY_THROWS_EXCEPTION(DbError, ConnectionSettings::fromUrl(QStringLiteral("mysql://h/db")));
        QCOMPARE(pg.sessionAttrs(), QString());  // one server: whatever it is, as before
        QCOMPARE(pg.toUrl(), QStringLiteral("postgresql://clerk@db.example.ac.th:5433/costdesk"));

        // A primary and its standby as libpq names them: a port for each host,
        // 5432 where none is given, and only a server that takes writes.
        using Servers = QList<ConnectionSettings::Server>;
        const ConnectionSettings two = ConnectionSettings::fromUrl(
            QStringLiteral("postgresql://costdesk@db1.example.ac.th,[fd00::2]:5433/costdesk?target_session_attrs=primary"));
        QCOMPARE(two.servers(), (Servers{{QStringLiteral("db1.example.ac.th"), 5432}, {QStringLiteral("fd00::2"), 5433}}));
        QCOMPARE(two.host, QStringLiteral("db1.example.ac.th"));
        QCOMPARE(two.port, 5432);
        QCOMPARE(two.user, QStringLiteral("costdesk"));
        QCOMPARE(two.dbName, QStringLiteral("costdesk"));
        QCOMPARE(two.sessionAttrs(), QStringLiteral("primary"));
        QCOMPARE(two.toUrl(), QStringLiteral("postgresql://costdesk@db1.example.ac.th:5432,[fd00::2]:5433/costdesk"
                                             "?target_session_attrs=primary"));
        const ConnectionSettings plain =
            ConnectionSettings::fromUrl(QStringLiteral("postgresql://costdesk@db1,db2:5432/costdesk?connect_timeout=3"));
        QCOMPARE(plain.sessionAttrs(), QStringLiteral("read-write"));
        QCOMPARE(plain.connectTimeout, 3);
        QCOMPARE(ConnectionSettings::fromUrl(plain.toUrl()).servers(), plain.servers());
        // As written unquoted in the settings file, where QSettings reads a list.
        QTemporaryDir home;
        QFile ini(home.filePath(QStringLiteral("costdesk.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("database=postgresql://costdesk@db1,db2:5432/costdesk?target_session_attrs=read-write\n");
        ini.close();
        QCOMPARE(ConnectionSettings::fromUrl(SettingsFile::read(ini.fileName()).database).servers(),
                 (Servers{{QStringLiteral("db1"), 5432}, {QStringLiteral("db2"), 5432}}));
        // Refused with the reason: a password, an empty or odd host, a port
        // out of range, an option that asks for a standby or that the program
        // does not know (named in the message).
        for (const char* wrong : {"postgresql://u:secret@db1,db2/costdesk", "postgresql://u@db1,/costdesk",
                                  "postgresql://u@db1,db 2/costdesk", "postgresql://u@db1:65536/costdesk",
                                  "postgresql://u@db1,db2/costdesk?target_session_attrs=standby",
                                  "postgresql://u@db1,db2/costdesk?target_session_attrs=any"})
            QVERIFY_THROWS_EXCEPTION(DbError, ConnectionSettings::fromUrl(QString::fromLatin1(wrong)));
        try {
            ConnectionSettings::fromUrl(QStringLiteral("postgresql://u@db1,db2/costdesk?sslmod=require"));
            QFAIL("an unknown option was taken");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("sslmod")), qPrintable(e.text()));
        }

        qputenv("COSTDESK_DATABASE", "sqlite:/from/environment.sqlite");
        QCOMPARE(ConnectionSettings::resolve({QStringLiteral("costdesk")}).path, QStringLiteral("/from/environment.sqlite"));
        QCOMPARE(ConnectionSettings::resolve({QStringLiteral("costdesk"), QStringLiteral("--database"),
                                              QStringLiteral("sqlite:/from/option.sqlite")})
                     .path,
                 QStringLiteral("/from/option.sqlite"));
        qunsetenv("COSTDESK_DATABASE");
    }

    void embeddedFileIsTheOwnersAlone()
    {
        QTemporaryDir dir;
        ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("new/folder/costdesk.sqlite"));
        {
            auto db = Database::open(s, Database::OpenMode::CreateFile);
            db->execute(QStringLiteral("CREATE TABLE t (x TEXT)"));
            db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("1234567890123")});
            const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const QString file = s.path + QLatin1String(suffix);
                QVERIFY2(QFile::exists(file), qPrintable(file));
                QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner);
            }
            QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("new/folder")))
                         & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
                     QFileDevice::Permissions());
            QCOMPARE(db->exposureWarning(), QString());
        }
        // A file opened to others is reported, not silently used.
        QFile::setPermissions(s.path, QFile::permissions(s.path) | QFileDevice::ReadOther);
        auto db = Database::open(s);
        QVERIFY(db->exposureWarning().contains(s.path));
    }

    void missingEmbeddedFileIsNoConnection()
    {
        ConnectionSettings s;
        s.path = QStringLiteral("/nonexistent/costdesk.sqlite");
        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(s));
        QVERIFY(!QFile::exists(s.path));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
