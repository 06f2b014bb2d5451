#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frame/Screen_UI.h"
#include "game/frame/TweenData.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

namespace game {

class DefenderData;
class DefenderItem_UI;
class DefenderSpawner;

// The hire menu: one row per defender kind, scrolled sideways, a close button, and a popup that answers a
// tap the balance does not cover. The HUD's open button shows it; its close button hides it and asks for
// the menu's interstitial. The HUD's delete-all button resets every row's count.
class DefenderSpawner_UI : public Screen_UI {
public:
    // Builds the rows (the menu's creation).
    void OnCreate() override;

    void ProvideButtons(engine::Button* openButton, engine::Button* deleteAllDefendersButton);
    void ProvideDefenderSpawner(DefenderSpawner* spawner);
    void DeleteAllDefenders();
    void OnDefenderSelect(DefenderItem_UI* defenderItem);
    void OnNotEnoughMoney();
    void HidePopup();

    engine::Button* DeleteAllDefenedersButton() const { return _deleteAllDefenedersButton.Get(); }
    engine::Button* CloseButton() const { return closeButton.Get(); }
    engine::Transform* NotEnoughMoneyPopup() const { return notEnoughMoneyTextParent.Get(); }
    engine::ScrollRect* Rows() const { return scrollRect.Get(); }
    const std::vector<engine::Ref<DefenderItem_UI>>& Items() const { return _items; }

    engine::Event<DefenderSpawner_UI, const DefenderData*, DefenderItem_UI*> OnDefenderItemSelected;

    template <class F> static void DeclareFields(F& f);

protected:
    void OnShowStartEvent() override;
    void OnHideStartEvent() override;

private:
    void SpawnDefenderItems();

    engine::TemplateRef<DefenderItem_UI> defenderItemUI;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentParent;
    std::vector<const DefenderData*> defendersData;
    engine::Ref<engine::Transform> notEnoughMoneyTextParent;
    TweenData popupTweenData;

    engine::Ref<engine::Button> _deleteAllDefenedersButton;
    engine::Ref<engine::Button> _openButton;
    std::vector<engine::Ref<DefenderItem_UI>> _items;
    DefenderSpawner* _spawner = nullptr;
};

} // namespace game
