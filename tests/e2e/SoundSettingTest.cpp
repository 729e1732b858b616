// The "sound" setting in the real game: switched off on a level's settings page, the car's
// engine and the button clicks fall silent at once while the music plays on; switched on again
// they come back. The main menu's toggle is the same setting.
#include <string>

#include <gtest/gtest.h>

#include "level/SceneManagerScript.h"
#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Lookup.h"
#include "save/PrefKeys.h"
#include "save/Store.h"
#include "scenes/SceneCatalog.h"
#include "shared/BackgroundAudioManager.h"
#include "shared/ButtonClickSound.h"
#include "support/TestSupport.h"
#include "vehicle/CarAudio.h"

namespace {

class SoundSetting : public ::testing::Test {
protected:
    SoundSetting() {
        scenes::createPersistentServices();
        save::writeInt(save::kShowTutorial, 1);
    }
    testing_support::TempDir dir;
    std::unique_ptr<platform::App> app = testing_support::headlessGame(dir.path());

    std::string script(const std::string& text) { return testing_support::runScript(*app, text); }
    // What the sound card is told to play at, for a source (-1 when it has no voice).
    float heard(const platform::AudioSource* source) const {
        const auto* device = app->engine().system<platform::AudioDevice>();
        const auto state = device && source ? device->voiceState(*source) : std::nullopt;
        return state ? state->gain : -1.f;
    }
    static platform::AudioSource* engineSound() {
        auto manager = platform::findComponent<SceneManagerScript>();
        auto* audio = manager && manager->player ? manager->player->getComponent<CarAudio>() : nullptr;
        return audio ? audio->lowAccel() : nullptr;
    }
    static platform::AudioSource* music() {
        return platform::findComponent<BackgroundAudioManager>()->sourceBackground.get();
    }
    static platform::AudioSource* clicks() { return platform::findComponent<ButtonClickSound>()->source.get(); }
};

TEST_F(SoundSetting, OffSilencesTheEffectsAndKeepsTheMusic) {
    app->engine().loadScene(save::levelSceneName(3));
    ASSERT_EQ(script("wait seconds 1\npress AccClicked\nwait seconds 1\n"), "");
    ASSERT_GT(heard(engineSound()), 0.f) << "the engine runs";
    ASSERT_GT(heard(music()), 0.f);
    const auto clicksBefore = clicks()->playCount();
    // The first pause may show an ad over the page; close it when it does.
    ASSERT_EQ(script("click onPause\nwait seconds 3\n"), "");
    if (platform::findByName("HouseAdInterstitialBackdrop")) {
        ASSERT_EQ(script("click closeInterstitial\n"), "");
    }
    ASSERT_EQ(script("click clickOnSettings\nclick clickSound\nwait frames 2\nexpect pref sound 1\n"), "");
    EXPECT_GT(clicks()->playCount(), clicksBefore) << "every button clicks";
    EXPECT_EQ(heard(engineSound()), 0.f) << "engine silent";
    EXPECT_EQ(heard(clicks()), 0.f) << "clicks silent";
    EXPECT_GT(heard(music()), 0.f) << "the music plays on";
    EXPECT_TRUE(engineSound()->isPlaying()) << "only unheard: it comes back where it is";

    ASSERT_EQ(script("click clickSound\nwait frames 2\nexpect pref sound 0\n"), "");
    EXPECT_GT(heard(engineSound()), 0.f);
    EXPECT_GT(heard(clicks()), 0.f);
}

TEST_F(SoundSetting, TheMainMenusToggleIsTheSameSettingAndHoldsInTheNextLevel) {
    save::writeInt(save::kToggleButtons, 1);  // the instructor is chosen: the menu shows its buttons
    app->engine().loadScene("SplashScene");
    ASSERT_EQ(script("wait seconds 1\n"), "");
    if (platform::findByName("HouseAdInterstitialBackdrop")) {
        ASSERT_EQ(script("click closeInterstitial\n"), "");
    }
    ASSERT_EQ(script("click clickOnSettings\nclick clickSound\nexpect pref sound 1\n"), "");
    app->engine().loadScene(save::levelSceneName(3));
    ASSERT_EQ(script("wait seconds 1\npress AccClicked\nwait seconds 1\n"), "");
    EXPECT_EQ(heard(engineSound()), 0.f);
    EXPECT_GT(heard(music()), 0.f);
}

}  // namespace
