#pragma once
// Turns the active canvases of a world into a UiDrawList for a screen size: pictures, buttons
// (a disabled one looks disabled, a held one held), sliders and labels set in the interface
// font, canvas groups' alpha applied, canvases in their order. A world service; the renderer asks
// it once a frame. The button the keys' focus is on (UiSystem::focusedButton) is framed.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Image.h"
#include "engine/math/Math.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/UiComponentIndex.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class Canvas;
class HeldLook;
class SceneObject;
class World;
class UiFont;

class UiDrawing {
public:
    // Finds a picture by its asset path (null when there is none).
    using PictureLookup = std::function<std::shared_ptr<const Image>(const std::string&)>;

    // `fontFile` is a TrueType file; when it cannot be read, labels are left out and one error
    // is logged.
    UiDrawing(World& world, PictureLookup pictures, const std::filesystem::path& fontFile);
    ~UiDrawing();
    UiDrawing(const UiDrawing&) = delete;
    UiDrawing& operator=(const UiDrawing&) = delete;

    const UiDrawList& build(Vec2 screenPixels);

    // The font labels are set in; null when the font file could not be used.
    const UiFont* font() const { return font_.get(); }

private:
    // Where an element sits: its canvas's scale and its screen box, and the held look of the
    // button it is on or inside, if that shows.
    struct Placement {
        float scale;
        ScreenBox box;
        const HeldLook* held = nullptr;
    };

    std::vector<const Canvas*> canvasesInDrawingOrder() const;
    // The children of an element placed at `placement`, each followed by its own children.
    void drawChildren(const SceneObject& object, const Placement& placement, float alpha);
    void drawElement(const SceneObject& object, const Placement& placement, float alpha);
    void drawOutline(const HeldLook& held, const Placement& placement, float alpha);
    // The frame that shows the keyboard's and a pad's focus around a button.
    void drawFocusFrame(const Placement& placement, float alpha);
    // A frame of `width` pixels just outside `box`.
    void addFrame(const ScreenBox& box, float width, Color color);
    // Looked up once per path; a missing picture is reported once.
    std::shared_ptr<const Image> pictureAt(const std::string& path);

    World& world_;
    UiComponentIndex index_{world_};
    PictureLookup pictures_;
    std::unique_ptr<UiFont> font_;
    UiDrawList list_;
    Vec2 screen_{0.0f};  // of the list being built

    // The focused button of the list being built.
    const Button* focused_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<const Image>> pictureCache_;
};

}  // namespace engine
