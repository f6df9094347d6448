"""The two music loops, chip-style arrangements of public-domain Christmas
songs: the game plays "Jingle Bells" (J. Pierpont, 1857), the title "Deck the
Halls" (traditional Welsh) with a bridge of our own.

A song is a few parts written in a small note language, rendered voice by
voice into one loop buffer. Anything that rings past the end of the loop is
folded back onto its beginning, and the echo is applied round the loop, so
the end runs into the start without a seam. Whole bars only, no fades.
"""

import re

import numpy as np

from . import audio
from .audio import SR, midi_hz

NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
               "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7), "dim": (0, 3, 6)}


def note_number(name):
    m = NOTE_RE.match(name)
    if not m:
        raise ValueError(name)
    letter, acc, octave = m.groups()
    n = NAMES[letter.upper()] + {"#": 1, "b": -1, "": 0}[acc]
    return 12 * (int(octave) + 1) + n


def parse_melody(text, start=0.0, bar_beats=4):
    """'D5:1.5 C5:.5 B4 A4 | ...' -> [(beat, length, midi)]. A length carries
    over to the notes after it; r is a rest; each bar must add up."""
    notes = []
    t = start
    dur = 1.0
    bar_start = start
    for tok in text.split():
        if tok == "|":
            if abs((t - bar_start) - bar_beats) > 1e-6:
                raise ValueError(f"bar at beat {bar_start} has {t - bar_start} beats: {text!r}")
            bar_start = t
            continue
        name, _, d = tok.partition(":")
        if d:
            dur = float(d)
        if name != "r":
            notes.append((t, dur, note_number(name)))
        t += dur
    if abs((t - bar_start) - bar_beats) > 1e-6 and t != bar_start:
        raise ValueError(f"last bar has {t - bar_start} beats: {text!r}")
    return notes, t


def parse_chords(text, start=0.0, bar_beats=4):
    """'G | C:2 G:2 | ...' -> [(beat, length, root pitch class, intervals)]."""
    out = []
    t = start
    for bar in text.split("|"):
        items = bar.split()
        if not items:
            continue
        bar_t = 0.0
        for it in items:
            name, _, d = it.partition(":")
            d = float(d) if d else bar_beats
            m = re.match(r"^([A-G])([#b]?)(.*)$", name)
            root = (NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]) % 12
            out.append((t + bar_t, d, root, CHORD_KINDS[m.group(3)]))
            bar_t += d
        if abs(bar_t - bar_beats) > 1e-6:
            raise ValueError(f"chord bar of {bar_t} beats: {bar!r}")
        t += bar_beats
    return out, t


def chord_at(chords, beat):
    for c in chords:
        if c[0] <= beat + 1e-9 < c[0] + c[1]:
            return c
    return chords[-1]


def pitch_near(pc, around):
    """The pitch of pitch class pc nearest to midi number around."""
    base = around - ((around - pc) % 12)
    return base if around - base <= 6 else base + 12


# --- voices ----------------------------------------------------------------------------

class Loop:
    """A stereo loop buffer of a whole number of beats."""

    def __init__(self, tempo, beats):
        self.spb = 60.0 / tempo * SR
        self.beats = beats
        self.n = int(round(beats * self.spb))
        self.buf = np.zeros((self.n, 2))
        self.echo_bus = np.zeros((self.n, 2))

    def at(self, beat):
        return int(round(beat * self.spb))

    def add(self, beat, sig, pan=0.0, gain=1.0, echo=0.0):
        """Mix a mono signal in from beat on, wrapping round the loop."""
        start = self.at(beat) % self.n
        left = gain * np.sqrt(0.5 * (1 - pan))
        right = gain * np.sqrt(0.5 * (1 + pan))
        pos = 0
        while pos < len(sig):
            s = (start + pos) % self.n
            k = min(len(sig) - pos, self.n - s)
            seg = sig[pos:pos + k]
            self.buf[s:s + k, 0] += seg * left
            self.buf[s:s + k, 1] += seg * right
            if echo:
                self.echo_bus[s:s + k, 0] += seg * left * echo
                self.echo_bus[s:s + k, 1] += seg * right * echo
            pos += k

    def mix(self, echo_beats=0.75, feedback=0.45):
        """The dry mix plus a ping-pong echo of the echo bus, round the loop."""
        d = self.at(echo_beats)
        out = self.buf.copy()
        tap = self.echo_bus
        for k in range(1, 5):
            tap = np.roll(tap, d, axis=0) * (feedback if k > 1 else 1.0)
            side = (k + 1) % 2
            out[:, side] += tap[:, 0] + tap[:, 1]
        return out


