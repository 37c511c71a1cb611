/*
 * Turns an action's refusal into a yes or no for the calling window, with a tip for two kinds.
 */
#include "game/ui/RefusalTip.h"

#include "game/ui/UIControl.h"

bool RefusalTip::WentAhead(Refusal refusal) {
    switch (refusal) {
        case Refusal::none:
            return true;
        case Refusal::lowPrestige:
            UIControl::ShowTips(kLowPrestige);
            return false;
        case Refusal::lowAcorns:
            UIControl::ShowTips(kLowAcorns);
            return false;
        // The caller still has to stop here, though nothing is shown.
        default:
            return false;
    }
}
