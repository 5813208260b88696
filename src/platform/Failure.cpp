#include "platform/Failure.h"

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
