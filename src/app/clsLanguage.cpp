#include "app/clsLanguage.h"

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

const IniFile& clsLanguage::texts() const
{
    // Read once per language switch, not once per looked-up text.
    const QString path = QDir(folder()).filePath(fileName + QStringLiteral(".ini"));
    if (!file || file->path() != path) file.emplace(path);
    return *file;
}

QString clsLanguage::lookUp(const QString& formName, const QString& key, const QString& alternative) const
{
    const QString text = texts().value(formName + QStringLiteral("MsgBox"), key);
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
