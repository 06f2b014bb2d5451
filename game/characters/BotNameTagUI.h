#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace game {

// A bot's name floating over its head, turned toward the camera each frame. It lives under the garden-label
// controller and follows the bot it is given.
class BotNameTagUI : public engine::Component {
public:
    void Update() override;

    void InitializeName(const std::string& botName);
    // Follows `botTransform` from now on, turned toward the main camera of this moment.
    void InitializeBotTransform(engine::Transform* botTransform);
    // Turns `uiItem` about the vertical toward `botTarget` (plus the authored yaw offset); fully at 100
    // frames a second or fewer, a part of the way on shorter frames.
    void RotateUIItem(engine::Transform* botTarget, engine::Transform* uiItem);

    engine::Text* BotNameText() const { return botNameText.Get(); }
    engine::Transform* BotTransform() const { return _botTransform.Get(); }

    template <class F> static void DeclareFields(F& f);

private:
    engine::Ref<engine::Text> botNameText;
    // The tag's place from the bot's, in world units.
    engine::Vector3 offset;
    float yRotationOffset = 0;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Transform> _botTransform;
};

} // namespace game
