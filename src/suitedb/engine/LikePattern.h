#pragma once

#include <QRegularExpression>
#include <QString>

// A T-SQL LIKE pattern as the suite's collation reads it: "%" any run, "_" one character,
// "[abc]", "[a-c]" and "[^a]" sets, everything else literal, letters without regard to case.
namespace LikePattern {

QRegularExpression toRegularExpression(const QString& pattern);
bool matches(const QString& pattern, const QString& text);

}
