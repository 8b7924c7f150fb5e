#include "app/desktop/AudioOut.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/audio/AudioMixer.h"
#include "app/audio/SoundClips.h"
#include "engine/ScopedEnvironment.h"

namespace {

SDL_Event DeviceEvent(uint32_t type, uint32_t which) {
    SDL_Event e{};
    e.type = type;
    e.adevice.type = type;
    e.adevice.which = which;
    e.adevice.iscapture = 0;
    return e;
}

// The silent driver stands in for a sound card; the events are what SDL sends when one is unplugged
// and when one appears.
TEST(AudioOut, ALostDeviceGoesSilentAndTheNextOneBringsSoundBack) {
    ScopedEnvironment env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    app::AudioOut out;
    ASSERT_TRUE(out.Open());
    ASSERT_TRUE(out.IsOpen());
    const app::SoundClipBank clips = app::SoundClipBank::Silent();
    app::AudioMixer mixer(clips);

    // Another device going away changes nothing.
    out.HandleDeviceEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED, 12345).adevice);
    EXPECT_TRUE(out.IsOpen());
    // A capture device appearing is not an output.
    SDL_Event capture = DeviceEvent(SDL_AUDIODEVICEADDED, 0);
    capture.adevice.iscapture = 1;

    out.HandleDeviceEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED, out.DeviceId()).adevice);
    EXPECT_FALSE(out.IsOpen());
    out.Feed(mixer, 0.1f);  // silent, and no crash on the closed device
    out.HandleDeviceEvent(capture.adevice);
    EXPECT_FALSE(out.IsOpen());
    out.HandleDeviceEvent(DeviceEvent(SDL_AUDIODEVICEADDED, 0).adevice);
    EXPECT_TRUE(out.IsOpen()) << "sound is back without a restart";
    out.Feed(mixer, 0.1f);
    out.Close();
    EXPECT_FALSE(out.IsOpen());
}

}  // namespace
