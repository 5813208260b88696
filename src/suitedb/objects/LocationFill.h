#pragma once

#include <QList>
#include <QString>

class ProcedureCall;
class Value;

namespace LocationFill {

// The fill percentage of a zelv_mag_Location row as SQL over its own columns: the stored
// quantity against the capacity, to the nearest whole percent; no capacity is empty.
QString percentExpression();

// One location after packages came or went: its quantity becomes the sum of the packages
// lying there, its percentage follows, and its stored icon shows it empty ("<size>_Pusta.ico")
// or, when it was empty, the kind of icon other locations of the item now lying there show.
void refresh(ProcedureCall& call, const QList<Value>& address);

}
