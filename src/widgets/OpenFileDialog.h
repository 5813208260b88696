#pragma once

#include <QString>
#include <functional>

// The common open-file dialog, through one seam tests can drive. The filter is written as the
// callers write it: "description|pattern" ("Pliki graficzne|*.ico*"; an empty pattern offers
// every file). Returns the chosen path, or "" when the dialog was cancelled.
QString GetOpenFileName(const QString& title, const QString& initialFolder, const QString& filter);

using OpenFileHandler = std::function<QString(const QString& title, const QString& initialFolder, const QString& filter)>;
// Replaces the dialog; an empty handler restores it. Returns the previous handler.
OpenFileHandler setOpenFileHandler(OpenFileHandler handler);
