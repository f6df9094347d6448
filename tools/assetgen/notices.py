"""The notices' words, a row each, in both languages (通知.png): said over the game for a few
seconds where something went wrong (settings or games that will not be kept, a file refused)."""

from . import wording
from .word_rows import save_rows

# Rows of 通知.png, words centred on each.
ROW_W, ROW_H = 520, 28
WORD_SIZE = 17

FILL_TOP = (255, 250, 235)
FILL_BOTTOM = (255, 215, 160)


def build():
    for lang in wording.LANGUAGES:
        save_rows(wording.NOTICE_WORDS, "通知.png", lang, ROW_W, ROW_H, WORD_SIZE,
                  (FILL_TOP, FILL_BOTTOM), centred=True)
