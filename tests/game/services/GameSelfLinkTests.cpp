/*
 * Clicks a button that carries GameSelfLink and checks both effects of each press: one store
 * address opened, built from the current application identifier, and one OpenLink event naming the
 * object. The fixture supplies the engine and the event list; a frame runs between adding the
 * components and the first click.
 */
#include "tests/game/services/ServicesFixture.h"

#include "engine/ui/Button.h"
#include "game/services/GameSelfLink.h"

namespace services_testing {
namespace {

using game::GameSelfLink;

class GameSelfLinkTest : public ServicesTest {};

TEST_F(GameSelfLinkTest, EveryPressOpensTheStorePageAndReportsIt) {
    engine::Application::SetIdentifier("com.garden.game");
    engine::GameObject* object = eng->scene().CreateGameObject("WriteYourIdeas");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<GameSelfLink>();
    Step();
    button->OnPointerClick({});
    button->OnPointerClick({});
    const std::string url = std::string("https://") + GARDEN_STORE_HOST + "/store/apps/details?id=com.garden.game";
    EXPECT_EQ(engine::Application::OpenedUrls(), (std::vector<std::string>{url, url}));
    EXPECT_EQ(analytics, (std::vector<std::string>{R"(OpenLink {"WhatLink":"WriteYourIdeas"})",
                                                   R"(OpenLink {"WhatLink":"WriteYourIdeas"})"}));

    // Left as they are, the characters & and # would end the query value early, so the address
    // must carry them as %26 and %23, and = as %3D.
    engine::Application::SetIdentifier("com.x&y=1#z");
    EXPECT_EQ(GameSelfLink::StorePageUrl(),
              std::string("https://") + GARDEN_STORE_HOST + "/store/apps/details?id=com.x%26y%3D1%23z")
        << "the identifier stays one query value";
}

} // namespace
} // namespace services_testing
