#!/usr/bin/env bash
# Synthesises every sound of the game with sox into assets/sounds: mono 16-bit WAV at 22050 Hz.
# Nothing is sampled; each sound is built here from tones, noise, filters and envelopes, so running
# this again gives the same files. Usage: scripts/make-sounds.sh [output folder]
set -euo pipefail
command -v sox >/dev/null || { echo "make-sounds.sh needs sox (Debian: apt-get install sox)" >&2; exit 1; }
OUT="${1:-$(dirname "$0")/../assets/sounds}"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
FMT=(-r 22050 -c 1 -b 16)

# synth NAME SOX-EFFECTS...: one sound from nothing, normalised to a peak of -1 dB.
synth() {
  local name="$1"
  shift
  sox -R -n "${FMT[@]}" "$TMP/$name.wav" "$@"
  sox -R "$TMP/$name.wav" "${FMT[@]}" "$OUT/$name.wav" norm -1
}
# mix NAME PARTS...: the parts (in $TMP) played together.
mix() {
  local name="$1"
  shift
  local parts=()
  for p in "$@"; do parts+=(-v 0.6 "$TMP/$p.wav"); done
  sox -R -m "${parts[@]}" "${FMT[@]}" "$OUT/$name.wav" norm -1
}
# part NAME SOX-EFFECTS...: a piece for mix or join, left in $TMP.
part() {
  local name="$1"
  shift
  sox -R -n "${FMT[@]}" "$TMP/$name.wav" "$@"
}
# join NAME PARTS...: the parts one after another.
join() {
  local name="$1"
  shift
  local parts=()
  for p in "$@"; do parts+=("$TMP/$p.wav"); done
  sox -R "${parts[@]}" "${FMT[@]}" "$OUT/$name.wav" norm -1
}

# Drawing: a pen scratching paper (a seamless loop), the ink running dry, clearing, the gun forming,
# the tutorial hand's tick.
synth ink_scratch synth 0.6 brownnoise synth 0.6 sine amod 23 60 gain -6 highpass 1800 lowpass 5200 tremolo 11 40 fade q 0.02 0.6 0.02
synth ink_empty synth 0.35 sine 520-180 synth 0.35 sine amod 30 fade 0 0.35 0.2
synth clear synth 0.3 pinknoise gain -6 highpass 700 lowpass 6000 fade q 0.01 0.3 0.25
part done_a synth 0.5 sine 392 fade 0 0.5 0.4
part done_b synth 0.5 sine 587 delay 0.07 fade 0 0.5 0.35
part done_c synth 0.5 sine 784 delay 0.14 fade 0 0.5 0.3
part done_d synth 0.5 pinknoise gain -6 lowpass 1200 fade q 0.005 0.5 0.45 vol 0.3
mix done done_a done_b done_c done_d
synth tutorial_tick synth 0.05 sine 1800 fade 0 0.05 0.045

# Weapons: four shots, from the pistol's crack to the launcher's thump.
part pistol_a synth 0.25 whitenoise gain -6 lowpass 3500 fade 0 0.25 0.22
part pistol_b synth 0.25 sine 180-60 fade 0 0.25 0.2
mix shot_pistol pistol_a pistol_b
part rifle_a synth 0.16 whitenoise gain -6 highpass 400 lowpass 5000 fade 0 0.16 0.14
part rifle_b synth 0.16 square 140-70 gain -6 lowpass 900 fade 0 0.16 0.12 vol 0.5
mix shot_rifle rifle_a rifle_b
part mg_a synth 0.22 brownnoise gain -6 lowpass 2200 fade 0 0.22 0.2
part mg_b synth 0.22 sine 95-45 fade 0 0.22 0.18
part mg_c synth 0.04 whitenoise gain -6 highpass 3000 fade 0 0.04 0.035 vol 0.6
mix shot_machine_gun mg_a mg_b mg_c
part gl_a synth 0.4 sine 120-40 fade 0 0.4 0.35
part gl_b synth 0.4 pinknoise gain -6 lowpass 600 fade 0 0.4 0.3 vol 0.6
mix shot_grenade gl_a gl_b

# Hits and blasts.
part ht_a synth 0.18 brownnoise gain -6 lowpass 900 fade 0 0.18 0.16
part ht_b synth 0.18 sine 210-90 fade 0 0.18 0.15
mix hit_titan ht_a ht_b
part hs_a synth 0.12 whitenoise gain -6 highpass 1500 fade 0 0.12 0.11
part hs_b synth 0.12 sine 2400-1100 fade 0 0.12 0.1 vol 0.4
mix hit_stone hs_a hs_b
part bl_a synth 1.2 brownnoise gain -6 lowpass 500 fade 0 1.2 1.1
part bl_b synth 1.2 sine 70-30 fade 0 1.2 1.0
part bl_c synth 0.15 whitenoise gain -6 lowpass 4000 fade 0 0.15 0.13 vol 0.7
mix blast bl_a bl_b bl_c
part pl_a synth 0.3 brownnoise gain -6 lowpass 1400 fade 0 0.3 0.25
part pl_b synth 0.06 whitenoise gain -6 highpass 1200 delay 0.09 fade 0 0.15 0.05 vol 0.5
mix piece_loose pl_a pl_b

