#include "app/modMain.h"

#include "platform/Failure.h"
#include "widgets/clsError.h"

void Main()
{
    try {
        startErrorReporter();
    } catch (const std::exception& exception) {
        const Failure failure = dynamic_cast<const Failure*>(&exception) ? static_cast<const Failure&>(exception)
                                                                          : failureFrom(exception);
        if (clsError* reporter = ErrorReporter()) reporter->ShowError(4, QStringLiteral("modMain"), QStringLiteral("Main"), failure);
    }
}
