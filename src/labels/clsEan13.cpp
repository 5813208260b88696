#include "labels/clsEan13.h"

#include "labels/BarCodePicture.h"
#include "labels/Ean13.h"
#include "labels/ModuleWidth.h"
#include "platform/Conversions.h"
#include "platform/Failure.h"
#include "widgets/MsgBox.h"

QString clsEan13::GetCodeStringEAN13(const QString& strCodeChar) const
{
    QString modules;
    trapWith([](const Failure&) {}, [&] { modules = Ean13::moduleString(strCodeChar); });
    return modules;
}

int clsEan13::CalcPriceSumControl(const QString& strCodeString) const
{
    int check = 0;
    const bool done = trapWith(
        [](const Failure& f) {
            MsgBox(QString::number(f.number) + u' ' + f.description, MsgBoxStyle::Critical,
                   QStringLiteral(" CalcPriceSumControl clsEan13"));
        },
        [&] { check = Ean13::checkDigit(strCodeString); });
    if (!done) throw Failure(FailureNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return check;
}

bool clsEan13::PrintCodeEan13(BarCodePicture& picBarCode, const QString& strCodeString, double dblBeginX,
                              double dblBeginY, double dblHeight, double dblWidth, int intFontSize) const
{
    const auto box = [](const Failure& f) {
        MsgBox(QString::number(f.number) + u' ' + f.description + QStringLiteral(" PrintCodeEan13 ") +
                   QStringLiteral("clsEan13"),
               MsgBoxStyle::OkOnly);
    };
    return trapWith(box, [&] {
        // Everything is checked before the first bar, so a refusal leaves the picture untouched.
        checkModuleWidth(dblWidth);
        const QString number = Ean13::fullNumber(strCodeString);
        const QString modules = Ean13::moduleString(number);

        double x = dblBeginX;
        const qsizetype m = modules.size();
        for (qsizetype i = 1; i <= m; ++i) {
            const bool guard = i == 1 || i == 3 || i == 47 || i == 49 || i == m - 2 || i == m;
            if (modules[i - 1] == u'1') picBarCode.drawModule(x, dblBeginY, dblWidth, dblHeight + (guard ? 3 : 0));
            x += dblWidth;
        }

        // Left half first, then the right half, the first digit last, left of the start guard.
        const double textY = dblBeginY + dblHeight;
        const auto step = [&](int factor) { return Conversions::roundHalfEven(factor * dblWidth); };
        for (int k = 1; k <= 6; ++k)
            picBarCode.Print(dblBeginX - 1 + step(6) * k, textY, number.mid(k, 1), intFontSize);
        for (int k = 1; k <= 6; ++k)
            picBarCode.Print(dblBeginX + step(43) + step(7) * k, textY, number.mid(6 + k, 1), intFontSize);
        picBarCode.Print(dblBeginX - 9 + dblWidth, textY, number.left(1), intFontSize);

        picBarCode.Width = x * 16.5;
        picBarCode.Height = dblHeight * 22.5;
        picBarCode.txtSumaKontrolana = number.right(1);
    });
}
