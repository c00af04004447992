#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "scene/InterfaceSprites.h"
#include "scene/MainScene.h"

using namespace game;

// Every sprite an image of the main scene's interface names, hidden panels and rows included, is
// one the window knows how to draw.
TEST(InterfaceSprites, EverySpriteOfTheMainSceneHasAPicture) {
    engine::ScopedLogCapture log;
    engine::Scene scene;
    MainScene world = MainScene::Build(scene);
    scene.Tick(1.0f / 60.0f);  // the start-up fills the panels with their rows

    std::set<std::string> seen;
    for (engine::Image* image :
         world.hud.canvas->gameObject().GetComponentsInChildren<engine::Image>(true)) {
        if (!image->sprite().empty()) {
            seen.insert(image->sprite());
        }
    }
    EXPECT_GE(seen.size(), 10u);
    for (const std::string& sprite : seen) {
        EXPECT_FALSE(interfacesprites::PictureFor(sprite).empty()) << sprite;
    }
    for (const auto& row : interfacesprites::Table()) {
        const std::string_view picture = row.picture;
        EXPECT_TRUE(picture.starts_with("icon:") || picture.starts_with("shape:")) << picture;
    }
}
