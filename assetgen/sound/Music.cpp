/*
 * Turns notes timed in beats into one mixed track. play() has voice() synthesise a sound and mixes
 * it into track_; the writing helpers reach the track through play(), and finish() trims a piece
 * that does not loop and adds the reverb. The tune and the drum voices draw from the same rng_, so
 * the order of calls matters: a groove with wood blocks written before the melody leads to a
 * different tune.
 */
#include "sound/Music.h"

#include <algorithm>
#include <cmath>

#include "sound/Synth.h"

namespace assetgen::sound {

using Type = Biquad::Type;

// The members are initialised in the order they are declared, and length_ needs beat_ just as
// track_ needs length_. At 126 bpm, 64 beats make about 30.5 s.
Music::Music(double bpm, int beats, bool loop, Rng rng)
    : beat_(60.0 / bpm), length_(beats * beat_), loop_(loop), track_(length_), rng_(rng) {}

void Music::play(Instrument instrument, double at, double beats, double note, double gain) {
  const Wave sound = voice(instrument, beats * beat_, note);
  track_.mix(sound, at * beat_, gain, loop_);
}

Wave Music::finish(double room) {
  Wave out = track_;
  // Notes that ring past the end have made the track longer, so it is cut to length before the
  // reverb is added.
  if (!loop_) out.truncate(length_, 0.05);
  return reverb(out, room, loop_);
}

Wave Music::voice(Instrument instrument, double seconds, double note) {
  const double hz = midiHz(note);
  // Only Pluck, Pad and Bass look at `seconds`; the other voices have a fixed length however long
  // the note is.
  switch (instrument) {
    case Instrument::Marimba: {
      Wave w = tone(0.6, hz);
      Wave overtone = tone(0.6, hz * 4);
      hit(overtone, 0.001, 0.03);
      w.mix(overtone, 0, 0.25);
      return hit(w, 0.003, 0.18);
    }
    case Instrument::Pluck: {
      Wave w = tone(std::max(seconds, 0.3), hz, 0, Shape::Saw);
      // The cutoff opens at 7.5 times the pitch and falls towards 1.5 times, which makes the
      // bright attack of a plucked string. After 0.08 s it is at about 3.7 times.
      sweep(w, Type::LowPass, [=](double t) { return hz * (1.5 + 6 * std::exp(-t / 0.08)); });
      return hit(w, 0.004, 0.22);
    }
    case Instrument::Bell: {
      Wave w = bell(1.2, hz, 3.5, 1.6, 0.25);
      return hit(w, 0.002, 0.35);
    }
    case Instrument::Pad: {
      // The extra 0.4 s is the fade-out, so a chord dies away under the start of the next one.
      const double length = seconds + 0.4;
      // Two triangles 0.3 percent below and above the pitch beat slowly against each other, about
      // 2.6 times a second at 440 Hz.
      Wave w = tone(length, hz * 0.997, 0, Shape::Triangle);
      w.mix(tone(length, hz * 1.003, 0, Shape::Triangle)).mix(tone(length, hz * 2), 0, 0.2);
      filter(w, Type::LowPass, hz * 4);
      return fades(w, 0.25, 0.4);
    }
    case Instrument::Bass: {
      Wave w = tone(seconds, hz).mix(tone(seconds, hz, 0, Shape::Triangle), 0, 0.3);
      return fades(hit(w, 0.005, seconds * 0.6), 0, 0.03);
    }
    case Instrument::Kick: {
      Wave w = tone(0.25, 140, 45);
      return hit(w, 0.002, 0.07);
    }
    case Instrument::Shaker: {
      Wave w = noise(0.08, rng_);
      filter(w, Type::HighPass, 6000);
      return hit(w, 0.01, 0.02);
    }
    case Instrument::Block: {
      Wave w = tone(0.12, 900 + rng_.range(-20, 20));
      w.mix(noise(0.01, rng_), 0, 0.3);
      filter(w, Type::BandPass, 1000, 3);
      return hit(w, 0.001, 0.025);
    }
    case Instrument::Clap: {
      Wave w = noise(0.15, rng_);
      filter(w, Type::BandPass, 1500, 1.2);
      return hit(w, 0.002, 0.04);
    }
  }
  return Wave();
}

}  // namespace assetgen::sound

