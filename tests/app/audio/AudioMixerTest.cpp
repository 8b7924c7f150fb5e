/*
 * Tests the synthesized sound clips and the mixer that plays them, without an audio device. A
 * source asks for sound through Play, Stop, mute or its enabled state; Sync makes the mixer take
 * over those wishes from the scene, and Mix or Advance then moves the playing voices on in time.
 * The end of a one-shot flows back to the source, which then stops reporting that it plays. A
 * change to a source is therefore followed by a Sync before its effect on the voices is checked.
 */
#include "app/audio/AudioMixer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/SoundSource.h"

namespace {

using app::AudioMixer;
using app::SoundClipBank;

// The largest distance from zero among the samples, 0 for an empty block; a result of exactly 0 is
// what the tests take as silence.
float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(SoundClips, EveryNamedClipIsSynthesizedAudible) {
    const SoundClipBank bank = SoundClipBank::Synthesize();
    for (const char* id : {"punch_hit", "punch_miss", "level_up", "new_pet", "ui_click", "cup", "wall_break"}) {
        const app::SoundClip* clip = bank.Find(id);
        // Stops here if the clip is missing, since the lines below dereference it.
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GT(clip->Seconds(), 0.02f) << id;
        EXPECT_LT(clip->Seconds(), 2.0f) << id;
        EXPECT_GT(Peak(clip->samples), 0.5f) << id;
        EXPECT_LE(Peak(clip->samples), 1.0f) << id;
        // Starts and ends quietly, so a clip never clicks.
        EXPECT_LT(std::abs(clip->samples.front()), 0.01f) << id;
        EXPECT_LT(std::abs(clip->samples.back()), 0.01f) << id;
    }
    EXPECT_EQ(bank.Find("no_such_clip"), nullptr);
}

// A run without a device keeps its sources on the same timeline as one with sound.
TEST(SoundClips, TheSilentBankHasEveryClipAtItsSynthesizedLength) {
    const SoundClipBank real = SoundClipBank::Synthesize(), silent = SoundClipBank::Silent();
    ASSERT_EQ(silent.Clips().size(), real.Clips().size());
    for (const app::SoundClip& clip : real.Clips()) {
        const app::SoundClip* quiet = silent.Find(clip.id);
        ASSERT_NE(quiet, nullptr) << clip.id;
        EXPECT_EQ(quiet->samples.size(), clip.samples.size()) << clip.id;
        EXPECT_EQ(Peak(quiet->samples), 0.0f) << clip.id;
    }
}

TEST(SoundClips, SynthesisIsDeterministic) {
    // Find returns a pointer into its bank, and these banks are temporaries that live until the
    // end of this statement. Keeping the pointers for a later line would leave them dangling.
    EXPECT_EQ(SoundClipBank::Synthesize().Find("wall_break")->samples,
              SoundClipBank::Synthesize().Find("wall_break")->samples);
}

// The bank stands before the mixer because members are built in the order of declaration and the
// mixer's constructor takes the bank.
class MixerTest : public ::testing::Test {
protected:
    engine::SoundSource& AddSource(const char* clip) {
        auto& source = scene.CreateObject("Sound").AddComponent<engine::SoundSource>();
        source.clip = clip;
        return source;
    }
    // Mixes `frames` stereo frames and returns the block's peak.
    float MixPeak(size_t frames) {
        // Syncs first, so a Play or Stop made since the last call is heard in this block. Tests
        // that must not sync call Mix or Advance directly.
        mixer.Sync(scene);
        std::vector<float> out(frames * 2, 7.0f);  // garbage: Mix must overwrite
        mixer.Mix(out.data(), frames);
        return Peak(out);
    }
    size_t ClipFrames(const char* id) const { return bank.Find(id)->samples.size(); }

