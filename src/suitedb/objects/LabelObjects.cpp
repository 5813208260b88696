#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/ProcedureKit.h"
#include "suitedb/objects/SuiteObjects.h"

// The label templates registered per form group, the template each user has active, and the
// printers the suite assigns to label codes.

namespace {

using namespace ProcedureKit;

const char* const TemplateTable = R"(
CREATE TABLE Zelv_ListPrint (
    RaportCode INT NOT NULL,
    RaportName NVARCHAR(100) COLLATE Polish_CI_AS,
    RaportFile NVARCHAR(254) COLLATE Polish_CI_AS,
    RaporFileWath NVARCHAR(254) COLLATE Polish_CI_AS,
    GroupForm SMALLINT NOT NULL,
    PRIMARY KEY (RaportCode, GroupForm)
))";

// One active template per user and form group.
const char* const ActiveTemplateTable = R"(
CREATE TABLE Zelv_PrintActiveUser (
    UserSign SMALLINT NOT NULL,
    GroupForm SMALLINT NOT NULL,
    RaportCode INT NOT NULL,
    PRIMARY KEY (UserSign, GroupForm)
))";

const char* const PrinterTable = R"(
CREATE TABLE Zelv_Printers (
    EtykietCodePrint SMALLINT PRIMARY KEY,
    PrinterName NVARCHAR(254) COLLATE Polish_CI_AS NOT NULL
))";

// 0 with the printer's name, 1 with the empty name when the code has no printer.
int printersName(ProcedureCall& call)
{
    const RecordSet printer = call.query(QStringLiteral("SELECT PrinterName FROM Zelv_Printers WHERE EtykietCodePrint = ?"),
                                         {call.arg(QStringLiteral("@EtykietCodePrint"))});
    if (printer.recordCount() == 0) {
        call.setOutput(QStringLiteral("@PrinterName"), QString());
        return refuse(call, QStringLiteral("Brak drukarki dla kodu etykiety."));
    }
    call.setOutput(QStringLiteral("@PrinterName"), printer.value(0, 0));
    return done(call);
}

}

void registerLabelObjects(SuiteCatalog& catalog)
{
    for (const char* ddl : {TemplateTable, ActiveTemplateTable, PrinterTable})
        catalog.addSchema(QString::fromUtf8(ddl));
    catalog.addProcedure({QStringLiteral("Zelv_Get_PrintersName"),
                          {input(QStringLiteral("@EtykietCodePrint"), FieldType::SmallInt),
                           output(QStringLiteral("@PrinterName"), FieldType::VarWChar), message()},
                          printersName, ProcedureAccess::ReadsOnly});
}
