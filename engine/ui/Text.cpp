/*
 * Holds a label's string and settings and caches what is derived from them: the laid-out glyphs,
 * the preferred width and the preferred height. Setters drop the caches through SettingsChanged,
 * and each cache is refilled when next read. While enabled, the label is registered as a layout
 * source on its rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SettingsChanged() {
    _layoutStale = true;
    _widthStale = true;
    // -1 stands for no measured width, so the next preferredHeight measures again.
    _heightForWidth = -1.0f;
    Changed();
    if (RectTransform* rect = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::setText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        SettingsChanged();
    }
}

void Text::setFont(FontStyle font) {
    if (font != _settings.font) {
        _settings.font = font;
        SettingsChanged();
    }
}

void Text::setFontSize(float size) {
    size = std::max(size, 0.0f);
    if (size != _settings.fontSize) {
        _settings.fontSize = size;
        SettingsChanged();
    }
}

void Text::setAlignment(TextAnchor alignment) {
    if (alignment != _settings.alignment) {
        _settings.alignment = alignment;
        SettingsChanged();
    }
}

void Text::setWrapping(TextWrapping wrapping) {
    if (wrapping != _settings.wrapping) {
        _settings.wrapping = wrapping;
        SettingsChanged();
    }
}

void Text::setVerticalOverflow(VerticalOverflow overflow) {
    if (overflow != _settings.verticalOverflow) {
        _settings.verticalOverflow = overflow;
        SettingsChanged();
    }
}

void Text::setRichText(bool rich) {
    if (rich != _settings.richText) {
        _settings.richText = rich;
        SettingsChanged();
    }
}

void Text::setLineSpacing(float spacing) {
    if (spacing != _settings.lineSpacing) {
        _settings.lineSpacing = spacing;
        SettingsChanged();
    }
}

void Text::setBestFit(bool bestFit, float minSize, float maxSize) {
    _settings.bestFit = bestFit;
    // Swapped bounds are put in order, so 40 and 20 become 20 and 40, and the lower one is at
    // least 1.
    _settings.bestFitMinSize = std::max(1.0f, std::min(minSize, maxSize));
    _settings.bestFitMaxSize = std::max(minSize, maxSize);
    SettingsChanged();
}

const TextLayoutResult& Text::layout() const {
    const RectTransform* rect = rectTransform();
    if (!rect) {
        _layout = {};
        return _layout;
    }
    const Rect area = rect->rect();
    // The area and colour can change without SettingsChanged, so they are compared here. The
    // colour matters because it is stored in each glyph.
    if (_layoutStale || !(area == _layoutArea) || colour() != _layoutColour) {
        TextSettings settings = _settings;
        settings.colour = colour();
        _layout = LayOutText(_text, settings, area);
        _layoutArea = area;
        _layoutColour = colour();
        _layoutStale = false;
    }
    return _layout;
}

float Text::preferredWidth() const {
    if (_widthStale) {
        _preferredWidth = MeasureTextWidth(_text, _settings);
        _widthStale = false;
    }
    return _preferredWidth;
}

float Text::preferredHeight() const {
    const RectTransform* rect = rectTransform();
    // Wrapping makes the height depend on the width, so the cached height is valid only for the
    // width it was measured at.
    const float width = rect ? rect->resolvedRect().width : 0.0f;
    if (_heightForWidth != width) {
        _preferredHeight = MeasureTextHeight(_text, _settings, width);
        _heightForWidth = width;
    }
    return _preferredHeight;
}

void Text::OnEnable() {
    Graphic::OnEnable();
    if (RectTransform* rect = rectTransform()) {
        rect->AddLayoutSource(this);
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::OnDisable() {
    Graphic::OnDisable();
    if (RectTransform* rect = rectTransform()) {
        // Undoes the registration made in OnEnable; the rebuild lets the layout settle without
        // this label's sizes.
        rect->RemoveLayoutSource(this);
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

}  // namespace engine
