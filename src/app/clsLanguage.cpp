#include "app/clsLanguage.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
}

QString clsLanguage::folder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
}

void clsLanguage::setFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString clsLanguage::lookUp(const QString& formName, const QString& key, const QString& alternative) const
{
    const IniFile ini(QDir(folder()).filePath(fileName + QStringLiteral(".ini")));
    const QString text = ini.value(formName + QStringLiteral("MsgBox"), key);
    return text.isEmpty() ? alternative : text;
}

QString clsLanguage::GetMsgBoxText(const QString& strFormName, const QString& strMsgBoxName,
                                   const QString& strAlternativeText) const
{
    return lookUp(strFormName, strMsgBoxName + QStringLiteral("Text"), strAlternativeText);
}

QString clsLanguage::GetMsgBoxTitle(const QString& strFormName, const QString& strMsgBoxName,
                                    const QString& strAlternativeTitle) const
{
    return lookUp(strFormName, strMsgBoxName + QStringLiteral("Title"), strAlternativeTitle);
}
