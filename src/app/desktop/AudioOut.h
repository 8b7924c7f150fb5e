#pragma once
// The sound device: opened once, fed from the main thread by queueing a little ahead of playback.
// Where no device opens, SDL's silent "dummy" driver takes over, so the game runs the same either way.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_AudioDeviceEvent;

namespace app {

class AudioMixer;

class AudioOut {
public:
    static constexpr float kQueueAheadSeconds = 0.05f;

    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Initialises SDL audio. false only when even the dummy driver fails (the game then runs silent).
    bool Open();
    // Mixes enough to keep the queue kQueueAheadSeconds ahead; without a device, moves the voices on by
    // `seconds` so one-shot sources still finish.
    void Feed(AudioMixer& mixer, float seconds);
    // A device removed or added: losing the open one goes silent; the next output device added while
    // silent is opened (the system's default), so sound comes back without a restart.
    void HandleDeviceEvent(const SDL_AudioDeviceEvent& e);
    void Close();
    bool IsOpen() const { return device != 0; }
    uint32_t DeviceId() const { return device; }
    const std::string& DriverName() const { return driver; }

private:
    bool TryOpen();
    bool OpenDevice();

    uint32_t device = 0;
    std::string driver;
    std::vector<float> buffer;  // reused
    double advanceDebt = 0.0;   // fractional frames when running without a device
    bool deviceLost = false;    // the open device was removed; waiting for another
};

}  // namespace app
