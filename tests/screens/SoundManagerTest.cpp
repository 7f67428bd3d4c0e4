// Sound effects and music: the configuration's two sources, channels, the
// 0.1 s throttle, the music's start rule and the switches.
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "framework/BindPropManager.h"
#include "framework/ConfigManager.h"
#include "framework/EntityManager.h"
#include "framework/ResourceManager.h"
#include "framework/RoleData.h"
#include "framework/TimerComponent.h"
#include "framework/TimerManager.h"
#include "screens/SoundManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

// Drives the sound manager directly: most tests hand it a configuration text and ready-made clips
// through Configure, while one lets it load real files. Results are read back from the manager's
// child nodes, one per channel and named by its number, and from the flags in the role data. The
// configuration has to come before the clips, because each clip that arrives lowers the count of
// awaited sounds, and that count decides when the music is set up.
class SoundManagerTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        MakeScene(false);
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<ConfigManager>();
        SC::InitClass<TimerManager>();
        SC::InitClass<BindPropManager>();
        SC::InitClass<EntityManager>();
        SC::InitClass<RoleData>();
        SC::InitClass<SoundManager>();
        // SetUp makes the services for each test, so these borrowed pointers can be fetched only
        // after the InitClass calls.
        sounds = SC::GetC<SoundManager>();
        role = SC::GetC<RoleData>();
    }

    // Advances the timer service's clock (the throttle's clock).
    void Advance(float seconds) { SC::GetC<TimerManager>()->AddTime(seconds); }
    eng::AudioClipPtr Clip(const std::string& name, float length = 5.0f) {
        return eng::AudioClip::Create(name, length);
    }
    // The clip that plays on a channel, none when it is silent.
    eng::AudioClipPtr Playing(int channel) {
        // A channel has no node until it is first needed, so a missing node counts as silence.
        eng::Node* node = sounds->node->FindChild(std::to_string(channel));
        auto* source = node ? node->GetComponent<eng::AudioSource>() : nullptr;
        return source && source->isPlaying() ? source->clip : nullptr;
    }
    // Reads the number of starts from the null audio backend, which tells a restarted effect from
    // one that simply goes on playing. A channel without a node, source or voice gives 0.
    int PlayCount(int channel) {
        eng::Node* node = sounds->node->FindChild(std::to_string(channel));
        auto* source = node ? node->GetComponent<eng::AudioSource>() : nullptr;
        const auto* voice = source ? eng::Audio::Null()->Find(source->Voice()) : nullptr;
        return voice ? voice->playCount : 0;
    }
    // Clips arrive in the order listed. A configured name left out of the list stays awaited,
    // which lets a test stop short of the music's start.
    void Configure(const std::string& text, std::initializer_list<std::string> loaded) {
        sounds->OnSoundConfig(text);
        for (const auto& name : loaded) sounds->OnClip(name, Clip(name));
    }
    static std::string SourceMp3() {
        return eng::Files::Read(std::string(VANDREL_SOURCE_DIR) + "/data/Sources/Sound/Jump.mp3").value_or("");
    }

    SoundManager* sounds = nullptr;
    RoleData* role = nullptr;
};

TEST_F(SoundManagerTest, TheNodeIsFoundOrMadeUnderCanvas) {
    EXPECT_EQ(sounds->node, eng::Scene::Find("Canvas/SoundManager"));
    EXPECT_TRUE(sounds->config == nullptr);
}

TEST_F(SoundManagerTest, TwoEntrySoundsComeFromTheAssetsThreeEntryOnesFromTheBuiltInResources) {
    std::string mp3 = SourceMp3();
    ASSERT_FALSE(mp3.empty());
    // Click exists in both places, and its copy under Sources holds no audio, so a usable clip has
    // to come from Resources.
    WriteRaw("Sources/Sound/Jump.mp3", mp3);
    WriteRaw("Resources/Sound/Click.mp3", mp3);
    WriteRaw("Sources/Sound/Click.mp3", "not this one");
    sounds->OnSoundConfig(
        R"({"Jump":[0,"Jump.mp3"],"Click":[0,"Click.mp3",true],"Odd":[0],"Four":[0,"Jump.mp3",1,2],"BGM":[1,"None.mp3"]})");
    // The count starts at all five entries, the oddly shaped Odd and Four among them, and Click
    // takes it to 4. Jump arrives through the asset loader on a later frame and takes it to 3.
    EXPECT_EQ(sounds->count, 4);  // Click arrived at once
    EXPECT_EQ(sounds->mSoundDic.count("Click"), 1u);
    Step(3);
    EXPECT_EQ(sounds->mSoundDic.count("Jump"), 1u);
    EXPECT_EQ(sounds->count, 3);  // the missing music file is not counted off
    EXPECT_EQ(sounds->mSoundDic.size(), 2u);
    EXPECT_EQ(sounds->GetSoundLevel("BGM"), 1);
    // The level is an entry's first element, and a name that isn't configured gives -1.
    EXPECT_EQ(sounds->GetSoundLevel("Nothing"), -1);
}

