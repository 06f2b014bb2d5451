/*
 * Gathers save requests over a frame and answers them with a single write of the time and the
 * gardens, made by an engine hook after late update. A direct save does the same at once and
 * settles what was owed. Stopping is final: no code here lowers that flag again.
 */
#include "game/garden/GardenCheckpoint.h"

#include "engine/Engine.h"
#include "game/frame/DateTimeTool.h"
#include "game/garden/Garden.h"

#include <algorithm>

namespace game {

GardenCheckpoint::GardenCheckpoint(DateTimeTool& dateTimeTool)
    : _dateTimeTool(&dateTimeTool), _engine(engine::Engine::Current()) {
    // After every LateUpdate and the follow camera: the last moment of the frame at which game code still
    // changes plants, rows or the bag.
    if (_engine)
        _frameEndHook = _engine->AddStageHook(engine::Engine::Stage::AfterLateUpdate,
                                              [this, alive = _life.Watch()](const engine::FrameTime&) {
                                                  if (alive.Alive() && _owed) Save();
                                              });
}

GardenCheckpoint::~GardenCheckpoint() = default;

void GardenCheckpoint::Add(GardenDataSaveLoad& garden) { _gardens.push_back(&garden); }

void GardenCheckpoint::Remove(GardenDataSaveLoad& garden) { std::erase(_gardens, &garden); }

void GardenCheckpoint::Request() {
    if (!_stopped) _owed = true;
}

void GardenCheckpoint::Save() {
    if (_stopped) return;
    // Lowered before the writing, so a request raised while the files are written stays owed for
    // the next frame.
    _owed = false;
    _dateTimeTool->Initialize();
    for (GardenDataSaveLoad* garden : _gardens)
        if (garden->KeepsFile()) garden->SaveGarden();
}

void GardenCheckpoint::Stop() {
    _stopped = true;
    _owed = false;
    // The hook goes back only to the engine that issued it, while that one is still current.
    if (_engine && _frameEndHook && engine::Engine::Current() == _engine) _engine->RemoveStageHook(_frameEndHook);
    _frameEndHook = 0;
}

} // namespace game
