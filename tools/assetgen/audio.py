"""Sound building blocks shared by the music, the effects and the voices:
band-limited chip oscillators, envelopes, simple filters, loudness and peak
mastering, and the writers for 16-bit WAV and (through lame) MP3."""

import os
import subprocess
import tempfile
import wave

import numpy as np

from .common import SOUNDS

SR = 44100


def seconds(n):
    return int(round(n * SR))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# --- oscillators ---------------------------------------------------------------------

def _phase(freq, n, phase0=0.0):
    """Running phase in cycles for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, np.float64), (n,))
    return (phase0 + np.cumsum(f) / SR - f[0] / SR) % 1.0, f / SR


def _blep(t, dt):
    """Polynomial correction that rounds off a step, against aliasing."""
    out = np.zeros_like(t)
    a = t < dt
    x = t[a] / dt[a]
    out[a] = x + x - x * x - 1.0
    b = t > 1.0 - dt
    x = (t[b] - 1.0) / dt[b]
    out[b] = x * x + x + x + 1.0
    return out


def pulse(freq, n, duty=0.5, phase0=0.0):
    """Pulse wave of the given duty cycle, -1..1."""
    ph, dt = _phase(freq, n, phase0)
    y = np.where(ph < duty, 1.0, -1.0)
    y += _blep(ph, dt)
    y -= _blep((ph - duty) % 1.0, dt)
    return y - (2 * duty - 1)          # remove the DC of uneven duties


def triangle(freq, n, steps=32, phase0=0.0):
    """Triangle wave, lightly stepped like a chip's 5-bit one."""
    ph, _ = _phase(freq, n, phase0)
    y = 1.0 - 4.0 * np.abs(ph - 0.5)
    if steps:
        y = np.round(y * (steps / 2)) / (steps / 2)
    return y


def sine(freq, n, phase0=0.0):
    ph, _ = _phase(freq, n, phase0)
    return np.sin(2 * np.pi * ph)


def noise(n, rng, hold=1):
    """White noise, each value held for hold samples (lower holds sound brighter)."""
    m = n // hold + 2
    v = rng.uniform(-1.0, 1.0, m)
    return np.repeat(v, hold)[:n]


# --- envelopes and filters -------------------------------------------------------------

def adsr(n, attack=0.005, decay=0.05, sustain=0.7, release=0.05, gate=None):
    """Envelope of n samples; the note is held for gate samples (default: all
    but the release) and then released."""
    a = max(1, seconds(attack))
    dcy = max(1, seconds(decay))
    r = max(1, seconds(release))
    if gate is None:
        gate = max(1, n - r)
    env = np.empty(n)
    t = np.arange(n)
    env[:] = sustain
    env = np.where(t < a, t / a, env)
    dec = (t >= a) & (t < a + dcy)
    env = np.where(dec, 1.0 - (1.0 - sustain) * (t - a) / dcy, env)
    # Level at the gate, then a linear release.
    at_gate = np.interp(min(gate, n - 1), t, env)
    rel = t >= gate
    env = np.where(rel, at_gate * np.clip(1.0 - (t - gate) / r, 0, 1), env)
    return env


def exp_decay(n, tau):
    return np.exp(-np.arange(n) / (tau * SR))


def fade_in(x, secs):
    k = min(len(x), max(1, seconds(secs)))
    x = x.copy()
    x[:k] *= np.linspace(0, 1, k)
    return x


def fade_out(x, secs):
    k = min(len(x), max(1, seconds(secs)))
    x = x.copy()
    x[-k:] *= np.linspace(1, 0, k)
    return x