TEST_F(SoundManagerTest, TheSameEffectTwiceWithinATenthPlaysOnceAndAnotherOnItsChannelCutsItOff) {
    Configure(R"({"Jump":[0,"a"],"CantJump":[0,"b"],"BGM":[1,"c"],"Quiet":[-1,"d"]})",
              {"Jump", "CantJump", "Quiet"});
    sounds->PlaySoundByName("Jump");
    Advance(0.05f);
    sounds->PlaySoundByName("Jump");
    EXPECT_EQ(PlayCount(0), 1);
    // The clock now stands at 0.11 s after the first play but only 0.06 s after the refused
    // request. Jump plays, so a refused request doesn't move the recorded time.
    Advance(0.06f);
    sounds->PlaySoundByName("Jump");
    EXPECT_EQ(PlayCount(0), 2);
    // No time has passed since Jump, yet CantJump plays: the throttle is kept per name. Both use
    // channel 0, so the newer clip replaces the older one.
    sounds->PlaySoundByName("CantJump");
    EXPECT_EQ(Playing(0), sounds->mSoundDic["CantJump"]);

    sounds->PlaySoundByName("Quiet");  // a negative channel: never
    sounds->PlaySoundByName("");
    sounds->PlaySoundByName("Unknown");
    // Quiet's clip has arrived, yet no time is recorded: the negative channel ends the request
    // before the throttle notes it.
    EXPECT_EQ(sounds->mLastPlayTimeJson.count("Quiet"), 0u);
    EXPECT_EQ(sounds->node->FindChild("-1"), nullptr);
}

TEST_F(SoundManagerTest, AnEffectBeforeItsClipIsSkippedButItsTimeIsRecorded) {
    Configure(R"({"Jump":[0,"a"],"BGM":[1,"c"]})", {});
    sounds->PlaySoundByName("Jump");
    EXPECT_EQ(sounds->mLastPlayTimeJson.count("Jump"), 1u);
    EXPECT_FALSE(Playing(0));
    sounds->OnClip("Jump", Clip("Jump"));
    Advance(0.05f);
    sounds->PlaySoundByName("Jump");
    EXPECT_FALSE(Playing(0));  // within 0.1 s of the first request
    // Two steps of 0.05 s reach the 0.1 s limit counted from the first, silent request, and the
    // effect may play again.
    Advance(0.05f);
    sounds->PlaySoundByName("Jump");
    EXPECT_TRUE(Playing(0));
}

TEST_F(SoundManagerTest, SoundOffHoldsBackEffectsButNotTheMusic) {
    Configure(R"({"Jump":[0,"a"],"BGM":[1,"c"]})", {"Jump", "BGM"});
    EXPECT_TRUE(Playing(1));
    // SoundOff is looked at when an effect is asked for; the music has its own flags.
    role->SetRoleData("SoundOff", true);
    sounds->PlaySoundByName("Jump");
    EXPECT_FALSE(Playing(0));
    role->SetRoleData("SystemSoundOff", true);
    role->SetRoleData("SoundOff", false);
    sounds->PlaySoundByName("Jump");
    EXPECT_TRUE(Playing(0));  // the system switch does not hold effects back
}

