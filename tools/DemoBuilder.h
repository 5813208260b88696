#pragma once

#include <QString>

class EmbeddedDatabase;

// What every part of the demo builder works on: the demo folder and its open embedded
// database (already holding the schema of every subsystem).
struct DemoContext {
    QString folder;
    EmbeddedDatabase& database;
    QString databaseName;  // the connection file's Baza: <folder>/<databaseName>.sqlite
};

// Each subsystem adds its own demo content in its own file.
void buildShellDemo(DemoContext& context);      // users, rights, settings, connection file, languages
void buildWarehouseDemo(DemoContext& context);  // rows, stands, shelves, locations, materials
void buildIconSet(DemoContext& context);        // the map's icons in <folder>/Ikony
void buildViewDemo(DemoContext& context);       // what the warehouse view needs beyond the warehouse
void buildPackageDemo(DemoContext& context);    // the packages on the locations and in the buffer
void buildBarcodeDemo(DemoContext& context);    // a package lying on a location of another material
void buildLabelDemo(DemoContext& context);      // the label templates and their registration
void buildDesignerDemo(DemoContext& context);   // rows, spare groups, the designer's icons
