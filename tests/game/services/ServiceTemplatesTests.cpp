/*
 * Instantiates the service templates from the game's real content, checks that each carries its
 * component, and then clicks the store link button from end to end. The content database is shared
 * by the whole process, so the fixture loads it for each test and clears it again.
 */
#include "tests/game/services/ServicesFixture.h"

#include "engine/content/ContentDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/CrossPromoState.h"
#include "game/services/GameSelfLink.h"

namespace services_testing {
namespace {

class ServiceTemplatesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        std::vector<std::string> errors;
        // The message is built only when the load fails, so front() is not reached on an empty
        // list after a success.
        ASSERT_TRUE(engine::ContentDatabase::Instance().Load(GARDEN_CONTENT_DIR, errors)) << errors.front();
    }
    void TearDown() override {
        // The base teardown destroys the engine first, so objects made from templates are gone
        // before the templates are cleared.
        ServicesTest::TearDown();
        engine::ContentDatabase::Instance().Clear();
    }
    static const engine::Template& Load(const std::string& path) {
        const engine::Template* t = engine::Resources::LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
};

TEST_F(ServiceTemplatesTest, EachTemplateCarriesItsObjectAndTheStoreLinkButtonWorks) {
    EXPECT_NE(engine::Instantiate<game::AdInit>(Load("Templates/Services/AdInit")), nullptr);
    EXPECT_NE(engine::Instantiate<game::CrossPromoState>(Load("Templates/Services/RemoteConfig")), nullptr);
    EXPECT_NE(engine::Instantiate<game::Ads>(Load("Templates/Services/Ads")), nullptr);

    engine::GameObject* screen = eng->scene().CreateGameObject("Screen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::Canvas>();
    engine::GameObject* link = engine::Instantiate(Load("Templates/Services/StoreLinkButton"), &screen->transform());
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->GetComponent<game::GameSelfLink>(), nullptr);
    Step();
    link->GetComponent<engine::Button>()->OnPointerClick({});
    // The expected address comes from StorePageUrl itself, so this proves that one click opens
    // exactly that page, not how the address is spelled.
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{game::GameSelfLink::StorePageUrl()});
}

} // namespace
} // namespace services_testing
