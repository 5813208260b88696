#include "widgets/ErrorBoxes.h"

#include "widgets/MsgBox.h"

#include <new>

static QString boxTitle(const QString& windowName, const QString& procedureName)
{
    return windowName + QStringLiteral(" - ") + procedureName;
}

void ScreenErrorBox(const Failure& failure, const QString& windowName, const QString& procedureName)
{
    MsgBox(QString::number(failure.number) + QStringLiteral("\r\n") + failure.description + failure.source,
           MsgBoxStyle::Critical + MsgBoxStyle::SystemModal, boxTitle(windowName, procedureName));
}

void KeyErrorBox(const Failure& failure, const QString& windowName, const QString& procedureName)
{
    MsgBox(QString::number(failure.number) + QStringLiteral("\r\n") + failure.description,
           MsgBoxStyle::Critical, boxTitle(windowName, procedureName));
}

Failure failureFrom(const std::exception& exception)
{
    if (dynamic_cast<const std::bad_alloc*>(&exception))
        return Failure(7, QStringLiteral("Out of memory"));
    return Failure(51, QStringLiteral("Internal error: ") + QString::fromUtf8(exception.what()));
}
