#pragma once

#include <QList>

class ProcedureCall;
class SuiteCatalog;
class Value;

// The proposed locations of received packages: one barcode row per package waiting in the
// buffer (##Temp_Prop_Location_BarCode) and up to three proposals for it (##Temp_Prop_Location),
// the first one chosen. Rows belong to the session and user that made them.
namespace ReceiptProposals {

void addObjects(SuiteCatalog& catalog);

// Proposals anew for the session's packages (their barcodes) just booked into the buffer.
void build(ProcedureCall& call, const QList<Value>& barCodes);

}
