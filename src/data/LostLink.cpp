#include "data/LostLink.h"

#include "data/UserAction.h"

namespace LostLink {

QString words()
{
    return QStringLiteral("Serwer nie jest dostępny.\r\nNależy sprawdzić czy serwer został uruchomiony "
                          "lub czy masz dostęp do zasobu sieciowego Zelvarina.");
}

bool isLost(const Failure& failure)
{
    return failure.number == FailureNumber::Unspecified;
}

Failure told(const Failure& failure)
{
    if (failure.description.startsWith(words())) return failure;
    Failure said = failure;
    said.description = failure.description.isEmpty() ? words() : words() + QLatin1Char('\n') + failure.description;
    return said;
}

bool boxShown(const QString& text)
{
    return !text.contains(words()) || UserAction::firstTelling();
}

}
