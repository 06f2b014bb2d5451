#pragma once
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Fields;
class Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for a horizontal fill, Bottom or Top for a vertical one, and
// the side the sweep starts from for a radial one.
enum class FillOrigin { Left, Right, Bottom, Top };
std::span<const std::string_view> EnumNames(FillMethod);
std::span<const std::string_view> EnumNames(FillOrigin);

// A sprite (or a plain colour) filling its RectTransform's rect, or the fillAmount part of it, by
// fillMethod from fillOrigin (a fillAmount of 1, the default, draws it whole). Images are the touch
// targets of the UI: an enabled image with raycastTarget on takes touches over its whole rect,
// whatever its alpha or fill.
class Image final : public Component {
public:
    const Sprite* sprite = nullptr;
    // Tints the sprite; alone when there is no sprite.
    Color color = Color::white();
    bool raycastTarget = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (not-a-number gives 0).
    void SetFillAmount(float amount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<Image>& f);

private:
    float _fillAmount = 1;
};

} // namespace engine
