#include "data/UserAction.h"

namespace {
quint64 last = 0;
UserAction* running = nullptr;
}

UserAction::UserAction() : number(++last), outer(running)
{
    running = this;
}

UserAction::~UserAction()
{
    running = outer;
}

quint64 UserAction::current()
{
    return running ? running->number : 0;
}

bool UserAction::firstTelling()
{
    if (!running) return true;
    const bool first = !running->told;
    running->told = true;
    return first;
}
