#pragma once

#include <QtGlobal>

// A user's action: the handling of one event that comes from outside the program (an input, a
// timer's tick), or the start-up. A lost link is told once per action and the rest of the
// action's calls fail at once; the next action opens the link again. Actions nest: one handled
// while another waits (in the event loop of a box or a dialog) has a number of its own, and the
// outer one goes on when it ends. Outside any action each call is an action of its own.
class UserAction {
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // The action under way; 0 outside any.
    static quint64 current();
    // True the first time it is asked in the action under way, and always outside any: for what
    // is told once per action (a lost link, LostLink::boxShown).
    static bool firstTelling();

private:
    quint64 number;
    bool told = false;
    UserAction* outer;
};
