#pragma once

namespace engine {

// A UI part whose public fields decide the layout or the draw list (a canvas group's alpha, a layout
// group's spacing, a scroll view's content). Fields are written without a setter, so the event system asks
// each such part at every layout to compare them with what it saw last; a part that finds a change marks
// its object to be laid out again.
class IWatchedUiSettings {
public:
    virtual void CheckSettings() = 0;

protected:
    ~IWatchedUiSettings() = default;
};

} // namespace engine
