#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// A screen's key preview: every key pressed anywhere in the screen reaches its key handler
// first, as a key code (letters by their capital's code) and shift state
// (1 Shift, 2 Ctrl, 4 Alt, added up). The key still goes on to the control. Keys the screen
// claims reach it before any shortcut of the windows around it (the main menu's mnemonics).
class ScreenKeyPreview : public QObject {
public:
    using Handler = std::function<void(int KeyCode, int Shift)>;
    using Claim = std::function<bool(int KeyCode, int Shift)>;

    ScreenKeyPreview(QWidget* screen, Handler handler, Claim claims = {});
    ~ScreenKeyPreview() override;

    static int shiftState(Qt::KeyboardModifiers modifiers);
    static int keyCode(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> screen;
    Handler handler;
    Claim claims;
};
