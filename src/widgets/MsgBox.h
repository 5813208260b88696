#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's message box: styles are sums of a button set (0 OK, 1 OK/Cancel, 4 Yes/No), an icon
// (16 critical, 32 question, 48 exclamation, 64 information) and 4096 (system-modal).
namespace MsgBoxStyle {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int SystemModal = 4096;
}

namespace MsgBoxResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}

using MsgBoxHandler = std::function<int(const QString& text, int style, const QString& title)>;

// Shows the box (plain text, "\r\n" as a line break) and returns the button pressed.
int MsgBox(const QString& text, int style = MsgBoxStyle::OkOnly, const QString& title = QString());

// Replaces the box (tests script the answers); an empty handler restores the real box.
// Returns the previous handler.
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler);

// Shows a window modally through one seam that tests can drive.
using ShowModalHandler = std::function<void(QWidget* window)>;
void ShowModal(QWidget* window);
ShowModalHandler setShowModalHandler(ShowModalHandler handler);
