/*
 * Gathers the parts of one task entry by their paths, so that code filling the entry need not know
 * its layout. ShowClaim then switches the entry between claimable and not.
 */
#include "game/ui/TaskEntryParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiParts.h"

TaskEntryParts TaskEntryParts::Find(const engine::GameObject& entry) {
    TaskEntryParts parts;
    parts.unused = &UiParts::Child(entry, "unused");
    parts.unusedText = &UiParts::Get<engine::Text>(entry, "unused/Text");
    parts.getbtn = &UiParts::Get<engine::Button>(entry, "getbtn");
    parts.title = &UiParts::Get<engine::Text>(entry, "title");
    parts.progress = &UiParts::Get<engine::Image>(entry, "progressbg/progress");
    parts.schedule = &UiParts::Get<engine::Text>(entry, "schedule");
    parts.awardinfo = &UiParts::Child(entry, "awardinfo");
    parts.awardicon = &UiParts::Get<engine::Image>(entry, "awardinfo/awardicon");
    parts.awardnum = &UiParts::Get<engine::Text>(entry, "awardinfo/awardnum");
    return parts;
}

// The button and the "unused" object take turns, so exactly one is active. The label is used only
// when nothing can be claimed; otherwise the hidden text keeps its old value.
void TaskEntryParts::ShowClaim(bool canClaim, const char* label) const {
    getbtn->gameObject().SetActive(canClaim);
    unused->SetActive(!canClaim);
    if (!canClaim)
        unusedText->SetText(label);
}
