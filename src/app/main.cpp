#include <cstdio>
#include <cstdlib>

#include "app/AppOptions.h"
#include "app/GameSession.h"

namespace {

// Once the save is closed, what is left is memory, threads and the display's connection, which
// the end of the process releases at once; tearing them down one by one (the GL driver joins its
// threads, the scenes free every object) only delays the exit. Sanitizer builds tear down, so the
// leak checker still sees what the game frees.
int EndProcess(int status) {
#if !defined(__SANITIZE_ADDRESS__)
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    GameSession session(ParseCommandLine(argc, argv));
    if (auto failed = session.Start(nullptr))
        return *failed;
    if (auto failed = session.RunToEnd())
        return *failed;
    return EndProcess(session.Finish());
}
