#pragma once

// Acorns per minute that hired staff add to the tip box: for every hired group whose row at its
// level has IsTipAddition other than -1, SkillVal1 truncated to a whole number.
int StaffTipAddition();
