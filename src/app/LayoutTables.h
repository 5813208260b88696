#pragma once

#include <QList>
#include <QString>

// The four tables of the layout file, carried from start-up to exit.

struct ColumnLayout {
    qint32 TwoDigitValue = 0;
    qint32 FiveDigitValue = 0;
};

struct FormLayout {
    QString Name;
    qint32 Value1 = 0;
    qint32 Value2 = 0;
    qint32 Value3 = 0;
    qint32 Value4 = 0;
};

struct GridLayout {
    QString Name;
    qint32 Mode = 0;  // 1 or 2 once read
    qint32 Number = 0;
    QList<ColumnLayout> Columns;
};

struct MSFlexLayout {
    QString Name;
    QList<ColumnLayout> Columns;
};

struct ExtraFilterEntry {
    QString Name;
    qint32 Number = 0;
    QString Text1;
    QString Text2;
};

// The module data of modINIModule. A section counts as complete unless its reading stopped
// early; only complete sections are written back, so nothing unread is lost.
struct UserLayoutData {
    QString TempPath;  // the folder of the layout files
    QList<FormLayout> FormLayouts;
    QList<GridLayout> GridLayouts;
    QList<MSFlexLayout> MSFlexLayouts;
    QList<ExtraFilterEntry> ExtraFilters;
    bool formsComplete = true;
    bool gridsComplete = true;
    bool msFlexComplete = true;
    bool extraFilterComplete = true;
};
