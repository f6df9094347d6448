// The page for a player with a screen reader, a keyboard or a zoomed page: axe-core finds no
// fault in any state (loading, title, play, the ⚙ screen, a failure) in either language, on a
// phone and on a desktop; the ⚙ screen is modal (the focus stays inside, Esc closes it and the
// focus comes back); the live region tells the game's screen in the page's language (the title,
// the start with the counters, an event by its banner's words, game over with the score, the
// touch words "Tap ▶" on a phone); ▶ answers a click and the keyboard as it does a touch; the
// page may be zoomed; nothing moves once it has been painted.
// Usage: node access_test.mjs URL   (AXE_DIR: where axe-core is installed)
import { readFileSync } from 'node:fs';
import { launch, waitForTitle, waitForGame, stepFrames, setBrowserLanguages } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';

const [url] = process.argv.slice(2);
const axeSource = readFileSync(`${process.env.AXE_DIR}/node_modules/axe-core/axe.min.js`, 'utf8');

const kViewports = {
  phone: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
  desktop: { width: 1280, height: 800 },
};

// axe-core's faults in the page as it is now, one line each.
async function faults(page) {
  if (!await page.evaluate(() => typeof axe !== 'undefined')) await page.addScriptTag({ content: axeSource });
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map((v) => `${v.id} (${v.impact}) on ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

const narration = (page) => page.$eval('#narration', (e) => e.textContent);

// A page in `language` on `device`; `hold`: 'wasm' keeps the game's code from arriving (the
// loading state), 'fail' answers it 404.
async function open(language, device, hold = null) {
  const { browser, page, problems } = await launch(new URL(url).origin, kViewports[device]);
  await setBrowserLanguages(page, language === 'ja' ? ['ja-JP', 'ja'] : ['en-US', 'en']);
  await page.setBypassCSP(true);  // axe-core comes as a script of the test's own
  await page.setBypassServiceWorker(true);
  if (hold) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!new URL(request.url()).pathname.endsWith('/garubondo.wasm')) return request.continue();
      if (hold === 'fail') return request.respond({ status: 404, contentType: 'text/plain', body: 'not found' });
      // held: never answered
    });
  }
  // Layout shifts from the first paint on.
  await page.evaluateOnNewDocument(() => {
    window.shifts = 0;
    window.shifted = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        window.shifts += e.value;
        for (const s of e.sources) window.shifted.push(`${s.node && (s.node.id || s.node.nodeName)} at ${Math.round(e.startTime)} ms`);
      }
    })
      .observe({ type: 'layout-shift', buffered: true });
  });
  await page.goto(`${url}?lang=${language}`);
  return { browser, page, problems };
}

// The page as the host sends it: a description, the poster found early.
const html = await (await fetch(url)).text();
check(/<meta name="description" content="[^"]{40,}"/.test(html), 'the page has a description');
check(/<img id="poster"[^>]*fetchpriority="high"/.test(html), 'the poster is in the page, fetched first');

// The progress words whole inside the window and clear of the how-to line, at the usual sizes.
const kSizes = [{ width: 1280, height: 800 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 },
  { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, kViewports.phone];
for (const size of kSizes) {
  const { browser, page } = await launch(new URL(url).origin, size);
  try {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (r) => { if (!new URL(r.url()).pathname.endsWith('/garubondo.wasm')) r.continue(); });
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('progress').textContent !== '');
    const place = await page.evaluate(() => {
      const words = document.getElementById('progress').getBoundingClientRect();
      const howto = document.getElementById('howto');
      const hint = howto.hidden ? null : howto.getBoundingClientRect();
      return { top: words.top, bottom: words.bottom, left: words.left, right: words.right,
               clear: !hint || words.bottom <= hint.top || words.top >= hint.bottom };
    });
    check(place.top >= 0 && place.bottom <= size.height && place.left >= 0 && place.right <= size.width && place.clear,
          `${size.width}x${size.height}: the progress words at ${Math.round(place.top)}-${Math.round(place.bottom)} px, inside and clear of the hint`);
  } finally {
    await browser.close();
  }
}

for (const language of ['ja', 'en']) {
  for (const device of Object.keys(kViewports)) {
    const where = `${language}, ${device}`;
    const touch = device === 'phone';
    // Loading, then the failure of the game's code.
    for (const hold of ['wasm', 'fail']) {
      const { browser, page } = await open(language, device, hold);
      try {
        if (hold === 'wasm') await page.waitForFunction(() => document.getElementById('progress').textContent !== '');
        else await page.waitForSelector('#failure:not([hidden])');
        const found = await faults(page);
        check(found.length === 0, `axe: ${hold === 'wasm' ? 'loading' : 'a failure'} (${where}): ${found.join(' | ') || 'no fault'}`);
        if (hold === 'fail') {
          const role = await page.$eval('#failure', (e) => e.getAttribute('role'));
          check(role === 'alert', `the failure is announced (role ${role})`);
        }
      } finally {
        await browser.close();
      }
    }

    const { browser, page, problems } = await open(language, device);
    try {
      await waitForGame(page);
      if (touch) {
        // The first touch shows the controls.
        const session = await page.createCDPSession();
        for (const type of ['touchStart', 'touchEnd'])
          await session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchStart' ? [{ x: 200, y: 100 }] : [] });
        await page.waitForSelector('#controls:not([hidden])');
      }
      const poster = await page.$eval('#poster', (p) => new URL(p.src).pathname.split('/').pop());
      check(poster === `poster-${language}.jpg`, `the poster in the page's language: ${poster}`);
      const shifts = await page.evaluate(() => window.shifts);
      check(shifts === 0, `no layout shift (${where}): ${shifts} ${await page.evaluate(() => window.shifted.join(', '))}`);
      const viewport = await page.$eval('meta[name=viewport]', (m) => m.content);
      check(!/user-scalable=no|maximum-scale/.test(viewport), `the page may be zoomed: ${viewport}`);
      let found = await faults(page);
      check(found.length === 0, `axe: the title (${where}): ${found.join(' | ') || 'no fault'}`);
      const title = await narration(page);
      const tapWords = touch ? await page.$eval('#tap', (e) => (e.hidden ? '' : e.textContent)) : '';
      const region = await page.$eval('#narration', (e) => `${e.getAttribute('role')} ${e.getAttribute('aria-live')}`);
      check(region === 'status polite' && (language === 'ja' ? title.startsWith('タイトル画面') : title.startsWith('Title screen')),
            `the live region (${region}) tells the title: "${title}"`);
      if (touch) check(/▶/.test(tapWords) && (language === 'en' ? /^Tap/.test(tapWords) : /タップ/.test(tapWords)),
                       `on a phone the page's words over the title: "${tapWords}"`);

      // ▶ pressed by a click where a touch device is, by Enter where a keyboard is (the
      // controls hide at a key; the desktop's focused ⚙ answers Enter instead).
      if (touch) {
        await page.$eval('#start', (b) => b.click());
      } else {
        await page.keyboard.down('Enter');  // held across a frame's end, where the game reads the keys
        await stepFrames(page, 2);
        await page.keyboard.up('Enter');
      }
      await stepFrames(page, 3);
      const started = await narration(page);
      check(language === 'ja' ? started === 'ゲーム開始。レベル 1、スコア 0、ライン 0' : started === 'Game started. Level 1, score 0, lines 0',
            `${touch ? 'a click on ▶' : 'Enter'} starts a game, told: "${started}"`);
      found = await faults(page);
      check(found.length === 0, `axe: playing (${where}): ${found.join(' | ') || 'no fault'}`);

      // The ⚙ screen, by a touch on a phone and by the keyboard on a desktop: modal, the focus
      // kept inside, Esc closing it and the focus back on ⚙.
      let was = 'gear';
      if (touch) {
        was = await page.evaluate(() => document.activeElement.id);
        await page.$eval('#gear', (b) => b.click());
      } else {
        await page.focus('#gear');
        await page.keyboard.press('Enter');
      }
      await page.waitForSelector('#settings:not([hidden])');
      const keyRows = await page.$$eval('#settings .key', (keys) => keys.filter((k) => k.offsetParent !== null).length);
      check(touch ? keyRows === 0 : keyRows === 8, `the ⚙ screen shows ${keyRows} key buttons ${touch ? 'on a phone no key was pressed on' : 'by keys'}`);
      found = await faults(page);
      check(found.length === 0, `axe: the ⚙ screen (${where}): ${found.join(' | ') || 'no fault'}`);
      // "Defaults" asks first: an alert dialog named by its question, No focused; Esc answers No.
      await page.$eval('#key-defaults', (b) => b.click());
      found = await faults(page);
      const asked = await page.evaluate(() => {
        const question = document.getElementById('defaults-question');
        return !question.hidden && question.getAttribute('role') === 'alertdialog' &&
          document.activeElement.id === 'defaults-no' &&
          document.getElementById(question.getAttribute('aria-labelledby')).textContent;
      });
      check(found.length === 0 && asked === (language === 'ja' ? 'キーとパッドのボタンを初期設定に戻しますか？'
                                                           : 'Put the keys and pad buttons back as they came?'),
            `axe: the question of "Defaults" (${where}), "${asked}": ${found.join(' | ') || 'no fault'}`);
      await page.keyboard.press('Escape');
      const modal = await page.$eval('#settings', (e) => e.getAttribute('aria-modal') === 'true' &&
                                     document.getElementById('stage').inert);
      let inside = true;
      for (let i = 0; i < 40; ++i) {
        await page.keyboard.press('Tab');
        inside &&= await page.evaluate(() => document.getElementById('settings').contains(document.activeElement));
      }
      const keyName = await page.$eval('#key-left, #pad-left', (b) => b.getAttribute('aria-label'));
      check(keyName === (language === 'ja' ? '左へ移動のキー：Left' : 'Move left, key: Left'),
            `a key button is named by its action and key: "${keyName}"`);
      await page.keyboard.press('Escape');
      const back = await page.evaluate(() => document.getElementById('settings').hidden && document.activeElement.id);
      check(modal && inside && back === was, `the ⚙ screen is modal, keeps the focus and gives it back where it was ("${was}")`);
      await page.evaluate(() => document.activeElement.blur());

      // Game over: pieces dropped until the stack tops out, told with the score shown.
      await page.keyboard.down('ArrowDown');
      for (let i = 0; i < 200 && !/ゲームオーバー|Game over/.test(await narration(page)); ++i) await stepFrames(page, 30);
      await page.keyboard.up('ArrowDown');
      const over = await narration(page);
      check(language === 'ja' ? /^ゲームオーバー。スコア \d+。(Enter で|▶ をタップして)タイトルへ$/.test(over)
                              : /^Game over\. Score \d+\. (Enter|Tap ▶): back to title$/.test(over),
            `game over is told with the score: "${over}"`);
      // What the game's back end tells of a line, a level, an event and the snowman warning
      // (tests/unit/test_narration.cpp plays them), in the page's words: an event by its
      // banner's words, from the game's own list of words.
      const told = await page.evaluate(() => [[2, 1, 104, 1, ''], [2, 2, 118, 1, ''], [3, 2, 118, 1, '画像/lvup.png'],
        [4, 2, 142, 1, '']].map((news) => { Module.narrate(...news); return document.getElementById('narration').textContent; }));
      const expected = language === 'ja'
        ? ['レベル 1、スコア 104、ライン 1', 'レベル 2、スコア 118、ライン 1', 'イベント：レベルアップ', '大雪だるま警報：次のブロックは雪玉です']
        : ['Level 1, score 104, lines 1', 'Level 2, score 118, lines 1', 'Event: LEVEL UP', 'Snowman warning: the next piece is snowballs'];
      check(told.join(' | ') === expected.join(' | '), `a line, a level, an event and the snowman warning told: "${told.join(' | ')}"`);
      check(problems.length === 0, `a clean console (${where})${problems.length ? ': ' + problems.join(' | ') : ''}`);
    } finally {
      await browser.close();
    }
  }
}
finish();