def pulse_note(midi, length, duty=0.25, vibrato=True, attack=0.004, decay=0.12,
               sustain=0.6, release=0.03, gate=0.9, bend_in=0.0):
    n = int(length + audio.seconds(release) + 8)
    f = np.full(n, midi_hz(midi))
    t = np.arange(n) / SR
    if vibrato:
        depth = np.clip((t - 0.16) / 0.2, 0, 1) * 0.0045
        f *= 1 + depth * np.sin(2 * np.pi * 5.6 * t)
    if bend_in:
        f *= 2 ** (-bend_in / 12 * np.exp(-t / 0.02))
    env = audio.adsr(n, attack, decay, sustain, release, gate=int(length * gate))
    return audio.pulse(f, n, duty) * env


def tri_note(midi, length, gate=0.85):
    rel = 0.02
    n = int(length + audio.seconds(rel) + 8)
    env = audio.adsr(n, 0.003, 0.08, 0.85, rel, gate=int(length * gate))
    return audio.triangle(midi_hz(midi), n) * env


def bell_note(midi, length):
    """Glockenspiel-like: a few inharmonic partials and a long decay."""
    n = int(max(length, 0.9 * SR))
    f = midi_hz(midi)
    out = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, 0.55), (2.76, 0.35, 0.18), (5.4, 0.12, 0.07),
                            (8.93, 0.05, 0.04)):
        out += amp * audio.sine(f * ratio, n) * audio.exp_decay(n, tau)
    att = min(n, audio.seconds(0.002))
    out[:att] *= np.linspace(0, 1, att)
    out[-64:] *= np.linspace(1, 0, 64)
    return out


class Drums:
    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)
        self.cache = {}

    def kick(self):
        n = audio.seconds(0.16)
        t = np.arange(n) / SR
        f = 48 + 120 * np.exp(-t / 0.025)
        body = audio.sine(f, n) * audio.exp_decay(n, 0.06)
        click = audio.noise(n, self.rng) * audio.exp_decay(n, 0.003) * 0.3
        return body + click

    def snare(self):
        n = audio.seconds(0.16)
        tone = audio.triangle(185, n, steps=0) * audio.exp_decay(n, 0.035) * 0.5
        nz = audio.noise(n, self.rng, hold=2) * audio.exp_decay(n, 0.05)
        nz = nz - np.convolve(nz, np.ones(6) / 6, mode="same")
        return tone + nz

    def hat(self):
        n = audio.seconds(0.05)
        nz = audio.noise(n, self.rng)
        nz = nz - np.convolve(nz, np.ones(3) / 3, mode="same")
        return nz * audio.exp_decay(n, 0.012)

    def sleigh(self, accent=1.0):
        """Sleigh bells: bright inharmonic partials shaken in a few quick hits."""
        n = audio.seconds(0.16)
        out = np.zeros(n)
        freqs = self.rng.uniform(4200, 9800, 9)
        phases = self.rng.uniform(0, 1, 9)
        tone = sum(audio.sine(f, n, p) for f, p in zip(freqs, phases)) / 3
        shake = np.zeros(n)
        for k, off in enumerate((0.0, 0.012, 0.026)):
            i = audio.seconds(off)
            shake[i:] += (0.9 ** k) * audio.exp_decay(n - i, 0.03)
        nz = audio.noise(n, self.rng)
        nz = nz - np.convolve(nz, np.ones(4) / 4, mode="same")
        out = (tone * 0.7 + nz * 0.5) * shake * accent
        return out

    def get(self, name, variant):
        key = (name, variant)
        if key not in self.cache:
            self.cache[key] = getattr(self, name)()
        return self.cache[key]


def play_melody(loop, notes, voice, gain, pan=0.0, echo=0.0, transpose=0, **kw):
    for beat, dur, m in notes:
        length = dur * loop.spb
        if voice == "pulse":
            sig = pulse_note(m + transpose, length, **kw)
        elif voice == "bell":
            sig = bell_note(m + transpose, length)
        else:
            sig = tri_note(m + transpose, length)
        loop.add(beat, sig, pan, gain, echo)


