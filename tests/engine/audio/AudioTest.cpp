/*
 * Exercises the mixer, clip loading, sources and pooled playback by running the engine through a
 * test harness. Most tests build a source, start it, advance a counted number of simulated frames
 * and then compare the source's own state with the SDL_mixer channel it occupies. Timing is
 * therefore checked against frame counts, and small margins around a clip's length decide whether
 * it should still be playing. The mixer arithmetic and asset parsing tests need no engine, and the
 * last test boots its own harness with audio turned off.
 */
#include <gtest/gtest.h>
#include <SDL_mixer.h>
#include <cmath>
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Builds a source without starting it, so a test can still change volume, pitch or flags before
// Play. The default group is the one that the SoundVolume parameter controls, which the group
// level test relies on.
AudioSource* MakeSource(const std::string& name, const std::string& clipPath, bool loop = false, std::string group = "Sound") {
    auto* s = CreateObject(name)->AddComponent<AudioSource>();
    s->clip = LoadClip(clipPath);
    s->loop = loop;
    s->outputGroup = std::move(group);
    return s;
}

// Each test gets its own harness, so levels, pools and busy channels start fresh. With 0.02 s
// frames, the 0.1 s Short clip lasts exactly 5 frames and the 2 s clip lasts 100.
class AudioTest : public ::testing::Test {
protected:
    test::Harness h;  // 0.02 s frames, dummy audio driver
};

}  // namespace

TEST(AudioMixerMath, DecibelsToGain) {
    struct Case {
        float dB, gain;
    };
    // Gain is 10^(dB/20), so -20 gives 0.1 and 6.0206 doubles the level. The curve is cut at -80:
    // -79.9 still gives a tiny gain, while -80 and below give exactly zero. NaN also maps to
    // silence rather than spreading into volumes.
    const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {6.0206f, 2.0f},
                          {-79.9f, 1.0115e-4f}, {-80, 0}, {-90, 0}, {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dB);
        // The tolerance is 0.1% of the expected gain plus a tiny floor. A fixed tolerance such as
        // 1e-3 would let the -79.9 case pass even if it returned zero.
        EXPECT_NEAR(AudioMixer::DbToGain(c.dB), c.gain, c.gain * 1e-3f + 1e-9f);
    }
}

TEST(AudioMixerAsset, BadAssetsAreRefusedWithAReason) {
    // Each text breaks one rule: it must parse, have at least one group, name only existing
    // parents, keep group names unique, give levels as numbers, and expose parameters only of
    // existing groups.
    const char* bad[] = {
        "not json",
        R"({"groups": []})",
        R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Nope"}]})",
        R"({"groups": [{"name": "Master"}, {"name": "Master"}]})",
        R"({"groups": [{"name": "Master", "volume": "loud"}]})",
        R"({"groups": [{"name": "Master"}], "exposed": [{"name": "X", "group": "Nope"}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_EQ(AudioMixer::FromJson(text, "Broken"), nullptr);
        // The name passed to FromJson has to appear in the log, so that a refused asset can be
        // identified.
        EXPECT_TRUE(log.Contains("Broken"));
    }
}

