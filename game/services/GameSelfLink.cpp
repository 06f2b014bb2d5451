/*
 * Opens the game's own store page when the Button on the same object is clicked, and reports the
 * click to analytics. Start connects the button to IdeasButton, which builds the address from the
 * application identifier at each click.
 */
#include "game/services/GameSelfLink.h"

#include "engine/content/Content.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/AnalyticsEventManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameSelfLink);

namespace {

// The identifier goes into a query value: anything beyond the unreserved characters is escaped.
std::string QueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned because a negative char would make c >> 4 a negative index
    // into hex. A space, 0x20, becomes %20, and a UTF-8 é becomes %C3%A9.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace

std::string GameSelfLink::StorePageUrl() {
    return std::string("https://") + GARDEN_STORE_HOST + "/store/apps/details?id=" +
           QueryValue(engine::Application::Identifier());
}

void GameSelfLink::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("GameSelfLink on '" + gameObject().name() + "' has no Button beside it");
        return;
    }
    // Tied to Life(), so the button does not call into this component after it is destroyed.
    button->onClick.Subscribe(Life(), [this] { IdeasButton(); });
}

void GameSelfLink::IdeasButton() {
    engine::Application::OpenURL(StorePageUrl());
    AnalyticsEventManager::OnEvent("OpenLink", "WhatLink", "WriteYourIdeas");
}

} // namespace game
