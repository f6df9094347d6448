"""The settings screen's question before "Defaults" and its two answers (質問.png), a row each
in both languages, words centred on each row."""

from . import wording
from .settings_screen import FILL_BOTTOM, FILL_TOP
from .word_rows import save_rows

# Rows of 質問.png.
ROW_W, ROW_H = 400, 24
WORD_SIZE = 15


def build():
    for lang in wording.LANGUAGES:
        save_rows(wording.QUESTION_WORDS, "質問.png", lang, ROW_W, ROW_H, WORD_SIZE,
                  (FILL_TOP, FILL_BOTTOM), centred=True)
