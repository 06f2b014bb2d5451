#pragma once
#include "engine/content/Asset.h"

namespace game {

// An asset type without fields that nothing refers to.
class PlantsHarvestType : public engine::Asset {};

} // namespace game
