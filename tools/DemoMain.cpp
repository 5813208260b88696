#include "DemoBuilder.h"

#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedDatabase.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString DatabaseName = QStringLiteral("Zelvarina");

int refuse(const QString& message)
{
    std::fprintf(stderr, "orlavik_demo_builder: %s\n", qPrintable(message));
    return 1;
}

}

// orlavik_demo_builder <folder>: builds the demo in <folder>: the embedded database with
// users, rights, settings and a warehouse, the icon set, the language files and a scrambled
// connect.txt (written last, so its presence means the demo is complete).
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) return refuse(QStringLiteral("usage: orlavik_demo_builder <folder>"));

    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // The connection file's reader drops blanks and ends a value at ";".
    if (folder.contains(QLatin1Char(' ')) || folder.contains(QLatin1Char(';')))
        return refuse(QStringLiteral("the folder's path must hold no blank and no \";\": %1").arg(folder));
    const QString databasePath = QDir(folder).filePath(DatabaseName + QStringLiteral(".sqlite"));
    if (QFileInfo::exists(databasePath))
        return refuse(QStringLiteral("%1 exists already; remove the folder to build the demo again").arg(databasePath));
    if (!QDir().mkpath(folder)) return refuse(QStringLiteral("cannot make the folder %1").arg(folder));

    try {
        const auto database = EmbeddedDatabase::create(databasePath, suiteObjects());
        DemoContext context{folder, *database, DatabaseName};
        buildWarehouseDemo(context);
        buildIconSet(context);
        buildViewDemo(context);
        buildPackageDemo(context);
        buildBarcodeDemo(context);
        buildLabelDemo(context);
        buildDesignerDemo(context);
        buildShellDemo(context);
    } catch (const Failure& failure) {
        return refuse(QStringLiteral("%1 %2 (%3)").arg(failure.number).arg(failure.description, failure.source));
    }
    std::printf("Demo built in %s\n", qPrintable(folder));
    return 0;
}
