// The live region beside the canvas: what a sighted player sees change on the game's screen, in
// the page's language, as the game's back end tells it from what the game draws and plays
// (NarrationKit, handed on by src/app/web_main.cpp): the title, a game started, the level, score
// and lines, the event the roulette chose, the snowman warning, game over with the score. The
// screen it tells of also picks the page's own words over the title and game over on a touch
// device ("Tap ▶", web/page.js).
'use strict';

(function () {
  const region = document.getElementById('narration');
  // The events' banners in both languages, stamped by the build (web/stamp_words.py).
  const banners = JSON.parse(document.getElementById('banners').textContent);
  const words = {
    ja: {
      title: (touch) => `タイトル画面。${touch ? '▶ をタップして' : 'Enter で'}スタート`,
      started: 'ゲーム開始。',
      counters: (level, score, lines) => [level >= 0 && `レベル ${level}`, score >= 0 && `スコア ${score}`,
                                          lines >= 0 && `ライン ${lines}`].filter(Boolean).join('、'),
      event: (name) => `イベント：${name}`,
      snowman: '大雪だるま警報：次のブロックは雪玉です',
      over: (score, touch) => `ゲームオーバー。スコア ${score}。${touch ? '▶ をタップして' : 'Enter で'}タイトルへ`,
    },
    en: {
      title: (touch) => `Title screen. ${touch ? 'Tap ▶' : 'Press Enter'} to start`,
      started: 'Game started. ',
      counters: (level, score, lines) => [level >= 0 && `Level ${level}`, score >= 0 && `score ${score}`,
                                          lines >= 0 && `lines ${lines}`].filter(Boolean).join(', '),
      event: (name) => `Event: ${name}`,
      snowman: 'Snowman warning: the next piece is snowballs',
      over: (score, touch) => `Game over. Score ${score}. ${touch ? 'Tap ▶' : 'Enter'}: back to title`,
    },
  };
  // NarrationKit's kinds, in its order.
  const kKinds = ['title', 'started', 'counters', 'event', 'snowman', 'over'];

  // What the game's screen shows: 'title', 'playing' or 'over' (web/page.js words the touch hint
  // after it).
  Module.screenShown = '';
  Module.narrate = (kind, level, score, lines, banner) => {
    const language = document.documentElement.lang === 'ja' ? 'ja' : 'en';
    const say = words[language];
    const touch = document.body.classList.contains('touch');
    const name = kKinds[kind];
    const text = {
      title: () => say.title(touch),
      started: () => say.started + say.counters(level, score, lines),
      counters: () => say.counters(level, score, lines),
      event: () => say.event((banners[banner] || {})[language] || ''),
      snowman: () => say.snowman,
      over: () => say.over(score, touch),
    }[name]();
    region.textContent = text;
    const shown = { title: 'title', started: 'playing', over: 'over' }[name];
    if (shown) {
      Module.screenShown = shown;
      showTapHint();  // web/page.js
    }
  };
})();
