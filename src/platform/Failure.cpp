#include "platform/Failure.h"

const char* Failure::what() const noexcept
{
    whatText = QStringLiteral("%1: %2").arg(number).arg(description).toStdString();
    return whatText.c_str();
}
