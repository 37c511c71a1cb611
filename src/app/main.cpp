#include "app/AppOptions.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
    GameSession session(ParseCommandLine(argc, argv));
    if (auto failed = session.Start(nullptr))
        return *failed;
    if (auto failed = session.RunToEnd())
        return *failed;
    return session.Finish();
}
