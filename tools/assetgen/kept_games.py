"""The words of the screens about the player's kept games (the question after a game was cut
off, the pause, the bests), a row each as on the settings screen, in both languages."""

from . import wording
from .settings_screen import word_rows


def build():
    for lang in wording.LANGUAGES:
        word_rows(wording.KEPT_GAME_WORDS, "記録.png", lang)