TEST_F(AudioTest, MainMixerHasItsGroupsAndExposedParameters) {
    AudioMixer& m = Audio::mixer();
    EXPECT_EQ(m.name(), "MainMixed");
    EXPECT_EQ(m.GroupName(m.masterGroup()), "Master");
    EXPECT_GE(m.FindGroup("Music"), 0);
    EXPECT_GE(m.FindGroup("Sound"), 0);
    // Starts at 1 so that reading 0 proves GetFloat wrote the value.
    float dB = 1;
    EXPECT_TRUE(Audio::GetFloat("MusicVolume", dB));
    EXPECT_EQ(dB, 0);
    EXPECT_TRUE(Audio::SetFloat("MusicVolume", -50));
    EXPECT_TRUE(Audio::GetFloat("MusicVolume", dB));
    EXPECT_EQ(dB, -50);
    // -50 dB is 10^(-2.5), about 0.0031623. The Sound group keeps gain 1, so the parameter reaches
    // only its own group.
    EXPECT_NEAR(m.GroupGain(m.FindGroup("Music")), 0.0031623f, 1e-6f);
    EXPECT_EQ(m.GroupGain(m.FindGroup("Sound")), 1.0f);

    LogCapture log;
    EXPECT_FALSE(Audio::SetFloat("Nope", 0));
    EXPECT_FALSE(Audio::GetFloat("Nope", dB));
    // NaN is refused even for a known parameter, and the read below shows that the stored level
    // stays 0.
    EXPECT_FALSE(Audio::SetFloat("SoundVolume", NAN));
    EXPECT_GE(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(Audio::GetFloat("SoundVolume", dB));
    EXPECT_EQ(dB, 0);
}

TEST_F(AudioTest, TheMixerAssetIsTheLiveMixer) {
    // Game code that holds the asset sets the same levels the sounds use.
    auto asset = Resources::Load<AudioMixer>("Audio/MainMixed");
    ASSERT_TRUE(asset);
    // Compares addresses: a separate copy with equal levels would not be enough, because changes
    // made through the asset must reach the sounds.
    EXPECT_EQ(asset.get(), &Audio::mixer());
    asset->SetFloat("SoundVolume", -12);
    ASSERT_TRUE(h.Restart());
    float dB = 1;
    EXPECT_TRUE(Audio::GetFloat("SoundVolume", dB));
    EXPECT_EQ(dB, 0) << "a new run starts from the asset's levels";
}

TEST_F(AudioTest, WithoutAWorkingDriverTheDummyStandsIn) {
    const char* old = getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    bool ok = h.Restart();
    // Restored before the assertion, since a failing ASSERT returns at once and would leave the
    // bad driver name for later tests.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Audio::deviceOpen());
    size_t mentions = 0;
    for (auto& [level, line] : log.Lines()) mentions += line.find("No audio device") != std::string::npos;
    // The fallback must be reported, but only once per start.
    EXPECT_EQ(mentions, 1u);
    AudioSource* s = MakeSource("s", "Audio/Tests/Short");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, HeadlessWithoutADriverSettingUsesTheDummyDriver) {
    const char* old = getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    unsetenv("SDL_AUDIODRIVER");
    LogCapture log;
    bool ok = h.Restart();
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL returns null when no audio driver is initialised, and a std::string must not be built
    // from null.
    std::string used = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Audio::deviceOpen());
    EXPECT_EQ(used, "dummy");
    for (auto& [level, line] : log.Lines()) EXPECT_EQ(line.find("No audio device"), std::string::npos) << line;
}

TEST_F(AudioTest, GroupLevelsApplyToSoundsAlreadyPlaying) {
    ASSERT_TRUE(Audio::deviceOpen());
    AudioSource* sfx = MakeSource("sfx", "Audio/Tests/TwoSeconds");
    AudioSource* music = MakeSource("music", "Audio/Tests/TwoSeconds", true, "Music");
    sfx->volume = 0.5f;
    sfx->Play();
    music->Play();
    ASSERT_GE(sfx->channel(), 0);
    // SDL volumes run from 0 to 128, so a source volume of 0.5 gives 64. Passing -1 reads the
    // volume without changing it.
    EXPECT_EQ(Mix_Volume(sfx->channel(), -1), 64);
    EXPECT_EQ(Mix_Volume(music->channel(), -1), MIX_MAX_VOLUME);

    struct Case {
        float soundDb;
        float gain;
        int deviceVolume;
    };
    // The effective gain is the source volume 0.5 times the group gain, and the device volume is
    // that times 128. At -20 dB this is 0.5 * 0.1 = 0.05, and 6.4 becomes 6.
    const Case cases[] = {{-6.0206f, 0.25f, 32}, {0, 0.5f, 64}, {-80, 0, 0}, {-90, 0, 0}, {-20, 0.05f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundDb);
        ASSERT_TRUE(Audio::SetFloat("SoundVolume", c.soundDb));
        EXPECT_NEAR(sfx->EffectiveGain(), c.gain, 1e-5f);
        // No frame runs between SetFloat and this check, so a group level must reach playing
        // channels immediately.
        EXPECT_EQ(Mix_Volume(sfx->channel(), -1), c.deviceVolume);
        EXPECT_EQ(Mix_Volume(music->channel(), -1), MIX_MAX_VOLUME) << "the music group is untouched";
    }
    // Master scales everything; a source volume change applies by the next frame.
    sfx->volume = 1.0f;
    Audio::SetFloat("SoundVolume", 0);
    // Volume is a plain field that assignment alone does not push to the channel, so a frame has
    // to pass before the device is read.
    h.RunFrames(1);
    EXPECT_EQ(Mix_Volume(sfx->channel(), -1), MIX_MAX_VOLUME);
}

