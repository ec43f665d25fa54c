/*
 * Checks the sound table, the shipped sound templates and the manager that plays them. The fixture
 * tests start sounds through the manager, step time with the harness, then read back source state,
 * busy channels, mixer levels and pool contents. A play with true restarts the one shared source
 * of its id, while a play with false takes a copy from a pool found through that source's object.
 * Stops and timed stops act on the shared source only. Timed stops run on real time, but pooled
 * copies return on game time, so several tests change the global time scale to tell the two apart.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "game/core/assets/AudioMgr.h"
#include "game/core/assets/AudioPaths.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/pool/PrefabPool.h"
#include "game/core/assets/SoundId.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using namespace Tumblewick;
using engine::AudioSource;

namespace {

class AudioMgrTest : public ::testing::Test {
protected:
    // The time scale is global and some tests set it to 0.5 or 0. Resetting it here, which also
    // happens after a failed ASSERT, keeps a slowed clock from reaching the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }
    engine::test::Harness harness;  // 0.02 s frames, dummy audio driver
    // Declared after the harness, so it is built once the engine is up and destroyed before the
    // engine goes down.
    AudioMgr audio{nullptr};

    // The pooled copies of a sound that are out of the pool (active) right now.
    int ActivePooledCopies(SoundId id) {
        // The shared copy's object is the pool's key. Until the sound has had its first pooled
        // play there is no pool, and the count is 0.
        PrefabPool* pool = ObjectPool::FindPool(audio.GetSource(id)->gameObject());
        if (!pool) return 0;
        int n = 0;
        // Comparing myPool keeps copies of other sounds out of the count, and activeSelf leaves
        // out copies waiting in the pool.
        for (auto* copy : engine::Scene::Roots())
            if (auto* m = copy->GetComponent<PoolMember>(); m && m->myPool == pool && copy->activeSelf()) ++n;
        return n;
    }
};

// Mixer level of an exposed parameter, as the engine plays it.
float Level(const char* parameter) {
    // No test expects this level, so if the lookup fails and writes nothing, the caller's
    // comparison fails too.
    float dB = 12345;
    EXPECT_TRUE(engine::Audio::mixer().GetFloat(parameter, dB));
    return dB;
}

}  // namespace

TEST(AudioPathsTable, EverySoundIdHasItsPath) {
    const auto& table = AudioPaths::dictAudioPaths();
    // Equal sizes, together with the lookup of each id below, rule out both missing and surplus
    // entries.
    ASSERT_EQ(table.size(), engine::EnumValues<SoundId>().size());
    EXPECT_EQ(engine::EnumValues<SoundId>().size(), 12u);
    for (SoundId id : engine::EnumValues<SoundId>()) {
        SCOPED_TRACE(engine::ToString(id));
        ASSERT_TRUE(table.count(id));
        // The naval explosion is the one path that starts its file name in lower case. The others
        // repeat the id's name, as in "Sounds/WallHit".
        const std::string expected =
            id == SoundId::BulletNavalExplosion ? "Sounds/bulletNavalExplosion" : "Sounds/" + engine::ToString(id);
        EXPECT_EQ(table.at(id), expected);
    }
    EXPECT_EQ(static_cast<int>(SoundId::LaserShot), 11);
    EXPECT_EQ(AudioPaths::VOLUME_OFF, -90.0f);
}

// Every shared sound is a template with an AudioSource on its root playing a shipped clip
// through the Sound group, short, faded out and no louder than -1 dBFS.
TEST(ShippedSounds, EverySoundIdResolvesToALoadableClip) {
    engine::test::Harness harness;
    // Converts decibels to a linear peak: 10^(-1/20) is about 0.891.
    const float minus1Db = std::pow(10.0f, -1.0f / 20.0f);
    for (const auto& [id, path] : AudioPaths::dictAudioPaths()) {
        SCOPED_TRACE(path);
        // Made anew for each sound before its load, so a warning is charged to the path that
        // caused it.
        engine::LogCapture log;
        auto prefab = engine::Resources::Load<engine::GameObject>(path);
        ASSERT_TRUE(prefab);
        auto* source = prefab->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << "the AudioSource sits on the template's root";
        ASSERT_TRUE(source->clip);
        EXPECT_EQ(source->outputGroup, "Sound");
        EXPECT_FALSE(source->loop);
        EXPECT_FALSE(source->playOnEnable) << "the manager starts its sounds itself";
        EXPECT_GT(source->volume, 0.0f);
        const auto& clip = *source->clip;
        EXPECT_GT(clip.length(), 0.05f);
        EXPECT_LE(clip.length(), 3.5f);
        // The extra 1/32767 is one step of a 16-bit sample, which allows for rounding when the
        // clip was stored.
        EXPECT_LE(clip.Peak(), minus1Db + 1.0f / 32767);
        EXPECT_GT(clip.Peak(), 0.2f) << "not silent";
        const auto& pcm = clip.samples();
        // The last sample may be one step away from zero. A clip cut off at a higher value would
        // end with a click.
        EXPECT_LE(std::abs(pcm.back()), 1) << "ends in silence";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST(ShippedSounds, ImpactsSoundLikeTheirMaterial) {
    engine::test::Harness harness;
    auto steel = engine::Resources::Load<engine::GameObject>("Sounds/SteelHit");
    auto wall = engine::Resources::Load<engine::GameObject>("Sounds/WallHit");
    auto bomb = engine::Resources::Load<engine::GameObject>("Sounds/BombExplosion");
    ASSERT_TRUE(steel && wall && bomb);
    const float steelLength = steel->GetComponent<AudioSource>()->clip->length();
    const float wallLength = wall->GetComponent<AudioSource>()->clip->length();
    const float bombLength = bomb->GetComponent<AudioSource>()->clip->length();
    EXPECT_GT(steelLength, wallLength) << "metal rings on, a wall thuds";
    EXPECT_GT(bombLength, 1.5f) << "blasts have a long tail";
}

// Nothing is played first, so this also shows that constructing the manager is enough to create
// all twelve shared copies.
TEST_F(AudioMgrTest, EverySharedCopyExistsInactiveAndSurvivesSceneLoads) {
    EXPECT_EQ(audio.IDMixer_music, "MusicVolume");
    EXPECT_EQ(audio.IDMixer_sound, "SoundVolume");
    ASSERT_TRUE(audio.mainMixed);
    EXPECT_EQ(audio.mainMixed.get(), &engine::Audio::mixer()) << "the mixer the engine plays through";
    ASSERT_EQ(audio.dictAudiosource.size(), 12u);
    for (auto& [id, source] : audio.dictAudiosource) {
        SCOPED_TRACE(engine::ToString(id));
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->gameObject()->activeSelf());
        EXPECT_TRUE(source->gameObject()->surviveSceneLoad());
        EXPECT_EQ(audio.GetSource(id), source.Get());
    }
    // The frame after the unload gives deferred destruction time to happen before the copies are
    // checked again.
    engine::Scene::UnloadCurrent();
    harness.RunFrames(1);
    for (auto& [id, source] : audio.dictAudiosource) EXPECT_TRUE(source) << engine::ToString(id);
}

TEST_F(AudioMgrTest, SinglePlaysRestartTheOneSharedSound) {
    AudioSource* wood = audio.GetSource(SoundId::WoodBreak);
    ASSERT_NE(wood, nullptr);
    audio.PlaySound(SoundId::WoodBreak, true);
    EXPECT_TRUE(wood->gameObject()->activeSelf());
    EXPECT_TRUE(wood->isPlaying());
    // Five frames are 0.1 s, so the second play arrives in the middle of the clip.
    harness.RunFrames(5);
    audio.PlaySound(SoundId::WoodBreak, true);
    EXPECT_TRUE(wood->isPlaying());
    EXPECT_EQ(engine::Audio::busyChannelCount(), 1) << "one sound, restarted";
    EXPECT_EQ(ObjectPool::FindPool(wood->gameObject()), nullptr) << "no pooled copy was made";
    // It plays its whole clip again from the restart, then the copy stays active.
    harness.RunSeconds(wood->clip->length() - 0.06f);
    // Without the restart the sound would be over: 0.1 s before it plus the length less 0.06 s is
    // 0.04 s past the clip's end.
    EXPECT_TRUE(wood->isPlaying());
    harness.RunSeconds(0.2f);
    EXPECT_FALSE(wood->isPlaying());
    EXPECT_TRUE(wood->gameObject()->activeSelf());
}

TEST_F(AudioMgrTest, PooledPlaysOverlapAndLeaveTheSharedCopyAlone) {
    AudioSource* wall = audio.GetSource(SoundId::WallHit);
    audio.PlaySound(SoundId::WallHit, false);
    // The first copy is 0.04 s into its clip when the second play starts, so it cannot be reused
    // and a second copy is needed.
    harness.RunFrames(2);
    audio.PlaySound(SoundId::WallHit, false);
    EXPECT_EQ(ActivePooledCopies(SoundId::WallHit), 2);
    EXPECT_EQ(engine::Audio::busyChannelCount(), 2) << "two overlapping sounds";
    EXPECT_FALSE(wall->gameObject()->activeSelf()) << "the shared copy is not played";
    for (auto* root : engine::Scene::Roots())
        if (root->GetComponent<PoolMember>()) {
            EXPECT_EQ(root->transform()->position(), (engine::Vec3{0, 0, 0}));
        }
    // Both go back after the clip; the next play reuses a returned copy.
    harness.RunSeconds(wall->clip->length() + 0.1f);
    EXPECT_EQ(ActivePooledCopies(SoundId::WallHit), 0);
    EXPECT_EQ(ObjectPool::FindPool(wall->gameObject())->inactive.size(), 2u);
    audio.PlaySound(SoundId::WallHit, false);
    EXPECT_EQ(ObjectPool::FindPool(wall->gameObject())->inactive.size(), 1u);
}

// A pooled copy goes back after the clip's length in game time: later in slow motion, never
// while the game stands still.
TEST_F(AudioMgrTest, PooledCopiesReturnAfterTheClipInGameTime) {
    const float length = audio.GetSource(SoundId::BombExplosion)->clip->length();
    struct Case {
        float timeScale;
        float expectedRealSeconds;
    };
    // At half speed game time needs twice the real time to cover the clip, so a 2 s clip would
    // come back after 4 s.
    const Case cases[] = {{1.0f, length}, {0.5f, 2 * length}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        audio.PlaySound(SoundId::BombExplosion, false);
        // Unscaled time keeps real pace at any time scale, so it can measure how long the scaled
        // wait took.
        const double start = engine::Time::unscaledTime();
        ASSERT_TRUE(harness.RunUntil([&] { return ActivePooledCopies(SoundId::BombExplosion) == 0; }, 2000));
        const double took = engine::Time::unscaledTime() - start;
        EXPECT_GE(took, c.expectedRealSeconds - 1e-3);
        // The return is noticed on a frame boundary, so the upper bound leaves room for two 0.02 s
        // frames and a little more.
        EXPECT_LE(took, c.expectedRealSeconds + 0.05);
    }
    // At scale 0 the copy's wait makes no progress, even over three clip lengths of real time.
    engine::Time::SetTimeScale(0);
    audio.PlaySound(SoundId::BombExplosion, false);
    harness.RunSeconds(3 * length);
    EXPECT_EQ(ActivePooledCopies(SoundId::BombExplosion), 1) << "paused: the copy stays out";
    engine::Time::SetTimeScale(1);
    // None of the paused time counted, so the whole clip length still has to pass after the game
    // resumes.
    harness.RunSeconds(length + 0.05f);
    EXPECT_EQ(ActivePooledCopies(SoundId::BombExplosion), 0);
}

TEST_F(AudioMgrTest, StopSoundStopsOnlyTheSharedCopy) {
    audio.PlaySound(SoundId::GrenadeExplosion, false);
    audio.PlaySound(SoundId::SteelHit, true);
    // The grenade was played from the pool, so its shared copy is idle and this stop has nothing
    // to silence. The steel hit was played on the shared copy and does stop.
    audio.StopSound(SoundId::GrenadeExplosion);
    audio.StopSound(SoundId::SteelHit);
    EXPECT_FALSE(audio.GetSource(SoundId::SteelHit)->isPlaying());
    EXPECT_EQ(engine::Audio::busyChannelCount(), 1) << "the pooled grenade plays on";
    EXPECT_EQ(ActivePooledCopies(SoundId::GrenadeExplosion), 1);
}

TEST_F(AudioMgrTest, PlaySoundForStopsAfterRealTime) {
    AudioSource* bomb = audio.GetSource(SoundId::BombExplosion);
    // Half speed separates the clocks: counted in game time, the 0.5 s stop would come after 1 s
    // and the sound would still play at the last check.
    engine::Time::SetTimeScale(0.5f);
    audio.PlaySoundFor(SoundId::BombExplosion, 0.5f);
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    EXPECT_TRUE(bomb->isPlaying());
    harness.RunSeconds(0.44f);
    EXPECT_TRUE(bomb->isPlaying());
    // Now 0.54 s in. The bomb clip is longer than 1.5 s, so the silence comes from the stop and
    // not from the clip's end.
    harness.RunSeconds(0.1f);
    EXPECT_FALSE(bomb->isPlaying()) << "half a second of real time, whatever the time scale";
}

TEST_F(AudioMgrTest, AnOlderTimedStopLeavesANewerPlayAlone) {
    AudioSource* bomb = audio.GetSource(SoundId::BombExplosion);
    // This stop is due at 0.4 s. The second play at 0.3 s moves the end to 1.3 s, so the sound
    // must play at 0.6 s and be silent at 1.4 s.
    audio.PlaySoundFor(SoundId::BombExplosion, 0.4f);
    harness.RunSeconds(0.3f);
    audio.PlaySoundFor(SoundId::BombExplosion, 1.0f);
    harness.RunSeconds(0.3f);
    EXPECT_TRUE(bomb->isPlaying()) << "the first stop is due now but the sound was started again";
    harness.RunSeconds(0.8f);
    EXPECT_FALSE(bomb->isPlaying());

    audio.PlaySoundFor(SoundId::BombExplosion, 0.2f);
    // An untimed play also cancels the pending stop, which would otherwise cut the sound at 0.2 s.
    audio.PlaySound(SoundId::BombExplosion, true);
    harness.RunSeconds(0.5f);
    EXPECT_TRUE(bomb->isPlaying()) << "a single play asks for the whole sound";
}

TEST_F(AudioMgrTest, PlaySoundForGoesThroughTheDelayLink) {
    float asked = -1;
    std::function<void()> pending;
    // Takes the place of the manager's own timer and keeps the action, so the test can run the
    // stop by hand without letting time pass.
    audio.links.delayAction = [&](float seconds, std::function<void()> action) {
        asked = seconds;
        pending = std::move(action);
    };
    audio.PlaySoundFor(SoundId::LaserShot, 0.25f);
    EXPECT_FLOAT_EQ(asked, 0.25f);
    ASSERT_TRUE(pending);
    EXPECT_TRUE(audio.GetSource(SoundId::LaserShot)->isPlaying());
    pending();
    EXPECT_FALSE(audio.GetSource(SoundId::LaserShot)->isPlaying());
}

TEST_F(AudioMgrTest, MusicLevelsAtOrBelowTheMinimumSwitchMusicOff) {
    struct Case {
        float in, out;
    };
    // Levels of -50 and below become -90, -49.9 passes unchanged, and anything above 0 is capped,
    // so 6 gives 0.
    const Case cases[] = {{-50, -90}, {-49.9f, -49.9f}, {-120, -90}, {0, 0}, {-12.5f, -12.5f}, {6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        audio.SetMusicVolume(c.in);
        EXPECT_FLOAT_EQ(Level("MusicVolume"), c.out);
    }
    engine::LogCapture log;
    // The last case left the level at 0, which is why 0 below means unchanged. Reordering the
    // cases changes that expectation.
    audio.SetMusicVolume(NAN);
    EXPECT_FLOAT_EQ(Level("MusicVolume"), 0.0f) << "a non-number leaves the level";
    EXPECT_TRUE(log.Contains("music level"));
}

TEST_F(AudioMgrTest, MutingSoundSilencesEveryPlay) {
    // One sound starts before muting and another after it, since both have to fall silent.
    audio.PlaySound(SoundId::WallBreak, true);
    AudioSource* wall = audio.GetSource(SoundId::WallBreak);
    const float loud = wall->EffectiveGain();
    EXPECT_GT(loud, 0.0f);
    audio.SetSoundEnabled(false);
    EXPECT_FLOAT_EQ(Level("SoundVolume"), -90.0f);
    // Exactly 0 is required. The -90 dB level alone would still leave a gain of about 0.00003.
    EXPECT_EQ(wall->EffectiveGain(), 0.0f);
    audio.PlaySound(SoundId::WallHit, false);
    for (auto* root : engine::Scene::Roots())
        if (auto* s = root->GetComponent<AudioSource>(); s && root->GetComponent<PoolMember>()) {
            EXPECT_EQ(s->EffectiveGain(), 0.0f);
        }
    EXPECT_FLOAT_EQ(Level("MusicVolume"), 0.0f) << "music is a separate level";
    audio.SetSoundEnabled(true);
    EXPECT_FLOAT_EQ(Level("SoundVolume"), 0.0f);
    EXPECT_FLOAT_EQ(wall->EffectiveGain(), loud);
}

TEST_F(AudioMgrTest, ADestroyedSharedCopyIsMadeAgainOnItsNextPlay) {
    AudioSource* first = audio.GetSource(SoundId::LaserShot);
    engine::Destroy(first->gameObject());
    // Lets the destruction take effect. From here on first points into a destroyed object and must
    // not be used.
    harness.RunFrames(1);
    audio.PlaySound(SoundId::LaserShot, true);
    AudioSource* again = audio.GetSource(SoundId::LaserShot);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isPlaying());
    // The replacement needs the same protection as the original, or the next scene load would
    // remove it.
    EXPECT_TRUE(again->gameObject()->surviveSceneLoad());
}

TEST_F(AudioMgrTest, PendingLoadCountRunsTheCallbackAtZero) {
    int calls = 0;
    audio.callbackLoadAsyncDone = [&] { ++calls; };
    audio.SetPendingLoadCount(3);
    EXPECT_EQ(audio.PendingLoadCount(), 3);
    EXPECT_EQ(calls, 0);
    audio.SetPendingLoadCount(0);
    EXPECT_EQ(audio.PendingLoadCount(), 0);
    EXPECT_EQ(calls, 1);
    // Reaching zero with no callback set must do nothing, so the counter stays at 1.
    audio.callbackLoadAsyncDone = nullptr;
    audio.SetPendingLoadCount(0);
    EXPECT_EQ(calls, 1);
}
