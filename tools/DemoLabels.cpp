/*
 * Writes the two HTML label templates to disk and registers them in the print tables. The
 * templates are raw string constants written out byte for byte, with their double-brace fields and
 * image source left as they are. The database rows tie each file name to a report code and form
 * group, then bind each group to its report for users 1 and 2.
 */
#include "DemoBuilder.h"

#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedDatabase.h"

#include <QDir>
#include <QFile>

// The label templates of the demo in <folder>/Etykiety: the designer's location label (form
// group 3) and the barcode screen's package label (group 4), active for both demo users.

namespace {

// A raw literal, so the quotes and double-brace fields need no escaping.
const char* const LocationLabel = R"(<html><body style="font-family: 'DejaVu Sans'">
<p style="font-size: 14pt"><b>Lokalizacja magazynowa</b></p>
<p style="font-size: 12pt">Rząd {{Rank}} &nbsp; Regał {{Stand}} &nbsp; Półka {{Shelf}} &nbsp; Miejsce {{Location}}</p>
<p><img src="orlavik:barcode"></p>
<p style="font-size: 10pt">{{BarCode}}</p>
<p style="font-size: 7pt">Drukarka {{PrinterCode}}, wydrukował użytkownik {{UserSign}}</p>
</body></html>
)";

const char* const PackageLabel = R"(<html><body style="font-family: 'DejaVu Sans'">
<p style="font-size: 14pt"><b>Paczka surowca</b></p>
<p style="font-size: 12pt">Przyjęta na magazyn Zelvarina</p>
<p><img src="orlavik:barcode"></p>
<p style="font-size: 10pt">{{BarCode}}</p>
<p style="font-size: 7pt">Drukarka {{PrinterCode}}, użytkownik {{UserSign}}</p>
</body></html>
)";

void writeTemplate(const QString& folder, const QString& name, const char* html)
{
    QFile file(QDir(folder).filePath(name));
    // A failure to open the file or to write it raises the same Failure 75, naming the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(html) < 0)
        throw Failure(75, QStringLiteral("Path/File access error: ") + file.fileName());
}

}

void buildLabelDemo(DemoContext& context)
{
    const QString folder = QDir(context.folder).filePath(QStringLiteral("Etykiety"));
    if (!QDir().mkpath(folder)) throw Failure(75, QStringLiteral("Path/File access error: ") + folder);
    writeTemplate(folder, QStringLiteral("EtykietaLokalizacji.html"), LocationLabel);
    writeTemplate(folder, QStringLiteral("EtykietaPaczki.html"), PackageLabel);

    EmbeddedDatabase& db = context.database;
    // Report code 1 is the location template in group 3 and code 2 the package template in group
    // 4. The file column holds only the file name, not the folder.
    db.run(QStringLiteral("INSERT INTO Zelv_ListPrint (RaportCode, RaportName, RaportFile, RaporFileWath, GroupForm) "
                          "VALUES (1, 'Etykieta lokalizacji', 'EtykietaLokalizacji.html', NULL, 3), "
                          "(2, 'Etykieta paczki', 'EtykietaPaczki.html', NULL, 4)"));
    for (int user : {1, 2})
        db.run(QStringLiteral("INSERT INTO Zelv_PrintActiveUser (UserSign, GroupForm, RaportCode) VALUES (?, 3, 1), (?, 4, 2)"),
               {user, user});
}
