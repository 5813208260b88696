#include "app/LanguageSetting.h"

#include "app/RunValues.h"
#include "platform/Paths.h"

#include <QSettings>

void SaveLanguageSetting()
{
    UserSettings()->setValue(QStringLiteral("Login/strLang"), runValues().LanguageCode);
}