def one_pole_lp(x, cutoff):
    """One-pole low-pass; cutoff may be a constant or per-sample array (Hz)."""
    c = np.broadcast_to(np.asarray(cutoff, np.float64), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * c / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def one_pole_hp(x, cutoff):
    return x - one_pole_lp(x, cutoff)


def delay_echo(x, secs, gain, taps=3):
    """A plain echo: copies of x later and quieter."""
    d = seconds(secs)
    out = np.concatenate([x, np.zeros(d * taps)])
    for k in range(1, taps + 1):
        out[d * k:d * k + len(x)] += x * gain ** k
    return out


# --- loudness and mastering ------------------------------------------------------------

def db(v):
    return 20 * np.log10(max(v, 1e-12))


def peak_db(x):
    return db(np.max(np.abs(x)))


def biquad(x, b, a):
    """Direct-form biquad filter (a[0] == 1)."""
    y = np.empty_like(x)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    _, a1, a2 = a
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, out
        y[i] = out
    return y


def k_weight(x):
    """The usual loudness weighting: a +4 dB shelf above about 1.5 kHz and a
    gentle cut of the deep lows."""
    A = 10 ** (4.0 / 40)
    w0 = 2 * np.pi * 1500 / SR
    alpha = np.sin(w0) / (2 * (1 / np.sqrt(2)))
    cw, sa = np.cos(w0), 2 * np.sqrt(A) * alpha
    b = [A * ((A + 1) + (A - 1) * cw + sa), -2 * A * ((A - 1) + (A + 1) * cw),
         A * ((A + 1) + (A - 1) * cw - sa)]
    a = [(A + 1) - (A - 1) * cw + sa, 2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - sa]
    y = biquad(x, [v / a[0] for v in b], [1.0, a[1] / a[0], a[2] / a[0]])
    w0 = 2 * np.pi * 38 / SR
    alpha = np.sin(w0) / (2 * 0.5)
    cw = np.cos(w0)
    b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    a = [1 + alpha, -2 * cw, 1 - alpha]
    return biquad(y, [v / a[0] for v in b], [1.0, a[1] / a[0], a[2] / a[0]])


def short_term_loudness(x, window=0.2):
    """Loudest weighted level over any window of the given length, in dB:
    a fair stand-in for how loud a short effect seems."""
    mono = x if x.ndim == 1 else x.mean(axis=1)
    y = k_weight(mono)
    w = seconds(window)
    if len(y) <= w:
        return db(np.sqrt(np.mean(y * y)))
    c = np.cumsum(np.concatenate([[0.0], y * y]))
    rms = np.sqrt((c[w:] - c[:-w]) / w)
    return db(rms.max())


def soft_limit(x, ceiling_db=-1.0):
    """Leave everything below the knee alone and round off what would pass the
    ceiling, so nothing clips."""
    ceil = 10 ** (ceiling_db / 20)
    knee = ceil * 0.8
    y = x.copy()
    over = np.abs(y) > knee
    s = np.sign(y[over])
    e = np.abs(y[over]) - knee
    y[over] = s * (knee + (ceil - knee) * np.tanh(e / (ceil - knee)))
    return y


def master_effect(x, target_db=-15.0, ceiling_db=-1.0):
    """Bring an effect to the common loudness and keep it under the ceiling."""
    g = 10 ** ((target_db - short_term_loudness(x)) / 20)
    return soft_limit(x * g, ceiling_db)


def normalise_peak(x, peak=-1.0):
    return x * (10 ** (peak / 20) / max(1e-9, np.max(np.abs(x))))


# --- writers ---------------------------------------------------------------------------

def sound_path(name):
    return os.path.join(SOUNDS, name)


def _pcm16(x):
    return (np.clip(np.round(x * 32767.0), -32768, 32767)).astype("<i2")


def write_wav(x, path, sr=SR):
    """16-bit PCM WAV; x is mono (n,) or stereo (n, 2), -1..1."""
    ch = 1 if x.ndim == 1 else x.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(ch)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(_pcm16(x).tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        sr = w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0
    if ch > 1:
        data = data.reshape(-1, ch)
    return data, sr


def save_wav(x, name):
    write_wav(x, sound_path(name))


def save_mp3(x, name, bitrate=96):
    """Encode with lame at a constant bitrate; mono input gives a mono file.
    lame's own header records its delay and padding, so a gapless decoder
    plays the samples exactly."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        write_wav(x, src)
        mode = ["-m", "m"] if x.ndim == 1 else ["-m", "j"]
        subprocess.run(["lame", "--silent", "--noreplaygain", "-q", "2", "-b", str(bitrate),
                        "--cbr", *mode, src, sound_path(name)], check=True)
