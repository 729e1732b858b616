// The menu screens on a 19.5:9 phone and a 4:3 tablet as well as 16:9: every button a player
// can see lies wholly on the screen (a page parked beside it counts as unseen), and no two
// seen buttons overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Lookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "save/PrefKeys.h"
#include "support/MenuFixture.h"

namespace {

using namespace platform;
using testing_support::entityNamed;

// Where the element is drawn in reference pixels, every parent's rotation and scale included.
Rect drawnRect(const Entity& e) {
    std::vector<const Entity*> chain;
    for (const Entity* up = &e; up; up = up->parent()) chain.push_back(up);
    glm::mat3 m(1.f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = elementPlacement(**it, m);
    const Rect r = e.getComponent<RectTransform>()->referenceRect();
    Rect out{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec2 corner : {r.min, r.max, Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.min.y)}) {
        const Vec2 p(m * Vec3(corner, 1.f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

class MenuShapes : public testing_support::MenuFixture {
protected:
    SafeArea& screen = engine.addSystem<SafeArea>();

    void checkEveryShape() {
        for (const Vec2 size : {Vec2(1280.f, 720.f), Vec2(2340.f, 1080.f), Vec2(1024.f, 768.f)}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
            screen.setScreenSize(size);
            runFrames(1);
            checkButtons();
        }
    }

    void checkButtons() const {
        const Vec2 ref = SafeArea::referenceSize();
        constexpr float kSlack = 0.5f;
        std::vector<std::pair<const Entity*, Rect>> seen;
        for (const auto& b : findComponents<Button>()) {
            const Entity& e = b->entity();
            if (!e.activeInHierarchy() || !e.getComponent<RectTransform>()) continue;
            const Rect r = drawnRect(e);
            if (r.max.x <= kSlack || r.min.x >= ref.x - kSlack) continue;  // on a page beside the screen
            EXPECT_TRUE(r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= ref.x + kSlack &&
                        r.max.y <= ref.y + kSlack)
                << e.name() << " runs off the screen: " << r.min.x << "," << r.min.y << " .. " << r.max.x << ","
                << r.max.y;
            for (const auto& [other, o] : seen)
                EXPECT_FALSE(r.min.x < o.max.x - kSlack && o.min.x < r.max.x - kSlack && r.min.y < o.max.y - kSlack &&
                             o.min.y < r.max.y - kSlack)
                    << e.name() << " overlaps " << other->name();
            seen.emplace_back(&e, r);
        }
        EXPECT_FALSE(seen.empty());
    }
};

TEST_F(MenuShapes, ButtonsStayOnScreenAndApartOnEveryShape) {
    for (const char* scene : {"Environment", "Level", "Level_London", "Garage", "CharIntro"}) {
        SCOPED_TRACE(scene);
        open(scene);
        runSeconds(1.0);
        checkEveryShape();
    }
}

// The title screen's pages one at a time, each as if it were the one showing.
TEST_F(MenuShapes, EveryTitleScreenPageFitsEveryShape) {
    store(save::kToggleButtons, 1);  // not the first visit: the menu's buttons show
    open("SplashScene");
    runFrames(2);
    for (const char* name : {"SplashPage", "SettingsPage", "RatingsPage", "CharSelectionPage"}) {
        SCOPED_TRACE(name);
        Entity* shown = entityNamed(name);
        ASSERT_NE(shown, nullptr);
        for (Entity* page : shown->parent()->children()) page->setActive(page == shown);
        checkEveryShape();
    }
}

}  // namespace
