#include "data/odbc/OdbcConnectionString.h"

#include "platform/Failure.h"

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

QString quoteForFreeTds(const QString& value)
{
    if (value.contains(QLatin1String("};")))
        throw Failure(5, QStringLiteral("A connection value holds \"};\", which the FreeTDS driver cannot read: "
                                        "change it or choose another driver (setting Odbc/Driver)."),
                      QStringLiteral("ODBC"));
    const bool plain = !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{'));
    return plain ? value : QLatin1Char('{') + value + QLatin1Char('}');
}

namespace {

bool isFreeTds(const QString& driver)
{
    return driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
}

// FreeTDS names its setting "Encryption" and knows "request" and "require" where Microsoft's
// drivers say "Encrypt=no" and "Encrypt=yes"; certificates it checks against the CA file of
// freetds.conf, so it has no counterpart of TrustServerCertificate.
QString freeTdsEncryption(const QString& encrypt)
{
    const QString value = encrypt.toLower();
    if (value == QLatin1String("yes") || value == QLatin1String("true") || value == QLatin1String("mandatory"))
        return QStringLiteral("require");
    if (value == QLatin1String("no") || value == QLatin1String("false") || value == QLatin1String("optional"))
        return QStringLiteral("request");
    return encrypt;
}

}

QString build(const OdbcOptions& options, const ConnectionValues& values)
{
    // The driver name always goes in braces, the form every driver manager knows.
    QString driver = options.driver;
    driver.replace(QLatin1Char('}'), QLatin1String("}}"));
    const QString pattern = QStringLiteral("Driver={%1};Server=%2;Database=%3;UID=%4;PWD=%5");
    if (isFreeTds(options.driver)) {
        // FreeTDS keeps the closing brace of a braced value that ends the string: every value
        // is closed by ";".
        QString text = pattern.arg(driver, quoteForFreeTds(values.server), quoteForFreeTds(values.database),
                                   quoteForFreeTds(values.login), quoteForFreeTds(values.password));
        if (!options.tdsVersion.isEmpty()) text += QStringLiteral(";TDS_Version=") + quoteForFreeTds(options.tdsVersion);
        if (!options.encrypt.isEmpty())
            text += QStringLiteral(";Encryption=") + quoteForFreeTds(freeTdsEncryption(options.encrypt));
        return text + QLatin1Char(';');
    }
    QString text = pattern.arg(driver, quote(values.server), quote(values.database), quote(values.login),
                               quote(values.password));
    if (!options.encrypt.isEmpty()) text += QStringLiteral(";Encrypt=") + quote(options.encrypt);
    if (!options.trustServerCertificate.isEmpty())
        text += QStringLiteral(";TrustServerCertificate=") + quote(options.trustServerCertificate);
    return text;
}

}
