#!/usr/bin/env python3
"""Writes the game's sound effects and the wind loop as 16-bit mono WAV files.

Every sound is synthesised from sines and seeded noise, so a run of this script gives the
same bytes each time and the committed files can be checked against it:
    python3 tools/sounds/make_sounds.py assets/sounds
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100


def seconds(n):
    return int(n * RATE)


def envelope(i, n, attack, release):
    """Linear attack, exponential-ish release, both in samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / release) if release > 0 else 1.0
    return a * r * r


def lowpass(samples, cutoffs):
    """One-pole low-pass whose cutoff (Hz) may change per sample."""
    out, y = [], 0.0
    for x, fc in zip(samples, cutoffs):
        k = 1.0 - math.exp(-2.0 * math.pi * fc / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def tone(freq, n, harmonics=(1.0,)):
    return [sum(h * math.sin(2 * math.pi * freq * (k + 1) * i / RATE) for k, h in enumerate(harmonics))
            for i in range(n)]


def normalise(samples, peak=0.9):
    m = max(abs(s) for s in samples) or 1.0
    return [s * peak / m for s in samples]


def capture_whoosh(rng):
    n = seconds(0.4)
    cut = [300 + 2500 * math.sin(math.pi * i / n) for i in range(n)]
    s = lowpass(noise(n, rng), cut)
    return normalise([x * envelope(i, n, seconds(0.15), seconds(0.2)) for i, x in enumerate(s)], 0.8)


def coin_pickup(rng):
    out = []
    for freq, length in ((988.0, 0.08), (1319.0, 0.22)):
        n = seconds(length)
        t = tone(freq, n, (1.0, 0.3, 0.15))
        out += [x * envelope(i, n, seconds(0.003), n) for i, x in enumerate(t)]
    return normalise(out, 0.7)


def block_placed(rng):
    n = seconds(0.22)
    thud = [math.sin(2 * math.pi * (140 - 60 * i / n) * i / RATE) for i in range(n)]
    click = lowpass(noise(n, rng), [1800] * n)
    s = [(0.9 * a + 0.6 * b * math.exp(-i / seconds(0.01))) * math.exp(-i / seconds(0.06))
         for i, (a, b) in enumerate(zip(thud, click))]
    return normalise(s, 0.85)


def fish_splash(rng):
    n = seconds(0.5)
    cut = [4000 * math.exp(-i / seconds(0.15)) + 400 for i in range(n)]
    s = lowpass(noise(n, rng), cut)
    drops = [0.0] * n
    for start in (seconds(0.12), seconds(0.2), seconds(0.27)):
        for j in range(seconds(0.05)):
            if start + j < n:
                drops[start + j] += 0.4 * math.sin(2 * math.pi * (900 + 4000 * j / seconds(0.05)) * j / RATE) \
                    * math.exp(-j / seconds(0.012))
    s = [x * envelope(i, n, seconds(0.005), seconds(0.35)) + d for i, (x, d) in enumerate(zip(s, drops))]
    return normalise(s, 0.8)


def arpeggio(notes, step, tail, harmonics, peak):
    n = seconds(step * len(notes) + tail)
    out = [0.0] * n
    for k, freq in enumerate(notes):
        start = seconds(step * k)
        length = n - start
        t = tone(freq, length, harmonics)
        for i, x in enumerate(t):
            out[start + i] += x * envelope(i, length, seconds(0.005), length)
    return normalise(out, peak)


def upgrade_bought(rng):
    return arpeggio((523.25, 659.25, 783.99, 1046.5), 0.07, 0.25, (1.0, 0.4, 0.2), 0.75)


def button_tap(rng):
    n = seconds(0.06)
    t = tone(1200.0, n, (1.0, 0.2))
    return normalise([x * envelope(i, n, seconds(0.002), n) for i, x in enumerate(t)], 0.6)


def level_complete(rng):
    return arpeggio((523.25, 659.25, 783.99, 1046.5, 1318.5), 0.14, 0.8, (1.0, 0.5, 0.25, 0.12), 0.8)


def wind_loop(rng):
    n = seconds(4.0)
    fade = seconds(0.5)
    raw = noise(n + fade, rng)
    # Gusts: a slow swell of the cutoff and the level, whole cycles over the loop so it joins.
    cut = [350 + 250 * math.sin(2 * math.pi * 2 * i / n) for i in range(n + fade)]
    s = lowpass(lowpass(raw, cut), cut)
    gust = [0.7 + 0.3 * math.sin(2 * math.pi * 3 * i / n) for i in range(n + fade)]
    s = [x * g for x, g in zip(s, gust)]
    # The tail past the loop is folded onto its start, so the end runs into the beginning.
    looped = s[:n]
    for j in range(fade):
        w = j / fade
        looped[j] = s[n + j] * (1 - w) + s[j] * w
    return normalise(looped, 0.7)


SOUNDS = {
    "capture_whoosh": capture_whoosh,
    "coin_pickup": coin_pickup,
    "block_placed": block_placed,
    "fish_splash": fish_splash,
    "upgrade_bought": upgrade_bought,
    "button_tap": button_tap,
    "level_complete": level_complete,
    "wind_loop": wind_loop,
}


def write_wav(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def main(argv):
    if len(argv) != 2:
        print("usage: make_sounds.py OUT_DIR", file=sys.stderr)
        return 2
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        # One seed per sound: changing one sound leaves the others' bytes alone.
        rng = random.Random(name)
        write_wav(out / f"{name}.wav", make(rng))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
