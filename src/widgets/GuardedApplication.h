#pragma once

#include <QApplication>

// The program's application object: the last-resort guard. A Failure or std::exception that
// escapes an event handler is shown in a critical box (ScreenErrorBox, titled with the
// receiver's window and the event's type) instead of ending the program. Each event the event
// loop hands out, and each from the window system or a timer, is a user's action (UserAction).
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
