#pragma once

#include <QString>
#include <functional>

class RecordSet;

// A location's static parameter: a column of zelv_mag_Location_Item named "<name>_<type>".
// The client names the column in a SELECT and the server in its update, so both take the name
// only when the parameter view lists it and it is a plain identifier, and quote it.
namespace StaticParameter {

// The view whose first column lists the parameter columns ("0" first: no parameter).
inline const QString ListText = QStringLiteral("select * from Zelv_vv_mag_Param_Location");

// The text after the last "_" ("" when the name has none).
QString typeOf(const QString& name);

// True when the name is one the parameter view (first column) lists, other than "0", and
// holds only letters, digits and "_".
bool isListed(const RecordSet& parameterView, const QString& name);

// The name quoted as a column: "[Name]". Only for listed names.
QString quoted(const QString& name);

// The SELECT of one parameter's value for a location (numbers through ToSqlNumber).
QString selectText(const QString& name, qint16 rank, qint16 stand, qint16 shelf, qint16 location);

// GetParamLocalizationStatic of the designer's and the stand detail's services, over their
// record set (open runs a text on it): a name the view does not list runs no query and gives
// False; a location without an item row gives False with value untouched; otherwise the
// column's value ("" for NULL) and True.
using Opener = std::function<const RecordSet&(const QString& text)>;
bool read(const Opener& open, qint16 rank, qint16 stand, qint16 shelf, qint16 location, const QString& name,
          QString& value);

}
