#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// Shows the picture of the current munition: image offset + munition level is enabled and
// every other disabled; a level beyond the last picture shows the last one.
class MunitionImageSelection : public engine::Component {
public:
    int offset = 0;
    std::vector<engine::Ref<engine::Image>> images;

    void SetLevelImage();
    // The index shown for a munition level among `count` pictures.
    static int ImageIndex(int offset, int munitionLevel, int count);

    void Start() override;
};

}  // namespace game