def harmony_below(notes, chords, lowest=55):
    """A second voice on the nearest chord tone below each melody note."""
    out = []
    for beat, dur, m in notes:
        _, _, root, kind = chord_at(chords, beat)
        cands = [p for p in range(m - 9, m - 2) if (p - root) % 12 in kind]
        if cands and dur >= 0.5:
            p = max(cands)
            if p >= lowest:
                out.append((beat, dur, p))
    return out


def bass_line(chords, spb, style="bounce"):
    """Root and fifth on the beats, with a step up to the next chord."""
    notes = []
    for i, (beat, dur, root, kind) in enumerate(chords):
        r = pitch_near(root, 43)            # around G2
        fifth = r + 7 if r + 7 <= 52 else r - 5
        t = 0.0
        k = 0
        while t < dur - 1e-9:
            if style == "bounce":
                p = r if k % 2 == 0 else fifth
                notes.append((beat + t, 0.5, p))
                notes.append((beat + t + 0.5, 0.5, p + 12 if k % 2 == 0 else p))
            else:
                p = r if k % 2 == 0 else fifth
                notes.append((beat + t, 1.0, p))
            t += 1.0
            k += 1
    return notes


def arpeggio(chords, step=0.25, around=67, span=2):
    notes = []
    for beat, dur, root, kind in chords:
        base = pitch_near(root, around - 5)
        tones = [base + iv for iv in kind] + [base + 12]
        seq = tones[:span + 2] + tones[1:span + 1][::-1]
        t = 0.0
        k = 0
        while t < dur - 1e-9:
            notes.append((beat + t, step, seq[k % len(seq)]))
            t += step
            k += 1
    return notes


def drum_bar(loop, drums, beat, pattern, gains):
    """pattern: voice -> string of 16 sixteenths ('x' hit, 'o' soft hit, '.' none)."""
    for voice, steps in pattern.items():
        for i, ch in enumerate(steps):
            if ch == ".":
                continue
            acc = 1.0 if ch == "x" else 0.55
            loop.add(beat + i * 0.25, drums.get(voice, 0), 0.1 if voice == "sleigh" else 0.0,
                     gains[voice] * acc)


# --- the game loop: Jingle Bells ---------------------------------------------------------

JB_CHORUS = """
B4:1 B4 B4:2 | B4:1 B4 B4:2 | B4:1 D5 G4:1.5 A4:.5 | B4:4 |
C5:1 C5 C5:1.5 C5:.5 | C5:1 B4 B4 B4:.5 B4 | B4:1 A4 A4 B4 | A4:2 D5 |
B4:1 B4 B4:2 | B4:1 B4 B4:2 | B4:1 D5 G4:1.5 A4:.5 | B4:4 |
C5:1 C5 C5:1.5 C5:.5 | C5:1 B4 B4 B4:.5 B4 | D5:1 D5 C5 A4 | G4:3 r:1 |
"""
JB_CHORUS_CHORDS = "G | G | G | G | C | G | A7 | D7 | G | G | G | G | C | G | D7 | G"

JB_VERSE = """
D4:1 B4 A4 G4 | D4:3 D4:.5 D4 | D4:1 B4 A4 G4 | E4:4 |
E4:1 C5 B4 A4 | F#4:4 | D5:1 D5 C5 A4 | B4:4 |
D4:1 B4 A4 G4 | D4:3 D4:.5 D4 | D4:1 B4 A4 G4 | E4:3 E4:1 |
E4:1 C5 B4 A4 | D5:1 D5 D5 D5 | E5:1 D5 C5 A4 | G4:2 D5:2 |
"""
JB_VERSE_CHORDS = ("G | G | G | C | Am | D | D7 | G | G | G | G | C | Am | D7 | Am:2 D7:2 | "
                   "G:2 D7:2")

JB_INTRO = """
G5:.5 D5 B4 D5 G5 D5 B4 D5 | E5 C5 A4 C5 E5 C5 A4 C5 |
F#5 D5 A4 C5 F#5 D5 A4 C5 | B4:.5 D5 G5 D5 B4:2 |
"""
JB_INTRO_CHORDS = "G | C | D7 | G"


