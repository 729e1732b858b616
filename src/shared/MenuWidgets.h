// Builders for the menu screens' widgets: canvases, panels, images, labels and buttons bound to
// a component's operation by name, laid out on the reference screen (designed at 1280x720; see
// Canvas). Scene building only; nothing here runs during play.
#pragma once

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace shared::ui {

using platform::Color;
using platform::Entity;
using platform::Scene;
using platform::Vec2;

// Where a widget sits: its centre relative to an anchor point of the parent (0..1 each way).
struct Box {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pos{0.f, 0.f};
    Vec2 size{100.f, 100.f};
};

// The menu look, in one table.
struct Theme {
    Color backdrop{0.07f, 0.11f, 0.2f, 1.f};
    Color panel{0.1f, 0.16f, 0.3f, 0.97f};
    Color button{0.98f, 0.72f, 0.1f, 1.f};
    Color buttonText{0.12f, 0.1f, 0.08f, 1.f};
    Color secondary{0.22f, 0.5f, 0.85f, 1.f};
    Color text{1.f, 1.f, 1.f, 1.f};
    Color dimText{0.75f, 0.82f, 0.95f, 1.f};
    Color star{1.f, 0.82f, 0.15f, 1.f};
    Color locked{0.35f, 0.38f, 0.45f, 1.f};
    float titleSize = 72.f;
    float headingSize = 44.f;
    float buttonTextSize = 38.f;
    float bodySize = 30.f;
};
inline constexpr Theme kTheme{};

// The camera of a menu screen (tag "MainCamera"), clearing to the backdrop colour.
Entity& menuCamera(Scene& scene, Color clear = kTheme.backdrop);
// A screen-space canvas filling the window.
Entity& canvas(Scene& scene, std::string name, int sortOrder = 0);
// An empty rectangle (a page or a group) filling its parent.
Entity& page(Scene& scene, Entity& parent, std::string name);
Entity& node(Scene& scene, Entity& parent, std::string name, const Box& box);
platform::Image& image(Scene& scene, Entity& parent, std::string name, const Box& box, const std::string& sprite,
                       Color color = {});
// A full-parent image: backdrops and fade overlays.
platform::Image& fill(Scene& scene, Entity& parent, std::string name, Color color, const std::string& sprite = {});
platform::Text& text(Scene& scene, Entity& parent, std::string name, const Box& box, std::string content,
                     float fontSize = kTheme.bodySize, Color color = kTheme.text);
// A label with a soft drop shadow, for titles over the 3D backdrops.
platform::Text& shadowedText(Scene& scene, Entity& parent, std::string name, const Box& box, std::string content,
                             float fontSize, Color color = kTheme.text);
// A button with a sprite background and an optional centred label.
platform::Button& button(Scene& scene, Entity& parent, std::string name, const Box& box, const std::string& sprite,
                         Color color = kTheme.button, const std::string& label = {},
                         float fontSize = kTheme.buttonTextSize, Color labelColor = kTheme.buttonText);

// The top-left back button of a menu screen: an arrow on a round plate, so that it never reads
// as one of the screen's paging arrows. Esc and the pad's B press it.
platform::Button& backButton(Scene& scene, Entity& parent, std::string name);

// Binds a button to a component's operation; the listener skips a target that is gone.
template <class T>
void onClick(platform::Button& button, const std::string& operation, T& target, void (T::*method)()) {
    platform::Ref<T> ref(&target);
    button.addListener(operation, [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    });
}

}  // namespace shared::ui
