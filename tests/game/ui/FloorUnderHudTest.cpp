/*
 * Checks what covers what on the real hospital floor by reading the draw list instead of an image.
 * The fixture builds the floor and the HUD from their prefabs; a test then looks at one screen,
 * collects the world's pictures with their boxes and draw order, and compares them with the HUD or
 * with each other. Pictures and HUD elements are brought into the same pixel space, which is what
 * lets Overlap compare them. Texture path prefixes decide what counts as flat, as a character or
 * as furniture, so moving a texture to another folder changes what these tests look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPass.h"
#include "game/config/DataManager.h"
#include "game/floor/FloorWorld.h"
#include "game/floor/GameManager.h"
#include "game/save/BeanManager.h"

using floortest::FloorWorld;

namespace {

// One picture of the world draw list: its texture, where it lies in the draw order and its
// box in screen pixels (origin top-left).
struct Drawn {
    std::string texture;
    // Index in the full draw list, counting the items that are left out here; a larger value is
    // drawn later and so on top.
    size_t order = 0;
    engine::Rect box;
};

// The comparisons are strict, so boxes that merely touch do not overlap: one spanning x 0 to 10
// and one starting at x 10 give false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return text.rfind(prefix, 0) == 0;
}

// What lies flat under everything: the screens' backgrounds, the wall divider, floor marks.
bool LiesFlat(const std::string& texture) {
    // The entries are prefixes, so "spot_" and "mat_" each cover a whole family of textures.
    for (const char* flat :
         {"Textures/Floor/hall_bg", "Textures/Floor/pharmacy_bg", "Textures/Floor/wall_divider",
          "Textures/Floor/spot_", "Textures/Floor/mat_", "Textures/Scene/ditan/"})
        if (StartsWith(texture, flat))
            return true;
    return false;
}

// Characters, which walk anywhere; the facilities drawn by skeletons stand still and count.
bool IsCharacter(const std::string& texture) {
    // A new folder under Figures is taken for a character, and so skipped by the HUD check, unless
    // it is excluded here.
    return StartsWith(texture, "Textures/Figures/") &&
           !StartsWith(texture, "Textures/Figures/zhiyaoji/") &&
           !StartsWith(texture, "Textures/Figures/diaodeng/");
}

// The real hospital floor with every facility at its last (largest) look, under the real HUD.
class FloorUnderHudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera = world.MakeCamera();
        camera->orthographicSize = 9.6f;
        // The status is the index of the last level, so a group with three levels gets 2. It is
        // set before the floor is instantiated, so that the floor starts with these looks.
        for (const auto& [key, levels] : DataManager::Instance().Adorns())
            BeanManager::Instance().SetAdornStatus(levels.front().Group,
                                                   static_cast<int>(levels.size()) - 1);
        floor = engine::Instantiate("Prefabs/HospitalFloor");
        engine::GameObject* canvas = engine::GameObject::Create("UICanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // The canvas has its components before the HUD is placed under it, because the HUD's
        // screen boxes are measured within that canvas.
        hud = engine::Instantiate("Prefabs/UI/HUD", canvas);
        world.StepFrames(5);
    }

    // Moves the camera and gives it a second to arrive. Screens lie 11.2 units apart, so index 1
    // must end at x 11.2.
    void LookAtScreen(int index) {
        ASSERT_TRUE(GameManager::Instance);
        GameManager::Instance->SetCameraPos(index);
        world.StepSeconds(1);
        ASSERT_NEAR(camera->transform().position().x, 11.2f * static_cast<float>(index), 0.01f);
    }

    // The world as drawn now, without the HUD.
    std::vector<Drawn> WorldPictures() {
        // The HUD is off just while the list is built, so its own meshes are not taken for world
        // pictures. It has to come back on, since HudBoxes passes over inactive elements.
        hud->SetActive(false);
        engine::DrawList list;
        engine::RenderPass::Build(list);
        hud->SetActive(true);
        std::vector<Drawn> drawn;
        for (size_t i = 0; i < list.items().size(); ++i) {
            const engine::DrawList::Item& item = list.items()[i];
            // The box below starts from the first vertex, so an item without vertices must be
            // skipped.
            if (item.kind != engine::DrawList::Kind::Mesh || item.vertexCount == 0)
                continue;
            const engine::DrawVertex* v = &list.vertices()[item.firstVertex];
            // The box spans the outermost vertices: x from 10 to 40 and y from 5 to 25 give {10,
            // 5, 30, 20}. A rotated picture therefore gets a box larger than itself.
            float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
            for (uint32_t k = 1; k < item.vertexCount; ++k) {
                minX = std::min(minX, v[k].position.x);
                maxX = std::max(maxX, v[k].position.x);
                minY = std::min(minY, v[k].position.y);
                maxY = std::max(maxY, v[k].position.y);
            }
            drawn.push_back({item.texture.path(), i, {minX, minY, maxX - minX, maxY - minY}});
        }
        return drawn;
    }

    // Every shown button, counter and label of the HUD in screen pixels (origin top-left).
    std::vector<std::pair<std::string, engine::Rect>> HudBoxes() {
        // Brings the layout up to date before any bounds are read.
        engine::Canvas::ForceUpdateCanvases();
        std::vector<std::pair<std::string, engine::Rect>> boxes;
        const float height = static_cast<float>(engine::Screen::height());
        const auto add = [&](engine::GameObject& element) {
            auto* rect = element.GetComponent<engine::RectTransform>();
            if (rect == nullptr || !element.activeInHierarchy())
                return;
            // Plain containers draw nothing, so only elements with an image or a text count.
            const bool shows = element.GetComponent<engine::Image>() != nullptr ||
                               element.GetComponent<engine::Text>() != nullptr;
            if (!shows)
                return;
            engine::Rect r = rect->screenBounds();
            // Turns a bottom-left origin into a top-left one: on a screen 1920 high, y 100 with
            // height 50 becomes 1920 - 150 = 1770.
            r.y = height - (r.y + r.height);
            boxes.emplace_back(element.name(), r);
        };
        // Looks two levels deep, at the HUD's children and their children; both skipped groups
        // drop out with all their parts.
        for (const auto& child : hud->children()) {
            if (child->name() == "group_panel" || child->name() == "view_resDisplay")
                continue;
            add(*child);
            for (const auto& part : child->children())
                add(*part);
        }
        return boxes;
    }

    FloorWorld world;
    engine::Camera* camera = nullptr;
    engine::GameObject* floor = nullptr;
    engine::GameObject* hud = nullptr;
};

TEST_F(FloorUnderHudTest, NothingStandingOnTheFloorLiesUnderTheHud) {
    for (const int screen : {0, 1}) {
        LookAtScreen(screen);
        // The arrows are set by hand to match the screen looked at, before the boxes are read,
        // because hidden elements yield no box.
        hud->FindChild("arrowLeft")->SetActive(screen == 1);
        hud->FindChild("arrowRight")->SetActive(screen == 0);
        const auto boxes = HudBoxes();
        // Guards against an empty result, with which the loops below would pass without comparing
        // anything.
        ASSERT_GT(boxes.size(), 10u);
        for (const Drawn& picture : WorldPictures()) {
            if (LiesFlat(picture.texture) || IsCharacter(picture.texture))
                continue;
            for (const auto& [name, box] : boxes)
                EXPECT_FALSE(Overlap(picture.box, box))
                    << picture.texture << " on screen " << screen << " lies under the HUD's "
                    << name << " (picture " << picture.box.x << "," << picture.box.y << " "
                    << picture.box.width << "x" << picture.box.height << ")";
        }
    }
}

TEST_F(FloorUnderHudTest, ADropRestingBehindFurnitureIsDrawnOverIt) {
    struct Spot {
        const char* behind;  // the object whose footprint the drop lies behind
        const char* drop;
        const char* picture;
    };
    const Spot spots[] = {
        {"Adorns/adorn_100/sp_pingfengOpen", "Prefabs/DropCoin", "Textures/Drops/coin"},
        {"Adorns/adorn_100/sp_desk", "Prefabs/DropPrestige", "Textures/Drops/prestige"},
        {"Adorns/adorn_800/sp_adorn", "Prefabs/DropCoin", "Textures/Drops/coin"},
        {"Adorns/adorn_1300/sp_adorn", "Prefabs/Garbage", "Textures/Drops/litter_0"},
    };
    LookAtScreen(0);
    for (const Spot& spot : spots) {
        // The object's position is taken as its feet, and the drop is placed 0.3 above that, which
        // means further back on the floor.
        engine::GameObject* furniture = floor->FindChild(spot.behind);
        ASSERT_NE(furniture, nullptr) << spot.behind;
        const engine::Vec3 feet = furniture->transform().position();
        engine::GameObject* drop = engine::Instantiate(spot.drop);
        drop->transform().SetPosition({feet.x, feet.y + 0.3f, 0});
        world.Step();

        const std::vector<Drawn> drawn = WorldPictures();
        // Takes the first picture with this texture, so no other drop of the same kind may be on
        // the floor.
        const auto it = std::find_if(drawn.begin(), drawn.end(),
                                     [&](const Drawn& d) { return d.texture == spot.picture; });
        ASSERT_NE(it, drawn.end()) << spot.drop;
        int covered = 0;
        for (const Drawn& other : drawn) {
            const bool furnitureArt = StartsWith(other.texture, "Textures/Scene/") ||
                                      StartsWith(other.texture, "Textures/Desk/");
            // Only furniture that really shares pixels with the drop can hide it.
            if (!furnitureArt || LiesFlat(other.texture) || !Overlap(other.box, it->box))
                continue;
            ++covered;
            EXPECT_GT(it->order, other.order)
                << spot.picture << " behind " << spot.behind << " is hidden by " << other.texture;
        }
        // Without this the test would pass when the drop lands clear of the furniture.
        EXPECT_GT(covered, 0) << "the drop at " << spot.behind << " overlaps no furniture";
        // Two spots use the coin picture, so each drop has to be gone, with a frame run, before
        // the next search.
        engine::Destroy(drop);
        world.Step();
    }
}

// Feet decide: a patient walking just behind desk 1 is covered by the doctor and the chair.
TEST_F(FloorUnderHudTest, APatientWalkingBehindADeskIsCoveredByItsDoctor) {
    LookAtScreen(0);
    engine::GameObject* box = floor->FindChild("Adorns/adorn_100/A*Collider");
    ASSERT_NE(box, nullptr);
    // The nearest a walker gets to the desk from behind: its obstacle box's far edge.
    const engine::Rect bounds = box->GetComponent<engine::BoxCollider2D>()->WorldBounds();
    // Slightly right of the middle and 0.15 beyond the far edge: a box at x 1, y 3 with size 2 by
    // 1 gives the point (2.2, 4.15).
    const engine::Vec3 at{bounds.x + bounds.width / 2 + 0.2f, bounds.y + bounds.height + 0.15f, 0};
    engine::GameObject* patient = engine::Instantiate("Prefabs/Guests/tuzi");
    patient->transform().SetPosition(at);
    world.Step();
    // Set again after the frame, so that anything that moved the patient during it does not shift
    // the place being tested.
    patient->transform().SetPosition(at);

    const std::vector<Drawn> drawn = WorldPictures();
    int covered = 0;
    // A figure is drawn as several pictures, so each part of the patient is compared with each
    // overlapping part of the doctor and the chair.
    for (const Drawn& part : drawn) {
        if (!StartsWith(part.texture, "Textures/Figures/tuzi/"))
            continue;
        for (const Drawn& other : drawn) {
            const bool doctorOrChair = StartsWith(other.texture, "Textures/Figures/yisheng/") ||
                                       StartsWith(other.texture, "Textures/Scene/wenzhentai");
            if (!doctorOrChair || !Overlap(part.box, other.box))
                continue;
            ++covered;
            // Drawn earlier means covered, so the patient's part needs the smaller order.
            EXPECT_LT(part.order, other.order) << part.texture << " over " << other.texture;
        }
    }
    EXPECT_GT(covered, 0) << "the patient stands where the doctor is drawn";
}

}  // namespace
