#pragma once

#include <string>

namespace engine {

// Text messages to named objects, as a platform library answers: the object found by name
// gets `method(text)` on every component that registered a handler for it. Delivered during
// the next frame, on the main thread; Send may be called from any thread.
class Messages {
  public:
    static void Send(std::string objectName, std::string method, std::string text);
    // Delivers everything queued so far; the frame loop calls it.
    static void Deliver();
    static void Clear();
};

}  // namespace engine
