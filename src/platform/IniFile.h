#pragma once

#include "platform/RegularFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// An INI profile file with the Windows profile functions' rules: section and key names match
// without regard to case, keys and values are read without surrounding blanks, the first of
// two equal sections or keys wins, and sections keep their order. Text is cp1250.
class IniFile {
public:
    // Reads the file; a missing or unreadable file, or one that is no regular file or larger
    // than RegularFile's limit, gives an empty profile (see readable()).
    explicit IniFile(const QString& path);

    const QString& path() const { return filePath; }
    bool readable() const { return wasRead; }

    // A key's value, or defaultValue when the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    bool hasSection(const QString& section) const;
    QStringList sectionNames() const;
    // The section's lines as the profile functions hand them out: "key=value" (or the bare
    // text of a line without "="), in file order, without comments and blank lines.
    QStringList section(const QString& name) const;
    // Replaces the section's lines (each "key=value"); a missing section is added at the end.
    void setSection(const QString& name, const QStringList& lines);

    // Writes the whole profile atomically; false with the reason in *error. A file that was
    // there but not read is left as it is.
    bool save(QString* error = nullptr) const;

private:
    struct Line {
        QString key;
        QString value;
        bool hasValue = false;
        bool comment = false;  // kept as written, skipped by every read
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };
    static Line parseLine(const QString& text);
    const Section* find(const QString& name) const;
    Section* find(const QString& name);

    QString filePath;
    bool wasRead = false;
    RegularFile::Refusal refusal = RegularFile::Refusal::None;
    QList<Section> sections;
};
