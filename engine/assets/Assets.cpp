/*
 * Registers the sprite and audio clip types as content assets.
 */
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/content/Content.h"

namespace engine {

ENGINE_REGISTER_ASSET(Sprite);
ENGINE_REGISTER_ASSET(AudioClip);

} // namespace engine
