#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text label of the interface: a string drawn in DejaVu Sans (or Sans Bold) at a font
// size in interface units, in its colour, aligned, wrapped and optionally best-fitted in
// its rectangle, with the rich-text subset of LayOutText (<b>, <color=...>). It is
// measured with the real font faces, headless as well, so layouts and hit tests are the
// same everywhere. The laid-out glyphs (layout()) are computed when first read after a
// change and kept until the next one.
//
// Unlike images, labels do not take pointer hits unless told to (raycastTarget), so a
// read-out over the world does not keep touches from it.
//
// As a layout source it asks for its unwrapped width and for the height of its lines at
// its current width.
class Text : public Graphic, public LayoutSource {
public:
    Text() { setRaycastTarget(false); }

    const std::string& text() const { return _text; }
    void setText(std::string text);

    FontStyle font() const { return _settings.font; }
    void setFont(FontStyle font);
    float fontSize() const { return _settings.fontSize; }
    void setFontSize(float size);
    TextAnchor alignment() const { return _settings.alignment; }
    void setAlignment(TextAnchor alignment);
    TextWrapping wrapping() const { return _settings.wrapping; }
    void setWrapping(TextWrapping wrapping);
    VerticalOverflow verticalOverflow() const { return _settings.verticalOverflow; }
    void setVerticalOverflow(VerticalOverflow overflow);
    bool richText() const { return _settings.richText; }
    void setRichText(bool rich);
    float lineSpacing() const { return _settings.lineSpacing; }
    void setLineSpacing(float spacing);
    bool bestFit() const { return _settings.bestFit; }
    // Best fit between two sizes (whole numbers of units).
    void setBestFit(bool bestFit, float minSize = 10.0f, float maxSize = 72.0f);

    // The glyphs in the node's own space, for the renderer; the string's colour is in each
    // glyph (rich-text runs have their own). Empty without a rectangle transform.
    const TextLayoutResult& layout() const;

    float preferredWidth() const;
    float preferredHeight() const;

    float minSize(Axis /*axis*/) const override { return 0.0f; }
    float preferredSize(Axis axis) const override {
        return axis == Axis::Horizontal ? preferredWidth() : preferredHeight();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SettingsChanged();

    std::string _text;
    TextSettings _settings;
    mutable bool _layoutStale = true;
    mutable Rect _layoutArea;
    mutable glm::vec4 _layoutColour{1.0f};
    mutable TextLayoutResult _layout;
    mutable bool _widthStale = true;
    mutable float _preferredWidth = 0.0f;
    mutable float _heightForWidth = -1.0f;
    mutable float _preferredHeight = 0.0f;
};

}  // namespace engine
