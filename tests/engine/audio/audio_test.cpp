// The audio service without a device: what the recorder keeps of one-shots, loops and music, the
// voice cap, the switches and pauses, its own random stream, and reading sound files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

using eng::Audio;
using eng::SoundEvent;

// Runs the static Audio service in recorder mode, where plays, loops and music changes become
// SoundEvents that the tests count instead of hearing them. The helpers build WAV bytes in memory,
// load them under a name and count the events by kind and name. Time moves only when a test calls
// Update, so a voice's end is decided by the seconds passed there. Since the switches and the
// record are static and outlive a test, SetUp starts a new recorder and turns both switches on
// before each one.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetLogEcho(false);
    Audio::UseRecorder();
    Audio::SetSoundOn(true);
    Audio::SetMusicOn(true);
  }
  void TearDown() override { Audio::UseRecorder(); }

  // The bytes of a mono 16-bit WAV file of `seconds` of a square wave.
  static std::string Wav(double seconds) {
    const uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // Copies the value's bytes in host order, so the result is a valid WAV only on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus two
    // bytes per frame.
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    // The sign flips every 50 frames, so one wave takes 100 frames, about 220 Hz at this rate.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 8000 : -8000));
    return out;
  }
  static eng::SoundId Load(const std::string& name, double seconds, int maxVoices = 4) {
    return Audio::Load(name, Wav(seconds), maxVoices);
  }

  static int Count(SoundEvent::Kind kind, const std::string& name) {
    int n = 0;
    for (const SoundEvent& e : Audio::recorded()) n += e.kind == kind && e.sound == name ? 1 : 0;
    return n;
  }
};

TEST_F(AudioTest, OneShotsVaryALittleAndTheVoiceCapHolds) {
  const eng::SoundId shot = Load("shot.wav", 0.5, 3);
  ASSERT_NE(shot, eng::kNoSound);
  // The second call also passes the default cap of 4, yet the checks below still find 3 voices:
  // the first load's settings stay.
  EXPECT_EQ(Load("shot.wav", 0.1), shot);  // one file loads once
  bool pitchVaries = false;
  for (int i = 0; i < 10; ++i) {
    Audio::Play(shot, 0.8f);
    // Ten steps make 0.2 s, less than the 0.5 s sound lasts at any allowed pitch, so no shot ends
    // by itself and only the cap can hold the count at 3.
    Audio::Update(0.02f);
    EXPECT_LE(Audio::voicesPlaying(shot), 3);
  }
  ASSERT_EQ(Count(SoundEvent::Kind::OneShot, "shot.wav"), 10);  // every shot sounds; the oldest make way
  for (const SoundEvent& e : Audio::recorded()) {
    EXPECT_GE(e.pitch, 0.94f);
    EXPECT_LE(e.pitch, 1.06f);
    // Volume varies only downwards from the one asked for, here from 0.8 to 0.704; the small
    // margin absorbs float rounding.
    EXPECT_GE(e.volume, 0.8f * 0.88f - 1e-6f);
    EXPECT_LE(e.volume, 0.8f);
    pitchVaries = pitchVaries || e.pitch != Audio::recorded().front().pitch;
  }
  EXPECT_TRUE(pitchVaries);
  EXPECT_EQ(Audio::voicesPlaying(shot), 3);
  Audio::Update(0.6f);  // longer than the sound at its lowest pitch
  EXPECT_EQ(Audio::voicesPlaying(shot), 0);
}

TEST_F(AudioTest, NothingPlaysWhenOffOrAwayAndGameSoundsWaitOutAPause) {
  const eng::SoundId hit = Load("hit.wav", 0.2);
  const eng::SoundId click = Load("click.wav", 0.05);
  struct Case {
    const char* what;
    bool soundOn, appPaused, gamePaused;
    int hits, clicks;
  };
  // The click is in the Interface group, so a game pause silences the hit but lets the click
  // through; the other two switches silence both.
  for (const Case& c : {Case{"sound off", false, false, false, 0, 0}, Case{"application away", true, true, false, 0, 0},
                        Case{"game paused", true, false, true, 0, 1}, Case{"playing", true, false, false, 1, 1}}) {
    SCOPED_TRACE(c.what);
    // Empties the events but keeps the loaded sounds, so each row counts from zero with the same
    // ids.
    Audio::ClearRecord();
    Audio::SetSoundOn(c.soundOn);
    Audio::SetApplicationPaused(c.appPaused);
    Audio::SetGamePaused(c.gamePaused);
    Audio::Play(hit);
    Audio::Play(click, 1.0f, eng::SoundGroup::Interface);
    EXPECT_EQ(Count(SoundEvent::Kind::OneShot, "hit.wav"), c.hits);
    EXPECT_EQ(Count(SoundEvent::Kind::OneShot, "click.wav"), c.clicks);
    // StartLoop returns 0 when it is refused, and it is refused in the same cases as a one-shot of
    // the game group.
    EXPECT_EQ(Audio::StartLoop(hit) != 0, c.hits == 1);
    Audio::SetApplicationPaused(false);
    Audio::SetGamePaused(false);
    Audio::SetSoundOn(true);
  }
  // A game sound under way keeps what is left of it through a pause.
  Audio::UseRecorder();
  const eng::SoundId boom = Load("boom.wav", 0.5);
  Audio::Play(boom);
  Audio::SetGamePaused(true);
  // Four times the sound's length passes, yet the voice remains because paused time does not use
  // it up.
  Audio::Update(2.0f);
  EXPECT_EQ(Audio::voicesPlaying(boom), 1);
  Audio::SetGamePaused(false);
  Audio::Update(0.6f);
  EXPECT_EQ(Audio::voicesPlaying(boom), 0);
}

