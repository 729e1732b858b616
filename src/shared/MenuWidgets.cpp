// Widget construction: every widget carries a RectTransform under its parent.
#include "shared/MenuWidgets.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shared/MenuSprites.h"

namespace shared::ui {

namespace {

// Assembles menu widgets as entities with a rectangle and, where needed, an image, text or button
// on top. The layout comes in two kinds: placeAt pins a fixed-size box to one point of the parent,
// and stretchOver fills the parent. node and page wrap these two, and the richer builders start
// from one of them. Callers get a reference to the new entity or component, so they can adjust it
// further.
platform::RectTransform& placeAt(Entity& e, const Box& box) {
    auto& rect = e.addComponent<platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = box.anchor;
    rect.anchoredPosition = box.pos;
    rect.sizeDelta = box.size;
    return rect;
}

// With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
// exactly as large as the parent, also after it is resized.
void stretchOver(Entity& e) {
    auto& rect = e.addComponent<platform::RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
}

}  // namespace

Entity& menuCamera(Scene& scene, Color clear) {
    Entity& e = scene.createEntity("Main Camera");
    e.setTag(platform::Camera::kMainTag);
    e.addComponent<platform::Camera>().clearColor = clear;
    return e;
}

Entity& canvas(Scene& scene, std::string name, int sortOrder) {
    Entity& e = scene.createEntity(std::move(name));
    e.addComponent<platform::Canvas>().sortOrder = sortOrder;
    stretchOver(e);
    return e;
}

Entity& page(Scene& scene, Entity& parent, std::string name) {
    Entity& e = scene.createEntity(std::move(name), &parent);
    stretchOver(e);
    return e;
}

Entity& node(Scene& scene, Entity& parent, std::string name, const Box& box) {
    Entity& e = scene.createEntity(std::move(name), &parent);
    placeAt(e, box);
    return e;
}

platform::Image& image(Scene& scene, Entity& parent, std::string name, const Box& box, const std::string& sprite,
                       Color color) {
    Entity& e = node(scene, parent, std::move(name), box);
    auto& img = e.addComponent<platform::Image>(platform::Sprite{sprite}, color);
    // Pictures are decoration and must not catch the pointer. Otherwise one lying over a button,
    // like the arrow in backButton, could take the press meant for it.
    img.raycastTarget = false;
    return img;
}

// Unlike image, this leaves raycastTarget at its default.
platform::Image& fill(Scene& scene, Entity& parent, std::string name, Color color, const std::string& sprite) {
    Entity& e = page(scene, parent, std::move(name));
    return e.addComponent<platform::Image>(platform::Sprite{sprite}, color);
}

platform::Text& text(Scene& scene, Entity& parent, std::string name, const Box& box, std::string content,
                     float fontSize, Color color) {
    Entity& e = node(scene, parent, std::move(name), box);
    return e.addComponent<platform::Text>(std::move(content), fontSize, color);
}

platform::Text& shadowedText(Scene& scene, Entity& parent, std::string name, const Box& box, std::string content,
                             float fontSize, Color color) {
    // The offset is 5% of the font size but at least 2: size 72 gives 3.6, while size 30 would
    // give 1.5 and is raised to 2.
    const float drop = std::max(2.f, fontSize * 0.05f);
    Box shadowBox = box;
    shadowBox.pos += Vec2{drop, -drop};
    // Created before the label so that it comes first among the siblings. It also has to copy name
    // and content before the next call moves them away.
    text(scene, parent, name + "Shadow", shadowBox, content, fontSize, {0.02f, 0.04f, 0.1f, 0.6f});
    return text(scene, parent, std::move(name), box, std::move(content), fontSize, color);
}

platform::Button& button(Scene& scene, Entity& parent, std::string name, const Box& box, const std::string& sprite,
                         Color color, const std::string& label, float fontSize, Color labelColor) {
    // The name is copied, not moved, because the label below still needs it.
    Entity& e = node(scene, parent, name, box);
    e.addComponent<platform::Image>(platform::Sprite{sprite}, color);
    auto& b = e.addComponent<platform::Button>();
    // An empty label creates no child, which leaves the button free for an icon, as in backButton.
    if (!label.empty()) {
        Entity& t = page(scene, e, name + "Label");
        t.addComponent<platform::Text>(label, fontSize, labelColor);
    }
    return b;
}

platform::Button& backButton(Scene& scene, Entity& parent, std::string name) {
    // With its centre 90 from both edges and a size of 110, the plate keeps a margin of 35 to the
    // top left corner.
    auto& b = button(scene, parent, name, {{0.f, 1.f}, {90.f, -90.f}, {110.f, 110.f}}, sprites::kRound,
                     {0.03f, 0.05f, 0.12f, 0.55f});
    image(scene, b.entity(), "Arrow", {{0.5f, 0.5f}, {-4.f, 0.f}, {78.f, 78.f}}, sprites::kBack, kTheme.text);
    b.goesBack = true;  // Esc and the pad's B
    return b;
}

}  // namespace shared::ui
