#include "platform/Failure.h"

#include <new>

const char* Failure::what() const noexcept
{
    whatText = QStringLiteral("%1: %2").arg(number).arg(description).toStdString();
    return whatText.c_str();
}

Failure itemNotFoundFailure(const QString& source)
{
    return Failure(FailureNumber::ItemNotFound,
                   QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."),
                   source);
}

Failure failureFrom(const std::exception& exception)
{
    if (dynamic_cast<const std::bad_alloc*>(&exception))
        return Failure(7, QStringLiteral("Out of memory"));
    return Failure(51, QStringLiteral("Internal error: ") + QString::fromUtf8(exception.what()));
}
