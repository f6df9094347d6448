"""The replay player's words over the game: a row each, in both languages."""

from . import wording
from .settings_screen import FILL_BOTTOM, FILL_TOP
from .word_rows import save_rows

# Rows of 再生.png, words at their left end.
ROW_W, ROW_H = 640, 24
WORD_SIZE = 15


def build():
    for lang in wording.LANGUAGES:
        save_rows(wording.REPLAY_WORDS, "再生.png", lang, ROW_W, ROW_H, WORD_SIZE,
                  (FILL_TOP, FILL_BOTTOM), centred=False)
