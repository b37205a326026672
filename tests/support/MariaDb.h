#pragma once
// A MariaDB server the generated SQL scripts are loaded into, through the
// `mariadb` command-line client as a person would load them. The server is
// the one scripts/mariadb-server.sh starts (TESSEL_MARIADB_SOCKET); without
// it the cases skip, which only happens when ctest is run by hand.
//
//   MARIADB_OR_SKIP();
//   testsupport::MariaDb db;                       // a fresh database, dropped at the end
//   ASSERT_TRUE(db.run(ddl)) << db.error();
//   ASSERT_TRUE(db.run(scriptBytes)) << db.error();
//   auto rows = db.rows("SELECT nome FROM t ORDER BY 1");
#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#define MARIADB_OR_SKIP()                                                              \
    do {                                                                               \
        if (qEnvironmentVariableIsEmpty("TESSEL_MARIADB_SOCKET"))                       \
            GTEST_SKIP() << "no MariaDB server (scripts/mariadb-server.sh starts one)"; \
    } while (0)

namespace testsupport {

class MariaDb {
public:
    MariaDb()
        : socket_(qEnvironmentVariable("TESSEL_MARIADB_SOCKET")),
          name_(QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))) {
        ok_ = client({}, QStringLiteral("CREATE DATABASE %1 CHARACTER SET latin1;").arg(name_).toLatin1());
    }
    ~MariaDb() { client({}, QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(name_).toLatin1()); }
    MariaDb(const MariaDb&) = delete;
    MariaDb& operator=(const MariaDb&) = delete;

    bool ok() const { return ok_; }
    const QString& name() const { return name_; }
    const QString& error() const { return error_; }

    // Runs a script as the client reads a file; `sqlMode` (e.g.
    // "NO_BACKSLASH_ESCAPES") is set for the session first when given.
    bool run(const QByteArray& script, const QString& sqlMode = {}) {
        QByteArray all;
        if (!sqlMode.isNull()) all = "SET SESSION sql_mode = '" + sqlMode.toLatin1() + "';\n";
        all += script;
        return client({name_}, all);
    }

    // The rows of a query: tab-separated cells, read raw (no escaping of
    // tabs or backslashes by the client); NULL comes back as "NULL".
    QList<QStringList> rows(const QString& query) {
        QList<QStringList> out;
        if (!client({QStringLiteral("--batch"), QStringLiteral("--raw"), QStringLiteral("--skip-column-names"), name_},
                    query.toLatin1()))
            return out;
        const QString text = QString::fromLatin1(output_);
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.split(QLatin1Char('\t'));
        return out;
    }

    // One value (first row, first column), or "<none>".
    QString value(const QString& query) {
        const auto r = rows(query);
        return r.isEmpty() || r.front().isEmpty() ? QStringLiteral("<none>") : r.front().front();
    }

private:
    bool client(QStringList args, const QByteArray& input) {
        QProcess p;
        args.prepend(QStringLiteral("--default-character-set=latin1"));
        args.prepend(QStringLiteral("--user=root"));
        args.prepend(QStringLiteral("--socket=") + socket_);
        args.prepend(QStringLiteral("--no-defaults"));
        p.start(QStringLiteral("mariadb"), args);
        if (!p.waitForStarted(10000)) {
            error_ = QStringLiteral("mariadb did not start: ") + p.errorString();
            return false;
        }
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            error_ = QStringLiteral("mariadb did not finish");
            return false;
        }
        output_ = p.readAllStandardOutput();
        error_ = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QString socket_;
    QString name_;
    bool ok_ = false;
    QString error_;
    QByteArray output_;
};

}  // namespace testsupport
