// Draws the game's desktop icon at build time: the factories button of the HUD (its plate,
// the industry glyph of the icon font) through the game's renderer, offscreen, on a clear
// background. Usage: munition-works-icon OUT.png SIZE
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/display/Screen.h"
#include "engine/platform/OffscreenCapture.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/Theme.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "munition-works-icon: a size of 16 to 1024 pixels\n");
        return 2;
    }
    std::string error;
    auto capture = engine::OffscreenCapture::Create({size, size}, error);
    if (!capture) {
        std::fprintf(stderr, "munition-works-icon: cannot draw: %s\n", error.c_str());
        return 1;
    }
    engine::Screen::SetSize(size, size);
    engine::Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)});
    game::Theme::Register();
    using game::panel_kit::HudPlaces;
    using game::panel_kit::Palette;
    engine::Scene scene;
    auto& root = scene.CreateGameObject<engine::RectTransform>("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    // The button fills the picture but for a thin margin.
    const float side = HudPlaces::ButtonSize * 1.06f;
    canvas.setReferenceResolution({side, side});
    glm::vec4 plate = Palette::HudButton;
    plate.a = 1.0f;
    game::panel_kit::HudButton(scene, "Icon", canvas.rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                               game::interfacesprites::Factories, plate, game::theme::Gold);
    scene.Tick(1.0f / 60.0f);
    engine::FrameDrawLists lists;
    lists.Build(scene);
    lists.setTransparent(true);
    const engine::Picture picture = capture->Capture(lists);
    if (!engine::WritePicture(argv[1], picture)) {
        std::fprintf(stderr, "munition-works-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
