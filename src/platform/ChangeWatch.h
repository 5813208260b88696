#pragma once

#include <QString>

// Changes to files and folders as the kernel reports them (inotify), read when asked, without
// the event loop: a change made before the question is in the answer.
namespace ChangeWatch {

// Whether the folder's file system reports every change made to it (a local disk or memory file
// system; not a network or user-space one, whose changes may come from elsewhere unreported).
bool seesEveryChange(const QString& folder);

// Starts watching the folder: names created, removed or moved in it, its own or its files'
// attributes, its own removal or move. False when no watch could be set.
bool watchFolder(const QString& folder);
// Starts watching the file (followed through a link): its contents, its attributes (links made
// to it elsewhere included), its removal or move. False when no watch could be set.
bool watchFile(const QString& file);

// Whether anything watched reported a change, or reports were lost, since the last call.
bool changedSinceAsked();

}