TEST_F(AudioTest, IsPlayingFollowsTheEngineClock) {
    AudioSource* s = MakeSource("s", "Audio/Tests/Short");  // 0.1 s
    ASSERT_TRUE(s->clip);
    EXPECT_NEAR(s->clip->length(), 0.1f, 1e-4f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 4 frames are 0.08 s of the 0.1 s clip, and the fifth reaches its end. The channel is then
    // given up and reads -1.
    h.RunFrames(4);
    EXPECT_TRUE(s->isPlaying());
    h.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->channel(), -1);

    // Play restarts a sound already playing.
    s->Play();
    h.RunFrames(3);
    s->Play();
    // 3 + 4 frames are 0.14 s since the first Play, past the clip's end. The sound is still
    // playing only because the second Play reset its start.
    h.RunFrames(4);
    EXPECT_TRUE(s->isPlaying());
    h.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    // 50 frames are 1 s, ten passes of the clip, so a looping source does not end by time and
    // needs Stop.
    h.RunFrames(50);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::busyChannelCount(), 0);
}

TEST_F(AudioTest, PitchResamplesOncePerDistinctPitch) {
    AudioSource* s = MakeSource("s", "Audio/Tests/TwoSeconds");
    s->pitch = 2;
    s->Play();
    // At pitch 2 the 2 s clip lasts 1 s: it still plays at 0.98 s and has ended at 1.02 s.
    h.RunSeconds(0.98f);
    EXPECT_TRUE(s->isPlaying());
    h.RunSeconds(0.04f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    // The second Play at the same pitch reuses the resampled data. Only a new pitch adds an entry.
    EXPECT_EQ(s->clip->CachedPitchCount(), 1u);
    s->pitch = 0.5f;
    s->Play();
    EXPECT_EQ(s->clip->CachedPitchCount(), 2u);
    EXPECT_NEAR(s->clip->LengthAt(0.5f), 4.0f, 1e-3f);
    s->pitch = 1;
    s->Play();
    EXPECT_EQ(s->clip->CachedPitchCount(), 2u) << "pitch 1 plays the clip itself";
}

TEST_F(AudioTest, WhenEveryChannelIsBusyTheOldestNonLoopingSoundMakesWay) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < Audio::kChannelCount; ++i) {
        // The very first is looping, so the second is the oldest that can be stopped.
        sources.push_back(MakeSource("s" + std::to_string(i), "Audio/Tests/TwoSeconds", i == 0));
        sources.back()->Play();
        // A frame between starts gives each sound a different age, so which one is oldest is
        // unambiguous.
        h.RunFrames(1);
    }
    EXPECT_EQ(Audio::busyChannelCount(), Audio::kChannelCount);
    // Read before the new sound starts, because a source that has stopped no longer reports its
    // channel.
    int freedChannel = sources[1]->channel();
    AudioSource* extra = MakeSource("extra", "Audio/Tests/TwoSeconds");
    extra->Play();
    EXPECT_TRUE(extra->isPlaying());
    EXPECT_EQ(extra->channel(), freedChannel);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    for (int i = 2; i < Audio::kChannelCount; ++i) EXPECT_TRUE(sources[i]->isPlaying()) << i;
    // The next sound takes the next oldest, showing that the order of age is followed and not a
    // fixed channel.
    AudioSource* another = MakeSource("another", "Audio/Tests/TwoSeconds");
    another->Play();
    EXPECT_FALSE(sources[2]->isPlaying());
}

