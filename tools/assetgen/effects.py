"""Short sound effects, synthesised from chip voices and noise, each brought
to the same loudness and kept under -1 dBFS. Mono, 44.1 kHz."""

import numpy as np

from . import audio
from .audio import SR, midi_hz, seconds

rng = np.random.default_rng(7)


def _n(secs):
    return seconds(secs)


def _t(n):
    return np.arange(n) / SR


def _place(total, parts):
    """Mix (start seconds, signal) pairs into one buffer of total seconds."""
    out = np.zeros(_n(total))
    for start, sig in parts:
        i = _n(start)
        k = min(len(sig), len(out) - i)
        out[i:i + k] += sig[:k]
    return out


def _tone(midi, secs, duty=0.5, decay=None, sustain=0.7, release=0.03, voice="pulse"):
    n = _n(secs)
    f = midi_hz(midi)
    if voice == "pulse":
        sig = audio.pulse(f, n, duty)
    elif voice == "tri":
        sig = audio.triangle(f, n)
    else:
        sig = audio.sine(f, n)
    env = audio.adsr(n, 0.003, decay or secs * 0.3, sustain, release)
    return sig * env


def _bell(midi, secs, tau=0.4):
    n = _n(secs)
    f = midi_hz(midi)
    out = np.zeros(n)
    for ratio, amp, tt in ((1.0, 1.0, tau), (2.76, 0.3, tau * 0.35), (5.4, 0.1, tau * 0.15)):
        out += amp * audio.sine(f * ratio, n) * audio.exp_decay(n, tt)
    return audio.fade_in(out, 0.002)


def _lowpassed_noise(n, cutoff, hold=1):
    return audio.one_pole_lp(audio.noise(n, rng, hold), cutoff)


def land():
    """A short, soft thud."""
    n = _n(0.2)
    t = _t(n)
    f = 60 + 160 * np.exp(-t / 0.018)
    body = audio.triangle(f, n, steps=16) * audio.exp_decay(n, 0.045)
    thump = _lowpassed_noise(n, 900) * audio.exp_decay(n, 0.012) * 2.5
    return body + thump


def lines_vanish():
    """A bright upward sparkle with a whoosh."""
    parts = []
    for k, m in enumerate((72, 76, 79, 84, 88, 91)):
        parts.append((k * 0.04, _tone(m, 0.12, duty=0.25, decay=0.05, sustain=0.3) * 0.6))
    for k, m in enumerate((96, 100, 103, 108)):
        parts.append((0.22 + k * 0.05, _bell(m, 0.4, 0.15) * 0.35))
    n = _n(0.55)
    t = _t(n)
    sweep = audio.one_pole_hp(audio.noise(n, rng), 800 + 5000 * t / t[-1])
    whoosh = sweep * np.sin(np.pi * np.clip(t / 0.5, 0, 1)) ** 2 * 0.35
    parts.append((0.0, whoosh))
    return _place(0.7, parts)


def roulette_start():
    """A rising sweep with quickening ticks, ending on a bright ping."""
    n = _n(0.8)
    t = _t(n)
    f = 220 * 2 ** (2.2 * t / t[-1])
    sweep = audio.pulse(f, n, 0.125) * np.clip(t / 0.05, 0, 1) * (0.25 + 0.35 * t / t[-1])
    ticks = []
    at = 0.0
    gap = 0.11
    while at < 0.75:
        tk = audio.pulse(midi_hz(96), _n(0.018), 0.5) * audio.exp_decay(_n(0.018), 0.005)
        ticks.append((at, tk * 0.7))
        at += gap
        gap = max(0.035, gap * 0.82)
    ping = _bell(91, 0.5, 0.25) * 0.8
    return _place(1.2, [(0.0, sweep)] + ticks + [(0.78, ping), (0.78, _bell(98, 0.4, 0.15) * 0.3)])


