#pragma once
#include <string>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"

namespace engine {

// A 2D picture: a colour, and optionally an image file (PNG, relative to the content folder) tinted by it.
class Sprite : public Asset {
public:
    Color color = Color::white();
    std::string image;

    template <class T>
    static void DeclareFields(T& f) {
        f.Optional("color", &Sprite::color).Optional("image", &Sprite::image);
    }
};

} // namespace engine
