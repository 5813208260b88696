// orlavik_tds_endpoint: serves an embedded database (or a folder of them) over SQL Server's
// TDS protocol, for trying the ODBC back end and the client by hand. A test double, not SQL
// Server.
#include "platform/Failure.h"
#include "tds/TdsEndpoint.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>

namespace {

std::mutex outputLock;

void say(const QString& line)
{
    std::lock_guard guard(outputLock);
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    // The signals are waited for below; every thread started later inherits the mask.
    sigset_t waited;
    sigemptyset(&waited);
    sigaddset(&waited, SIGINT);
    sigaddset(&waited, SIGTERM);
    sigaddset(&waited, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &waited, nullptr);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves an embedded database over SQL Server's TDS protocol (a test double, not SQL Server).\n"
        "A .sqlite file is served as the one database of its name; a folder serves each of its .sqlite files.\n"
        "Port 0 picks a free port. Prints \"listening on <host>:<port>\", then one line per closed connection\n"
        "with the requests (round trips) and bytes it carried; SIGUSR1 prints every connection's counts so far;\n"
        "stops on SIGINT or SIGTERM."));
    parser.addHelpOption();
    const QCommandLineOption account(QStringLiteral("account"), QStringLiteral("A login that may connect (repeatable)."),
                                     QStringLiteral("login:password"));
    const QCommandLineOption latency(QStringLiteral("latency-ms"),
                                     QStringLiteral("Milliseconds waited before every reply after the login."),
                                     QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption drop(QStringLiteral("drop-on"),
                                  QStringLiteral("Drops a connection, unanswered, when a request names this procedure."),
                                  QStringLiteral("procedure"));
    parser.addOptions({account, latency, drop});
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("A .sqlite file or a folder of them."));
    parser.addPositionalArgument(QStringLiteral("host"), QStringLiteral("The address to listen on, e.g. 127.0.0.1."));
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("The TCP port, 0 for any free one."));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    bool portOk = false;
    const uint port = arguments.value(2).toUInt(&portOk);
    if (arguments.size() != 3 || !portOk || port > 65535) parser.showHelp(2);

    Tds::EndpointSettings settings;
    const QFileInfo served(arguments[0]);
    if (served.isDir()) {
        settings.folder = served.absoluteFilePath();
    } else if (served.isFile() && served.suffix() == QLatin1String("sqlite")) {
        settings.folder = served.absolutePath();
        settings.onlyDatabase = served.completeBaseName();
    } else {
        std::fprintf(stderr, "%s is neither a folder nor a .sqlite file\n", qPrintable(arguments[0]));
        return 2;
    }
    for (const QString& pair : parser.values(account)) {
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            std::fprintf(stderr, "--account takes login:password\n");
            return 2;
        }
        settings.accounts.insert(pair.left(colon), pair.mid(colon + 1));
    }
    if (settings.accounts.isEmpty()) {
        std::fprintf(stderr, "No --account given: nobody could log in.\n");
        return 2;
    }
    settings.latency = std::chrono::milliseconds(parser.value(latency).toInt());
    settings.dropOnProcedure = parser.value(drop);

    Tds::Endpoint endpoint(settings);
    endpoint.setLog(say);
    try {
        const quint16 listening = endpoint.start(arguments[1], quint16(port));
        say(QStringLiteral("listening on %1:%2").arg(arguments[1]).arg(listening));
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.description));
        return 1;
    }

    for (int signal = 0; sigwait(&waited, &signal) == 0 && signal == SIGUSR1;) {
        for (const auto& counts : endpoint.connections()) say(Tds::Endpoint::describe(counts));
    }
    endpoint.stop();
    const auto totals = endpoint.totals();
    say(QStringLiteral("stopped: %1 connections, %2 requests, %3 bytes in, %4 bytes out")
            .arg(endpoint.connections().size()).arg(totals.requests).arg(totals.bytesIn).arg(totals.bytesOut));
    return 0;
}
