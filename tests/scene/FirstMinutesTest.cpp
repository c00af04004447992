#include <gtest/gtest.h>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "engine/time/Time.h"
#include "scene/MainScene.h"
#include "support/PanelDriver.h"
#include "tutorial/TutorialManager.h"
#include "ui/PressAndHoldButton.h"

using namespace game;
using Step = TutorialManager::Step;

// A new player's first minutes, played as the tutorial asks with the only controls it shows:
// the welcome message's OK, then the hire button, held down. While it hires, the tutorial
// keeps every other button slid off the screen, so the first workshop alone must take the
// workers the hiring hints wait for, or the player is stuck at the second hint for good.
TEST(FirstMinutes, HoldingTheHireButtonAloneBringsANewPlayerToTheResearchHint) {
    engine::ScopedLogCapture quiet;  // a fresh game without a store says so
    TempFolder folder;
    engine::PlayerStore::Open(folder.path());
    {
        engine::Scene scene;
        MainScene world = MainScene::Build(scene);
        testing_support::PanelDriver driver(scene);
        driver.Frame();
        TutorialManager& tutorial = *world.tutorial;
        while (!tutorial.initialMessageDismissable() && engine::Time::time() < 5.0) {
            driver.Frame();
        }
        driver.Tap(*tutorial.initialMessageDismissButton);
        driver.Run(1.5);  // the message shrinks, the hire button slides in
        ASSERT_EQ(tutorial.step(), Step::TapWorkerBar1);

        driver.Press(*world.factoryPanels.hireButton);
        const double start = engine::Time::time();
        while (tutorial.step() < Step::TapResearch && engine::Time::time() - start < 300.0) {
            driver.Frame();
        }
        driver.Release();
        EXPECT_GE(tutorial.step(), Step::TapResearch)
            << "stuck at step " << TutorialManager::StepName(tutorial.step()) << " with "
            << world.manager->GetWorkersCountIncludingWalking() << " workers, room for "
            << world.manager->GetFactoryCapacity();
    }
    engine::PlayerStore::Close();
}
