#include "support/MsgBoxRecorder.h"

MsgBoxRecorder::MsgBoxRecorder()
{
    previous = setMsgBoxHandler([this](const QString& text, int style, const QString& title) {
        shown.append({text, style, title});
        if (!answers.isEmpty()) return answers.dequeue();
        return (style & 0x7) == MsgBoxStyle::YesNo ? MsgBoxResult::Yes : MsgBoxResult::Ok;
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    setMsgBoxHandler(std::move(previous));
}
