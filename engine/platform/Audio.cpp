/*
 * Keeps the state of one music track and a list of started effects; the methods only update or
 * report this record. Music is described by a playing and a paused flag, where paused has meaning
 * only while playing is set. Effects are found by the id playEffect returns and move between
 * Playing, Paused and Stopped. The public instance methods each take m_mutex once, so they must
 * not call one another while holding it.
 */
#include "engine/platform/Audio.h"

#include <algorithm>

namespace engine {

namespace {

float clampVolume(float volume)
{
    // Written as a negated test because every comparison with NaN is false. So -0.2 and NaN become
    // 0, and 1.5 becomes 1.
    if (!(volume >= 0.0f))  // also catches NaN
        return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine* instance = new AudioEngine;  // process-wide, never freed, like the device's
    return instance;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Touches only the loaded path, so a track that is already playing goes on unchanged.
    m_loadedMusic = path;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty path is ignored and the current track keeps playing; use stopBackgroundMusic to end
    // it.
    if (path.empty())
        return;
    m_musicPath = path;
    m_loadedMusic = path;
    m_musicLoop = loop;
    m_musicPlaying = true;
    // A new start always clears an earlier pause, even for the same path.
    m_musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicPath.clear();
    m_musicPlaying = false;
    m_musicPaused = false;
    m_musicLoop = false;
    // Without releaseData the path still counts as loaded after the stop.
    if (releaseData)
        m_loadedMusic.clear();
}

void AudioEngine::pauseBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Pausing with no track does nothing, so a later start cannot inherit a stale pause.
    if (m_musicPlaying)
        m_musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic()
{
    // Position is not modelled; a rewind restarts a paused track as the device would.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_musicPlaying)
        m_musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A paused track does not count as playing here; isBackgroundMusicPaused tells it from a
    // stopped one.
    return m_musicPlaying && !m_musicPaused;
}

bool AudioEngine::isBackgroundMusicPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicPlaying && m_musicPaused;
}

bool AudioEngine::isBackgroundMusicLooping() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicPlaying && m_musicLoop;
}

std::string AudioEngine::currentBackgroundMusic() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Still set while paused, empty once stopped.
    return m_musicPath;
}

std::string AudioEngine::loadedBackgroundMusic() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadedMusic;
}

float AudioEngine::getBackgroundMusicVolume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_musicVolume;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicVolume = clampVolume(volume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Effect effect;
    effect.id = m_nextEffectId++;
    // When the counter wraps, 0 is skipped and numbering restarts at 1.
    if (m_nextEffectId == 0)
        m_nextEffectId = 1;
    effect.path = path;
    effect.loop = loop;
    // Pitch, pan and gain are stored as given; unlike the two volumes they are not clamped.
    effect.pitch = pitch;
    effect.pan = pan;
    effect.gain = gain;
    // A long session plays thousands of effects: forget the oldest finished ones past a bound.
    constexpr size_t kHistory = 4096;
    // At the bound each new effect pushes out one stopped entry, the earliest started, and the
    // rest keep their order. Playing and paused entries are never dropped, so their ids stay
    // usable; if nothing is stopped, the list grows past 4096.
    if (m_effects.size() >= kHistory) {
        auto firstStopped = std::find_if(m_effects.begin(), m_effects.end(),
                                         [](const Effect& e) { return e.state == EffectState::Stopped; });
        if (firstStopped != m_effects.end())
            m_effects.erase(firstStopped);
    }
    m_effects.push_back(effect);
    return effect.id;
}

void AudioEngine::preloadEffect(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Keeps each path once, in the order of first preload, so one unload is enough however often
    // it was preloaded.
    if (std::find(m_preloaded.begin(), m_preloaded.end(), path) == m_preloaded.end())
        m_preloaded.push_back(path);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown path changes nothing, and effects already started from this path are left as they
    // are.
    m_preloaded.erase(std::remove(m_preloaded.begin(), m_preloaded.end(), path), m_preloaded.end());
}

// The caller must hold m_mutex, and use the pointer only under that same lock: adding or erasing
// an effect can move the vector's elements. Null means the id was never given out or its entry has
// been dropped.
AudioEngine::Effect* AudioEngine::findLocked(unsigned id)
{
    for (Effect& effect : m_effects)
        if (effect.id == id)
            return &effect;
    return nullptr;
}

void AudioEngine::stopEffect(unsigned id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Works from any state, and an unknown id is ignored.
    if (Effect* effect = findLocked(id))
        effect->state = EffectState::Stopped;
}

void AudioEngine::pauseEffect(unsigned id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a playing effect can be paused. Otherwise a stopped one could become Paused and be
    // brought back by resumeEffect.
    if (Effect* effect = findLocked(id); effect && effect->state == EffectState::Playing)
        effect->state = EffectState::Paused;
}

void AudioEngine::resumeEffect(unsigned id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A stopped effect stays stopped; it has to be started anew and gets a new id.
    if (Effect* effect = findLocked(id); effect && effect->state == EffectState::Paused)
        effect->state = EffectState::Playing;
}

void AudioEngine::stopAllEffects()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Effect& effect : m_effects)
        effect.state = EffectState::Stopped;
}

void AudioEngine::pauseAllEffects()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Effect& effect : m_effects)
        if (effect.state == EffectState::Playing)
            effect.state = EffectState::Paused;
}

void AudioEngine::resumeAllEffects()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Does not remember who paused an effect: one paused singly with pauseEffect before
    // pauseAllEffects resumes here as well.
    for (Effect& effect : m_effects)
        if (effect.state == EffectState::Paused)
            effect.state = EffectState::Playing;
}

float AudioEngine::getEffectsVolume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_effectsVolume;
}

void AudioEngine::setEffectsVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept apart from each effect's gain, which does not change with it.
    m_effectsVolume = clampVolume(volume);
}

std::vector<AudioEngine::Effect> AudioEngine::effectsStarted() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller can read it without the lock. It holds stopped effects too, as
    // far as the history still has them.
    return m_effects;
}

std::vector<AudioEngine::Effect> AudioEngine::effectsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Effect> playing;
    // Paused effects are left out along with stopped ones.
    for (const Effect& effect : m_effects)
        if (effect.state == EffectState::Playing)
            playing.push_back(effect);
    return playing;
}

std::vector<std::string> AudioEngine::preloadedEffects() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_preloaded;
}

AudioEngine::Effect AudioEngine::effect(unsigned id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Searches by itself because findLocked is not const.
    for (const Effect& effect : m_effects)
        if (effect.id == id)
            return effect;
    // An unknown or dropped id gives a default-built Effect, so callers should compare its id with
    // the one they asked for.
    return Effect{};
}

} // namespace engine
