#pragma once

#include <vector>

#include "sound/Rng.h"
#include "sound/Wave.h"

namespace assetgen::sound {

// A tiny sequencer with a handful of soft instruments. A looping piece is exactly its beats long
// and every note that rings past the end carries over to the start, so the loop has no seam.
class Music {
 public:
  enum class Instrument { Marimba, Pluck, Bell, Pad, Bass, Kick, Shaker, Block, Clap };

  // `rng` varies the tune and the drums from piece to piece.
  Music(double bpm, int beats, bool loop, Rng rng);

  double beat() const { return beat_; }
  // Plays `note` (midi number; ignored by the drums) at `at` beats for `beats` beats.
  void play(Instrument instrument, double at, double beats, double note, double gain = 1);
  // Writing helpers over a chord sequence, each chord `perChord` beats long. The melody walks a
  // pentatonic scale over `key`, lands on chord tones, and answers its first half's rhythm in the
  // second half with new notes, so no phrase repeats within the piece.
  using Chords = std::vector<std::vector<int>>;
  void melody(Instrument instrument, const Chords& chords, double perChord, int key, double gain);
  void arpeggio(Instrument instrument, const Chords& chords, double perChord, double step,
                double gain);
  void bassLine(const Chords& chords, double perChord, double gain);
  void pads(const Chords& chords, double perChord, double gain);
  // Kick on the strong beats, a shaker on the eighths, `backbeat` on two and four.
  void groove(double beats, Instrument backbeat, double gain);
  // The finished piece with a little room around it.
  Wave finish(double room = 0.15);

 private:
  Wave voice(Instrument instrument, double seconds, double note);

  double beat_;
  double length_;
  bool loop_;
  Wave track_;
  Rng rng_;
};

}  // namespace assetgen::sound
