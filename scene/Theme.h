#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/WorldLighting.h"

namespace game {

// 0xRRGGBB to a colour (RGBA, 0 to 1).
constexpr glm::vec4 Rgb(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// The world's look in one place: its palette and light. Calm, muted ground; small bright workers;
// brick and steel buildings with a roof colour per factory; dark drones with a red light. The
// interface's colours and sizes are in UITheme.h.
struct Theme {
    // --- The world ---
    static constexpr glm::vec4 Ground = Rgb(0x7F8D4C);      // muted olive
    static constexpr glm::vec4 GroundEdge = Rgb(0x6E7A45);  // the darker rim
    static constexpr glm::vec4 Sand = Rgb(0xC9B68A);        // yards around buildings
    static constexpr glm::vec4 Road = Rgb(0x9A968C);        // dusty grey
    static constexpr glm::vec4 Concrete = Rgb(0xB4B0A6);
    static constexpr glm::vec4 Brick = Rgb(0xA5583F);
    static constexpr glm::vec4 Steel = Rgb(0x7D8790);
    static constexpr glm::vec4 DarkSteel = Rgb(0x4E565E);
    static constexpr glm::vec4 Canvas = Rgb(0xB9A77A);  // the tent's khaki
    static constexpr glm::vec4 CanvasShade = Rgb(0x8F7F56);
    static constexpr glm::vec4 Crate = Rgb(0x9C7A4A);
    static constexpr glm::vec4 Window = Rgb(0xE9D9A0);
    static constexpr glm::vec4 WindowLit = Rgb(0xFFD75E);   // a factory at work
    static constexpr glm::vec4 WindowDark = Rgb(0x4B5866);  // an idle one
    static constexpr glm::vec4 Smoke = Rgb(0xD8D6D0, 0.75f);
    static constexpr glm::vec4 Signal = Rgb(0xD9453B);      // flags, bands, lights: red
    static constexpr glm::vec4 WorkerBody = Rgb(0xF28C28);  // bright orange overalls
    static constexpr glm::vec4 WorkerHead = Rgb(0xF6D2B0);
    static constexpr glm::vec4 WorkerHat = Rgb(0xFFD23F);  // hard hat
    static constexpr float WorkerScale = 2.6f;             // of a 1.9-unit figure
    // The "+value" over a factory: world units per line, and credits amber.
    static constexpr float EarningTextSize = 2.4f;
    static constexpr float PlotPriceTextSize = 2.4f;
    // A plot more than PlotPriceLeanFrom left of the middle has its price this far (world
    // units) to the right, on its front edge, clear of the button column and of the first
    // factory's "+value".
    static constexpr float PlotPriceLean = 3.0f;
    static constexpr float PlotPriceLeanFrom = 4.0f;
    static constexpr float PlotPriceFrontEdge = 6.0f;
    static constexpr float PlotPriceFrontHeight = 0.6f;
    static constexpr glm::vec4 PlotPriceText = Rgb(0xF7F7F7);
    static constexpr glm::vec4 EarningText = Rgb(0xFFC238);
    static constexpr glm::vec4 Tree = Rgb(0x5E7A3E);
    static constexpr glm::vec4 TreeTrunk = Rgb(0x6B5238);
    static constexpr glm::vec4 Rock = Rgb(0x8C857A);
    static constexpr glm::vec4 DroneHull = Rgb(0x2B3036);  // dark, with a red light
    static constexpr glm::vec4 DroneRotor = Rgb(0x5A6068);
    static constexpr glm::vec4 MissileWhite = Rgb(0xF2F2EE);
    static constexpr glm::vec4 BombBody = Rgb(0x55603F);  // the munition: olive drab
    // The progress visuals: the planet on its stand, sandbags, tarps and the radar masts.
    static constexpr glm::vec4 PlanetOcean = Rgb(0x2F6FB5);
    static constexpr glm::vec4 PlanetLand = Rgb(0x6BAA4A);
    static constexpr glm::vec4 PlanetIce = Rgb(0xEEF3F6);
    static constexpr glm::vec4 Sandbag = Rgb(0xB8A274);
    static constexpr glm::vec4 Tarp = Rgb(0x5F6B45);  // trucks' and tents' olive canvas
    static constexpr glm::vec4 Gold = Rgb(0xE3B53B);  // the monument's gilt
    // One asteroid skin per munition, cycled by munition level: dull rock first, then
    // warmer and stranger as the munitions grow.
    static constexpr std::array<glm::vec4, 6> AsteroidSkins = {
        Rgb(0x8A8178), Rgb(0x9C6B4E), Rgb(0x6E7F8F), Rgb(0x7A5C8E), Rgb(0xB0543C), Rgb(0x4F9C8A)};
    // A roof colour per factory number, repeating.
    static constexpr std::array<glm::vec4, 6> FactoryRoofs = {
        Rgb(0x3F7CAC), Rgb(0x5E9E57), Rgb(0xC9A227), Rgb(0xA34E6E), Rgb(0x4E9C9A), Rgb(0xD07A3A)};
    static glm::vec4 FactoryRoof(int number) {
        return FactoryRoofs[static_cast<std::size_t>(number) % FactoryRoofs.size()];
    }

    // Sun high on the left behind the camera, sky ambient, haze far off.
    static engine::WorldLighting Lighting() {
        engine::WorldLighting light;
        light.sunDirection = {0.55f, -0.75f, 0.35f};
        light.sunColour = {1.0f, 0.94f, 0.82f};
        light.skyAmbient = {0.50f, 0.54f, 0.60f};
        light.groundAmbient = {0.40f, 0.37f, 0.30f};
        light.skyTop = {0.33f, 0.52f, 0.76f};
        light.skyHorizon = {0.78f, 0.84f, 0.88f};
        light.hazeStart = 110.0f;
        light.hazeEnd = 320.0f;
        light.shadowStrength = 0.55f;
        return light;
    }

    // Tells the renderer what each sprite of the interface's picture table (InterfaceSprites)
    // draws: the named glyph of the icon font.
    static void Register();
};

}  // namespace game
