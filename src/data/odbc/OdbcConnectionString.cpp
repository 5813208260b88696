#include "data/odbc/OdbcConnectionString.h"

namespace OdbcConnectionString {

QString quote(const QString& value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
                       && !value.contains(QLatin1Char('}'))
                       && (value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace()));
    if (plain) return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString build(const OdbcOptions& options, const ConnectionValues& values)
{
    // The driver name always goes in braces, the form every driver manager knows.
    QString driver = options.driver;
    driver.replace(QLatin1Char('}'), QLatin1String("}}"));
    QString text = QStringLiteral("Driver={%1};Server=%2;Database=%3;UID=%4;PWD=%5")
                       .arg(driver, quote(values.server), quote(values.database), quote(values.login),
                            quote(values.password));
    if (!options.encrypt.isEmpty()) text += QStringLiteral(";Encrypt=") + quote(options.encrypt);
    if (!options.trustServerCertificate.isEmpty())
        text += QStringLiteral(";TrustServerCertificate=") + quote(options.trustServerCertificate);
    return text;
}

}
