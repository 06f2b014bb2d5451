/*
 * Places the tag at its bot's position plus the offset each frame, then turns it toward the camera
 * found when the bot was assigned. Without a bot the tag stays where it is; without a camera it
 * follows but does not turn.
 */
#include "game/characters/BotNameTagUI.h"

#include "engine/content/Content.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace game {

template <class F> void BotNameTagUI::DeclareFields(F& f) {
    f.Field("botNameText", &BotNameTagUI::botNameText)
        .Optional("offset", &BotNameTagUI::offset)
        .Optional("yRotationOffset", &BotNameTagUI::yRotationOffset);
}

ENGINE_REGISTER_COMPONENT(BotNameTagUI);

void BotNameTagUI::InitializeName(const std::string& botName) {
    if (botNameText) botNameText->text = botName;
}

void BotNameTagUI::InitializeBotTransform(engine::Transform* botTransform) {
    _botTransform = botTransform;
    engine::Camera* camera = engine::Camera::main();
    _cameraTransform = camera ? &camera->transform() : nullptr;
}

void BotNameTagUI::Update() {
    engine::Transform* bot = _botTransform.Get();
    if (!bot) return;
    transform().SetPosition(bot->position() + offset);
    RotateUIItem(_cameraTransform.Get(), &transform());
}

void BotNameTagUI::RotateUIItem(engine::Transform* botTarget, engine::Transform* uiItem) {
    if (!botTarget || !uiItem) return;
    engine::Vector3 direction = botTarget->position() - uiItem->position();
    // Standing on the camera: no way to face.
    if (direction.SqrMagnitude() < 1e-12f) return;
    // Pitch and roll are dropped, so a camera above or below does not tilt the tag.
    float yaw = engine::Quaternion::LookRotation(direction).EulerAngles().y + yRotationOffset;
    engine::Quaternion to = engine::Quaternion::Euler(0, yaw, 0);
    // The share turned is the frame time times 100: a frame of 0.005 s turns half the way, one of
    // 0.01 s all of it.
    uiItem->SetLocalRotation(
        engine::Quaternion::Slerp(uiItem->rotation(), to, engine::Time::deltaTime() * 100.0f));
}

} // namespace game