def rotate():
    """A tiny two-step blip."""
    a = _tone(79, 0.035, duty=0.5, decay=0.02, sustain=0.8, release=0.005)
    b = _tone(86, 0.045, duty=0.5, decay=0.02, sustain=0.6, release=0.015)
    return _place(0.085, [(0.0, a), (0.035, b)])


def block_added():
    """Pop and a cheerful rising pair."""
    pop_n = _n(0.05)
    pop = audio.sine(600 * 2 ** (np.linspace(0, 1.2, pop_n)), pop_n) * audio.exp_decay(pop_n, 0.015)
    return _place(0.5, [(0.0, pop),
                        (0.04, _tone(84, 0.09, duty=0.25, sustain=0.6)),
                        (0.12, _tone(91, 0.3, duty=0.25, decay=0.1, sustain=0.5, release=0.12)),
                        (0.12, _bell(103, 0.35, 0.12) * 0.4)])


def dud():
    """A deflating, wobbly fall: nothing happened."""
    parts = []
    for k, (m, d) in enumerate(((70, 0.16), (69, 0.16), (68, 0.5))):
        n = _n(d)
        t = _t(n)
        f = midi_hz(m) * (1 + (0.02 * np.sin(2 * np.pi * 7 * t) * (t / d) if k == 2 else 0))
        if k == 2:
            f = f * 2 ** (-1.5 * np.clip((t - 0.2) / 0.3, 0, 1) / 12)
        sig = audio.pulse(f, n, 0.5) * 0.5 + audio.triangle(f / 2, n) * 0.5
        env = audio.adsr(n, 0.008, 0.06, 0.7, 0.08 if k == 2 else 0.02)
        parts.append((k * 0.18, sig * env))
    return _place(0.9, parts)


def missing_block():
    """A slide whistle dropping away."""
    n = _n(0.6)
    t = _t(n)
    f = 1400 * 2 ** (-2.3 * (t / t[-1]) ** 1.2) * (1 + 0.012 * np.sin(2 * np.pi * 9 * t))
    sig = audio.sine(f, n) * 0.7 + audio.pulse(f, n, 0.5) * 0.18
    env = audio.adsr(n, 0.02, 0.1, 0.85, 0.12)
    pop_n = _n(0.06)
    pop = audio.sine(180 * 2 ** (-np.linspace(0, 1, pop_n)), pop_n) * audio.exp_decay(pop_n, 0.02)
    return _place(0.72, [(0.0, sig * env), (0.6, pop)])


def snowman_warning():
    """A two-tone siren, four rounds."""
    n = _n(1.6)
    t = _t(n)
    half = 0.2
    hi = (np.floor(t / half) % 2) == 0
    target = np.where(hi, 880.0, 622.0)
    # Smooth the steps a little so the siren glides.
    k = _n(0.02)
    f = np.convolve(target, np.ones(k) / k, mode="same")
    f[:k] = 880.0
    sig = audio.pulse(f, n, 0.25) * 0.6 + audio.pulse(f * 1.005, n, 0.5) * 0.3
    env = audio.adsr(n, 0.01, 0.05, 0.9, 0.08)
    return sig * env


def fake_error():
    """A stern, made-up alert: a low two-note stab, twice."""
    def stab(m1, m2):
        a = _tone(m1, 0.18, duty=0.5, decay=0.1, sustain=0.5, release=0.05)
        b = _tone(m2, 0.18, duty=0.25, decay=0.1, sustain=0.5, release=0.05)
        c = _tone(m1 - 12, 0.18, voice="tri", decay=0.1, sustain=0.6, release=0.05)
        return a * 0.45 + b * 0.35 + c * 0.5
    return _place(0.6, [(0.0, stab(64, 70)), (0.2, stab(59, 65))])


