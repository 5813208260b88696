#pragma once

#include <QString>

// Small helpers the whole program shares. None of them fails.

// The workstation's name, or the empty text.
QString GetLocalComputerName();

// Deletes the file, read-only or not; a missing file, a bad path or an empty path does nothing.
void KillFile(const QString& path);

// Of a text whose lines hold the marker, the parts after the marker's first occurrence on those
// lines, joined by CR LF; any other text unchanged. With "##" it is what a box shows of a
// database failure: the suite's own messages among the server's diagnostics.
QString ExtractMarked(const QString& text, const QString& marker);
