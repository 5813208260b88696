#pragma once

#include <QString>
#include <QStringList>

// The program's arguments as one text, the form the run values parse: the
// arguments joined by blanks, taken in main() before Qt removes the options it knows.
void setCommandLine(const QString& text);
QString commandLine();
QString joinArguments(int argc, char* argv[]);

// The text cut at every " -" (a leading "-" counts as " -"); part 0 is what stands before.
QStringList SplitCommandLine(const QString& text);

// Part 1 is the connection file's path, part 2 the ERP user's number (16-bit). True only when
// both were taken; the caller then keeps them, otherwise it uses the defaults.
bool ParseCommandLine(const QString& text, QString& connectFilePath, qint16& userSign);
