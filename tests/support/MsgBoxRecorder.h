#pragma once

#include "widgets/MsgBox.h"

#include <QList>
#include <QQueue>
#include <QString>

// Records every message box instead of showing it and answers from a scripted queue
// (when the queue is empty: Yes for a Yes/No box, otherwise OK). The previous handler
// comes back when the recorder goes.
class MsgBoxRecorder {
public:
    struct Box {
        QString text;
        int style = 0;
        QString title;
    };

    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    // The answer to the next box not yet answered (MsgBoxResult::Yes, No, Ok).
    void answer(int result) { answers.enqueue(result); }

    const QList<Box>& boxes() const { return shown; }
    int count() const { return int(shown.size()); }
    const Box& last() const { return shown.last(); }
    void clear() { shown.clear(); }

private:
    QList<Box> shown;
    QQueue<int> answers;
    MsgBoxHandler previous;
};
