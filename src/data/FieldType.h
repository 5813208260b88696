#pragma once

// Column and parameter kinds, numbered as the suite's data-access layer numbers them
// (the list filling tells variable-length Unicode text, 202, from everything else).
enum class FieldType : int {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Boolean = 11,
    TinyInt = 17,
    BigInt = 20,
    Guid = 72,
    Binary = 128,
    Char = 129,
    WChar = 130,
    Numeric = 131,
    DBTimeStamp = 135,
    VarChar = 200,
    LongVarChar = 201,
    VarWChar = 202,
    LongVarWChar = 203,
    VarBinary = 204,
    LongVarBinary = 205,
};

inline bool isCharacterType(FieldType t)
{
    switch (t) {
    case FieldType::Char: case FieldType::WChar: case FieldType::VarChar:
    case FieldType::LongVarChar: case FieldType::VarWChar: case FieldType::LongVarWChar:
        return true;
    default:
        return false;
    }
}