TEST_F(SoundManagerTest, TheMusicIsSetUpAfterTheSecondOfThreeClipsAndAgainAfterTheThird) {
    sounds->OnSoundConfig(R"({"Jump":[0,"a"],"CantJump":[0,"b"],"BGM":[1,"c"]})");
    sounds->OnClip("Jump", Clip("Jump"));
    // Three sounds are awaited and Jump leaves two, so nothing is set up yet. CantJump leaves one,
    // which makes the channel and stores SystemMusicOff as false. BGM leaves none, and the second
    // set-up finds the clip and starts it.
    EXPECT_EQ(sounds->node->FindChild("1"), nullptr);
    EXPECT_TRUE(role->GetRoleData("SystemMusicOff") == nullptr);
    sounds->OnClip("CantJump", Clip("CantJump"));
    ASSERT_NE(sounds->node->FindChild("1"), nullptr);  // the channel, still without its clip
    EXPECT_FALSE(role->GetRoleData("SystemMusicOff")->AsBool());
    EXPECT_FALSE(Playing(1));
    sounds->OnClip("BGM", Clip("BGM"));
    EXPECT_EQ(Playing(1), sounds->mSoundDic["BGM"]);
    EXPECT_TRUE(sounds->GetAudioSourceByName("BGM")->loop());
    sounds->OnClip("Jump", nullptr);  // a failed load changes nothing
    EXPECT_EQ(sounds->count, 0);
}

TEST_F(SoundManagerTest, ChangingTheMusic) {
    // No clip is loaded here, so the music's set-up hasn't run and SystemMusicOff is still absent
    // for the first ChangeBGM.
    Configure(R"({"BGM":[1,"a"],"Other":[1,"b"]})", {});
    sounds->ChangeBGM("Other");  // "SystemMusicOff" never stored: nothing
    EXPECT_EQ(sounds->BGM, "BGM");
    sounds->OnClip("BGM", Clip("BGM"));
    sounds->OnClip("Other", Clip("Other"));
    EXPECT_EQ(Playing(1), sounds->mSoundDic["BGM"]);
    sounds->ChangeBGM("BGM");  // the current one: nothing
    // Still one start: asking for the music that is already current doesn't begin it again.
    EXPECT_EQ(PlayCount(1), 1);
    sounds->ChangeBGM("Other");
    EXPECT_EQ(sounds->BGM, "Other");
    EXPECT_EQ(Playing(1), sounds->mSoundDic["Other"]);

    role->SetRoleData("MusicOff", true);
    sounds->StopBGM();
    sounds->PlayBGM();
    EXPECT_FALSE(Playing(1));
    // While MusicOff is set, ChangeBGM leaves the current name alone too, so the refused choice
    // isn't taken up later.
    sounds->ChangeBGM("BGM");
    EXPECT_EQ(sounds->BGM, "Other");
    role->SetRoleData("MusicOff", false);
    // MusicOff is false again, so here the system's stop alone keeps PlayBGM silent. The restore
    // then starts the music without another PlayBGM call.
    sounds->SystemStopMusic();
    sounds->PlayBGM();
    EXPECT_FALSE(Playing(1));
    sounds->SystemRestoreMusic();
    EXPECT_TRUE(Playing(1));
}

TEST_F(SoundManagerTest, TheSwitches) {
    Configure(R"({"Jump":[0,"a"],"BGM":[1,"c"]})", {"Jump", "BGM"});
    sounds->PlaySoundByName("Jump");
    // With false the music on channel 1 is spared; the call without an argument below stops it as
    // well.
    sounds->StopAllSound(false);
    EXPECT_TRUE(role->GetRoleData("SoundOff")->AsBool());
    EXPECT_FALSE(Playing(0));
    EXPECT_TRUE(Playing(1));
    sounds->StopAllSound();
    EXPECT_FALSE(Playing(1));
    // SoundOff was set by the stops above, so this flips it to false and returns true for sound
    // being on.
    EXPECT_TRUE(sounds->SoundChange());
    EXPECT_FALSE(role->GetRoleData("SoundOff")->AsBool());
    sounds->PlayAllSound(true);
    // No effect was asked for again: channel 0 resumes with the clip it held when it was stopped.
    EXPECT_TRUE(Playing(0));
    EXPECT_TRUE(Playing(1));
    sounds->StopSound("Jump");
    EXPECT_FALSE(Playing(0));
    sounds->SystemStopSound();
    EXPECT_TRUE(role->GetRoleData("SystemSoundOff")->AsBool());
    EXPECT_FALSE(Playing(1));
    sounds->SystemRestoreSound();
    EXPECT_FALSE(role->GetRoleData("SystemSoundOff")->AsBool());
}

}  // namespace
