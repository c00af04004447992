/*
 * Counts the exporters found among a parent's children.
 */
#include "world/Exporter.h"

namespace game {

int Exporter::CountSiblingsOfClass(engine::GameObject& parent) const {
    return static_cast<int>(parent.GetComponentsInChildren<Exporter>().size());
}

}  // namespace game
