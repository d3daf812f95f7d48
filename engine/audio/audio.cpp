/*
 * Keeps all sound data in one process-wide State and sends each start either to SDL_mixer channels
 * or, in recorder mode, to a list of events, with the same voice bookkeeping for both. A mode has
 * to be chosen before sounds are loaded, because switching drops them and ids are indices into the
 * loaded list. Load decodes a WAV and, with a device, prepares its playable copies; Play and
 * StartLoop then add voices, while PlayMusic swaps between two slots. Update moves the clock on,
 * drops ended voices and runs the fades, so it has to be called regularly.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/log.h"

namespace eng {

namespace {

enum class Mode { Nowhere, Device, Recorder };

// Each one-shot picks the nearest of these pitches; the device holds one resampled copy of each.
constexpr std::array<float, 5> kPitches{0.94f, 0.97f, 1.0f, 1.03f, 1.06f};
// Index of 1.0 in kPitches, so it has to follow if that table changes. Loops and music use it to
// play at their recorded pitch.
constexpr size_t kNormalPitch = 2;
constexpr float kVolumeVariation = 0.12f;  // a one-shot plays at up to this much below its volume
constexpr int kChannels = 32;
constexpr int kMusicChannels = 2;  // reserved: the track playing and the one fading out

// With a device, each chunk points into the sample buffer of the same index and does not copy it,
// so the buffers must stay unchanged until the chunks are freed. In the other modes both arrays
// stay empty.
struct Sound {
  std::string name;
  int maxVoices = 4;
  double seconds = 0.0;
  std::array<std::vector<Uint8>, kPitches.size()> samples;  // device format, one per pitch
  std::array<Mix_Chunk*, kPitches.size()> chunks{};
};

struct Voice {
  SoundId sound;
  int channel;  // -1 in the recorder
  double endsAt;
  int loop;  // loop handle, 0 for a one-shot
  SoundGroup group;
};

// One track with its fade: gain moves towards target by rate each second. A slot whose track is
// kNoSound is free.
struct MusicSlot {
  SoundId track = kNoSound;
  int channel = -1;
  float gain = 0.0f;
  float target = 0.0f;
  float rate = 1.0f;  // gain change per second
};

struct State {
  Mode mode = Mode::Nowhere;
  std::vector<SoundEvent> record;
  std::vector<std::unique_ptr<Sound>> sounds;
  std::map<std::string, SoundId> byFile;
  std::vector<Voice> voices;
  std::array<MusicSlot, kMusicChannels> music;
  size_t current = 0;  // the music slot of the track playing
  double clock = 0.0;
  int nextLoop = 1;
  float master = 1.0f, effects = 1.0f, musicVolume = 1.0f;
  bool soundOn = true, musicOn = true;
  bool appPaused = false, gamePaused = false;
  int freq = 44100;
  int channels = 2;
  uint64_t rng = 0x5EED0A0D10ull;
};
State& state() {
  static State s;
  return s;
}

// Mixes a 64-bit counter into a number from 0 up to but not including 1. The top 24 bits are kept
// because a float holds that many exactly, so the result cannot round up to 1.
float NextFloat() {
  uint64_t z = (state().rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1ull << 24));
}

int MixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// Frees the chunks before the Sound objects that own their sample memory. Voices and music slots
// go too, since the ids they hold would otherwise point at whatever is loaded next.
void FreeSounds() {
  State& s = state();
  for (auto& sound : s.sounds)
    for (Mix_Chunk*& c : sound->chunks)
      if (c) {
        Mix_FreeChunk(c);
        c = nullptr;
      }
  s.sounds.clear();
  s.byFile.clear();
  s.voices.clear();
  s.music = {};
  s.current = 0;
}

void CloseDevice() {
  State& s = state();
  if (s.mode == Mode::Device) {
    // Playback stops first so that the mixer is not reading samples while they are freed, and the
    // chunks are freed while the mixer is still open. The FreeSounds below then finds nothing
    // left; it serves the modes without a device.
    Mix_HaltChannel(-1);
    FreeSounds();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  FreeSounds();
}

// Starts a mode with no sounds, no record and both pauses lifted. Volumes, the sound and music
// switches and the random stream carry over, and so does the loop counter, so a handle from before
// does not match a new loop.
void Reset(Mode mode) {
  CloseDevice();
  State& s = state();
  s.mode = mode;
  s.record.clear();
  s.clock = 0.0;
  s.appPaused = s.gamePaused = false;
}

// Decoded WAV data: SDL frees it with the object.
struct Wav {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  ~Wav() {
    if (data) SDL_FreeWAV(data);
  }
  // Length from the byte count: 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a frame,
  // 44100 frames, 1 second. An unusable spec gives 0 instead of a division by zero.
  double seconds() const {
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return frameBytes > 0 && spec.freq > 0 ? static_cast<double>(length) / frameBytes / spec.freq : 0.0;
  }
};

// Returns nothing on success, otherwise text that reads on after the sound's name in a log line.
// The size check comes first because SDL takes the length as an int. The 1 passed to the loader
// makes SDL close the stream itself, also on failure.
std::optional<std::string> Decode(std::string_view bytes, Wav& wav) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return std::string("is too large for a sound");
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in || !SDL_LoadWAV_RW(in, 1, &wav.spec, &wav.data, &wav.length))
    return std::string("cannot be read as a WAV sound: ") + SDL_GetError();
  if (wav.length == 0) return std::string("holds no sound");
  return std::nullopt;
}

// Converts the decoded sound to the device's format, then resamples a copy per pitch.
bool MakeChunks(const Wav& wav, Sound& sound, std::string& error) {
  const State& s = state();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.spec.format, wav.spec.channels, wav.spec.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(s.channels), s.freq) < 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL converts in place and may need len_mult times the input size on the way, so the buffer is
  // made that large before the WAV bytes are copied in.
  std::vector<Uint8> converted(static_cast<size_t>(wav.length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.data(), wav.data, wav.length);
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(wav.length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : wav.length;
  const size_t channels = static_cast<size_t>(s.channels);
  const size_t frames = bytes / (sizeof(Sint16) * channels);
  std::vector<Sint16> in(frames * channels);
  std::memcpy(in.data(), converted.data(), in.size() * sizeof(Sint16));
  for (size_t p = 0; p < kPitches.size(); ++p) {
    const double step = kPitches[p];
    // A higher pitch steps through the input faster and gives fewer frames: 1000 frames become 943
    // at 1.06 and 1063 at 0.94. Each output frame blends the two input frames around its position,
    // and the indices stop at the last frame so the blend does not read past the end.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / step));
    std::vector<Sint16> out(outFrames * channels);
    for (size_t f = 0; f < outFrames; ++f) {
      const double at = static_cast<double>(f) * step;
      const size_t i = std::min(static_cast<size_t>(at), frames - 1);
      const size_t j = std::min(i + 1, frames - 1);
      const double t = at - static_cast<double>(i);
      for (size_t c = 0; c < channels; ++c)
        out[f * channels + c] =
            static_cast<Sint16>(std::lround(in[i * channels + c] * (1.0 - t) + in[j * channels + c] * t));
    }
    sound.samples[p].resize(out.size() * sizeof(Sint16));
    std::memcpy(sound.samples[p].data(), out.data(), sound.samples[p].size());
    sound.chunks[p] = Mix_QuickLoad_RAW(sound.samples[p].data(), static_cast<Uint32>(sound.samples[p].size()));
    if (!sound.chunks[p]) {
      error = Mix_GetError();
      return false;
    }
  }
  return true;
}

Sound* Find(SoundId id) {
  State& s = state();
  return id >= 0 && static_cast<size_t>(id) < s.sounds.size() ? s.sounds[static_cast<size_t>(id)].get() : nullptr;
}

void Record(SoundEvent::Kind kind, const Sound& sound, float volume, float pitch) {
  if (state().mode == Mode::Recorder) state().record.push_back({kind, sound.name, volume, pitch});
}

// Drops voices that have ended.
void Prune() {
  // With a device the mixer decides what has ended, and it counts a paused channel as playing, so
  // paused voices stay. The recorder goes by the clock instead, and there loops last until they
  // are stopped or displaced.
  State& s = state();
  std::erase_if(s.voices, [&](const Voice& v) {
    if (s.mode == Mode::Device) return Mix_Playing(v.channel) == 0;
    return v.loop == 0 && v.endsAt <= s.clock;
  });
}

void StopVoice(const Voice& v) {
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
}

float EffectsGain() { return state().master * state().effects; }

void ApplyMusicVolume(const MusicSlot& m) {
  const State& s = state();
  if (m.channel >= 0) Mix_Volume(m.channel, MixVolume(s.master * s.musicVolume * (s.musicOn ? m.gain : 0.0f)));
}

// Starts a voice: the oldest copy of the sound makes way once it is at its cap.
int StartVoice(SoundId id, Sound& sound, size_t pitch, float volume, bool loop, SoundGroup group) {
  State& s = state();
  // Ended voices go first so that they neither count towards the cap nor keep a channel number the
  // mixer is about to hand out again.
  Prune();
  std::vector<Voice*> same;
  for (Voice& v : s.voices)
    if (v.sound == id) same.push_back(&v);
  if (static_cast<int>(same.size()) >= sound.maxVoices) {
    const Voice* gone = same.front();  // voices are kept in the order they started
    StopVoice(*gone);
    std::erase_if(s.voices, [&](const Voice& v) { return &v == gone; });
  }
  int channel = -1;
  if (s.mode == Mode::Device) {
    channel = Mix_PlayChannel(-1, sound.chunks[pitch], loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy
    Mix_Volume(channel, MixVolume(volume * EffectsGain()));
  }
  const int handle = loop ? s.nextLoop++ : 0;
  // The length is divided by the pitch: a 2.12 second sound at 1.06 ends after 2 seconds. The
  // function returns the handle for a loop, 1 for a one-shot and 0 when no channel was free.
  s.voices.push_back({id, channel, s.clock + sound.seconds / kPitches[pitch], handle, group});
  return loop ? handle : 1;
}

}  // namespace

bool Audio::UseDevice() {
  Reset(Mode::Nowhere);
  State& s = state();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("No sound: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogWarning(std::string("No sound: cannot open the audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  // The device may run at another rate or channel count than asked for, and MakeChunks converts to
  // the values read here. Reserving channels 0 and 1 leaves 30 for effects, so a burst of them
  // cannot take the music's place.
  Mix_QuerySpec(&s.freq, &format, &s.channels);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kMusicChannels);
  s.mode = Mode::Device;
  return true;
}

void Audio::UseRecorder() { Reset(Mode::Recorder); }
const std::vector<SoundEvent>& Audio::recorded() { return state().record; }
void Audio::ClearRecord() { state().record.clear(); }
void Audio::Shutdown() { Reset(Mode::Nowhere); }

std::optional<std::string> Audio::CheckSound(std::string_view bytes) {
  Wav wav;
  return Decode(bytes, wav);
}

SoundId Audio::Load(const std::string& name, std::string_view bytes, int maxVoices) {
  State& s = state();
  // A name already loaded returns its first id; the bytes and maxVoices of the later call are not
  // used.
  if (auto it = s.byFile.find(name); it != s.byFile.end()) return it->second;
  Wav wav;
  if (auto error = Decode(bytes, wav)) {
    LogWarning("Sound " + name + " " + *error);
    return kNoSound;
  }
  auto sound = std::make_unique<Sound>();
  sound->name = name;
  sound->maxVoices = std::max(1, maxVoices);
  sound->seconds = wav.seconds();
  std::string error;
  if (s.mode == Mode::Device && !MakeChunks(wav, *sound, error)) {
    LogWarning("Sound " + name + " cannot be played: " + error);
    // The conversion can fail after some pitches are done, so the chunks made so far are freed
    // here; the sound has not joined the list that FreeSounds walks.
    for (Mix_Chunk* c : sound->chunks)
      if (c) Mix_FreeChunk(c);
    return kNoSound;
  }
  const SoundId id = static_cast<SoundId>(s.sounds.size());
  s.sounds.push_back(std::move(sound));
  s.byFile.emplace(name, id);
  return id;
}

void Audio::Play(SoundId id, float volume, SoundGroup group) {
  State& s = state();
  Sound* sound = Find(id);
  if (!sound || s.mode == Mode::Nowhere || !s.soundOn || s.appPaused || volume <= 0.0f) return;
  if (group == SoundGroup::Game && s.gamePaused) return;
  // A draw of 0.25 gives 0.97 and one of 0.5 gives 1.0. The two end pitches are nearest for half
  // as wide a range as the inner three, so they come up about half as often.
  const float drawn = kPitches.front() + (kPitches.back() - kPitches.front()) * NextFloat();
  size_t pitch = 0;
  for (size_t p = 1; p < kPitches.size(); ++p)
    if (std::abs(kPitches[p] - drawn) < std::abs(kPitches[pitch] - drawn)) pitch = p;
  const float played = std::min(volume, 1.0f) * (1.0f - kVolumeVariation * NextFloat());
  if (StartVoice(id, *sound, pitch, played, false, group) == 0) return;
  Record(SoundEvent::Kind::OneShot, *sound, played, kPitches[pitch]);
}

int Audio::StartLoop(SoundId id, float volume) {
  State& s = state();
  Sound* sound = Find(id);
  if (!sound || s.mode == Mode::Nowhere || !s.soundOn || s.appPaused || s.gamePaused || volume <= 0.0f) return 0;
  const float played = std::min(volume, 1.0f);
  const int handle = StartVoice(id, *sound, kNormalPitch, played, true, SoundGroup::Game);
  if (handle != 0) Record(SoundEvent::Kind::LoopStart, *sound, played, 1.0f);
  return handle;
}

void Audio::StopLoop(int handle) {
  State& s = state();
  // One-shots carry loop 0, so without this return a 0 handle would match and cut off the first of
  // them. The voice is dropped at once, and its 60 ms fade-out does not count towards the sound's
  // cap.
  if (handle == 0) return;
  auto it = std::find_if(s.voices.begin(), s.voices.end(), [&](const Voice& v) { return v.loop == handle; });
  if (it == s.voices.end()) return;
  if (it->channel >= 0) Mix_FadeOutChannel(it->channel, 60);
  if (const Sound* sound = Find(it->sound)) Record(SoundEvent::Kind::LoopStop, *sound, 0.0f, 1.0f);
  s.voices.erase(it);
}

void Audio::PlayMusic(SoundId track, float fadeSeconds) {
  State& s = state();
  Sound* sound = Find(track);
  if (!sound || s.mode == Mode::Nowhere || s.music[s.current].track == track) return;
  // The rate is gain per second: a 2 second fade gives 0.5. The floor of 0.01 seconds turns a fade
  // of 0 into a very quick one and avoids dividing by zero.
  const float rate = 1.0f / std::max(fadeSeconds, 0.01f);
  MusicSlot& old = s.music[s.current];
  old.target = 0.0f;
  old.rate = rate;
  s.current = (s.current + 1) % s.music.size();
  MusicSlot& next = s.music[s.current];
  // The slot taken over may still be fading out an earlier track when music changes quickly; that
  // track is cut. The new one starts at volume 0 and Update raises it.
  if (next.channel >= 0) Mix_HaltChannel(next.channel);
  next = {track, -1, 0.0f, 1.0f, rate};
  if (s.mode == Mode::Device) {
    next.channel = static_cast<int>(s.current);  // the reserved channels are 0 and 1
    Mix_Volume(next.channel, 0);
    if (Mix_PlayChannel(next.channel, sound->chunks[kNormalPitch], -1) < 0) next.channel = -1;
    if (s.appPaused && next.channel >= 0) Mix_Pause(next.channel);
  }
  if (s.musicOn) Record(SoundEvent::Kind::Music, *sound, 1.0f, 1.0f);
}

SoundId Audio::music() { return state().music[state().current].track; }

int Audio::voicesPlaying(SoundId id) {
  Prune();
  return static_cast<int>(std::count_if(state().voices.begin(), state().voices.end(),
                                        [&](const Voice& v) { return v.sound == id; }));
}

void Audio::SetMasterVolume(float v) { state().master = std::clamp(v, 0.0f, 1.0f); }
void Audio::SetEffectsVolume(float v) { state().effects = std::clamp(v, 0.0f, 1.0f); }
void Audio::SetMusicVolume(float v) { state().musicVolume = std::clamp(v, 0.0f, 1.0f); }

void Audio::SetSoundOn(bool on) {
  State& s = state();
  if (s.soundOn == on) return;
  s.soundOn = on;
  if (on) return;
  // Voices are stopped, not muted, so switching sound back on does not bring loops back; they have
  // to be started again.
  for (const Voice& v : s.voices) StopVoice(v);
  s.voices.clear();
}

void Audio::SetMusicOn(bool on) {
  State& s = state();
  if (s.musicOn == on) return;
  s.musicOn = on;
  // Off sets the channel volume to 0 while the track and its fades run on, so on picks the music
  // up wherever it has got to. PlayMusic records nothing while music is off, so the current track
  // is recorded here.
  for (const MusicSlot& m : s.music) ApplyMusicVolume(m);
  if (const Sound* sound = Find(s.music[s.current].track); on && sound)
    Record(SoundEvent::Kind::Music, *sound, 1.0f, 1.0f);
}

bool Audio::soundOn() { return state().soundOn; }
bool Audio::musicOn() { return state().musicOn; }

void Audio::SetApplicationPaused(bool paused) {
  State& s = state();
  if (s.appPaused == paused) return;
  s.appPaused = paused;
  if (s.mode != Mode::Device) return;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // This wakes every channel, including those of a game that is still paused, so the game voices
  // are paused again right after.
  Mix_Resume(-1);
  if (s.gamePaused)
    for (const Voice& v : s.voices)
      if (v.group == SoundGroup::Game) Mix_Pause(v.channel);
}

void Audio::SetGamePaused(bool paused) {
  State& s = state();
  if (s.gamePaused == paused) return;
  s.gamePaused = paused;
  // While the application is away everything is already paused, so the flag alone is kept and
  // SetApplicationPaused acts on it when the application returns.
  if (s.mode != Mode::Device || s.appPaused) return;
  for (const Voice& v : s.voices)
    if (v.group == SoundGroup::Game) paused ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
}

void Audio::Update(float unscaledSeconds) {
  State& s = state();
  if (s.appPaused || unscaledSeconds <= 0.0f) return;
  // The clock runs on while the game is paused, so game voices have their end moved by the same
  // amount: one with 0.5 seconds left still has 0.5. This must come before Prune, or they could be
  // dropped as ended.
  s.clock += unscaledSeconds;
  // Paused game sounds keep what is left of them.
  if (s.gamePaused)
    for (Voice& v : s.voices)
      if (v.group == SoundGroup::Game) v.endsAt += unscaledSeconds;
  Prune();
  for (MusicSlot& m : s.music) {
    if (m.track == kNoSound) continue;
    const float step = m.rate * unscaledSeconds;
    m.gain = m.gain < m.target ? std::min(m.target, m.gain + step) : std::max(m.target, m.gain - step);
    ApplyMusicVolume(m);
    // A finished fade-out frees its slot. A track just starting also has gain near 0, but its
    // target of 1 keeps it.
    if (m.gain <= 0.0f && m.target <= 0.0f) {
      if (m.channel >= 0) Mix_HaltChannel(m.channel);
      m = {};
    }
  }
}

}  // namespace eng
