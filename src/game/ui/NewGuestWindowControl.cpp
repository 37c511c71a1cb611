/*
 * Fills and opens a window that presents one customer. Awake hands GuestManager a callback that
 * leads to ShowWindnow, which turns the customer's table fields into lines, hides the empty ones,
 * closes the gaps and then opens the window. The template's positions are measured once in
 * FindParts, and each later layout starts from those measurements. Closing the window also reports
 * the end of the tutorial for the tutorial's guest group.
 */
#include "game/ui/NewGuestWindowControl.h"

#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonConvert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/DataManager.h"
#include "game/floor/GuestManager.h"
#include "game/framework/GameRes.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/TextParse.h"
#include "game/framework/Utils.h"
#include "game/platform/AnalyticsManager.h"

REGISTER_COMPONENT(NewGuestWindowControl) {
    type.Field("i_head", &NewGuestWindowControl::i_head)
        .Field("t_name", &NewGuestWindowControl::t_name)
        .Field("t_description", &NewGuestWindowControl::t_description)
        .Field("view_items", &NewGuestWindowControl::view_items)
        .Field("t_items", &NewGuestWindowControl::t_items);
}

namespace {
constexpr const char* kSeparator = "，";
constexpr const char* kNone = "-1";

// Text that is no number becomes -1 instead of stopping the lookup; callers show the raw entry
// when the table returns null.
int ToInt(std::string_view text) {
    return engine::JsonConvert::ParseInt(text).value_or(-1);
}

// Replaces the first occurrence only; a text without the field comes back unchanged.
std::string Replace(std::string text, const std::string& field, std::string_view value) {
    const size_t at = text.find(field);
    if (at != std::string::npos)
        text.replace(at, field.size(), value);
    return text;
}
}  // namespace

void NewGuestWindowControl::FindParts() {
    // The template names its parts instead of referring to them.
    const engine::Transform* own = &transform();
    if (!i_head)
        i_head = Utils::Find<engine::Image>(own, "i_head");
    if (!t_name)
        t_name = Utils::Find<engine::Text>(own, "t_name");
    if (!t_description)
        t_description = Utils::Find<engine::Text>(own, "t_description");
    // Both lists are filled in one loop so that an index means the same line in each.
    if (view_items.empty()) {
        for (int i = 0; i < kLineCount; ++i) {
            const std::string line = "view_item" + std::to_string(i);
            view_items.emplace_back(gameObject().FindChild(line));
            t_items.emplace_back(Utils::Find<engine::Text>(own, line + "/t_items"));
        }
    }
    // Measured once, while the parts still stand where the template put them. Measuring after
    // StackLines has moved them would take the shifted places for the originals.
    if (layout_.lines.empty()) {
        layout_.back = Utils::Find<engine::RectTransform>(own, "i_back");
        for (const auto& line : view_items)
            layout_.lines.emplace_back(line ? line->GetComponent<engine::RectTransform>()
                                            : nullptr);
        if (layout_.back && layout_.lines.size() >= 2 && layout_.lines[0] && layout_.lines[1]) {
            layout_.backPosition = layout_.back->anchoredPosition();
            layout_.backSize = layout_.back->sizeDelta();
            layout_.firstLine = layout_.lines[0]->anchoredPosition();
            // y grows upwards, so the step is positive when the second line is below the first:
            // -100 - (-160) = 60.
            layout_.lineStep = layout_.firstLine.y - layout_.lines[1]->anchoredPosition().y;
            // What stands above the lines: the title, the head, the name and the close button.
            for (const auto& child : gameObject().children()) {
                auto* rect = child->GetComponent<engine::RectTransform>();
                if (rect != nullptr && rect != layout_.back.get() &&
                    rect->anchoredPosition().y > layout_.firstLine.y)
                    layout_.above.emplace_back(rect, rect->anchoredPosition());
            }
        }
    }
    // Unlike the lookups above, this has no guard: each call of FindParts adds another listener,
    // so it should run once per window.
    if (auto* ok = Utils::Find<engine::Button>(own, "bt_ok")) {
        ok->onClick.AddListener([self = engine::Ref<NewGuestWindowControl>(this)] {
            if (self)
                self->Close();
        });
    }
}

void NewGuestWindowControl::Awake() {
    FindParts();
    GuestManager::showNewGuestWindow =
        [self = engine::Ref<NewGuestWindowControl>(this)](const Customer& customer) {
            if (self)
                self->ShowWindnow(customer);
        };
}

void NewGuestWindowControl::OnDestroy() {
    // The callback is shared by the whole game, so it is cleared when the window goes.
    GuestManager::showNewGuestWindow = nullptr;
}

