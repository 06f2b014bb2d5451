#pragma once
#include <span>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class Transform;
} // namespace engine

namespace game {

// The guide line's authored look: the line template, the spline step and the texture's scroll speed.
struct PathDrawSettings {
    // Far below any useful step; smaller ones would build tens of thousands of points a frame.
    static constexpr double kLeastSegmentsStep = 0.001;

    // Made once by each PathDraw; its material carries the scrolling texture.
    engine::TemplateRef<engine::LineRenderer> LineRenderer;
    // Not a count: the spline parameter's step between two corners (0.05 gives 20 points a pair).
    float SegmentsCount = 0.05f;
    // Texture offset units per second of game time. The offset is added to where the texture is read, so a
    // negative speed runs the game's guide-line chevrons (Textures/Tutorial/GuideLine.png) toward the target.
    float MaterialOffsetMultiplier = 0;

    template <class F> static void DeclareFields(F& f) {
        f.Field("LineRenderer", &PathDrawSettings::LineRenderer)
            .Field("SegmentsCount", &PathDrawSettings::SegmentsCount, 0.05f)
            .AtLeast(kLeastSegmentsStep)
            .Field("MaterialOffsetMultiplier", &PathDrawSettings::MaterialOffsetMultiplier);
    }
};

// A line on the ground along the walkable path from one transform to another, smoothed into a curve,
// with its texture scrolling along it. Point it at two transforms, show it, hide it; its owner calls Tick
// each frame. While hidden it only scrolls: the path is asked for again when it shows.
class PathDraw {
public:
    // Every point is laid at this height, whatever the ground's.
    static constexpr float kLineHeight = 0.3f;

    explicit PathDraw(const PathDrawSettings& settings);
    ~PathDraw();
    PathDraw(const PathDraw&) = delete;
    PathDraw& operator=(const PathDraw&) = delete;

    void InitializePoints(engine::Transform* startPosition, engine::Transform* finishPosition);
    // Showing draws the current path at once.
    void ActivateLine();
    void DeactivateLine();
    void Tick();

    // The path's corners as line points.
    void DrawPath(const engine::NavMeshPath& path);
    // A uniform Catmull-Rom curve through the corners, `smoothStep` apart in the curve's parameter, into
    // `outPoints` (replaced; the caller keeps its storage from frame to frame). A step of 0 or less, or
    // fewer than two corners, gives the corners themselves.
    static void BezierSmooth(std::span<const engine::Vector3> corners, float smoothStep,
                             std::vector<engine::Vector3>& outPoints);

    engine::LineRenderer* Line() const { return _lineRenderer.Get(); }

private:
    bool Shown() const;
    void QueryPath();

    const PathDrawSettings* _settings;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::Transform> _source;
    engine::Ref<engine::Transform> _target;
    engine::NavMeshPath _navPath;
    std::vector<engine::Vector3> _points;
};

} // namespace game
