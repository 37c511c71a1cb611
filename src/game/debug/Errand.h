#pragma once
// The state every errand of the bot keeps: its step, when the step is overdue, and when to look
// for work again. An errand whose step overran gives up rather than holding the bot for good.

template <class Step>
struct Errand {
    Step step = Step::Idle;
    double deadline = 0;
    double nextLook = 0;

    bool Holding() const { return step != Step::Idle; }
    bool Overdue(double now) const { return Holding() && now > deadline; }
    void Go(Step next, double now, double seconds) {
        step = next;
        deadline = now + seconds;
    }
    // Back to idle, not looking again before `pause` seconds have passed.
    void GiveUp(double now, double pause) {
        step = Step::Idle;
        nextLook = now + pause;
    }
};
