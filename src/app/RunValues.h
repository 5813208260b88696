#pragma once

#include <QString>

// The values the main window sets at start-up and every screen reads.
struct RunValues {
    qint16 UserSign = 1;          // the ERP user's number, from the command line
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
};

RunValues& runValues();

// The icon folder every map screen uses: PathBitmapMagSur, or InstallDir + "/Ikony" when empty.
QString IconFolder();