def game_music():
    tempo = 160
    sections = [("intro", 16), ("chorus", 64), ("verse", 64), ("chorus2", 64), ("outro", 16)]
    total = sum(b for _, b in sections)
    loop = Loop(tempo, total)
    drums = Drums(101)
    gains = {"kick": 0.42, "snare": 0.2, "hat": 0.05, "sleigh": 0.1}
    beat = 0.0
    for name, beats in sections:
        if name in ("intro", "outro"):
            chords, _ = parse_chords(JB_INTRO_CHORDS, beat)
            riff, _ = parse_melody(JB_INTRO, beat)
            play_melody(loop, riff, "pulse", 0.16, pan=0.25, echo=0.25, duty=0.125,
                        vibrato=False, decay=0.08, sustain=0.4, gate=0.7)
            if name == "outro":
                play_melody(loop, riff, "bell", 0.10, pan=-0.3, transpose=12)
        elif name == "verse":
            chords, _ = parse_chords(JB_VERSE_CHORDS, beat)
            mel, _ = parse_melody(JB_VERSE, beat)
            play_melody(loop, mel, "pulse", 0.26, pan=-0.05, echo=0.22, duty=0.5,
                        sustain=0.55)
            play_melody(loop, arpeggio(chords, 0.25, around=72), "pulse", 0.055, pan=0.45,
                        duty=0.125, vibrato=False, decay=0.05, sustain=0.3, gate=0.6)
        else:
            chords, _ = parse_chords(JB_CHORUS_CHORDS, beat)
            mel, _ = parse_melody(JB_CHORUS, beat)
            play_melody(loop, mel, "pulse", 0.3, pan=0.0, echo=0.2, duty=0.25)
            if name == "chorus2":
                play_melody(loop, harmony_below(mel, chords), "pulse", 0.15, pan=-0.4,
                            duty=0.5, vibrato=False, sustain=0.5)
                play_melody(loop, mel, "bell", 0.09, pan=0.4, transpose=12)
            else:
                play_melody(loop, arpeggio(chords, 0.5, around=70), "pulse", 0.07, pan=0.45,
                            duty=0.125, vibrato=False, decay=0.06, sustain=0.35, gate=0.6)
        play_melody(loop, bass_line(chords, loop.spb), "tri", 0.42)
        for bar in range(int(beats // 4)):
            b = beat + 4 * bar
            if name == "intro" and bar < 2:
                pat = {"sleigh": "x.o.x.o.x.o.x.o."}
            else:
                pat = {"kick": "x.......x.......", "snare": "....x.......x...",
                       "hat": "..o...o...o...o.", "sleigh": "x.o.x.o.x.o.x.o."}
                if name == "verse":
                    pat["kick"] = "x.....x.x......."
                if bar % 4 == 3 and name != "intro":
                    pat["snare"] = "....x.......x.oo"
            drum_bar(loop, drums, b, pat, gains)
        beat += beats
    return _master(loop.mix(echo_beats=0.75, feedback=0.4))


# --- the title loop: Deck the Halls --------------------------------------------------------

DECK = """
D5:1.5 C5:.5 B4:1 A4 | G4:1 A4 B4 G4 | A4:.5 B4 C5 A4 B4:1.5 A4:.5 | G4:1 F#4 G4:2 |
D5:1.5 C5:.5 B4:1 A4 | G4:1 A4 B4 G4 | A4:.5 B4 C5 A4 B4:1.5 A4:.5 | G4:1 F#4 G4:2 |
A4:1.5 B4:.5 C5:1 A4 | B4:1.5 C5:.5 D5:1 A4 | B4:.5 C#5 D5:1 E5:.5 F#5 G5:1 | F#5:1 E5 D5:2 |
D5:1.5 C5:.5 B4:1 A4 | G4:1 A4 B4 G4 | E5:.5 E5 E5 E5 D5:1.5 C5:.5 | B4:1 A4 G4:2 |
"""
DECK_CHORDS = ("G:3 D7:1 | G | D7:2 G:2 | D7:2 G:2 | G:3 D7:1 | G | D7:2 G:2 | D7:2 G:2 | "
               "D | G:2 D:2 | Em:1 A7:1 D:2 | A7:2 D:2 | G:3 D7:1 | G | C:2 D7:2 | "
               "G:1 D7:1 G:2")

BRIDGE = """
B4:1 E5 G5:1.5 F#5:.5 | E5:2 G4:1 C5 | D5:1.5 B4:.5 G4:1 B4 | A4:3 r:1 |
B4:1 E5 G5:1.5 A5:.5 | G5:1 E5 C5 E5 | C5:1 A4 D5 F#5 | G5:2 r:1 D5:1 |
"""
BRIDGE_CHORDS = "Em | C | G | D | Em | C | Am:2 D7:2 | G:2 D7:2"

TITLE_INTRO = """
G4:.5 B4 D5 G5 D5 B4 G4 B4 | C5 E5 G5 C6 G5 E5 C5 E5 |
A4 C5 D5 F#5 D5 C5 A4 F#4 | G4:1 B4 D5 r |
"""
TITLE_INTRO_CHORDS = "G | C | D7 | G"


def title_music():
    tempo = 112
    sections = [("intro", 16), ("deck", 64), ("bridge", 32), ("deck2", 64)]
    total = sum(b for _, b in sections)
    loop = Loop(tempo, total)
    drums = Drums(202)
    gains = {"kick": 0.34, "snare": 0.12, "hat": 0.04, "sleigh": 0.085}
    beat = 0.0
    for name, beats in sections:
        if name == "intro":
            chords, _ = parse_chords(TITLE_INTRO_CHORDS, beat)
            mel, _ = parse_melody(TITLE_INTRO, beat)
            play_melody(loop, mel, "bell", 0.2, pan=0.2)
            play_melody(loop, bass_line(chords, loop.spb, "walk"), "tri", 0.4)
        elif name == "bridge":
            chords, _ = parse_chords(BRIDGE_CHORDS, beat)
            mel, _ = parse_melody(BRIDGE, beat)
            play_melody(loop, mel, "bell", 0.26, pan=0.1)
            play_melody(loop, mel, "pulse", 0.08, pan=-0.2, echo=0.3, duty=0.5,
                        sustain=0.45, transpose=-12)
            play_melody(loop, arpeggio(chords, 0.5, around=64, span=2), "pulse", 0.06,
                        pan=-0.45, duty=0.25, vibrato=False, decay=0.1, sustain=0.3, gate=0.7)
            play_melody(loop, bass_line(chords, loop.spb, "walk"), "tri", 0.4)
        else:
            chords, _ = parse_chords(DECK_CHORDS, beat)
            mel, _ = parse_melody(DECK, beat)
            if name == "deck":
                play_melody(loop, mel, "pulse", 0.28, pan=0.0, echo=0.25, duty=0.5,
                            sustain=0.55)
                play_melody(loop, arpeggio(chords, 0.5, around=67), "pulse", 0.06, pan=0.45,
                            duty=0.125, vibrato=False, decay=0.06, sustain=0.3, gate=0.6)
            else:
                play_melody(loop, mel, "pulse", 0.26, pan=0.0, echo=0.25, duty=0.25)
                play_melody(loop, harmony_below(mel, chords), "pulse", 0.13, pan=-0.4,
                            duty=0.5, vibrato=False, sustain=0.5)
                play_melody(loop, mel, "bell", 0.1, pan=0.4, transpose=12)
                play_melody(loop, arpeggio(chords, 0.25, around=72), "pulse", 0.04, pan=0.5,
                            duty=0.125, vibrato=False, decay=0.05, sustain=0.25, gate=0.6)
            play_melody(loop, bass_line(chords, loop.spb, "walk"), "tri", 0.42)
        for bar in range(int(beats // 4)):
            b = beat + 4 * bar
            if name == "intro":
                pat = {"sleigh": "....x.......x..."}
            elif name == "bridge":
                pat = {"kick": "x.......x.......", "sleigh": "....x.......x...",
                       "hat": "..o...o...o...o."}
            else:
                pat = {"kick": "x.......x.......", "snare": "....x.......x...",
                       "sleigh": "..o.x.o...o.x.o."}
                if name == "deck2":
                    pat["hat"] = "o.o.o.o.o.o.o.o."
            drum_bar(loop, drums, b, pat, gains)
        beat += beats
    return _master(loop.mix(echo_beats=0.75, feedback=0.4))


def _master(mixdown):
    """Near full scale: the few drum peaks are rounded off by the limiter so the
    rest can sit 2 dB higher, with nothing above -1 dBFS."""
    return audio.soft_limit(audio.normalise_peak(mixdown, 1.0), -1.0)


def build():
    audio.save_mp3(game_music(), "bgm_zorvanti_xmax01.mp3", bitrate=112)
    audio.save_mp3(title_music(), "bgm_zorvanti_xmax02.mp3", bitrate=112)
