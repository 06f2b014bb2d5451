#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Fields;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
std::span<const std::string_view> EnumNames(TextAlignment);

// A line of text laid out in its RectTransform's rect. Texts are not touch targets.
class Text final : public Component {
public:
    std::string text;
    Color color = Color::black();
    // In canvas units.
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(Fields<Text>& f);
};

} // namespace engine
