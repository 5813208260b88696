/*
 * Keeps the catalog's schema texts, procedures and functions in lists. A schema text is appended
 * in order. A procedure or function replaces any earlier one whose name matches without regard to
 * case, and takes that one's place in the list.
 */
#include "suitedb/engine/SuiteCatalog.h"

int SuiteProcedureParam::declaredLength() const
{
    switch (type) {
    case FieldType::Char: case FieldType::VarChar:
        // A length of 0, or any negative length other than Max, gives the short form's limit: 8000
        // for varchar, 4000 for nvarchar. Max gives 0, meaning no limit.
        return length == Max ? 0 : length > 0 ? length : 8000;
    case FieldType::WChar: case FieldType::VarWChar:
        return length == Max ? 0 : length > 0 ? length : 4000;
    default:
        return 0;
    }
}

void SuiteCatalog::addSchema(const QString& sqliteDdl)
{
    ddl.append(sqliteDdl);
}

void SuiteCatalog::addProcedure(SuiteProcedure procedure)
{
    for (SuiteProcedure& known : procedures)
        if (known.name.compare(procedure.name, Qt::CaseInsensitive) == 0) {
            known = std::move(procedure);
            return;
        }
    procedures.append(std::move(procedure));
}

void SuiteCatalog::addFunction(SuiteFunction function)
{
    for (SuiteFunction& known : scalars)
        if (known.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            known = std::move(function);
            return;
        }
    scalars.append(std::move(function));
}

const SuiteProcedure* SuiteCatalog::procedure(const QString& name) const
{
    for (const SuiteProcedure& p : procedures)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}
