"""The spoken interjection 「なんでやねん」 in two takes, from espeak-ng's Japanese
voice, shaped with sox and brought to the loudness of the effects."""

import os
import subprocess
import tempfile

from . import audio, effects

# Take one: a quick, falling retort. Take two: slower, higher, with the stress
# thrown on やねん.
TAKES = [
    {
        "name": "se_zorvanti_voice_human05 (1).mp3",
        "espeak": ["-v", "ja+m3", "-p", "48", "-s", "155"],
        "text": "なんでやねん！",
        "sox": ["tempo", "-s", "1.06", "treble", "+3", "reverb", "18", "50", "35"],
    },
    {
        "name": "se_zorvanti_voice_human04.mp3",
        "espeak": ["-v", "ja+m1", "-p", "62", "-s", "135", "-m"],
        "text": ("<speak><prosody pitch=\"+5%\">なんで</prosody>"
                 "<prosody pitch=\"+55%\" rate=\"80%\">やねん！</prosody></speak>"),
        "sox": ["pitch", "150", "treble", "+2", "echo", "0.8", "0.7", "60", "0.25"],
    },
]


def take(recipe, tmp):
    raw = os.path.join(tmp, "raw.wav")
    shaped = os.path.join(tmp, "shaped.wav")
    subprocess.run(["espeak-ng", *recipe["espeak"], "-w", raw, recipe["text"]], check=True)
    # -R: sox's repeatable mode; -D: no dither. Trim the silence at both ends,
    # leave room for the tail of the effects.
    subprocess.run(["sox", "-R", "-D", raw, "-b", "16", shaped,
                    "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%",
                    "reverse", "rate", "-v", "44100", "pad", "0.02", "0.3", *recipe["sox"]],
                   check=True)
    x, sr = audio.read_wav(shaped)
    if x.ndim > 1:
        x = x.mean(axis=1)
    return x


def build():
    with tempfile.TemporaryDirectory() as tmp:
        for recipe in TAKES:
            x = take(recipe, tmp)
            x = audio.fade_out(audio.fade_in(x, 0.002), 0.05)
            x = audio.master_effect(x, effects.LOUDNESS_DB, -1.0)
            audio.save_mp3(x, recipe["name"], bitrate=96)
