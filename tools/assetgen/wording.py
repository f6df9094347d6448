"""Every word drawn into a picture, in Japanese and in English.

The Japanese pictures are the game's own, under 画像/. Each picture that
carries words also has an English sibling of the same name, size and mode in
画像/en/ (so "画像/mu.png" has "画像/en/mu.png"). Pictures without words (the
cells, the digits, the playing background whose labels are already English)
have no sibling and serve both languages.
"""

LANGUAGES = ("ja", "en")
ENGLISH_FOLDER = "en"


def sibling(name, lang):
    """The file name under 画像/ of a picture in a language."""
    return name if lang == "ja" else f"{ENGLISH_FOLDER}/{name}"


# Event banners: file -> (Japanese, English).
BANNERS = {
    "mu.png": ("無", "NO EVENT"),
    "1up.png": ("ブロック＋１", "BLOCK +1"),
    "suka.png": ("スカ", "DUD"),
    "1tahi.png": ("ブロック－１", "BLOCK -1"),
    "AKAkesi.png": ("赤消し", "RED ERASED"),
    "AOkesi.png": ("青消し", "BLUE ERASED"),
    "KIsyoumetu.png": ("黄消滅", "YELLOW ERASED"),
    "tamakesi.png": ("玉消し", "SNOW ERASED"),
    "OOyukidarumakeihou.png": ("大雪だるま警報", "SNOWMAN WARNING"),
    "Mukaiten.png": ("無回転", "NO ROTATION"),
    "Ibitu.png": ("いびつ", "WONKY"),
    "lvup.png": ("レベルアップ", "LEVEL UP"),
    "penki.png": ("ペンキ", "PAINT"),
    "spinspin.png": ("スピンスピン", "SPIN SPIN"),
    "jikochu.png": ("自己中", "SELF-CENTRED"),
    "mujuryoku.png": ("無重力", "ZERO GRAVITY"),
    "sayuu.png": ("←左右→", "←WRAP→"),
    "bakudan.png": ("爆弾", "BOMB"),
}

# The interjection, one part per picture: a Kansai "what the heck?!".
GAG = {
    "なん.bmp": ("なん", "WHAT"),
    "でや.bmp": ("でや", "THE"),
    "ねん.bmp": ("ねん", "HECK?!"),
}

SECRET = ("ひみつ", "SECRET")

# The game's name in Latin letters, beside the Japanese logo on the English title.
ROMANISED_NAME = "garubondo"

# The title's key panel: (key, Japanese, English).
KEYS = (
    ("← →", "移動", "Move"),
    ("↑", "回転", "Rotate"),
    ("↓", "落下", "Drop"),
    ("N", "なんでやねん", "What the heck?!"),
)

# がめおべら mangles "game over" on purpose; the English keeps a misspelling for the joke.
GAME_OVER = ("がめおべら", "GAEM OVER")
GAME_OVER_HINT = ("Enter でタイトルへ", "Enter: back to title")

# The fake error: a big crash dialog and a small warning window beside it.
ERROR_DIALOG = {
    "ja": {
        "caption": "garubondo ─ 致命的なエラー",
        "headline": "予期しない例外が発生しました",
        "lines": ("プログラムの実行を続けることができません。",
                  "作業中のデータは保存されていない可能性があります。"),
        "details": (("例外コード", "0xC0FFEE05  BLOCK_STACK_OVERFLOW"),
                    ("発生場所", "garubondo+0x0040B10C"),
                    ("スレッド", "snowman_worker #2"),
                    ("メモリ", "0x7F3A0000 - 0x7F3AFFFF 読み取り不可")),
        "progress": "診断情報を収集しています…  42%",
        "buttons": ("詳細を表示", "再起動", "閉じる"),
    },
    "en": {
        "caption": "garubondo ─ Fatal Error",
        "headline": "An unexpected exception has occurred",
        "lines": ("The program cannot continue and will be closed.",
                  "Any unsaved work may have been lost."),
        "details": (("Code", "0xC0FFEE05  BLOCK_STACK_OVERFLOW"),
                    ("Location", "garubondo+0x0040B10C"),
                    ("Thread", "snowman_worker #2"),
                    ("Memory", "0x7F3A0000 - 0x7F3AFFFF unreadable")),
        "progress": "Collecting diagnostic information…  42%",
        "buttons": ("Details", "Restart", "Close"),
    },
}
ERROR_PANEL = {
    "ja": {"caption": "警告", "lines": ("応答がありません", "コード 0x1F4")},
    "en": {"caption": "Warning", "lines": ("Not responding", "Code 0x1F4")},
}

