// suitedb_session_holder <folder> <database>: a client of the shifting fixture's warehouse
// that chooses package 1001 of 1/1/1/1 for a shift and records package 1002 for an issue,
// prints "ready" and waits to be killed in the middle of both.

#include "data/Connection.h"
#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/objects/SuiteObjects.h"
#include "support/ShiftFixture.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

void must(Connection& c, const QString& procedure, const ProcedureInputs& inputs)
{
    const ProcedureResult r = c.execute(procedure, inputs);
    if (r.returnValue().toInt32() != 0)
        throw Failure(1, QStringLiteral("%1 refused: %2").arg(procedure, r.last().toDisplayText()));
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    try {
        auto c = openEmbeddedConnection(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), suiteObjects());
        must(*c, "zelv_mag_BarCode_Shift_Tmp",
             shiftfixture::workSet()
                 .set("@ItemCode", QStringLiteral("M-1")).set("@Rank", 1).set("@Stand", 1).set("@Shelf", 1)
                 .set("@Location", 1).set("@DeleteLine", QStringLiteral("N")));
        must(*c, "zelv_mag_Shift_Location_BarCode_Status",
             shiftfixture::workSet().set("@BarCode", QStringLiteral("1001")).set("@Delete", QStringLiteral("N")));
        must(*c, "Zelv_mag_BarCode_Add_Temp_Out",
             ProcedureInputs().set("@DocNum", 5100).set("@ItemCode", QStringLiteral("M-1")).set("@QuantityProp", 30)
                 .set("@QuantityOut", 30).set("@UserSign", 12).set("@LineGrd", 0).set("@PropOrOut", QStringLiteral("O"))
                 .set("@DeleteLine", QStringLiteral("N")).set("@Aplication", QStringLiteral("Z")).set("@Param", 0)
                 .set("@BarCode", QStringLiteral("1002")));
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) ::pause();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.description));
        return 1;
    }
}
