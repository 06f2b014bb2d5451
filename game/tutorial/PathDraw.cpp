#include "game/tutorial/PathDraw.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

PathDraw::PathDraw(const PathDrawSettings& settings) : _settings(&settings) {
    if (!settings.LineRenderer) return;
    _lineRenderer = engine::Instantiate<engine::LineRenderer>(*settings.LineRenderer);
    // The line's own copy: its scroll changes no other line drawn with the template's material.
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->material();
}

PathDraw::~PathDraw() {
    engine::Engine* running = engine::Engine::Current();
    if (engine::LineRenderer* line = _lineRenderer.Get(); line && running) engine::Destroy(&line->gameObject());
}

void PathDraw::InitializePoints(engine::Transform* startPosition, engine::Transform* finishPosition) {
    _source = startPosition;
    _target = finishPosition;
}

void PathDraw::ActivateLine() {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->gameObject().SetActive(true);
    QueryPath();
}

void PathDraw::DeactivateLine() {
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->gameObject().SetActive(false);
}

bool PathDraw::Shown() const {
    engine::LineRenderer* line = _lineRenderer.Get();
    return line && line->gameObject().activeSelf();
}

void PathDraw::Tick() {
    if (!_source || !_target) return;
    if (engine::LineRenderer* line = _lineRenderer.Get())
        line->material().mainTextureOffset.x += engine::Time::deltaTime() * _settings->MaterialOffsetMultiplier;
    // Hidden, nobody sees the path: it is asked for again when the line shows.
    if (Shown()) QueryPath();
}

void PathDraw::QueryPath() {
    engine::Transform* source = _source.Get();
    engine::Transform* target = _target.Get();
    if (!source || !target) return;
    // The mesh lives in world space, wherever the markers' parents stand.
    if (engine::NavMesh::CalculatePath(source->position(), target->position(), _navPath)) DrawPath(_navPath);
}

void PathDraw::DrawPath(const engine::NavMeshPath& path) {
    BezierSmooth(path.corners(), _settings->SegmentsCount, _points);
    for (engine::Vector3& point : _points)
        point.y = kLineHeight;
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetPositions(_points);
}

void PathDraw::BezierSmooth(std::span<const engine::Vector3> corners, float smoothStep,
                            std::vector<engine::Vector3>& outPoints) {
    outPoints.clear();
    const std::size_t n = corners.size();
    if (smoothStep <= 0 || n < 2) {
        outPoints.assign(corners.begin(), corners.end());
        return;
    }
    // Content refuses smaller steps; one made in code is held to the least, so a segment stays at most a
    // thousand points.
    const float step = std::max(smoothStep, static_cast<float>(PathDrawSettings::kLeastSegmentsStep));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const engine::Vector3 p0 = corners[i == 0 ? 0 : i - 1];
        const engine::Vector3 p1 = corners[i];
        const engine::Vector3 p2 = corners[i + 1];
        const engine::Vector3 p3 = i + 2 < n ? corners[i + 2] : p2;
        // The parameter adds up in single precision, so a step's point count is that of the float sum.
        for (float t = 0; t < 1; t += step) {
            const float t2 = t * t, t3 = t2 * t;
            outPoints.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                        (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    outPoints.push_back(corners[n - 1]);
}

} // namespace game
