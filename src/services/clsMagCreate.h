#pragma once

#include "labels/LabelTemplates.h"
#include "services/MapLocationService.h"

#include <QString>
#include <optional>

// The stand as the designer saves it: the arguments of the validate and save procedures.
struct BookStand {
    qint16 intRank = 0;
    qint16 intStand = 0;  // -1 for a new stand
    qint16 intShelf = 0;  // the shelf being saved
    QString strStandIcon;
    qint32 lngTop = 0;
    qint32 lngLeft = 0;
    qint16 intShelf_1 = 0, intShelf_2 = 0, intShelf_3 = 0, intShelf_4 = 0;
    QString strStandVisable, strStandEnable, strStandFrameArround;  // "Y" or "N"
    QString strStandDesc;
};

// The warehouse designer's data service: stands, shelves and locations, a location's material,
// group and static parameters, material groups; the map's single-name write-back comes from
// MapLocationService. Every change goes through a suite procedure; a procedure member returns
// True exactly when the procedure returned 0 and hands its message back.
class clsMagCreate : public MapLocationService {
public:
    clsMagCreate();

    // True with the seven values when the stand is stored; NULL flags read "N", positions 0.
    bool GetStandParame(qint16 intRank, qint16 intStand, QString& strStandIcon, qint32& lngStandLeft,
                        qint32& lngStandTop, QString& strStandVisable, QString& strStandEnable,
                        QString& strStandFrameArround, QString& strStandDesc);
    qint16 GetShelfCountOnStand(qint16 intRank, qint16 intStand);
    // The texts the two members above open, for reading them ahead.
    static QString standParameText(qint16 intRank, qint16 intStand);
    static QString shelfCountText(qint16 intRank, qint16 intStand);
    // The row's icon file pattern, "*.ico" when none.
    QString GetIconFamily(qint16 intRank);
    bool AddBookStandValidate(const BookStand& stand, QString& strErrDesc);
    bool AddBookStandToDB(const BookStand& stand, QString& strErrDesc);
    qint16 GetLocalizationCount(qint16 intRank, qint16 intStand, qint16 intShelf);

    using MapLocationService::GetIconLoactionName;
    // The stored icon of the location named so, "" when none (the older map builder).
    QString GetIconLoactionName(const QString& strTagLocation);

    bool AddSurOnLocalization(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                              const QString& strItemCode, qint16 intGroupSur, qint16& intUserSign,
                              QString& strErrDesc);

    bool GetParamLocalizationStatic(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                                    const QString& strParamLocation, QString& strParamLocationValue);
    bool SaveLocationParamStatic(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                                 const QString& strParamName, const QString& strParamValue,
                                 const QString& strParamType, QString& strErrDesc);

    bool AddOrRemoveNewGroup(qint16 intGroupCode, const QString& strNewGroupName, qint16 intUserSign,
                             QString& strErrDesc);
    bool AddSurOnGroup(qint16 intGroupCode, const QString& strItemCode, qint16 intUserSign, QString& strErrDesc);

    bool RemoveBookStandValidate(qint16 intRank, qint16 intStand, QString& strErrDesc);
    bool RemoveBookStandDB(qint16 intRank, qint16 intStand, QString& strErrDesc);
    qint16 GetStandCount(qint16 intRank);
    // The row's highest stand number (0 without stands): a new stand's number after its save.
    qint16 GetLastStand(qint16 intRank);

    // The longest name a material group may have: its column's defined length in characters
    // (INFORMATION_SCHEMA.COLUMNS); -1 for no limit, 0 when the server tells none.
    qint32 GetGroupSurNameLength();

    bool ConfirmGroupUse(qint16 intGroupCode);
    bool DeleteGroupSur(qint16 intGroupCode);

    // The printer the suite assigns to a label code, "" when none; intUserID is not used.
    QString GetPrintersName(qint16 intUserID, qint16 intEtykietCode);
    // Runs a template query: its first template, or nothing after a failure.
    std::optional<LabelTemplates::TemplateFields> SetPrintRaportParam(const QString& strSQL);

private:
    // Runs the procedure; True when it returned 0. With a message, the last parameter's text.
    bool callProcedure(const QString& procedure, const ProcedureInputs& inputs, QString* strErrDesc);
    bool saveStand(const QString& member, const QString& procedure, const QString& descriptionName,
                   const BookStand& stand, QString& strErrDesc);
    qint16 countOf(const QString& member, const QString& text, const QString& field);
};
