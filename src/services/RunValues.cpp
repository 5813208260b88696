#include "services/RunValues.h"

RunValues& runValues()
{
    static RunValues values;
    return values;
}

QString IconFolder()
{
    const RunValues& v = runValues();
    if (!v.PathBitmapMagSur.isEmpty()) {
        QString folder = v.PathBitmapMagSur;
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));  // stored by Windows clients
        return folder;
    }
    return v.InstallDir + QStringLiteral("/Ikony");
}
