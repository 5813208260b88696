#include "widgets/OpenFileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace {

OpenFileHandler& handlerSlot()
{
    static OpenFileHandler handler;
    return handler;
}

// "description|pattern" as Qt writes it: "description (pattern)".
QString qtFilter(const QString& filter)
{
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    QString pattern = filter.section(QLatin1Char('|'), 1, 1).trimmed();
    if (pattern.isEmpty()) pattern = QStringLiteral("*");
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    return description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

}

QString GetOpenFileName(const QString& title, const QString& initialFolder, const QString& filter)
{
    if (const OpenFileHandler& handler = handlerSlot()) return handler(title, initialFolder, filter);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, initialFolder, qtFilter(filter));
}

OpenFileHandler setOpenFileHandler(OpenFileHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}
