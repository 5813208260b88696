#include "suitedb/engine/SqliteText.h"

#include "platform/Utf16.h"

#include <QStringDecoder>

namespace SqliteText {

QByteArray utf8(QStringView text)
{
    return text.isValidUtf16() ? text.toUtf8() : wellFormedUtf16(text).toUtf8();
}

QString text(const char* utf8, qsizetype size)
{
    // Each U+FEFF at the start is a character of the text, however many there are.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8, size));
}

}
