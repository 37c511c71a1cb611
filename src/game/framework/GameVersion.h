#pragma once

// The game's version text, shown in settings and written to reports.
const char* GameVersion();
