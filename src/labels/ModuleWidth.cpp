#include "labels/ModuleWidth.h"

#include "platform/Failure.h"

#include <QString>

void checkModuleWidth(double moduleWidth)
{
    if (moduleWidth != 1.0 && moduleWidth != 2.0)
        throw Failure(FailureNumber::UserError,
                      QStringLiteral("Szerokość modułu kodu kreskowego to 1 albo 2, nie %1.").arg(moduleWidth));
}
