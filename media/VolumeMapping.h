#pragma once
// The logarithmic curves between the player's linear sliders and the audio
// renderer's hundredths of a decibel. Pure arithmetic, no platform headers.
namespace media {

// 0..10000 (silent..full) to -10000..0.
int LinearToVolume(int value);
// -10000..10000 to the renderer's balance; the sign is reversed, so +10000
// silences the right channel and -10000 the left.
int LinearToBalance(int value);

}  // namespace media
