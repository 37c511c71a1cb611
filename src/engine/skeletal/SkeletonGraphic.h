#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/skeletal/SkeletonPlayer.h"

namespace engine {

class DrawList;

// The same player for figures inside the UI: skeleton pixels are UI units of the 1080 x 1920
// reference canvas, placed at the object's position.
class SkeletonGraphic : public Component {
  public:
    static constexpr float kPixelsPerUnit = 1;

    // Scene fields.
    std::string skeletonPath;   // resource path, e.g. "Skeletons/Patients/tuzi"
    std::string animationName;  // played on track 0 when the figure loads; empty: none
    bool loop = true;
    std::string initialSkin;  // empty: the default skin
    float timeScale = 1;
    Color color;                // tint multiplied into every image
    bool unscaledTime = false;  // play on the device clock, not the game's time scale

    // Loads the figure from the fields (done in Awake); a missing file or name is logged
    // with the file and the name, and leaves the figure empty.
    bool Initialize();
    bool IsValid() const { return player_.loaded(); }

    // Throw SkeletonError when the figure is not loaded.
    AnimationState& state();
    Skeleton& skeleton();

    // Shorthands on the state; unknown names throw SkeletonError naming the file and name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loops);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loops,
                                             float delay);
    std::string CurrentName(int track = 0) const;
    void SetTimeScale(float scale);
    void SetSkin(const std::string& name);
    // Back to the rest pose with the current skin, keeping the tracks (after a skin change).
    void Rebuild();

    // Images in UI units, in draw order.
    void CollectDrawItems(std::vector<SkeletonDrawItem>& out);
    // Appends the images to `list`, projecting UI points through `worldToScreen`.
    void AppendTo(DrawList& list, const std::function<Vec2(Vec2)>& worldToScreen);

    void Awake() override;
    void Update() override;

  private:
    SkeletonPlayer player_;
};

}  // namespace engine
