#pragma once

#include <QString>

// The small shared helpers of the original. None of them fails.

// The workstation's name, or the empty text.
QString GetLocalComputerName();

// "A" to "F" for the rows 1 to 6, the empty text for every other number.
QString RankToLetter(qint16 rank);

// 1 to 6 for exactly "A" to "F", 0 for anything else (lower case and the empty text included).
qint16 LetterToRank(const QString& letter);

// Deletes the file, read-only or not; a missing file, a bad path or an empty path does nothing.
void KillFile(const QString& path);

// Of a text whose lines hold the marker, the parts after the marker's first occurrence on those
// lines, joined by CR LF; any other text unchanged. With "##" it is what a box shows of a
// database failure: the suite's own messages among the server's diagnostics.
QString ExtractMarked(const QString& text, const QString& marker);
