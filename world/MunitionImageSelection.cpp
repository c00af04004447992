/*
 * Keeps the one picture enabled that matches the munition level, at start and again on each level
 * change.
 */
#include "world/MunitionImageSelection.h"

#include "core/IdleManager.h"

namespace game {

int MunitionImageSelection::ImageIndex(int offset, int munitionLevel, int count) {
    const int index = offset + munitionLevel;
    // With offset 1 and 4 pictures, level 2 gives 3, while level 5 gives 6 and is cut to 3.
    return index >= count ? count - 1 : index;
}

void MunitionImageSelection::SetLevelImage() {
    const IdleManager* manager = IdleManager::instance();
    const int shown =
        ImageIndex(offset, manager ? manager->munitionLevel : 0, static_cast<int>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (engine::Image* image = images[i].get()) {
            image->setEnabled(static_cast<int>(i) == shown);
        }
    }
}

void MunitionImageSelection::Start() {
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { SetLevelImage(); });
    // Shows the current level without waiting for the first change.
    SetLevelImage();
}

}  // namespace game