TEST_F(AudioTest, LoopsRunUntilStoppedAndSoundOffStopsThem) {
  const eng::SoundId scratch = Load("scratch.wav", 0.3);
  const int loop = Audio::StartLoop(scratch, 0.5f);
  ASSERT_NE(loop, 0);
  Audio::Update(5.0f);
  EXPECT_EQ(Audio::voicesPlaying(scratch), 1);
  Audio::StopLoop(loop);
  Audio::StopLoop(loop);  // twice is harmless
  EXPECT_EQ(Audio::voicesPlaying(scratch), 0);
  EXPECT_EQ(Count(SoundEvent::Kind::LoopStart, "scratch.wav"), 1);
  EXPECT_EQ(Count(SoundEvent::Kind::LoopStop, "scratch.wav"), 1);
  Audio::StartLoop(scratch);
  Audio::SetSoundOn(false);
  EXPECT_EQ(Audio::voicesPlaying(scratch), 0);
}

TEST_F(AudioTest, MusicChangesTrackOnceAndWaitsForMusicToBeOn) {
  const eng::SoundId calm = Load("calm.wav", 1.0);
  const eng::SoundId drive = Load("drive.wav", 1.0);
  Audio::PlayMusic(calm);
  // Asking for the track already playing adds no second Music event.
  Audio::PlayMusic(calm);
  Audio::Update(0.5f);
  Audio::PlayMusic(drive, 2.0f);
  EXPECT_EQ(Audio::music(), drive);
  EXPECT_EQ(Count(SoundEvent::Kind::Music, "calm.wav"), 1);
  EXPECT_EQ(Count(SoundEvent::Kind::Music, "drive.wav"), 1);

  Audio::SetMusicOn(false);
  // The request is kept although nothing is recorded, which is why turning music on below starts
  // calm and not drive.
  Audio::PlayMusic(calm);
  EXPECT_EQ(Count(SoundEvent::Kind::Music, "calm.wav"), 1);  // silent while off
  Audio::SetMusicOn(true);
  EXPECT_EQ(Count(SoundEvent::Kind::Music, "calm.wav"), 2);  // and heard again when back on
}

TEST_F(AudioTest, EffectsDrawFromTheirOwnRandomStream) {
  const eng::SoundId shot = Load("shot.wav", 0.1, 50);
  auto draws = [&](bool withSounds) {
    // Both runs start from the same seed, so a Play that drew from the shared generator would
    // shift the numbers after it and the two lists would differ.
    eng::Random::InitState(7);
    std::vector<uint32_t> out;
    for (int i = 0; i < 5; ++i) {
      if (withSounds) Audio::Play(shot);
      out.push_back(eng::Random::NextUInt());
    }
    return out;
  };
  EXPECT_EQ(draws(false), draws(true));
}

TEST_F(AudioTest, UnreadableSoundsAreNamedAndLoadAsNoSound) {
  std::string cut = Wav(0.1);
  // Cuts the file inside its 44-byte header, before the format fields are complete.
  cut.resize(30);
  for (const std::string& bytes : {std::string("these are not samples"), std::string(), cut}) {
    SCOPED_TRACE(bytes.size());
    const auto problem = Audio::CheckSound(bytes);
    ASSERT_TRUE(problem.has_value());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(problem->rfind("cannot be read as a WAV sound", 0), 0u) << *problem;
    EXPECT_EQ(Audio::Load("bad.wav", bytes), eng::kNoSound);
  }
  EXPECT_FALSE(Audio::CheckSound(Wav(0.1)).has_value());
  Audio::Play(eng::kNoSound);
  EXPECT_TRUE(Audio::recorded().empty());
}

}  // namespace
