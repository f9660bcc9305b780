// The window program, from its start, keeps its memory closed to its own
// user and writes no core file: the key word typed into it and the text it
// shows are never in a dump. The built program, started as a user would.

#include "support/DumpableProcess.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <unistd.h>

class SecretsOutOfDumpsTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsNotDumpable()
    {
        const QString program = QStringLiteral(KLOVERIN_PATH);
        if (!testsupport::runnableByNonRootUser(KLOVERIN_PATH))
            QSKIP("the user nobody cannot reach the built program");
        QProcess window;
        window.setChildProcessModifier([] {
            if (!testsupport::becomeNonRootUser())
                ::_exit(126);
        });
        window.start(program, {});
        QVERIFY2(window.waitForStarted(), qPrintable(window.errorString()));
        const pid_t pid = pid_t(window.processId());
        // Until main() has run its first line; the process started as the
        // test's copy, which gives nothing up.
        QDeadlineTimer deadline(20000);
        while (!testsupport::memoryClosedToItsUser(pid) && !deadline.hasExpired()
               && window.state() == QProcess::Running)
            QTest::qWait(20);
        QVERIFY2(window.state() == QProcess::Running, window.readAllStandardError().constData());
        QVERIFY(testsupport::memoryClosedToItsUser(pid));
        QCOMPARE(testsupport::coreFileLimits(pid), std::make_pair(std::string("0"), std::string("0")));
        window.kill();
        window.waitForFinished();
    }
};

QTEST_MAIN(SecretsOutOfDumpsTest)
#include "SecretsOutOfDumpsTest.moc"
