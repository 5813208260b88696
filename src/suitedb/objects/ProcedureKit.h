#pragma once

#include "suitedb/engine/SuiteCatalog.h"

#include <QList>
#include <QString>

class ProcedureCall;

// What the suite's procedures are built from: their parameters, the arguments they read and
// the message they answer with.
namespace ProcedureKit {

SuiteProcedureParam input(const QString& name, FieldType type);
// A parameter the procedure writes back (the server's OUTPUT, which the client also sends).
SuiteProcedureParam output(const QString& name, FieldType type);
// @ErrDesc, the message every procedure that can refuse answers with.
SuiteProcedureParam message();
// @Rank, @Stand, @Shelf and @Location.
QList<SuiteProcedureParam> addressParams();

Value arg(const ProcedureCall& call, const char* name);
// The location the address parameters name.
QList<Value> address(const ProcedureCall& call);
// The caller's connection (host, SPID), the key of its work rows. The SPID is stored negated,
// as the client's own queries (-@@SPID) look for it.
QList<Value> connectionOf(const ProcedureCall& call);
// The connection and the user (@UserSign).
QList<Value> sessionOf(const ProcedureCall& call);

// The message, and the code the procedure returns.
int answer(ProcedureCall& call, int code, const QString& text);
// Refused with the message: 1 unless told.
int refuse(ProcedureCall& call, const QString& text);
int refuse(ProcedureCall& call, int code, const QString& text);
// Done without a message: 0.
int done(ProcedureCall& call);

}
