#include "app/LanguageSetting.h"

#include "platform/Paths.h"
#include "services/RunValues.h"

#include <QSettings>

void SaveLanguageSetting()
{
    UserSettings()->setValue(QStringLiteral("Login/strLang"), runValues().LanguageCode);
}
