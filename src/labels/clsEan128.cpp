#include "labels/clsEan128.h"

#include "labels/BarCodePicture.h"
#include "labels/Code128.h"
#include "labels/Code128TextLayout.h"
#include "labels/ModuleWidth.h"
#include "platform/Failure.h"
#include "widgets/MsgBox.h"

namespace {

void showBox(const Failure& failure, const QString& member)
{
    MsgBox(QStringLiteral("Error:") + QString::number(failure.number) + u':' + failure.description,
           MsgBoxStyle::Exclamation, QStringLiteral("clsEan128BC - ") + member);
}

template <class Encode>
QString encodeTrapped(const QString& member, Encode&& encode)
{
    QString widths;
    trapWith([&](const Failure& f) { showBox(f, member); }, [&] { widths = encode(); });
    return widths;
}

}

QString clsEan128::GetCodeStringEAN128C(const QString& strCodeChar) const
{
    return encodeTrapped(QStringLiteral("GetCodeStringEAN128C"), [&] { return Code128::encodeSetC(strCodeChar); });
}

QString clsEan128::GetCodeStringEAN128B(const QString& strCodeChar) const
{
    return encodeTrapped(QStringLiteral("GetCodeStringEAN128B"), [&] { return Code128::encodeSetB(strCodeChar); });
}

bool clsEan128::PrintCodeEan128C(BarCodePicture& picBarCode, const QString& strCodeString, double dblBeginX,
                                 double dblBeginY, double dblHeight, double dblWidth, int intFontSize) const
{
    return draw(QStringLiteral("PrintCodeEan128C"), picBarCode, strCodeString, dblBeginX, dblBeginY, dblHeight,
                dblWidth, intFontSize, TextForm::Plain);
}

bool clsEan128::PrintCodeEan128CCzytnik(BarCodePicture& picBarCode, const QString& strCodeString,
                                        double dblBeginX, double dblBeginY, double dblHeight, double dblWidth,
                                        int intFontSize, bool blnGQZBarCode) const
{
    return draw(QStringLiteral("PrintCodeEan128CCzytnik"), picBarCode, strCodeString, dblBeginX, dblBeginY,
                dblHeight, dblWidth, intFontSize,
                blnGQZBarCode ? TextForm::ReaderParenthesised : TextForm::Reader);
}

bool clsEan128::draw(const QString& member, BarCodePicture& picBarCode, const QString& text, double x, double y,
                     double height, double moduleWidth, int fontSize, TextForm form) const
{
    // Everything is checked before the first bar, so a refusal leaves the picture untouched.
    const QString widths = GetCodeStringEAN128C(text);
    if (widths.isEmpty()) return false;
    return trapWith([&](const Failure& f) { showBox(f, member); }, [&] {
        checkModuleWidth(moduleWidth);
        const double end = picBarCode.drawWidths(widths, x, y, height, moduleWidth);

        const QString shown = form == TextForm::ReaderParenthesised ? Code128TextLayout::parenthesisedText(text) : text;
        const auto layout = form == TextForm::Plain
                                ? Code128TextLayout::plain(text.size())
                                : Code128TextLayout::reader(text.size(), form == TextForm::ReaderParenthesised);
        const int spacing = Code128TextLayout::spacing(layout, moduleWidth);
        const bool bold = false;
        for (qsizetype k = 1; k <= shown.size(); ++k)
            picBarCode.Print(x + layout.offset + double(spacing) * double(k), y + height, shown.mid(k - 1, 1), fontSize,
                             &bold);

        picBarCode.Width = end * (form == TextForm::Plain ? 16.5 : 17.0);
        picBarCode.Height = height * (form == TextForm::Plain ? 30.0 : form == TextForm::Reader ? 25.0 : 23.0);
    });
}