TEST_F(AudioTest, AllLoopingChannelsRefuseANewSound) {
    // Looping sounds are never stopped to make room, so with all channels looping the new sound is
    // dropped and the log says why.
    for (int i = 0; i < Audio::kChannelCount; ++i) MakeSource("loop" + std::to_string(i), "Audio/Tests/Short", true)->Play();
    LogCapture log;
    AudioSource* extra = MakeSource("extra", "Audio/Tests/Short");
    extra->Play();
    EXPECT_FALSE(extra->isPlaying());
    EXPECT_TRUE(log.Contains("looping"));
}

TEST_F(AudioTest, EverythingPausesAtTimeScaleZero) {
    ASSERT_TRUE(Audio::deviceOpen());
    AudioSource* a = MakeSource("a", "Audio/Tests/TwoSeconds");
    a->Play();
    h.RunSeconds(1.0f);
    Time::SetTimeScale(0);
    h.RunFrames(1);
    EXPECT_TRUE(Audio::paused());
    EXPECT_EQ(Mix_Paused(a->channel()), 1);

    AudioSource* b = MakeSource("b", "Audio/Tests/Short");
    b->Play();  // started during the pause: begins paused
    EXPECT_EQ(Mix_Paused(b->channel()), 1);
    // 10 s is far longer than either clip, so both still playing shows that their remaining time
    // is frozen during the pause.
    h.RunSeconds(10.0f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());

    // Only a scale of zero pauses audio. At 0.2 the sounds run at full speed, not at a fifth of
    // it.
    Time::SetTimeScale(0.2f);
    h.RunFrames(1);
    EXPECT_FALSE(Audio::paused());
    // With -1, SDL_mixer returns the number of paused channels, so 0 means that all have resumed.
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Playback runs in real time again: b (0.1 s) ends, a has about 1 s left.
    h.RunSeconds(0.1f);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(a->isPlaying());
    // Since its start, a has now had 1 + 0.02 + 0.1 + 1 = 2.12 s of unpaused time, more than its 2
    // s.
    h.RunSeconds(1.0f);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioTest, SoundsStartedInThePausingFrameBeginPaused) {
    ASSERT_TRUE(Audio::deviceOpen());
    Time::SetTimeScale(0);
    AudioSource* a = MakeSource("a", "Audio/Tests/Short");
    // No frame runs after the scale change, so the pause must already hold when Play is called,
    // not from the next update.
    a->Play();
    EXPECT_TRUE(Audio::paused());
    EXPECT_EQ(Mix_Paused(a->channel()), 1);
    h.RunFrames(20);
    EXPECT_TRUE(a->isPlaying());
}

// Pooled copies go back after the clip length in scaled game time.
class PooledTiming : public AudioTest, public ::testing::WithParamInterface<float> {};

TEST_P(PooledTiming, CopyReturnsAfterTheClipLengthInGameTime) {
    const float scale = GetParam();
    GameObject* tmpl = CreatePrototype("Shot");
    auto* src = tmpl->AddComponent<AudioSource>();
    src->clip = LoadClip("Audio/Tests/TwoSeconds");
    src->volume = 0.7f;
    ASSERT_NEAR(src->clip->length(), 2.0f, 1e-4f);
    Time::SetTimeScale(scale);
    // The real time needed for 2 s of game time: 2 s at scale 1, 4 s at scale 0.5.
    const float realLength = 2.0f / scale;

    AudioSource* first = Audio::PlayPooled(tmpl);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->volume, 0.7f);
    EXPECT_EQ(Audio::BusyPooledCount(src), 1);

    h.RunSeconds(realLength - 0.1f);
    EXPECT_EQ(Audio::BusyPooledCount(src), 1);
    // The sound itself plays in real time; the copy stays out for the game-time length.
    EXPECT_EQ(first->isPlaying(), scale >= 1.0f);
    // The first copy is still out, even at scale 0.5 where its sound ended long ago, so a second
    // copy has to be made.
    AudioSource* second = Audio::PlayPooled(tmpl);
    EXPECT_NE(second, first);
    EXPECT_EQ(Audio::PooledCopyCount(src), 2);

    // Ends 0.02 s past the first copy's return time. The second copy started only 0.12 s ago, so
    // one stays busy.
    h.RunSeconds(0.12f);
    EXPECT_EQ(Audio::BusyPooledCount(src), 1);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "an idle copy waits inactive";
    AudioSource* third = Audio::PlayPooled(tmpl);
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(Audio::PooledCopyCount(src), 2);
    DestroyPrototype(tmpl);
}

