#!/usr/bin/env python3
"""Synthesises the program's two recordings as WAV files.

    make_sounds.py OUTPUT_FOLDER

writes OUTPUT_FOLDER/music.wav (the background tune, about 82 s, made to loop
without a seam) and OUTPUT_FOLDER/fx.wav (the completion sound, under a
second). Both are 44,100 Hz, 16-bit stereo. Plain Python, no packages: the
voices are those of an old sound chip (two pulse waves, a stepped triangle and
a noise generator), rendered note by note and mixed.
"""
import array
import math
import os
import sys
import wave

RATE = 44100
# 140 beats a minute in sixteenths: 4,725 samples each, so every bar boundary
# lands on a whole sample and the loop point is exact.
STEP = RATE * 60 // 140 // 4
BAR = 16 * STEP

NOTE_NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def midi(name):
    """'A4' -> 69; 'G#5' -> 80."""
    return 12 * (int(name[-1]) + 1) + NOTE_NAMES[name[:-1]]


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- Voices ------------------------------------------------------------------

def envelope(n, attack, release, decay_to=1.0):
    """Gain per sample: a short attack, a linear fall to `decay_to` and a release
    that reaches zero at the last sample, so no note ends in a click."""
    out = [0.0] * n
    a = max(1, min(attack, n // 2))
    r = max(1, min(release, n - a))
    for i in range(n):
        if i < a:
            g = i / a
        else:
            g = 1.0 + (decay_to - 1.0) * (i - a) / max(1, n - a)
        if i >= n - r:
            g *= (n - 1 - i) / r
        out[i] = g
    return out


def pulse(note, n, duty, vibrato=0.0):
    f = frequency(note)
    phase = 0.0
    out = [0.0] * n
    for i in range(n):
        # Vibrato only after the note has sounded a while, as a player would.
        wobble = 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE) if i > RATE // 8 else 1.0
        phase += f * wobble / RATE
        out[i] = 1.0 if (phase % 1.0) < duty else -1.0
    return out


def triangle(note, n):
    """A 16-step triangle: the grainy bass of the chip."""
    f = frequency(note)
    out = [0.0] * n
    for i in range(n):
        p = (f * i / RATE) % 1.0
        level = int(p * 32) % 32
        step = level if level < 16 else 31 - level
        out[i] = step / 7.5 - 1.0
    return out


def noise(n, clock, seed=1):
    """15-bit shift-register noise, clocked `clock` times a second."""
    reg = seed
    out = [0.0] * n
    value = 1.0
    acc = 0.0
    for i in range(n):
        acc += clock / RATE
        while acc >= 1.0:
            acc -= 1.0
            bit = (reg ^ (reg >> 1)) & 1
            reg = (reg >> 1) | (bit << 14)
            value = 1.0 if reg & 1 else -1.0
        out[i] = value
    return out


_cache = {}


def voice(kind, note, n):
    key = (kind, note, n)
    if key in _cache:
        return _cache[key]
    if kind == "lead":
        wave_ = pulse(note, n, 0.25, vibrato=0.004)
        env = envelope(n, 60, 400, 0.7)
    elif kind == "echo":
        wave_ = pulse(note, n, 0.25)
        env = envelope(n, 60, 400, 0.5)
    elif kind == "arp":
        wave_ = pulse(note, n, 0.125)
        env = envelope(n, 30, 200, 0.4)
    elif kind == "bass":
        wave_ = triangle(note, n)
        env = envelope(n, 40, 300, 0.9)
    else:
        raise ValueError(kind)
    samples = [w * g for w, g in zip(wave_, env)]
    _cache[key] = samples
    return samples


def drum(kind):
    if kind in _cache:
        return _cache[kind]
    if kind == "kick":
        n = int(0.11 * RATE)
        out = []
        phase = 0.0
        for i in range(n):
            f = 50.0 + 110.0 * math.exp(-i / (0.025 * RATE))
            phase += f / RATE
            p = phase % 1.0
            tri = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
            out.append(tri * (1.0 - i / n) ** 1.5)
    elif kind == "snare":
        n = int(0.14 * RATE)
        hiss = noise(n, 13000.0, seed=0x5A5)
        out = [h * math.exp(-i / (0.035 * RATE)) * (1.0 - i / n) for i, h in enumerate(hiss)]
    elif kind == "hat":
        n = int(0.035 * RATE)
        hiss = noise(n, 40000.0, seed=0x1F)
        out = [h * (1.0 - i / n) ** 2 for i, h in enumerate(hiss)]
    else:
        raise ValueError(kind)
    _cache[kind] = out
    return out


# --- Score -------------------------------------------------------------------

CHORDS = {
    "Am": ("A", [0, 3, 7, 12]), "F": ("F", [0, 4, 7, 12]), "C": ("C", [0, 4, 7, 12]),
    "G": ("G", [0, 4, 7, 12]), "Dm": ("D", [0, 3, 7, 12]), "E": ("E", [0, 4, 7, 12]),
    "Em": ("E", [0, 3, 7, 12]),
}


def parse(line):
    """'E5:3 R:1 A5:2' -> [(note or None, sixteenths), ...]; a bar is 16."""
    notes = []
    for token in line.split():
        name, length = token.split(":")
        notes.append((None if name == "R" else midi(name), int(length)))
    if sum(length for _, length in notes) != 16:
        raise ValueError("bar is not 16 sixteenths: " + line)
    return notes


MELODY_A = [
    "E5:3 E5:1 A5:2 G5:2 E5:4 C5:2 D5:2",
    "F5:3 E5:1 D5:2 C5:2 A4:6 C5:2",
    "E5:3 G5:1 G5:2 E5:2 C5:4 D5:2 E5:2",
    "D5:6 B4:2 G4:4 B4:2 D5:2",
    "E5:3 E5:1 A5:2 B5:2 C6:4 B5:2 A5:2",
    "A5:3 G5:1 F5:2 E5:2 F5:4 A5:4",
    "G5:2 E5:2 C5:2 E5:2 G5:3 A5:1 G5:2 E5:2",
    "D5:4 B4:2 G4:2 B4:2 D5:2 G5:4",
]
CHORDS_A = ["Am", "F", "C", "G", "Am", "F", "C", "G"]

MELODY_B = [
    "F5:4 A5:4 D6:4 C6:2 A5:2",
    "C6:3 B5:1 A5:4 E5:4 A5:4",
    "G#5:4 B5:4 E6:3 D6:1 B5:4",
    "C6:6 A5:2 E5:8",
    "D5:2 F5:2 A5:2 D6:2 C6:2 A5:2 F5:2 A5:2",
    "E5:2 A5:2 C6:2 E6:2 D6:2 C6:2 B5:2 A5:2",
    "G#5:3 A5:1 B5:4 D6:4 E6:4",
    "E6:6 D6:2 B5:4 G#5:4",
]
CHORDS_B = ["Dm", "Am", "E", "Am", "Dm", "Am", "E", "E"]

MELODY_C = [
    "A5:8 C6:8", "B5:8 D6:8", "G5:8 B5:4 E6:4", "C6:12 R:4",
    "A5:4 C6:4 F6:8", "G6:4 F6:4 D6:8", "E6:4 D6:4 B5:4 G5:4", "A5:16",
]
CHORDS_C = ["F", "G", "Em", "Am", "F", "G", "Em", "Am"]

# The last bar turns to E major, which leads back into the A minor of bar one.
MELODY_END = MELODY_A[:7] + ["B4:2 D5:2 E5:2 G#5:2 B5:4 G#5:4"]
CHORDS_END = CHORDS_A[:7] + ["E"]

# (melody, chords, echo on, drums: "full" or "light")
SECTIONS = [
    (MELODY_A, CHORDS_A, False, "full"),
    (MELODY_A, CHORDS_A, True, "full"),
    (MELODY_B, CHORDS_B, False, "full"),
    (MELODY_B, CHORDS_B, True, "full"),
    (MELODY_C, CHORDS_C, False, "light"),
    (MELODY_END, CHORDS_END, True, "full"),
]

# Mix: (gain, left share). Sounds a little wider than the mono chip, not more.
MIX = {"lead": (0.30, 0.58), "echo": (0.12, 0.30), "arp": (0.11, 0.40), "bass": (0.34, 0.50),
       "kick": (0.40, 0.50), "snare": (0.20, 0.48), "hat": (0.09, 0.55)}


class Track:
    def __init__(self, length):
        self.left = array.array("d", bytes(8 * length))
        self.right = array.array("d", bytes(8 * length))
        self.length = length

    def add(self, start, samples, part):
        gain, share = MIX[part]
        gl, gr = gain * share * 2, gain * (1 - share) * 2
        for i, s in enumerate(samples):
            # A tail past the end continues at the start: the loop has no seam.
            at = (start + i) % self.length
            self.left[at] += s * gl
            self.right[at] += s * gr


def render_music():
    bars = sum(len(section[0]) for section in SECTIONS)
    track = Track(bars * BAR)
    bar_index = 0
    for melody, chords, echo, drums in SECTIONS:
        for line, chord in zip(melody, chords):
            start = bar_index * BAR
            at = start
            for note, length in parse(line):
                if note is not None:
                    n = length * STEP
                    gate = n - STEP // 6  # a little air between notes
                    track.add(at, voice("lead", note, gate), "lead")
                    if echo:
                        track.add(at + STEP * 3 // 2, voice("echo", note - 12 if note > 84 else note, gate), "echo")
                at += length * STEP
            root, steps = CHORDS[chord]
            base = midi(root + "4")
            if base > midi("D#5") - 12:
                base -= 12
            for k in range(16):
                track.add(start + k * STEP, voice("arp", base + steps[k % 4], STEP - 200), "arp")
            low = midi(root + "2")
            for k in range(8):
                track.add(start + k * 2 * STEP, voice("bass", low + (12 if k % 2 else 0), 2 * STEP - 300), "bass")
            for beat in range(4):
                t = start + beat * 4 * STEP
                if drums == "full" or beat == 0:
                    if beat in (0, 2):
                        track.add(t, drum("kick"), "kick")
                if drums == "full" and beat in (1, 3):
                    track.add(t, drum("snare"), "snare")
                track.add(t + 2 * STEP, drum("hat"), "hat")
            bar_index += 1
    return track


def render_fx():
    """A rising arpeggio in C major that settles on a ringing chord."""
    length = int(0.95 * RATE)
    track = Track(length + RATE)  # room for the ring; trimmed below
    step = int(0.055 * RATE)
    notes = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    for k, name in enumerate(notes):
        n = step + 400 if k < len(notes) - 1 else length - k * step
        samples = pulse(midi(name), n, 0.5 if k % 2 else 0.25)
        env = envelope(n, 40, 500, 0.6) if k < len(notes) - 1 else envelope(n, 40, n // 2, 0.3)
        track.add(k * step, [s * g for s, g in zip(samples, env)], "lead")
    for k, name in enumerate(["C5", "G5", "E6"]):
        start = len(notes) * step // 2 + k * step
        n = length - start
        samples = pulse(midi(name), n, 0.125)
        env = envelope(n, 60, n * 2 // 3, 0.4)
        track.add(start, [s * g for s, g in zip(samples, env)], "arp")
    track.left = track.left[:length]
    track.right = track.right[:length]
    track.length = length
    return track


def write_wav(path, track, peak_db):
    peak = max(max(abs(v) for v in track.left), max(abs(v) for v in track.right), 1e-9)
    scale = 10 ** (peak_db / 20.0) * 32767 / peak
    frames = array.array("h", bytes(4 * track.length))
    for i in range(track.length):
        frames[2 * i] = int(round(track.left[i] * scale))
        frames[2 * i + 1] = int(round(track.right[i] * scale))
    if sys.byteorder != "little":
        frames.byteswap()
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames.tobytes())


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_sounds.py OUTPUT_FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "music.wav"), render_music(), -3.0)
    write_wav(os.path.join(folder, "fx.wav"), render_fx(), -2.0)


if __name__ == "__main__":
    main()
