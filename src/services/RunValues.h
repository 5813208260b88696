#pragma once

#include <QString>

// The values the main window sets at start-up and every screen reads. Texts start empty and
// UserSign at 0; the connections live in Session.
struct RunValues {
    qint16 UserSign = 0;          // the ERP user's number, from the command line (else 1)
    QString ConnectFilePath;      // the connection file read at start-up
    QString UserName;             // the ERP user's code, from OUSR
    QString Login;                // connection values from the connection file
    QString Haslo;
    QString Baza;
    QString Server;
    QString LoginSAP;
    QString HasloSAP;
    QString ApplicationPath;      // Zelv_setup.PathFile
    QString PathBitmapMagSur;     // the map's icon folder setting
    QString PathBitmapPlanZelv;
    QString InstallDir;           // set after a successful login
    QString LanguageCode;         // "PL" or "UK" once the user picks a language
    QString DsnFilePath;          // the file DSN written at start-up, empty when none
};

RunValues& runValues();

// The icon folder every map screen uses: PathBitmapMagSur, or InstallDir + "/Ikony" when empty.
QString IconFolder();
