/*
 * Shows one defender kind and gates its hiring by a count kept in the row. A tap below the limit
 * raises OnDefenderSelect and changes nothing itself; the count moves when the hire is reported
 * back through OnDefenderSpawned. Each change of the count rewrites its text.
 */
#include "game/characters/DefenderItemUI.h"

#include "engine/content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/DefenderBehaviour.h"
#include "game/characters/DefenderData.h"

namespace game {

template <class F> void DefenderItem_UI::DeclareFields(F& f) {
    f.Field("defenderNameText", &DefenderItem_UI::defenderNameText)
        .Field("defenderCostText", &DefenderItem_UI::defenderCostText)
        .Field("defendersCountText", &DefenderItem_UI::defendersCountText)
        .Field("defenderIconImage", &DefenderItem_UI::defenderIconImage);
}

ENGINE_REGISTER_COMPONENT(DefenderItem_UI);

std::string DefenderItem_UI::CostText(int cost) { return std::to_string(cost) + "$"; }

// A count of 2 under a limit of 5 reads "2/5".
std::string DefenderItem_UI::CountText(int count, int limit) {
    return std::to_string(count) + "/" + std::to_string(limit);
}

void DefenderItem_UI::Awake() {
    _selectButton = GetComponent<engine::Button>();
    if (_selectButton) _selectButton->onClick.Subscribe(Life(), [this] { OnSelectButtonClick(); });
}

void DefenderItem_UI::ProvideDefenderData(const DefenderData* data) {
    // Null data leaves the old texts in place but makes taps do nothing. The count is not reset
    // when the kind changes.
    _currentData = data;
    if (!data) return;
    if (defenderIconImage) defenderIconImage->sprite = data->DefenderSkinSprite;
    if (defenderCostText) defenderCostText->text = CostText(data->DefenderCost);
    if (defenderNameText) defenderNameText->text = data->DefenderName;
    UpdateDefenderCountText();
}

// Content holds the limit at 0 or more, and the count rises only through this gate, so it never passes it.
void DefenderItem_UI::OnSelectButtonClick() {
    // With a limit of 5, a tap at 4 passes and one at 5 is ignored; a limit of 0 blocks hiring.
    if (!_currentData || _currentDefenderCount >= _currentData->MaxDefenderCount) return;
    OnDefenderSelect.Raise(this);
}

void DefenderItem_UI::OnDefenderSpawned(DefenderBehaviour* defender) {
    ++_currentDefenderCount;
    // Bound to the row's life, so a defender that outlives the row calls nothing on it.
    if (defender) defender->OnDead.Subscribe(Life(), [this] { OnDefenderDead(); });
    UpdateDefenderCountText();
}

void DefenderItem_UI::OnDefenderDead() {
    --_currentDefenderCount;
    UpdateDefenderCountText();
}

// Sets 0 directly because removed defenders raise no OnDead, so the count would not fall by
// itself.
void DefenderItem_UI::OnAllDefendersDeleted() {
    _currentDefenderCount = 0;
    UpdateDefenderCountText();
}

void DefenderItem_UI::UpdateDefenderCountText() {
    if (defendersCountText && _currentData)
        defendersCountText->text = CountText(_currentDefenderCount, _currentData->MaxDefenderCount);
}

} // namespace game
