/*
 * Each method here is a thin call into inline JavaScript that runs at once and hands any number
 * straight back; no state is kept on the C++ side.
 */
#include "frontend/web/BrowserPage.h"

#include <emscripten.h>

namespace frontend {

namespace {

EM_JS(void, acorn_save_changed, (), { Module['acornSave'].changed(); });

// A missing or unreadable parameter parses to NaN, which fails the comparison and gives 0, as a
// negative value does; "report=2.5" gives 2.5.
EM_JS(double, acorn_report_interval, (), {
    const value = parseFloat(new URLSearchParams(location.search).get('report'));
    return value > 0 ? value : 0;
});

EM_JS(void, acorn_say, (const char* text), {
    const line = UTF8ToString(text);
    const box = document.getElementById('notice');
    if (box) {
        box.textContent = line;
        box.hidden = !line;
    }
    if (line)
        console.log(line);
});

}  // namespace

void BrowserPage::SaveChanged() {
    acorn_save_changed();
}

double BrowserPage::ReportInterval() {
    return acorn_report_interval();
}

void BrowserPage::ViewSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
}

void BrowserPage::Say(const std::string& text) {
    acorn_say(text.c_str());
}

}  // namespace frontend