def level_up():
    """A quick climbing arpeggio and a held, shimmering top."""
    parts = []
    for k, m in enumerate((72, 76, 79, 84, 88)):
        parts.append((k * 0.055, _tone(m, 0.09, duty=0.25, decay=0.04, sustain=0.6)))
    n = _n(0.55)
    t = _t(n)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 6 * t)
    top = (audio.pulse(midi_hz(91) * vib, n, 0.25) * 0.5
           + audio.pulse(midi_hz(88) * vib, n, 0.5) * 0.3)
    top *= audio.adsr(n, 0.005, 0.1, 0.6, 0.2)
    parts.append((0.28, top))
    parts.append((0.28, _bell(100, 0.5, 0.2) * 0.3))
    return _place(0.9, parts)


def all_clear():
    """A short fanfare: triplet call, a held chord, sparkles and a drum roll."""
    parts = []
    trip = 0.09
    for k in range(3):
        parts.append((k * trip, _tone(79, trip * 0.9, duty=0.25, decay=0.03, sustain=0.7)))
        parts.append((k * trip, _tone(76, trip * 0.9, duty=0.5, decay=0.03, sustain=0.5) * 0.5))
    parts.append((3 * trip, _tone(84, 0.28, duty=0.25, sustain=0.7)))
    parts.append((3 * trip, _tone(79, 0.28, duty=0.5, sustain=0.6) * 0.5))
    chord_at = 3 * trip + 0.3
    n = _n(1.1)
    t = _t(n)
    vib = 1 + 0.005 * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.3, 0, 1)
    env = audio.adsr(n, 0.01, 0.2, 0.7, 0.35)
    chord = (audio.pulse(midi_hz(88) * vib, n, 0.25) * 0.45
             + audio.pulse(midi_hz(84) * vib, n, 0.5) * 0.3
             + audio.pulse(midi_hz(79) * vib, n, 0.5) * 0.25
             + audio.triangle(midi_hz(48), n) * 0.6) * env
    parts.append((chord_at, chord))
    for k, m in enumerate((96, 100, 103, 108, 103, 108)):
        parts.append((chord_at + 0.08 * k, _bell(m, 0.5, 0.15) * 0.25))
    roll_n = _n(0.3)
    roll = np.zeros(roll_n)
    for k in range(8):
        i = _n(k * 0.0375)
        hit = audio.noise(_n(0.04), rng, 2) * audio.exp_decay(_n(0.04), 0.012) * (0.3 + 0.08 * k)
        roll[i:i + len(hit)] += hit[:roll_n - i]
    parts.append((0.0, roll * 0.6))
    return _place(chord_at + 1.15, parts)


def auto_spin():
    """A whirl that speeds up."""
    n = _n(0.85)
    t = _t(n)
    rate = 6 + 22 * t / t[-1]
    lfo_phase = np.cumsum(rate) / SR
    f = (520 + 260 * np.sin(2 * np.pi * lfo_phase)) * 2 ** (0.8 * t / t[-1])
    sig = audio.pulse(f, n, 0.25) * 0.6 + audio.triangle(f / 2, n) * 0.4
    env = audio.adsr(n, 0.02, 0.1, 0.85, 0.15)
    return sig * env


def paint():
    """A wet splat with a bloop."""
    n = _n(0.45)
    t = _t(n)
    cutoff = 300 + 4200 * np.exp(-t / 0.05)
    splat = audio.one_pole_lp(audio.noise(n, rng), cutoff) * audio.exp_decay(n, 0.09) * 2.2
    bn = _n(0.22)
    bt = _t(bn)
    bloop = audio.sine(700 * 2 ** (-1.6 * bt / bt[-1]), bn) * audio.adsr(bn, 0.005, 0.05, 0.6, 0.06)
    drops = [(0.12 + 0.07 * k, audio.sine(1200 - 200 * k, _n(0.04)) * audio.exp_decay(_n(0.04), 0.01) * 0.3)
             for k in range(3)]
    return _place(0.5, [(0.0, splat), (0.01, bloop * 0.6)] + drops)


