#pragma once

#include <cstdint>

#include "ui/UILevelItem.h"

namespace game {

// A level row of one kind of table record: the record it shows, which outlives the row.
template <class Record>
class UIRecordLevelItem : public UILevelItem {
public:
    Record* item() const { return _item; }

protected:
    bool HasRecord() const override { return _item != nullptr; }
    std::int32_t Level() const override { return _item->currentLevel; }
    std::int32_t Levels() const override { return _item->levels(); }

    Record* _item = nullptr;
};

}  // namespace game
