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

// What a figure in the world and a figure in the UI share: the fields a scene sets, loading,
// the animation shorthands and drawing. They differ in units and in the clock they play on.
class SkeletonComponent : public Component {
  public:
    // Scene fields.
    std::string skeletonPath;   // resource path, e.g. "Skeletons/Patients/tuzi"
    std::string animationName;  // played on track 0 when the figure loads; empty: none
    bool loop = true;
    std::string initialSkin;  // empty: the default skin
    float timeScale = 1;
    Color color;  // tint multiplied into every image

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
    // Asked every frame by walking figures: inline, no copy.
    const std::string& CurrentName(int track = 0) const {
        return player_.loaded() ? player_.state().CurrentName(track) : kNoName;
    }
    void SetTimeScale(float scale);
    void SetSkin(const std::string& name);
    // Back to the rest pose with the current skin, keeping the tracks (after a skin change).
    void Rebuild();

    // Images in the object's parent units (world or UI), in draw order.
    void CollectDrawItems(std::vector<SkeletonDrawItem>& out);
    // Appends the images to `list`, projecting those points through `toScreen` (Vec2 to Vec2).
    template <class Project>
    void AppendTo(DrawList& list, const Project& toScreen) {
        player_.AppendPosed(list, FigureToWorld(), color, toScreen);
    }

    void Awake() override;
    void Update() override;

  protected:
    // For log lines: the component's own type name.
    virtual const char* KindName() const = 0;
    // Skeleton pixels per unit of the space the object stands in.
    virtual float PixelsPerUnit() const = 0;
    virtual float FrameSeconds() const = 0;

  private:
    static inline const std::string kNoName;
    Matrix2D FigureToWorld() const;

    SkeletonPlayer player_;
};

}  // namespace engine