# Titans: a heavy step, a fall, and the mini-boss's horn.
part fs_a synth 0.45 sine 55-32 fade 0.005 0.45 0.4
part fs_b synth 0.45 brownnoise gain -6 lowpass 300 fade 0 0.45 0.4 vol 0.7
mix footstep fs_a fs_b
part tf_a synth 1.6 brownnoise gain -6 lowpass 350 fade 0.05 1.6 1.2
part tf_b synth 1.6 sine 60-25 fade 0.05 1.6 1.3
part tf_c synth 0.5 pinknoise gain -6 lowpass 2000 delay 0.6 fade 0 1.1 0.5 vol 0.5
mix titan_fall tf_a tf_b tf_c
part ba_a synth 1.8 sawtooth 73.4 lowpass 900 fade 0.2 1.8 0.6
part ba_b synth 1.8 sawtooth 110 lowpass 900 fade 0.3 1.8 0.6 vol 0.7
part ba_c synth 1.8 sine 36.7 fade 0.1 1.8 0.5
mix boss_arrival ba_a ba_b ba_c

# Air strike: ready, the plane passing over, a bomb whistling down and bursting.
part sr_a synth 0.15 square 660 lowpass 3000 fade 0 0.15 0.05
part sr_b synth 0.3 square 990 lowpass 3000 fade 0 0.3 0.2
join strike_ready sr_a sr_b
synth plane_pass synth 2.5 brownnoise synth 2.5 sawtooth mix 85-70 lowpass 1200 fade h 1.2 2.5 1.2
synth bomb_fall synth 1.0 sine 1500-500 fade 0.1 1.0 0.1 vol 0.6
part bb_a synth 0.9 brownnoise gain -6 lowpass 700 fade 0 0.9 0.8
part bb_b synth 0.9 sine 90-35 fade 0 0.9 0.75
mix bomb_burst bb_a bb_b

# Money.
part cn_a synth 0.09 sine 1319 fade 0 0.09 0.02
part cn_b synth 0.3 sine 1760 fade 0 0.3 0.28
join coin cn_a cn_b
synth money_tick synth 0.04 sine 2637 fade 0 0.04 0.035

# Result windows and buttons.
notes() {  # notes NAME LENGTH FREQ...: a phrase of plucked tones
  local name="$1" len="$2"
  shift 2
  local parts=() i=0
  for f in "$@"; do
    part "${name}_$i" synth "$len" pluck "$f" synth "$len" sine mix "$f" fade 0 "$len" "$(echo "$len * 0.7" | bc -l)"
    parts+=("${name}_$i")
    i=$((i + 1))
  done
  join "$name" "${parts[@]}"
}
notes win 0.16 523 659 784 1047
sox -R "$OUT/win.wav" "$TMP/win_tail.wav" pad 0 0.4 gain -6 reverb 40
sox -R "$TMP/win_tail.wav" "${FMT[@]}" "$OUT/win.wav" norm -1
notes lose 0.3 392 370 349 262
synth claim synth 0.35 sine 880-1760 synth 0.35 sine mix 1320 fade 0 0.35 0.25
synth click synth 0.03 square 1200 lowpass 4000 fade 0 0.03 0.025
notes upgrade 0.1 659 880 1175
synth upgrade_refused synth 0.25 square 150 gain -6 lowpass 1200 fade 0 0.25 0.05 tremolo 20 80

# Music: two loops over the same bass line. Calm for drawing, driving for battle.
melody() {  # melody NAME NOTE-LENGTH VOICE FREQ...: one voice of a loop
  local name="$1" len="$2" voice="$3"
  shift 3
  local parts=() i=0
  for f in "$@"; do
    if [ "$f" = 0 ]; then
      part "${name}_$i" trim 0 "$len"
    else
      part "${name}_$i" synth "$len" "$voice" "$f" fade 0.01 "$len" "$(echo "$len * 0.6" | bc -l)"
    fi
    parts+=("$TMP/${name}_$i.wav")
    i=$((i + 1))
  done
  sox -R "${parts[@]}" "$TMP/$name.wav"
}
melody calm_lead 0.5 sine 440 0 523 587 659 0 587 523 440 0 392 440 494 0 523 0
melody calm_bass 1.0 triangle 110 87.3 98 82.4 110 87.3 98 82.4
sox -R -m -v 0.5 "$TMP/calm_lead.wav" -v 0.7 "$TMP/calm_bass.wav" "${FMT[@]}" "$OUT/music_calm.wav" gain -6 lowpass 3000 norm -3
melody drive_lead 0.25 square 440 440 523 440 587 523 440 392 440 440 523 659 587 523 494 392 \
  440 440 523 440 587 523 440 392 330 392 440 523 494 440 392 330
melody drive_bass 0.25 sawtooth 110 0 110 110 87.3 0 87.3 87.3 98 0 98 98 82.4 0 82.4 98 \
  110 0 110 110 87.3 0 87.3 87.3 98 0 98 98 82.4 0 82.4 98
melody drive_kick 0.5 sine 60 60 60 60 60 60 60 60 60 60 60 60 60 60 60 60
sox -R -m -v 0.25 "$TMP/drive_lead.wav" -v 0.35 "$TMP/drive_bass.wav" -v 0.6 "$TMP/drive_kick.wav" "${FMT[@]}" \
  "$OUT/music_battle.wav" gain -6 lowpass 2500 norm -3

du -ch "$OUT"/*.wav | tail -1
