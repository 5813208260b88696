// Several client processes on one embedded database file, as four map screens and their
// automatic refresh on several workstations would use it: each process calls a mix of queries,
// read-only procedures and writing procedures for a while; the bench reports how long the
// calls waited (their whole duration), the longest and the 99th percentile, for readers and
// writers. Run by hand: ./bench/multiclient_bench [seconds] [processes...]   (bench/README.md)

#include "BenchWarehouse.h"

#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

const int Locations = 756;

// The names a build writes back, in three lists of at most 251.
QStringList nameLists(EmbeddedConnection& connection)
{
    const RecordSet names = connection.open(QStringLiteral(
        "select LocationName from zelv_mag_Location order by Rank,Stand,Shelf,Location"));
    QStringList lists(3);
    for (int row = 0; row < names.recordCount(); ++row) {
        // Rows 0 to 250 fill the first list, rows 251 to 501 the second, and every later row the
        // third; with 756 locations the third list gets rows 502 to 755.
        QString& list = lists[std::min(row / 251, 2)];
        // A comma goes only between names, so a list that gets no rows stays empty.
        if (!list.isEmpty()) list += QLatin1Char(',');
        list += names.value(row, 0).toText();
    }
    return lists;
}

// Runs in a child process. Each call's whole duration, failed calls included, is kept as a line of
// its kind and milliseconds, and all the lines are written to stdout in one go after the loop, so
// no output is written between timed calls.
int client(const QString& folder, double seconds, quint32 seed)
{
    std::unique_ptr<EmbeddedConnection> connection = openEmbeddedConnection(folder, QStringLiteral("Bench"), suiteObjects());
    const QStringList lists = nameLists(*connection);
    QRandomGenerator random(seed);
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // Checked only before each call, so the last call may start just under the time and run past
    // it.
    while (clock.elapsed() < qint64(seconds * 1000)) {
        // Out of 100: 0 to 29 the full map query, 30 to 54 the location parameters, 55 to 69 the
        // other read-only procedure, 70 to 84 the percent refresh, 85 to 99 the name write-back;
        // 30 percent of calls are writers.
        const int pick = random.bounded(100);
        // The upper bounds are exclusive: rank 1 to 7, stand 1 to 9, used only by the parameter
        // procedure.
        const int rank = random.bounded(1, 8), stand = random.bounded(1, 10);
        QElapsedTimer call;
        call.start();
        char kind = 'R';
        try {
            if (pick < 30) {
                connection->open(QStringLiteral(
                    " select LocationName,LocationIcon,ISNULL(B.StatLocation_cmb,0) as StatusLocation from "
                    "zelv_mag_Location A(nolock)  left join zelv_mag_Location_Item B(nolock) ON A.Rank = B.Rank AND "
                    "A.Stand = B.Stand AND A.Shelf = B.Shelf AND A.Location = B.Location  order by "
                    "A.Rank,A.Stand,A.Shelf,A.Location"));
            } else if (pick < 55) {
                connection->open(QStringLiteral("exec Zelv_mag_Param_Location %1,%2,1,1").arg(rank).arg(stand));
            } else if (pick < 70) {
                connection->open(QStringLiteral("exec zelv_mag_Sur_On_Mag N'Z'"));
            } else if (pick < 85) {
                // The kind is set before the call, so a writer that throws is still recorded as
                // 'F' by the handler below.
                kind = 'W';
                connection->execute(QStringLiteral("Zelv_mag_Refresh_Percent_Location"),
                                    ProcedureInputs().set(QStringLiteral("@RefreshLinePercent"), QStringLiteral("N")));
            } else {
                kind = 'W';
                connection->execute(QStringLiteral("zelv_mag_SaveLocationIDTab"),
                                    ProcedureInputs()
                                        .set(QStringLiteral("@LocationName_1"), lists[0])
                                        .set(QStringLiteral("@LocationName_2"), lists[1])
                                        .set(QStringLiteral("@LocationName_3"), lists[2]));
            }
        } catch (const Failure& failure) {
            kind = 'F';
            std::fprintf(stderr, "%s\n", qPrintable(failure.description));
        }
        out += kind;
        // Nanoseconds divided by a million, written with three decimals, after the kind and a
        // space; the parent reads the number from the third character on.
        out += ' ' + QByteArray::number(call.nsecsElapsed() / 1e6, 'f', 3) + '\n';
        // A pause of 0 to 3999 microseconds between calls, taken after the timer is read, so it is
        // not part of any wait.
        QThread::usleep(random.bounded(0, 4000));  // the user's and the screen's own time
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

void report(const char* what, const QList<double>& waits)
{
    std::printf("   %-8s %6lld calls  longest %8.1f ms  99th percentile %8.1f ms  median %6.1f ms\n", what,
                qint64(waits.size()), waits.isEmpty() ? 0.0 : *std::max_element(waits.begin(), waits.end()),
                bench::percentile(waits, 0.99), bench::median(waits));
}

void run(const QString& program, const QString& folder, int processes, double seconds)
{
    QList<QProcess*> clients;
    for (int i = 0; i < processes; ++i) {
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::SeparateChannels);
        // All processes start before any is waited on, so they run at the same time. Each gets
        // seed i + 1, so their mixes differ from one another but are the same on every run.
        process->start(program, {QStringLiteral("--client"), folder, QString::number(seconds), QString::number(i + 1)});
        clients.append(process);
    }
    QList<double> readers, writers;
    int failures = 0;
    for (QProcess* process : clients) {
        // Allows the run's length plus two minutes; stdout and stderr are read only after the wait
        // returns.
        process->waitForFinished(int(seconds * 1000) + 120000);
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            // Skips lines too short to hold a kind and a number, such as the empty piece after the
            // final newline.
            if (line.size() < 3) continue;
            const double ms = line.mid(2).toDouble();
            if (line[0] == 'R') readers.append(ms);
            else if (line[0] == 'W') writers.append(ms);
            else ++failures;
        }
        const QByteArray errors = process->readAllStandardError();
        if (!errors.isEmpty()) std::fprintf(stderr, "%s", errors.constData());
        delete process;
    }
    std::printf("%d processes, %.0f s%s\n", processes, seconds,
                failures ? qPrintable(QStringLiteral("  (%1 calls failed)").arg(failures)) : "");
    report("readers", readers);
    report("writers", writers);
    report("all", readers + writers);
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The parent starts itself with exactly these four extra arguments, so this form selects the
    // child role.
    if (args.size() == 5 && args[1] == QLatin1String("--client"))
        return client(args[2], args[3].toDouble(), args[4].toUInt());

    // Defaults: 10 seconds, then 4 and then 8 processes.
    const double seconds = args.size() > 1 ? args[1].toDouble() : 10;
    QList<int> counts;
    for (int i = 2; i < args.size(); ++i) counts.append(args[i].toInt());
    if (counts.isEmpty()) counts = {4, 8};

    QTemporaryDir folder;
    {
        // Created and seeded inside its own block, so the object is destroyed before any client
        // process starts on the file.
        std::unique_ptr<EmbeddedDatabase> db = EmbeddedDatabase::create(folder.filePath(QStringLiteral("Bench.sqlite")), suiteObjects());
        bench::seedWarehouse(*db, Locations);
    }
    // The same seeded file is reused for each process count, so later counts start from what
    // earlier runs wrote.
    for (int processes : counts) run(app.applicationFilePath(), folder.path(), processes, seconds);
    return 0;
}