// At 1 game time and real time agree; at 0.5 they differ, which shows which clock returns the
// copy.
INSTANTIATE_TEST_SUITE_P(Scales, PooledTiming, ::testing::Values(1.0f, 0.5f));

TEST_F(AudioTest, TemplatesCarryAudioSourceFields) {
    auto tmpl = Resources::Load<GameObject>("Audio/Tests/ShotSource");
    ASSERT_TRUE(tmpl);
    auto* src = tmpl->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->clip, LoadClip("Audio/Tests/TwoSeconds"));
    EXPECT_EQ(src->volume, 0.4f);
    EXPECT_EQ(src->pitch, 1.5f);
    EXPECT_EQ(src->outputGroup, "Sound");
    EXPECT_FALSE(src->isPlaying()) << "a template master never plays";

    GameObject* copy = Instantiate(tmpl.get());
    ASSERT_NE(copy, nullptr);
    auto* live = copy->GetComponent<AudioSource>();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isPlaying()) << "play-on-enable";
    EXPECT_EQ(live->volume, 0.4f);

    AudioSource* pooled = Audio::PlayPooled(tmpl.get());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->pitch, 1.5f);
    EXPECT_FALSE(pooled->playOnEnable) << "pooled copies play when asked, not on reuse";
    // The instance and the pooled copy hold one channel each, and the template holds none.
    EXPECT_EQ(Audio::busyChannelCount(), 2);
}

TEST_F(AudioTest, PooledCopyNeverReturnsWhilePaused) {
    AudioSource* live = MakeSource("live", "Audio/Tests/Short");
    AudioSource* copy = Audio::PlayPooled(live);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, live);
    Time::SetTimeScale(0);
    // No game time passes at scale 0, so even 5 s of frames do not bring back the copy of a 0.1 s
    // clip.
    h.RunSeconds(5);
    EXPECT_EQ(Audio::BusyPooledCount(live), 1);
    Time::SetTimeScale(1);
    h.RunSeconds(0.12f);
    EXPECT_EQ(Audio::BusyPooledCount(live), 0);
    // A pooled copy outlives a scene load.
    EXPECT_TRUE(copy->gameObject()->surviveSceneLoad());
}

TEST_F(AudioTest, PoolStopsGrowingAtItsLimit) {
    AudioSource* live = MakeSource("live", "Audio/Tests/TwoSeconds");
    AudioSource* firstCopy = Audio::PlayPooled(live);
    // Makes the first copy strictly the oldest. The remaining copies all start in the next frame,
    // and none can finish before the limit is checked.
    h.RunFrames(1);
    for (int i = 1; i < Audio::kMaxPooledCopies; ++i) Audio::PlayPooled(live);
    EXPECT_EQ(Audio::PooledCopyCount(live), Audio::kMaxPooledCopies);
    // One more restarts the copy that has been out longest instead of making another.
    EXPECT_EQ(Audio::PlayPooled(live), firstCopy);
    EXPECT_EQ(Audio::PooledCopyCount(live), Audio::kMaxPooledCopies);
    EXPECT_EQ(Audio::BusyPooledCount(live), Audio::kMaxPooledCopies);
}