namespace assetgen::sound {

namespace {

// Pentatonic steps above the key.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

// Gives 20 notes from an octave below the key upwards; key 67 runs from 55 to 100. They must stay
// in rising order, because melody() steps through them by index.
std::vector<int> scaleOf(int key) {
  std::vector<int> notes;
  for (int octave = -1; octave <= 2; ++octave) {
    for (int step : kPentatonic) notes.push_back(key + 12 * octave + step);
  }
  return notes;
}

// Maps a note that may lie off the scale to a place on it. In key 67 a 72 lies between 71 and 74
// and goes to 71; on a tie the lower note wins.
size_t nearestIndex(const std::vector<int>& scale, int note) {
  size_t best = 0;
  for (size_t i = 0; i < scale.size(); ++i) {
    if (std::abs(scale[i] - note) < std::abs(scale[best] - note)) best = i;
  }
  return best;
}

// The chord tone (in any octave) nearest to `note`.
int nearestChordTone(const std::vector<int>& chord, int note) {
  // The chord must not be empty. For {60, 64, 67} and note 80 the answer is 79, the 67 an octave
  // up.
  int best = chord[0];
  for (int tone : chord) {
    for (int octave = -2; octave <= 2; ++octave) {
      const int candidate = tone + 12 * octave;
      if (std::abs(candidate - note) < std::abs(best - note)) best = candidate;
    }
  }
  return best;
}

// Each row adds up to 4, the quarters of one chord. A row with another sum would shift the notes
// of all later chords, since melody() adds the lengths up.
const std::vector<std::vector<double>> kRhythms = {
    {1, 1, 1, 1}, {0.5, 0.5, 1, 2},        {1.5, 0.5, 1, 1},
    {2, 1, 1},    {0.5, 0.5, 0.5, 0.5, 2}, {1, 0.5, 0.5, 2}};

}  // namespace

// Collects the phrases for all chords first, replaces the last one with a single long note, and
// only then plays them. There must be at least one chord.
void Music::melody(Instrument instrument, const Chords& chords, double perChord, int key,
                   double gain) {
  const std::vector<int> scale = scaleOf(key);
  // Rounded up, so the second half is never the longer one. With 16 chords, chord 8 takes the
  // rhythm of chord 0; with 5, chords 3 and 4 take those of 0 and 1.
  const size_t half = (chords.size() + 1) / 2;
  std::vector<size_t> rhythms;                               // per chord, an index into kRhythms
  std::vector<std::vector<std::pair<double, int>>> phrases;  // per chord: (length, note)
  int previous = key + 12;
  for (size_t c = 0; c < chords.size(); ++c) {
    // The second half answers the first in its rhythm, with notes of its own chords, so the
    // tune is recognisable without a phrase coming back within the piece.
    rhythms.push_back(c >= half ? rhythms[c - half] : rng_.next() % kRhythms.size());
    const auto& rhythm = kRhythms[rhythms.back()];
    std::vector<std::pair<double, int>> phrase;
    for (size_t n = 0; n < rhythm.size(); ++n) {
      int note = 0;
      // The first note of a chord and the long ones land on a chord tone, where a clash would be
      // heard most; the others wander along the scale. The cast cuts towards zero, so both -0.9
      // and 0.9 mean no shift.
      if (n == 0 || rhythm[n] >= 2) {
        note = nearestChordTone(chords[c], previous + static_cast<int>(rng_.range(-3, 4)));
      } else {
        // Signed, so that a step below the first note can go negative and be clamped instead of
        // wrapping round.
        const auto at =
            static_cast<long>(nearestIndex(scale, previous)) + static_cast<long>(rng_.range(-2, 3));
        note = scale[static_cast<size_t>(std::clamp(at, 0L, static_cast<long>(scale.size()) - 1))];
      }
      // Holds the tune between key + 5 and key + 21, 72 to 88 for key 67. The next note starts
      // from the clamped value, so the walk cannot drift away.
      note = std::clamp(note, key + 5, key + 21);
      // The rhythm counts quarters of a chord: 1.5 lasts 1.5 beats when a chord has 4 beats and
      // 0.75 when it has 2.
      phrase.emplace_back(rhythm[n] * perChord / 4, note);
      previous = note;
    }
    phrases.push_back(phrase);
  }
  // The tune ends at home.
  phrases.back() = {{perChord, nearestChordTone(chords.back(), key + 12)}};
  double at = 0;
  for (const auto& phrase : phrases) {
    for (const auto& [length, note] : phrase) {
      play(instrument, at, length, note, gain);
      at += length;
    }
  }
}

void Music::arpeggio(Instrument instrument, const Chords& chords, double perChord, double step,
                     double gain) {
  for (size_t c = 0; c < chords.size(); ++c) {
    const auto& chord = chords[c];
    const int count = static_cast<int>(perChord / step);
    for (int i = 0; i < count; ++i) {
      // Goes up the chord and down again without repeating the top or bottom note. Three notes
      // have a cycle of 4 and play 0, 1, 2, 1; four have a cycle of 6 and play 0, 1, 2, 3, 2, 1. A
      // single note gives a cycle of 0, which the max turns into 1 to avoid a remainder by zero.
      const size_t cycle = chord.size() * 2 - 2;
      size_t k = static_cast<size_t>(i) % std::max<size_t>(cycle, 1);
      if (k >= chord.size()) k = cycle - k;
      play(instrument, static_cast<double>(c) * perChord + i * step, step, chord[k],
           gain * (i % 2 == 0 ? 1.0 : 0.7));
    }
  }
}

void Music::bassLine(const Chords& chords, double perChord, double gain) {
  for (size_t c = 0; c < chords.size(); ++c) {
    // Takes the first note of the chord as its root, so chords must be written root first. Chord
    // {67, 71, 74} over 4 beats gives 43 and, two beats later, the fifth above it, 50.
    const int root = chords[c][0] - 24;
    const double at = static_cast<double>(c) * perChord;
    for (double b = 0; b < perChord; b += 2) {
      play(Instrument::Bass, at + b, 1.5, b == 0 ? root : root + 7, gain);
    }
  }
}

void Music::pads(const Chords& chords, double perChord, double gain) {
  for (size_t c = 0; c < chords.size(); ++c) {
    for (int note : chords[c]) {
      play(Instrument::Pad, static_cast<double>(c) * perChord, perChord, note, gain);
    }
  }
}

void Music::groove(double beats, Instrument backbeat, double gain) {
  for (int b = 0; b < static_cast<int>(beats); ++b) {
    if (b % 2 == 0) play(Instrument::Kick, b, 1, 0, gain);
    if (b % 2 == 1) play(backbeat, b, 1, 0, gain * 0.6);
    play(Instrument::Shaker, b, 0.5, 0, gain * 0.35);
    play(Instrument::Shaker, b + 0.5, 0.5, 0, gain * 0.2);
  }
}

}  // namespace assetgen::sound
