#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into content/sounds/.

Every sound is built from oscillators, seeded noise and envelopes, so the output is the same on every run:
    python3 tools/synth_sounds.py           write content/sounds/*.wav
    python3 tools/synth_sounds.py --check   exit 1 when a committed file differs from what this script makes
All files are mono, 16-bit, 22050 Hz. Loops are cut to whole cycles or cross-faded so they repeat without a click.
"""
import io
import math
import random
import struct
import wave

import contentlib

RATE = 22050
TAU = 2.0 * math.pi


# ---- building blocks ----

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def osc(kind, phase):
    """One sample of a unit waveform at `phase` in cycles."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "triangle":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    raise ValueError(kind)


def tone(seconds, freq, kind="sine", sweep_to=None, vibrato=(0.0, 0.0)):
    """A tone whose frequency glides exponentially to `sweep_to`; vibrato is (rate Hz, depth as a ratio)."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / max(1, n - 1))
        if vibrato[1]:
            f *= 1.0 + vibrato[1] * math.sin(TAU * vibrato[0] * t)
        out.append(osc(kind, phase))
        phase += f / RATE
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(samples, cutoff, cutoff_end=None):
    """One-pole low-pass; the cut-off may glide linearly to `cutoff_end`."""
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / max(1, n - 1)
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def envelope(samples, attack=0.005, decay=None, release=0.01, hold=1.0):
    """Linear attack, then either exponential decay (time constant `decay`) or a hold level, then a release."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i, x in enumerate(samples):
        t = i / RATE
        g = min(1.0, i / a)
        if decay is not None:
            g *= math.exp(-max(0.0, t - attack) / decay)
        else:
            g *= hold
        if i > n - r:
            g *= (n - i) / r
        out.append(x * g)
    return out


def mix(*tracks, gains=None):
    n = max(len(t) for t in tracks)
    gains = gains or [1.0] * len(tracks)
    out = [0.0] * n
    for t, g in zip(tracks, gains):
        for i, x in enumerate(t):
            out[i] += x * g
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def add_at(buf, start, samples, gain=1.0, wrap=False):
    """Adds `samples` into `buf` from `start` seconds; with `wrap` the tail continues at the buffer's start."""
    s = int(round(start * RATE))
    n = len(buf)
    for i, x in enumerate(samples):
        j = s + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += x * gain


def crossfade_loop(samples, fade_seconds):
    """Folds the last `fade_seconds` over the start, so the end runs straight into the beginning."""
    f = int(fade_seconds * RATE)
    body = samples[:-f]
    tail = samples[-f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def normalise(samples, peak=0.8):
    m = max(1e-9, max(abs(x) for x in samples))
    return [x * peak / m for x in samples]


def note_freq(name):
    """'A4' -> 440 Hz; sharps as 'C#4'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2.0 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12.0)


# ---- vehicles ----

def engine_loop(rng):
    # Partials at whole hertz repeat exactly in one second; the rough noise is cross-faded.
    n = RATE
    base = [0.0] * n
    for i in range(n):
        t = i / RATE
        firing = 0.6 + 0.4 * math.sin(TAU * 40 * t)
        base[i] = firing * (0.6 * math.sin(TAU * 80 * t) + 0.35 * math.sin(TAU * 160 * t + 0.5)
                            + 0.2 * osc("saw", 120 * t) + 0.1 * math.sin(TAU * 240 * t))
    grit = crossfade_loop(lowpass(noise(1.1, rng), 600), 0.1)
    return normalise(mix(base, grit, gains=[1.0, 0.35]), 0.7)


def engine_idle_loop(rng):
    n = RATE
    base = [0.0] * n
    for i in range(n):
        t = i / RATE
        lump = 0.5 + 0.5 * math.sin(TAU * 6 * t) ** 2
        base[i] = lump * (0.7 * math.sin(TAU * 45 * t) + 0.3 * osc("triangle", 90 * t) + 0.15 * math.sin(TAU * 135 * t))
    grit = crossfade_loop(lowpass(noise(1.1, rng), 300), 0.1)
    return normalise(mix(base, grit, gains=[1.0, 0.3]), 0.65)


def skid_loop(rng):
    hiss = highpass(lowpass(noise(1.1, rng), 3500), 900)
    n = len(hiss)
    squeal = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += (950 + 60 * math.sin(TAU * 5 * t)) / RATE
        squeal.append(math.sin(TAU * phase) * (0.6 + 0.4 * math.sin(TAU * 3 * t)))
    return normalise(crossfade_loop(mix(hiss, squeal, gains=[1.0, 0.5]), 0.1), 0.6)


def hit_light(rng, pitch):
    thud = envelope(tone(0.25, 140 * pitch, "sine", sweep_to=60 * pitch), 0.002, decay=0.05)
    crack = envelope(lowpass(noise(0.25, rng), 2500 * pitch), 0.001, decay=0.025)
    return normalise(mix(thud, crack, gains=[1.0, 0.6]), 0.8)


def hit_heavy(rng):
    boom = envelope(tone(0.6, 90, "sine", sweep_to=35), 0.002, decay=0.15)
    crunch = envelope(lowpass(noise(0.6, rng), 1800, 400), 0.001, decay=0.09)
    metal = envelope(mix(tone(0.6, 523), tone(0.6, 797), tone(0.6, 1211)), 0.001, decay=0.08)
    return normalise(mix(boom, crunch, metal, gains=[1.0, 0.9, 0.15]), 0.9)


def explosion(rng):
    rumble = envelope(lowpass(noise(1.6, rng), 900, 120), 0.004, decay=0.45)
    boom = envelope(tone(1.6, 70, "sine", sweep_to=28), 0.003, decay=0.3)
    debris = envelope(highpass(noise(1.6, rng), 2000), 0.001, decay=0.06)
    return normalise(mix(rumble, boom, debris, gains=[1.0, 0.8, 0.3]), 0.9)


def nitro_whoosh(rng):
    air = envelope(lowpass(noise(0.9, rng), 400, 5000), 0.25, decay=0.5, release=0.2)
    roar = envelope(tone(0.9, 110, "saw", sweep_to=220), 0.2, decay=0.5, release=0.2)
    return normalise(mix(air, lowpass(roar, 900), gains=[1.0, 0.4]), 0.8)


def slow_down(rng):
    droop = envelope(tone(0.6, 440, "square", sweep_to=110), 0.005, decay=0.3)
    return normalise(lowpass(droop, 1800), 0.7)


def oil_splat(rng):
    splat = envelope(lowpass(noise(0.5, rng), 1200, 200), 0.002, decay=0.1)
    blub = envelope(tone(0.5, 200, "sine", sweep_to=90, vibrato=(18, 0.1)), 0.01, decay=0.12)
    return normalise(mix(splat, blub, gains=[1.0, 0.7]), 0.8)


def repair(rng):
    ratchet = silence(0.6)
    for k in range(6):
        add_at(ratchet, k * 0.08, envelope(highpass(noise(0.03, rng), 1500), 0.0005, decay=0.006))
    chime = envelope(mix(tone(0.6, 1046), tone(0.6, 1568)), 0.005, decay=0.15)
    add_at(ratchet, 0.0, chime, 0.25)
    return normalise(ratchet, 0.75)


def restore_full(rng):
    out = silence(1.0)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        add_at(out, k * 0.09, envelope(tone(0.5, note_freq(n), "triangle"), 0.005, decay=0.15))
    add_at(out, 0.0, envelope(lowpass(noise(1.0, rng), 300, 4000), 0.3, decay=0.3), 0.3)
    return normalise(out, 0.75)


def train_whistle(rng):
    chord = mix(tone(1.4, 370, "saw", vibrato=(5, 0.004)), tone(1.4, 466, "saw", vibrato=(5, 0.004)),
                tone(1.4, 554, "saw", vibrato=(5, 0.004)))
    breath = lowpass(noise(1.4, rng), 3000)
    return normalise(envelope(lowpass(mix(chord, breath, gains=[1.0, 0.3]), 2200), 0.08, release=0.3), 0.7)


# ---- boosters ----

def pickup(rng):
    out = silence(0.45)
    for k, f in enumerate([660, 880, 1320]):
        add_at(out, k * 0.06, envelope(tone(0.25, f, "square"), 0.002, decay=0.06), 0.5)
    return normalise(lowpass(out, 5000), 0.7)


def rocket_launch(rng):
    hiss = envelope(lowpass(noise(1.2, rng), 6000, 1500), 0.01, decay=0.5, release=0.2)
    thump = envelope(tone(1.2, 120, "sine", sweep_to=50), 0.002, decay=0.08)
    whine = envelope(tone(1.2, 300, "triangle", sweep_to=900), 0.05, decay=0.4, release=0.2)
    return normalise(mix(hiss, thump, whine, gains=[1.0, 0.8, 0.2]), 0.85)


def mine_beep(rng):
    out = silence(0.35)
    for k in range(2):
        add_at(out, k * 0.15, envelope(tone(0.08, 1760, "pulse"), 0.002, release=0.01))
    return normalise(lowpass(out, 6000), 0.6)


def ice_freeze(rng):
    out = silence(1.0)
    for k in range(14):
        f = rng.uniform(2000, 5000)
        add_at(out, k * 0.05 + rng.uniform(0, 0.02), envelope(tone(0.2, f), 0.001, decay=0.04), 0.4)
    crackle = envelope(highpass(noise(1.0, rng), 3000), 0.005, decay=0.3)
    return normalise(mix(out, crackle, gains=[1.0, 0.4]), 0.7)


def emp_zap(rng):
    buzz = tone(0.7, 60, "saw", sweep_to=30)
    arc = [x * (1.0 if rng.random() < 0.6 else 0.2) for x in highpass(noise(0.7, rng), 1500)]
    zap = envelope(tone(0.7, 2400, "square", sweep_to=200), 0.001, decay=0.12)
    return normalise(envelope(mix(buzz, arc, zap, gains=[0.8, 0.5, 0.4]), 0.002, decay=0.25), 0.85)


def shield_up(rng):
    hum = mix(tone(1.0, 220, "sine", sweep_to=330, vibrato=(7, 0.01)), tone(1.0, 331, "triangle", sweep_to=495))
    shimmer = lowpass(noise(1.0, rng), 200, 6000)
    return normalise(envelope(mix(hum, shimmer, gains=[1.0, 0.15]), 0.15, decay=0.5, release=0.3), 0.7)


def booster_spin(rng):
    out = silence(1.2)
    t = 0.0
    gap = 0.04
    while t < 1.1:
        add_at(out, t, envelope(tone(0.02, 1500, "square"), 0.0005, decay=0.005), 0.6)
        t += gap
        gap *= 1.12
    return normalise(out, 0.6)


# ---- interface ----

def click(rng):
    return normalise(envelope(highpass(noise(0.03, rng), 2000), 0.0005, decay=0.004), 0.6)


def button_click(rng):
    body = envelope(tone(0.08, 1200, "triangle", sweep_to=800), 0.001, decay=0.015)
    return normalise(mix(body, click(rng), gains=[1.0, 0.4]), 0.7)


def button_click_disabled(rng):
    return normalise(envelope(lowpass(tone(0.12, 180, "square", sweep_to=140), 900), 0.002, decay=0.03), 0.6)


def coin(rng):
    return normalise(concat(envelope(tone(0.07, 988, "square"), 0.001, release=0.005),
                            envelope(tone(0.3, 1319, "square"), 0.001, decay=0.1)), 0.5)


def countdown_beep(rng):
    return normalise(envelope(tone(0.22, 880, "triangle"), 0.003, release=0.04), 0.7)


def countdown_go(rng):
    return normalise(envelope(mix(tone(0.8, 1760, "triangle"), tone(0.8, 880)), 0.003, decay=0.5, release=0.1), 0.75)


def wrong_way(rng):
    out = silence(0.6)
    for k in range(2):
        add_at(out, k * 0.3, envelope(tone(0.22, 330, "square", sweep_to=300), 0.003, release=0.03), 0.5)
    return normalise(lowpass(out, 2500), 0.7)


def item_show(rng):
    swish = envelope(lowpass(noise(0.35, rng), 800, 6000), 0.08, decay=0.1)
    ping = envelope(tone(0.35, 1568), 0.003, decay=0.08)
    return normalise(mix(swish, ping, gains=[0.6, 0.5]), 0.6)


def camera_shutter(rng):
    out = silence(0.25)
    add_at(out, 0.0, envelope(highpass(noise(0.04, rng), 1200), 0.0005, decay=0.008))
    add_at(out, 0.09, envelope(highpass(noise(0.05, rng), 800), 0.0005, decay=0.012))
    return normalise(out, 0.7)


def confetti(rng):
    pop = envelope(lowpass(noise(1.0, rng), 3000), 0.001, decay=0.03)
    sparkle = silence(1.0)
    for _ in range(24):
        add_at(sparkle, rng.uniform(0.05, 0.8), envelope(tone(0.1, rng.uniform(2500, 6000)), 0.001, decay=0.02), 0.3)
    return normalise(mix(pop, sparkle), 0.7)


def vehicle_buy(rng):
    out = silence(1.0)
    for k, n in enumerate(["G4", "C5", "E5", "G5"]):
        add_at(out, k * 0.08, envelope(tone(0.5, note_freq(n), "square"), 0.003, decay=0.15), 0.35)
    add_at(out, 0.32, coin(rng), 0.5)
    return normalise(lowpass(out, 5000), 0.75)


def vehicle_upgrade(rng):
    out = silence(0.8)
    for k, n in enumerate(["C5", "D5", "E5", "G5", "C6"]):
        add_at(out, k * 0.06, envelope(tone(0.3, note_freq(n), "triangle"), 0.003, decay=0.08), 0.5)
    return normalise(out, 0.75)


def gift_open(rng):
    rustle = envelope(highpass(lowpass(noise(0.6, rng), 5000), 700), 0.02, decay=0.15)
    pop = envelope(tone(0.6, 300, "sine", sweep_to=900), 0.002, decay=0.06)
    return normalise(mix(rustle, pop, gains=[0.7, 0.8]), 0.7)


def finish_fanfare(rng):
    out = silence(2.2)
    melody = [("C5", 0.0, 0.15), ("E5", 0.15, 0.15), ("G5", 0.3, 0.15), ("C6", 0.45, 0.5),
              ("G5", 0.95, 0.15), ("C6", 1.1, 1.0)]
    for n, start, length in melody:
        f = note_freq(n)
        add_at(out, start, envelope(lowpass(tone(length, f, "saw", vibrato=(6, 0.004)), 3000), 0.01, release=0.06),
               0.4)
        add_at(out, start, envelope(tone(length, f / 2, "square"), 0.01, release=0.06), 0.15)
    add_at(out, 1.1, envelope(lowpass(noise(1.0, rng), 6000), 0.002, decay=0.25), 0.2)
    return normalise(out, 0.8)


# ---- music ----

def music(beat, chords, lead, bass_pattern, drums, rng, lead_kind, pad_gain):
    """A loop of len(chords) bars of four beats; notes that ring past the end continue at the start.
    Lead notes are (note name or hertz, start beat, length in beats)."""
    bars = len(chords)
    buf = [0.0] * int(round(bars * 4 * beat * RATE))
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        freqs = [note_freq(n) for n in chord]
        pad = mix(*[tone(4 * beat, f, "triangle") for f in freqs])
        add_at(buf, t0, envelope(lowpass(pad, 1500), 0.3, release=0.3), pad_gain, wrap=True)
        for step, length in bass_pattern:
            add_at(buf, t0 + step * beat, envelope(tone(length * beat, freqs[0] / 4, "square"), 0.005, decay=0.25),
                   0.22, wrap=True)
    for n, start, length in lead:
        f = n if isinstance(n, float) else note_freq(n)
        add_at(buf, start * beat, envelope(tone(length * beat, f, lead_kind, vibrato=(5, 0.003)),
                                           0.01, decay=0.4, release=0.05), 0.18, wrap=True)
    for bar in range(bars):
        for kind, step in drums:
            t = (bar * 4 + step) * beat
            if kind == "kick":
                add_at(buf, t, envelope(tone(0.2, 110, "sine", sweep_to=45), 0.001, decay=0.06), 0.5, wrap=True)
            elif kind == "snare":
                add_at(buf, t, envelope(lowpass(noise(0.18, rng), 4500), 0.001, decay=0.05), 0.25, wrap=True)
            else:
                add_at(buf, t, envelope(highpass(noise(0.05, rng), 6000), 0.0005, decay=0.012), 0.15, wrap=True)
    return normalise(lowpass(buf, 7000), 0.6)


def music_menu_loop(rng):
    chords = [["C4", "E4", "G4"], ["G3", "B3", "D4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"]]
    lead = [("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 2), ("B5", 4, 1), ("G5", 5, 1), ("D5", 6, 2),
            ("C5", 8, 1), ("E5", 9, 1), ("A5", 10, 2), ("F5", 12, 1), ("A5", 13, 1), ("G5", 14, 2)]
    bass = [(0, 1.5), (2, 1.5)]
    drums = [("kick", 0), ("hat", 1), ("snare", 2), ("hat", 3)]
    return music(0.6, chords, lead, bass, drums, rng, "triangle", 0.12)


def music_race_loop(rng):
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"],
              ["A3", "C4", "E4"], ["F3", "A3", "C4"]]
    riff = ["A4", "C5", "E5", "A5", "G5", "E5", "C5", "E5"]
    lead = []
    for bar, shift in enumerate([0, -4, 3, -2, 0, -4]):
        for k, n in enumerate(riff):
            lead.append((note_freq(n) * 2 ** (shift / 12.0), bar * 4 + k * 0.5, 0.45))
    bass = [(k * 0.5, 0.45) for k in range(8)]
    drums = [("kick", 0), ("kick", 2), ("snare", 1), ("snare", 3)] + [("hat", k * 0.5) for k in range(8)]
    return music(0.4, chords, lead, bass, drums, rng, "pulse", 0.08)


SOUNDS = {
    "engine_loop": engine_loop,
    "engine_idle_loop": engine_idle_loop,
    "skid_loop": skid_loop,
    "hit_light_1": lambda rng: hit_light(rng, 1.0),
    "hit_light_2": lambda rng: hit_light(rng, 1.3),
    "hit_heavy": hit_heavy,
    "explosion": explosion,
    "nitro_whoosh": nitro_whoosh,
    "slow_down": slow_down,
    "oil_splat": oil_splat,
    "repair": repair,
    "restore_full": restore_full,
    "train_whistle": train_whistle,
    "pickup": pickup,
    "rocket_launch": rocket_launch,
    "mine_beep": mine_beep,
    "ice_freeze": ice_freeze,
    "emp_zap": emp_zap,
    "shield_up": shield_up,
    "booster_spin": booster_spin,
    "click": click,
    "button_click": button_click,
    "button_click_disabled": button_click_disabled,
    "coin": coin,
    "countdown_beep": countdown_beep,
    "countdown_go": countdown_go,
    "wrong_way": wrong_way,
    "item_show": item_show,
    "camera_shutter": camera_shutter,
    "confetti": confetti,
    "vehicle_buy": vehicle_buy,
    "vehicle_upgrade": vehicle_upgrade,
    "gift_open": gift_open,
    "finish_fanfare": finish_fanfare,
    "music_menu_loop": music_menu_loop,
    "music_race_loop": music_race_loop,
}


def wav_bytes(samples):
    frames = struct.pack("<%dh" % len(samples), *(max(-32768, min(32767, int(round(x * 32767)))) for x in samples))
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return buf.getvalue()


def main():
    for name, make in SOUNDS.items():
        contentlib.write_bytes("sounds/" + name + ".wav", wav_bytes(make(random.Random(name))))


if __name__ == "__main__":
    contentlib.start(__doc__)
    main()
    contentlib.finish()