TEST_F(AudioTest, PlayPooledWithoutASourceIsRefused) {
    LogCapture log;
    // The cast selects the GameObject overload, since PlayPooled also accepts a source and a bare
    // nullptr would be ambiguous.
    EXPECT_EQ(Audio::PlayPooled(static_cast<const GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Audio::PlayPooled(CreateObject("silent")), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 2u);
}

TEST_F(AudioTest, OneShotsPlayOverTheMainSoundAndStopWithIt) {
    AudioSource* s = MakeSource("s", "Audio/Tests/TwoSeconds");
    s->Play();
    s->PlayOneShot(LoadClip("Audio/Tests/Short"), 0.5f);
    // A one-shot takes a channel of its own beside the main clip, so it does not interrupt it.
    EXPECT_EQ(Audio::busyChannelCount(), 2);
    h.RunSeconds(0.2f);
    EXPECT_EQ(Audio::busyChannelCount(), 1) << "the one-shot ended, the clip plays on";
    s->PlayOneShot(LoadClip("Audio/Tests/Short"));
    s->Play();  // restarting keeps the one-shot
    EXPECT_EQ(Audio::busyChannelCount(), 2);
    // Stop ends the one-shots as well as the main clip, unlike Play, which restarts only the clip.
    s->Stop();
    EXPECT_EQ(Audio::busyChannelCount(), 0);
}

TEST_F(AudioTest, DisablingStopsAndPlayOnEnableStarts) {
    AudioSource* s = MakeSource("s", "Audio/Tests/TwoSeconds");
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    {
        LogCapture log;
        // Play on an inactive object is refused with a log line and is not remembered for later.
        s->Play();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(log.Contains("disabled"));
    }
    s->playOnEnable = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Destroy(s->gameObject());
    h.RunFrames(1);
    EXPECT_EQ(Audio::busyChannelCount(), 0);
}

TEST_F(AudioTest, ClipsLoadFromWavAndOgg) {
    auto wav = LoadClip("Audio/Tests/Tone");  // 0.25 s, mono, 22.05 kHz
    auto ogg = LoadClip("Audio/Tests/Tone.ogg");  // 0.5 s, stereo, 32 kHz
    ASSERT_TRUE(wav);
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(wav->length(), 0.25f, 0.002f);
    EXPECT_NEAR(ogg->length(), 0.5f, 0.002f);
    // A matching length alone would also fit silence; the peak shows that real samples were
    // decoded.
    EXPECT_GT(wav->Peak(), 0.3f);
    EXPECT_EQ(LoadClip("Audio/Tests/Tone"), wav) << "cached";
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/Tests/Tone"), wav);
    AudioSource* s = MakeSource("s", "Audio/Tests/Tone.ogg");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MissingOrBadClipPathsGiveNullAndALogLine) {
    // The paths cover a missing file, one that climbs out of the resource folder, an empty path
    // and an existing asset that is a mixer, not a clip. Each must give exactly one warning or
    // error.
    for (const char* path : {"Sounds/NoSuchSound", "../etc/passwd", "", "Audio/MainMixed"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(LoadClip(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u);
    }
    AudioSource* s = MakeSource("s", "Sounds/NoSuchSound");
    // Capture starts after the source is made, so the failed load's message is left out and the
    // match must come from Play.
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("no clip"));
}

TEST(AudioWithoutDevice, EverythingKeepsWorkingSilently) {
    test::HarnessOptions opt;
    opt.audio = false;
    test::Harness h(opt);
    ASSERT_TRUE(h.booted());
    EXPECT_FALSE(Audio::deviceOpen());
    // Clips must have usable lengths without an open device, because the timing of sources and
    // pooled copies depends on them.
    for (const char* path : {"Audio/Tests/Tone", "Audio/Tests/Tone.ogg", "Sounds/Gunshot"}) {
        SCOPED_TRACE(path);
        auto clip = LoadClip(path);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.1f);
    }
    EXPECT_NEAR(LoadClip("Audio/Tests/Tone")->length(), 0.25f, 0.002f);
    EXPECT_NEAR(LoadClip("Audio/Tests/Tone.ogg")->length(), 0.5f, 0.002f);

    auto* s = CreateObject("s")->AddComponent<AudioSource>();
    s->clip = LoadClip("Audio/Tests/Short");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 5 frames are the clip's 0.1 s, so a sound ends by the engine clock even though nothing is
    // heard.
    h.RunFrames(5);
    EXPECT_FALSE(s->isPlaying());
    Audio::SetFloat("SoundVolume", -6.0206f);
    s->outputGroup = "Sound";
    EXPECT_NEAR(s->EffectiveGain(), 0.5f, 1e-5f);
    AudioSource* copy = Audio::PlayPooled(s);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isPlaying());
}