def erase():
    """A swift wipe: noise rising in brightness over a falling tone."""
    n = _n(0.4)
    t = _t(n)
    swish = audio.one_pole_hp(audio.noise(n, rng), 400 + 6000 * t / t[-1])
    swish *= np.sin(np.pi * t / t[-1]) ** 1.5 * 0.6
    f = 1500 * 2 ** (-2.5 * t / t[-1])
    tone = audio.pulse(f, n, 0.125) * audio.adsr(n, 0.005, 0.1, 0.5, 0.12) * 0.35
    return swish + tone


def wobble():
    """A rubbery boing whose wobble slowly settles."""
    n = _n(0.85)
    t = _t(n)
    depth = 0.18 * np.exp(-t / 0.35)
    f = 220 * 2 ** (0.35 * t) * (1 + depth * np.sin(2 * np.pi * 11 * t))
    sig = audio.triangle(f, n) * 0.6 + audio.pulse(f, n, 0.25) * 0.3
    env = audio.adsr(n, 0.005, 0.15, 0.7, 0.25)
    return sig * env


def bomb():
    """A blast: a low thump, a roar that darkens, and some crackle."""
    n = _n(1.3)
    t = _t(n)
    roar = audio.one_pole_lp(audio.noise(n, rng), 200 + 5000 * np.exp(-t / 0.12))
    roar *= audio.exp_decay(n, 0.35) * 3.0
    f = 40 + 90 * np.exp(-t / 0.06)
    thump = audio.sine(f, n) * audio.exp_decay(n, 0.25) * 0.9
    crackle = np.zeros(n)
    for _ in range(40):
        i = int(rng.uniform(0.05, 0.9) * SR)
        k = _n(0.004)
        crackle[i:i + k] += rng.uniform(-1, 1, k) * rng.uniform(0.2, 0.6) * np.exp(-t[i] / 0.4)
    out = roar + thump + crackle
    out[:_n(0.003)] *= np.linspace(0, 1, _n(0.003))
    return out


def dekiru():
    """A warm two-note chime: done."""
    return _place(0.9, [(0.0, _bell(88, 0.6, 0.35)), (0.0, _tone(76, 0.12, voice="sine") * 0.3),
                        (0.14, _bell(93, 0.75, 0.45)), (0.14, _tone(81, 0.2, voice="sine") * 0.3)])


EFFECTS = [
    ("se_zorvanti_onepoint05 (2).mp3", land),
    ("se_zorvanti_onepoint04.mp3", lines_vanish),
    ("p_se_item_throw.wav", roulette_start),
    ("se_zorvanti_retro02.mp3", rotate),
    ("t_se_clear.wav", block_added),
    ("p_se_item_get.wav", dud),
    ("muci_bara_07.mp3", missing_block),
    ("se_zorvanti_retro15.mp3", snowman_warning),
    ("se_zorvanti_onepoint26.mp3", fake_error),
    ("se_zorvanti_system49.wav", level_up),
    ("se_zorvanti_onepoint23.mp3", all_clear),
    ("se_zorvanti_retro26.mp3", auto_spin),
    ("se_zorvanti_onepoint01.mp3", paint),
    ("se_zorvanti_onepoint13.mp3", erase),
    ("se_zorvanti_onepoint30.mp3", wobble),
    ("se_zorvanti_retro30.mp3", bomb),
    ("dekiru.wav", dekiru),
]

# Some effects are meant to sit a little under or over the common level.
TRIM_DB = {"se_zorvanti_retro02.mp3": -3.0, "se_zorvanti_onepoint05 (2).mp3": -2.0,
           "se_zorvanti_retro30.mp3": 0.0}

LOUDNESS_DB = -13.0


def finish(x, name):
    x = audio.fade_in(x, 0.001)
    x = audio.fade_out(x, 0.008)
    return audio.master_effect(x, LOUDNESS_DB + TRIM_DB.get(name, 0.0), -1.0)


def build():
    global rng
    for i, (name, make) in enumerate(EFFECTS):
        rng = np.random.default_rng(1000 + i)     # each effect has its own fixed noise
        x = finish(make(), name)
        if name.endswith(".wav"):
            audio.save_wav(x, name)
        else:
            audio.save_mp3(x, name, bitrate=96)
