#pragma once

#include <string>

namespace frontend {

// What the game asks of the page it runs in (src/frontend/web/pre.js and index.html).
class BrowserPage {
  public:
    // The save folder changed: the page copies it to IndexedDB once the burst of sets settles.
    static void SaveChanged();
    // Seconds between reports printed to the console (URL parameter "report"); 0: none.
    static double ReportInterval();
    // The page's size in CSS pixels.
    static void ViewSize(int& width, int& height);
    // A line over the canvas for the player (empty hides it), also on the console.
    static void Say(const std::string& text);
};

}  // namespace frontend
