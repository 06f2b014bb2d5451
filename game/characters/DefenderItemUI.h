#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class DefenderBehaviour;
class DefenderData;

// One row of the hire menu: a defender kind's icon, price, name and how many of it live out of how many
// may. A tap asks to hire one unless the kind is at its limit. The count is the row's own: + 1 at each
// hire, - 1 at each death, 0 when every defender is sent away.
class DefenderItem_UI : public engine::Component {
public:
    void Awake() override;

    void ProvideDefenderData(const DefenderData* data);
    void OnSelectButtonClick();
    void OnDefenderSpawned(DefenderBehaviour* defender);
    void OnDefenderDead();
    void OnAllDefendersDeleted();
    void UpdateDefenderCountText();

    const DefenderData* CurrentData() const { return _currentData; }
    int CurrentDefenderCount() const { return _currentDefenderCount; }

    // "{0}$" and "{0}/{1}" as the row shows them.
    static std::string CostText(int cost);
    static std::string CountText(int count, int limit);

    engine::Event<DefenderItem_UI, DefenderItem_UI*> OnDefenderSelect;

    template <class F> static void DeclareFields(F& f);

private:
    engine::Ref<engine::Text> defenderNameText;
    engine::Ref<engine::Text> defenderCostText;
    engine::Ref<engine::Text> defendersCountText;
    engine::Ref<engine::Image> defenderIconImage;

    int _currentDefenderCount = 0;
    engine::Ref<engine::Button> _selectButton;
    const DefenderData* _currentData = nullptr;
};

} // namespace game