std::vector<std::string> NewGuestWindowControl::InformationLines(const Customer& customer) const {
    // A line left empty here is hidden by ShowLine; "-1" in a table field means there is nothing
    // to tell.
    std::vector<std::string> lines(kLineCount);
    const DataManager& tables = DataManager::Instance();
    if (customer.UnlockPrestige > 0)
        lines[0] = std::to_string(customer.UnlockPrestige);
    if (customer.UnlockAdorn != kNone) {
        std::string line = LanguageMananger::Tr(str_1);
        // Entries are separated by "|" and each is a pair of numbers: "3,1|4,2" looks up adorns
        // (3, 1) and (4, 2) and joins their names with the separator, none after the last. An
        // entry that is no pair or is not in the table appears as written.
        const auto entries = TextParse::Split(customer.UnlockAdorn, "|");
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto pair = TextParse::Split(entries[i], ",");
            const Adorn* adorn =
                pair.size() == 2 ? tables.GetAdorn(ToInt(pair[0]), ToInt(pair[1])) : nullptr;
            line += adorn != nullptr ? LanguageMananger::Tr(adorn->Name1) : std::string(entries[i]);
            if (i + 1 < entries.size())
                line += kSeparator;
        }
        lines[1] = line;
    }
    if (customer.HairChose != kNone) {
        std::string line = LanguageMananger::Tr(str_2);
        const auto groups = TextParse::Split(customer.HairChose, ",");
        for (size_t i = 0; i < groups.size(); ++i) {
            const Illness* illness = tables.GetIllness(ToInt(groups[i]), 0);
            line +=
                illness != nullptr ? LanguageMananger::Tr(illness->Name) : std::string(groups[i]);
            if (i + 1 < groups.size())
                line += kSeparator;
        }
        lines[2] = line;
    }
    if (customer.SkillDesc != kNone) {
        // With the values "10,30", "{0}" becomes 10 and "{1}" becomes 30; with "10" alone, "{1}"
        // is removed from the text.
        const auto values = TextParse::Split(customer.SkillVal, ",");
        std::string line = Replace(customer.SkillDesc, "{0}", values[0]);
        lines[3] = Replace(line, "{1}", values.size() > 1 ? values[1] : std::string_view());
    }
    return lines;
}

void NewGuestWindowControl::ShowLine(size_t index, const std::string& text) {
    if (index < view_items.size() && view_items[index])
        view_items[index]->SetActive(!text.empty());
    if (index < t_items.size() && t_items[index])
        t_items[index]->SetText(text);
}

void NewGuestWindowControl::StackLines() {
    // The step is measured only after the background and the first two lines were found, so this
    // also guards the use of layout_.back below.
    if (layout_.lineStep <= 0)
        return;
    int shown = 0;
    // Counts the lines by their active state, so ShowLine must have run for all of them first.
    for (size_t i = 0; i < layout_.lines.size() && i < view_items.size(); ++i)
        shown += layout_.lines[i] && view_items[i] && view_items[i]->activeSelf() ? 1 : 0;
    // With two lines hidden and a step of 60 the drop is 120. The first visible line starts 120
    // lower, which leaves the last visible one in the template's bottom place.
    const float drop = layout_.lineStep * static_cast<float>(kLineCount - shown);
    engine::Vec2 at{layout_.firstLine.x, layout_.firstLine.y - drop};
    for (size_t i = 0; i < layout_.lines.size() && i < view_items.size(); ++i) {
        if (!layout_.lines[i] || !view_items[i] || !view_items[i]->activeSelf())
            continue;
        layout_.lines[i]->SetAnchoredPosition(at);
        at.y -= layout_.lineStep;
    }
    // Moved from the stored home position, not the current one, so showing several customers in
    // turn adds up no shift.
    for (const auto& [rect, home] : layout_.above)
        if (rect)
            rect->SetAnchoredPosition({home.x, home.y - drop});
    // The height shrinks by the whole drop and the position sinks by half. For a background with a
    // centred pivot, 120 less height and 60 lower keeps the bottom edge in place and brings down
    // only the top.
    layout_.back->SetSizeDelta({layout_.backSize.x, layout_.backSize.y - drop});
    layout_.back->SetAnchoredPosition({layout_.backPosition.x, layout_.backPosition.y - drop / 2});
}

void NewGuestWindowControl::ShowWindnow(const Customer& customer) {
    // Kept because Close reads the group after this call has ended.
    data = customer;
    if (t_name)
        t_name->SetText(customer.Name);
    if (t_description)
        t_description->SetText(customer.Description);
    if (i_head)
        i_head->SetSprite(
            GameRes::Instance().GetSpriteByName(customer.Icon, GameRes::ResType::Guests));
    const std::vector<std::string> lines = InformationLines(customer);
    for (size_t i = 0; i < lines.size(); ++i)
        ShowLine(i, lines[i]);
    // Must follow the ShowLine calls, which decide what is visible, and precede Show, so the
    // window opens already laid out.
    StackLines();
    Show();
}

void NewGuestWindowControl::Close() {
    WindowBase::Close();
    if (data.Group == kTutorialGuestGroup)
        AnalyticsManager::Instance().OnAnalytcsEvents(AnalyticsType::finish_tutorial);
}
