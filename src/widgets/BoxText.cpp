#include "widgets/BoxText.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace {

// Refuses an edit that makes the text longer than the limit, unless the text was longer
// already and the edit does not lengthen it: a stored text over the limit can be shortened,
// never grown. What replaces a selection is cut to the room left, as a Windows box cuts it.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* box, int limit) : QValidator(box), limit(limit), lastLength(int(box->text().size()))
    {
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this](const QString& text) { lastLength = int(text.size()); });
        QObject::connect(box, &QLineEdit::selectionChanged, this,
                         [this, box] { selected = int(box->selectedText().size()); });
    }

    State validate(QString& input, int& pos) const override
    {
        const int excess = int(input.size()) - std::max(limit, lastLength - selected);
        if (excess <= 0) return Acceptable;
        if (selected > 0 && pos >= excess) {
            input.remove(pos - excess, excess);
            pos -= excess;
            return Acceptable;
        }
        return Invalid;
    }

    int limit;
    int lastLength;
    int selected = 0;
};

TypingLimit* typingLimitOf(QLineEdit* box)
{
    return dynamic_cast<TypingLimit*>(const_cast<QValidator*>(box->validator()));
}

// Qt refuses typing beyond maxLength by itself; only a text longer than the limit raises it.
void fitMaxLength(QLineEdit* box, int limit)
{
    const int wanted = std::max(limit, int(box->text().size()));
    if (box->maxLength() != wanted) box->setMaxLength(wanted);
}

}

namespace BoxText {

void setTypingLimit(QLineEdit* box, int limit)
{
    TypingLimit* typing = typingLimitOf(box);
    if (!typing) box->setValidator(typing = new TypingLimit(box, limit));
    typing->limit = limit;
    fitMaxLength(box, limit);
}

void setBoxText(QLineEdit* box, const QString& text)
{
    TypingLimit* typing = typingLimitOf(box);
    // A box without a limit of its own types up to Qt's default.
    if (!typing && !box->validator() && text.size() > box->maxLength())
        box->setValidator(typing = new TypingLimit(box, box->maxLength()));
    if (typing) typing->lastLength = int(text.size());
    if (text.size() > box->maxLength()) box->setMaxLength(int(text.size()));
    box->setText(text);
    if (typing) fitMaxLength(box, typing->limit);
}

}
