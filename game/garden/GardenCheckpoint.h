#pragma once
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {
class Engine;
} // namespace engine

namespace game {

class DateTimeTool;
class GardenDataSaveLoad;

// The gardens and the launch time, saved as one checkpoint: "LastLaunchTime" first, then the file of every
// garden that keeps one, all handed to the file layer within one frame, so one commit publishes them
// together. The counters in the files and the time then agree: the next start adds the time away to the
// counters as they stood at that time, never to older ones (which would count growth twice), and a cut
// between the time and the gardens loses a little growth but never invents any.
//
// A garden's save only marks the checkpoint owed; it is built once, after the frame's last LateUpdate and
// before the engine's end-of-frame commit. So at start-up every garden has read its time away before the
// time is written again and none is written before it has loaded, and an action that saves the bag and a
// garden in one frame (a harvest) leaves in one commit. Pause and quit save it at once.
class GardenCheckpoint {
public:
    // Builds owed checkpoints in the running engine's frames.
    explicit GardenCheckpoint(DateTimeTool& dateTimeTool);
    ~GardenCheckpoint();
    GardenCheckpoint(const GardenCheckpoint&) = delete;
    GardenCheckpoint& operator=(const GardenCheckpoint&) = delete;

    // A garden's adapter joins when it is made (in garden order) and leaves when it goes; the checkpoint
    // must outlive the adapters it holds.
    void Add(GardenDataSaveLoad& garden);
    void Remove(GardenDataSaveLoad& garden);

    // Owed: built at the end of this frame, once however often it is asked for.
    void Request();
    bool IsOwed() const { return _owed; }
    // Now (pause, quit): the time, then every garden that keeps a file.
    void Save();
    // The scene is going and its gardens with it: nothing more is built, and the engine's frames forget it.
    void Stop();

private:
    DateTimeTool* _dateTimeTool;
    std::vector<GardenDataSaveLoad*> _gardens;
    bool _owed = false;
    bool _stopped = false;
    engine::Engine* _engine = nullptr;
    int _frameEndHook = 0;
    // The frame-end hook checks it, so a checkpoint that goes without Stop (its engine may be gone first)
    // never touches the engine.
    engine::Lifetime _life;
};

} // namespace game
