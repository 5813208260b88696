#pragma once

#include "platform/IniFile.h"

#include <QString>
#include <optional>

// The language texts: message texts and titles read from Languages/<FileName>.ini beside the
// program, in the section <window>MsgBox under <message>Text and <message>Title. A missing
// file, section or key, or an empty value, gives the built-in text passed in. The file is read
// at the first look-up after the name was set (a file that is no regular file of a sane size is
// not read: RegularFile).
class clsLanguage {
public:
    QString FileName() const { return fileName; }
    void setFileName(const QString& strNewValue)
    {
        fileName = strNewValue;
        file.reset();
    }

    QString GetMsgBoxText(const QString& strFormName, const QString& strMsgBoxName,
                          const QString& strAlternativeText) const;
    QString GetMsgBoxTitle(const QString& strFormName, const QString& strMsgBoxName,
                           const QString& strAlternativeTitle) const;

    // The folder of the language files: "Languages" beside the program unless set (tests).
    static QString folder();
    static void setFolder(const QString& folder);

private:
    QString lookUp(const QString& formName, const QString& key, const QString& alternative) const;
    const IniFile& texts() const;

    QString fileName;
    mutable std::optional<IniFile> file;
};