    SoundClipBank bank = SoundClipBank::Synthesize();
    AudioMixer mixer{bank};
    engine::Scene scene;
};

TEST_F(MixerTest, SilentWhenNothingPlays) {
    AddSource("cup");
    EXPECT_EQ(MixPeak(512), 0.0f);
}

TEST_F(MixerTest, PlayedSourceSoundsAndFinishesItsOneShot) {
    auto& source = AddSource("cup");
    source.Play();
    EXPECT_GT(MixPeak(4800), 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    // The first 4800 frames are already mixed, so a further block as long as the whole clip is
    // bound to run past its end. It is mixed without a Sync, which shows that Mix itself reports
    // the end.
    std::vector<float> rest(ClipFrames("cup") * 2);
    mixer.Mix(rest.data(), ClipFrames("cup"));
    EXPECT_FALSE(source.IsPlaying()) << "the mixer reports the end of a one-shot clip";
    EXPECT_EQ(MixPeak(512), 0.0f);
}

TEST_F(MixerTest, MutedSourceIsSilentButKeepsTime) {
    auto& source = AddSource("level_up");
    source.mute = true;
    source.Play();
    EXPECT_EQ(MixPeak(2400), 0.0f);
    mixer.Advance(ClipFrames("level_up"));
    EXPECT_FALSE(source.IsPlaying()) << "a muted one-shot still ends on time";
}

TEST_F(MixerTest, VolumeAndMasterScaleTheMix) {
    auto& loud = AddSource("punch_hit");
    loud.Play();
    const float full = MixPeak(2400);
    // Silences the first source, so the second measurement hears the soft one alone.
    loud.Stop();
    auto& soft = AddSource("punch_hit");
    soft.volume = 0.5f;
    soft.Play();
    mixer.masterVolume = 0.5f;
    // The source volume and the master volume multiply: 0.5 * 0.5 = 0.25 of the full peak, within
    // 2 percent of that full peak.
    EXPECT_NEAR(MixPeak(2400), full * 0.25f, full * 0.02f);
}

TEST_F(MixerTest, PlayAgainRestartsFromTheBeginning) {
    auto& source = AddSource("wall_break");
    source.Play();
    mixer.Sync(scene);
    // Leaves 10 frames to play. If the second Play did not restart the voice, the 100 frames
    // advanced afterwards would finish it.
    mixer.Advance(ClipFrames("wall_break") - 10);
    source.Play();
    mixer.Sync(scene);
    mixer.Advance(100);
    EXPECT_TRUE(source.IsPlaying()) << "the restarted voice has most of its clip still to play";
}

TEST_F(MixerTest, StopEndsTheVoiceAndLoopKeepsGoing) {
    auto& stopped = AddSource("new_pet");
    auto& looped = AddSource("ui_click");
    looped.loop = true;
    stopped.Play();
    looped.Play();
    mixer.Sync(scene);
    stopped.Stop();
    // The mixer learns of the Stop here; the voices are counted after this Sync, and the looped
    // one must be the one left.
    mixer.Sync(scene);
    EXPECT_EQ(mixer.PlayingVoices(), 1u);
    // Five clip lengths in one step, so the loop has to wrap several times within a single block.
    mixer.Advance(ClipFrames("ui_click") * 5);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_GT(MixPeak(ClipFrames("ui_click")), 0.1f);
}

TEST_F(MixerTest, DestroyedAndDisabledSourcesFallSilent) {
    auto& gone = AddSource("wall_break");
    auto& disabled = AddSource("wall_break");
    gone.Play();
    disabled.Play();
    mixer.Sync(scene);
    EXPECT_EQ(mixer.PlayingVoices(), 2u);
    scene.Destroy(gone.gameObject());
    disabled.SetEnabled(false);
    scene.Tick(0.0f);  // the destroy lands at the end of the frame
    EXPECT_EQ(MixPeak(512), 0.0f);
    // The destroyed source is not asked, because its reference is no longer valid after the tick.
    EXPECT_FALSE(disabled.IsPlaying());
}

TEST_F(MixerTest, UnknownClipIsReportedAndEnds) {
    engine::LogCapture log;
    auto& source = AddSource("trumpet");
    source.Play();
    EXPECT_EQ(MixPeak(512), 0.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.ContainsPart("trumpet"));
}

TEST_F(MixerTest, PlayOnAwakeSourceStartsAtFirstSync) {
    engine::GameObject& go = scene.CreateObject("Ambient");
    // The source is added and its fields are set between BeginCreation and EndCreation, so clip
    // and playOnAwake are in place when creation ends. No Play call follows: the sound must come
    // from playOnAwake.
    scene.BeginCreation();
    auto& source = go.AddComponent<engine::SoundSource>();
    source.clip = "cup";
    source.playOnAwake = true;
    scene.EndCreation();
    EXPECT_GT(MixPeak(4800), 0.1f);
}

// The mixer reads the scene's own list of sources; it must follow objects switched off and on, disabled
// components and destroys, including a source switched back on while its clip was cut.
TEST_F(MixerTest, TheSceneListFollowsSourcesOffAndOn) {
    auto& a = AddSource("wall_break");
    auto& b = AddSource("cup");
    // Compares addresses and order: the list holds the sources in the order in which they were
    // added.
    EXPECT_EQ(scene.SoundSources(), (std::vector<engine::SoundSource*>{&a, &b}));
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    EXPECT_TRUE(scene.SoundSources().empty());
    a.Play();  // played while off: sounds once it is back
    a.gameObject().SetActive(true);
    EXPECT_EQ(scene.SoundSources(), (std::vector<engine::SoundSource*>{&a}));
    EXPECT_GT(MixPeak(4800), 0.1f);
    a.gameObject().SetActive(false);
    EXPECT_EQ(MixPeak(512), 0.0f);
    EXPECT_FALSE(a.IsPlaying()) << "a source switched off mid-clip hears that its clip is over";
    a.gameObject().SetActive(true);
    EXPECT_EQ(MixPeak(512), 0.0f) << "and does not resume on its own";
    scene.Destroy(a.gameObject());
    scene.Tick(0.0f);
    EXPECT_TRUE(scene.SoundSources().empty());
}

// Advancing without sound (headless runs) ends one-shots and keeps loops in the same block as mixing.
TEST_F(MixerTest, AdvanceKeepsTheMixTimeline) {
    const size_t clip = ClipFrames("punch_hit");
    // Tiny and ordinary blocks, then one frame less than the clip, its exact length and one frame
    // more, where an off-by-one at the end of the clip would show.
    for (const size_t block : {size_t{1}, size_t{37}, size_t{800}, clip - 1, clip, clip + 1}) {
        // Both sides get their own scene and mixer, so the end reported to one source cannot
        // influence the other.
        engine::Scene mixed, advanced;
        AudioMixer mixMixer{bank}, advanceMixer{bank};
        auto addTo = [](engine::Scene& s, bool loop) -> engine::SoundSource& {
            auto& source = s.CreateObject("Sound").AddComponent<engine::SoundSource>();
            source.clip = "punch_hit";
            source.loop = loop;
            source.Play();
            return source;
        };
        auto &mixedShot = addTo(mixed, false), &advancedShot = addTo(advanced, false);
        addTo(mixed, true);
        addTo(advanced, true);
        std::vector<float> out(block * 2);
        // Covers at least three clip lengths despite the integer division. For a clip of 1000
        // frames and blocks of 37 that is 81 + 3 = 84 steps, or 3108 frames.
        for (size_t n = 0; n < 3 * clip / block + 3; ++n) {
            mixMixer.Sync(mixed);
            advanceMixer.Sync(advanced);
            mixMixer.Mix(out.data(), block);
            advanceMixer.Advance(block);
            // Compared after each block, not just at the end, so the one-shot must finish in the
            // same block on both sides.
            ASSERT_EQ(mixedShot.IsPlaying(), advancedShot.IsPlaying()) << "block " << block << " step " << n;
            ASSERT_EQ(mixMixer.PlayingVoices(), advanceMixer.PlayingVoices()) << "block " << block;
        }
        EXPECT_FALSE(advancedShot.IsPlaying());
        EXPECT_EQ(advanceMixer.PlayingVoices(), 1u) << "the loop goes on";
    }
}

}  // namespace