# The settings screen's words, one row of 設定.png each, in the order the kit draws them
# (SettingsWord in src/screens/settings_drawing.h): the heading, an item for each action's
# keys, the other items, the values in words and the two notes of a binding.
SETTINGS_WORDS = (
    ("設定", "Settings"),
    ("左へ移動", "Move left"),
    ("右へ移動", "Move right"),
    ("回転", "Rotate"),
    ("落下", "Drop"),
    ("なんでやねん", "What the heck?!"),
    ("決定", "Enter"),
    ("全画面のキー", "Full screen key"),
    ("消音のキー", "Mute key"),
    ("音楽の音量", "Music volume"),
    ("効果音の音量", "Effects volume"),
    ("声の音量", "Voice volume"),
    ("消音", "Mute"),
    ("速さ", "Speed"),
    ("言語", "Language"),
    ("全画面", "Full screen"),
    ("初期設定に戻す", "Defaults"),
    ("戻る", "Back"),
    ("オン", "On"),
    ("オフ", "Off"),
    ("自動", "Automatic"),
    # Each language is named in its own words in both sets.
    ("日本語", "日本語"),
    ("English", "English"),
    ("キーを押してください（Esc で取り消し）", "Press a key (Esc: cancel)"),
    ("使用中のキーです：", "That key is already used by:"),
)

# The kept games' words, one row of 記録.png each, in the order the screens draw them
# (KeptGameWord in src/screens/kept_game_words.h): the question after a game was cut off, its
# two answers, the pause, its choices, and the bests on the title and after a game.
KEPT_GAME_WORDS = (
    ("途中のゲームがあります", "A game was left unfinished"),
    ("続きから遊ぶ", "Go on with it"),
    ("終わりにする", "End it"),
    ("一時停止中", "Paused"),
    ("続ける", "Continue"),
    ("自己ベスト", "Your best"),
    ("自己ベスト更新！", "New best!"),
    ("ベスト10の", "Place among your 10 best:"),
    ("位", " "),
)

# The notices shown over the game for a few seconds where something went wrong, one row of
# 通知.png each, in the order of NoticeWord in src/screens/notice_list.h.
NOTICE_WORDS = (
    ("設定は保存されません", "Settings will not be kept"),
    ("設定ファイルに読めない行がありました", "A line of the settings file was not understood"),
    ("設定ファイルを読めないので初期設定を使います", "The settings file cannot be read: defaults used"),
    ("ゲームは保存されません", "Games will not be kept"),
    ("保存されたゲームを読めませんでした", "A kept game could not be read"),
    ("この記録は再生できません", "This recording cannot be played"),
    ("別の版の記録なので再生できません", "This recording is from another version"),
    ("記録は途中までしか保存されませんでした", "The recording was cut short"),
)

# The replay player's screen over the game, a 640 x 24 row each in 再生.png.
REPLAY_WORDS = (
    ("リプレイ", "Replay"),
    ("得点", "Score"),
    ("レベル", "Level"),
    ("一時停止中", "Paused"),
    ("Space 一時停止  ← → 10秒  ↑ ↓ 速さ  [ ] ピース  . 1コマ  Home 最初から  Q 終わる",
     "Space pause  ← → 10 s  ↑ ↓ speed  [ ] piece  . one frame  Home restart  Q leave"),
    ("ここで変わるのはあなたの設定です。リプレイは変わりません",
     "These are your settings: the replay stays as it was played"),
)

# The settings screen's question before "Defaults" puts the keys and pad buttons back, and its
# answers: a row each of 質問.png, in the order of QuestionWord in src/screens/settings_drawing.h.
QUESTION_WORDS = (
    ("キーとパッドのボタンを初期設定に戻しますか？", "Put the keys and pad buttons back as they came?"),
    ("はい", "Yes"),
    ("いいえ", "No"),
)

# Every picture with words, that is every picture with an English sibling.
WORDED = (tuple(BANNERS) + ("error.png", "image02.jpg") + tuple(GAG)
          + ("himitu.bmp", "title.jpg", "がめおべら.bmp", "設定.png", "通知.png", "再生.png",
             "質問.png", "記録.png"))


def pick(pair, lang):
    """The Japanese or the English one of a (Japanese, English) pair."""
    return pair[LANGUAGES.index(lang)]
