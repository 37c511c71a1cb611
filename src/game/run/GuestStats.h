#pragma once

// Patients of this run (the run report).
struct GuestStats {
    int spawned = 0;
    int treated = 0;     // treatments paid at a desk
    int left = 0;        // reached the exit
    int autoServed = 0;  // bubbles the triage guide answered
};
