/*
 * Builds the key-binding page and connects it to its controller. It first puts the opening button
 * on the settings page, then fills the new page with a row per rebindable action, a message line
 * and the buttons for defaults and going back. The order of bindings.rebindable ties it together:
 * the same index places a row, goes into its button's listener and finds its entry in
 * controls.rows. Finally the controller receives both pages, so it can swap them, and the new page
 * is hidden.
 */
#include "menus/ControlsPage.h"

#include "menus/ButtonControllerControls.h"
#include "shared/MenuSprites.h"
#include "shared/MenuWidgets.h"

namespace menus {

using namespace shared::ui;

Entity& buildControlsPage(Scene& scene, Entity& root, Entity& settingsPage, const platform::InputBindings& bindings,
                          ButtonControllerControls& controls) {
    auto& open = button(scene, settingsPage, "ControlsButton", {{0.5f, 0.06f}, {0.f, 0.f}, {320.f, 70.f}},
                        shared::sprites::kButton, kTheme.secondary, "KEYS", kTheme.bodySize, kTheme.text);
    onClick(open, "clickOnControls", controls, &ButtonControllerControls::clickOnControls);

    Entity& page = shared::ui::page(scene, root, "ControlsPage");
    image(scene, page, "Panel", {{0.5f, 0.52f}, {0.f, 0.f}, {900.f, 620.f}}, shared::sprites::kPanel, kTheme.panel);
    text(scene, page, "Heading", {{0.5f, 0.87f}, {0.f, 0.f}, {800.f, 70.f}}, "CONTROLS", kTheme.headingSize);
    // Row 0 sits at 0.75 and row 4 at 0.35; a sixth row would land at 0.25, on top of the message
    // at 0.24.
    const float top = 0.75f, step = 0.1f;
    for (std::size_t i = 0; i < bindings.rebindable.size(); ++i) {
        const platform::InputBindings::Rebindable& r = bindings.rebindable[i];
        const float y = top - step * float(i);
        // Drops the setting's three-character prefix. substr throws for a setting shorter than
        // that.
        const std::string name = "Key" + r.setting.substr(3);  // "KeyAccelerate"
        text(scene, page, name + "Action", {{0.5f, y}, {-170.f, 0.f}, {400.f, 56.f}}, r.label, kTheme.bodySize);
        auto& key = button(scene, page, name, {{0.5f, y}, {200.f, 0.f}, {260.f, 60.f}}, shared::sprites::kButton,
                           kTheme.secondary, "-", kTheme.bodySize, kTheme.text);
        // Captures the index by value, since the loop is over by the time of a press, and a Ref
        // that is tested in case the controller has gone.
        key.addListener("clickRebind" + r.setting.substr(3), [ref = platform::Ref(&controls), i] {
            if (ButtonControllerControls* c = ref.get()) c->clickRebind(i);
        });
        // Pushed in loop order, so clickRebind(i) finds this row as long as controls.rows was
        // empty at the start. The lookup relies on button naming its label child after the button
        // plus "Label".
        controls.rows.push_back({r.action, key.entity().findChild(name + "Label")->getComponent<platform::Text>()});
    }
    controls.message = &text(scene, page, "ControlsMessage", {{0.5f, 0.24f}, {0.f, 0.f}, {840.f, 50.f}}, "",
                             kTheme.bodySize * 0.85f, kTheme.star);
    auto& defaults = button(scene, page, "DefaultsButton", {{0.5f, 0.14f}, {0.f, 0.f}, {300.f, 80.f}},
                            shared::sprites::kButton, kTheme.button, "DEFAULTS", kTheme.bodySize);
    onClick(defaults, "clickDefaults", controls, &ButtonControllerControls::clickDefaults);
    auto& back = backButton(scene, page, "ControlsBack");
    onClick(back, "clickOnControlsBack", controls, &ButtonControllerControls::clickOnControlsBack);

    controls.controlsPage = &page;
    controls.settingsPage = &settingsPage;
    // Stays hidden until clickOnControls shows it and hides the settings page.
    page.setActive(false);
    return page;
}

}  // namespace menus
