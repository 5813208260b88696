#include "app/CommandLine.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

namespace {
QString& storedCommandLine()
{
    static QString text;
    return text;
}
}

void setCommandLine(const QString& text)
{
    storedCommandLine() = text;
}

QString commandLine()
{
    return storedCommandLine();
}

QString joinArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments.join(QLatin1Char(' '));
}

QStringList SplitCommandLine(const QString& text)
{
    QString line = text;
    if (line.startsWith(QLatin1Char('-'))) line.prepend(QLatin1Char(' '));
    return line.split(QStringLiteral(" -"));
}

bool ParseCommandLine(const QString& text, QString& connectFilePath, qint16& userSign)
{
    const QStringList parts = SplitCommandLine(text);
    if (parts.size() < 3) return false;
    connectFilePath = parts[1];
    try {
        userSign = Conversions::toInt16(Value(parts[2]));
    } catch (const Failure&) {
        return false;
    }
    return true;
}
