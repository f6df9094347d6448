// The page with the browser's local storage blocked (reading it throws, as with site data
// refused, some private modes or a sandboxed frame; the service worker refused) or full (every
// write over its quota), in either language: the game plays, the ja/EN switch and the how-to
// line work, a setting changed holds for the visit, and the page says in its language, where
// the player looks, that nothing will be kept or that settings will not be kept. Two tabs of
// one browser, each changing one setting (and one the game's M): every change is kept, also one
// made before word of the other's has come, and each tab takes the other's. A kept line the
// game does not understand is said on the page.
// Usage: node storage_test.mjs URL
import { closeHowto, launch, openPage, setBrowserLanguages, waitForGame } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight } from './pictures.mjs';

const [url] = process.argv.slice(2);
const cases = [
  // [storage, page language, what the page says]
  ['blocked', 'ja', '何も残りません。このブラウザーはこのページに保存を許していません。設定は今回かぎりです。'],
  ['blocked', 'en', 'Nothing will be kept: this browser does not let the page store anything. Settings last for this visit only.'],
  ['full', 'ja', '設定は残りません。このページの保存領域がいっぱいです。'],
  ['full', 'en', 'Settings will not be kept: the browser\'s storage for this page is full.'],
];

// Run in the page before its scripts, each time it loads.
const kStorage = {
  blocked: () => {
    const refuse = () => { throw new DOMException('Access is denied for this document.', 'SecurityError'); };
    Object.defineProperty(window, 'localStorage', { get: refuse, configurable: true });
    navigator.serviceWorker.register = () =>
      Promise.reject(new DOMException('The user denied permission to use Service Worker.', 'SecurityError'));
  },
  // Filled to the last character once, with the page's own keys as they were.
  full: () => {
    if (localStorage.getItem('test.filler.0') !== null) return;
    let i = 0;
    for (let size = 1 << 21; size >= 1; size >>= 1) {
      const filler = 'x'.repeat(size);
      for (;;) {
        try { localStorage.setItem(`test.filler.${i}`, filler); } catch { break; }
        ++i;
      }
    }
  },
};

const notice = (page) => page.evaluate(() => document.getElementById('notice')?.textContent ?? '(no notice)');
// Whether the page comes to say `words` within a few seconds.
const comesToSay = (page, words) => page.waitForFunction((words) =>
  document.getElementById('notice')?.textContent === words, { timeout: 8000 }, words).then(() => true, () => false);

for (const [storage, language, words] of cases) {
  const name = `storage ${storage} (${language})`;
  const { browser, page, problems } = await launch(new URL(url).origin, { width: kWidth, height: kHeight });
  try {
    if (language === 'en') await setBrowserLanguages(page, ['en-US', 'en']);
    await page.evaluateOnNewDocument(kStorage[storage]);
    await page.goto(url);
    if (storage === 'blocked') check(await comesToSay(page, words), `${name}: the page says "${await notice(page)}"`);
    const played = await waitForGame(page).then(() => true, () => false);
    check(played, `${name}: the game starts and all its files arrive`);
    const corner = await page.$eval('#language', (b) => b.textContent);
    const howto = await page.$eval('#howto', (e) => !e.hidden && e.textContent.trim().length > 0);
    check(corner === (language === 'ja' ? 'EN' : 'JA') && howto,
          `${name}: the switch offers the other language (${corner}) and the how-to line shows`);
    // Said again at a change, whatever was said before.
    await page.evaluate(() => { document.getElementById('notice')?.replaceChildren(); });
    await page.click('#mute');
    const muted = await page.evaluate(() => pageSettings.value('mute') === 'true' &&
                                            document.getElementById('mute').classList.contains('muted'));
    check(muted && await comesToSay(page, words),
          `${name}: the mute button mutes the game for the visit and the page says "${await notice(page)}"`);
    await closeHowto(page);
    check(await page.$eval('#howto', (e) => e.hidden), `${name}: × closes the how-to line`);
    await Promise.all([page.waitForNavigation({ timeout: 10000 }).catch(() => {}),
                       page.$eval('#language', (button) => button.click())]);
    await waitForGame(page).catch(() => {});
    const other = language === 'ja' ? 'en' : 'ja';
    check(await page.evaluate(() => document.documentElement.lang) === other,
          `${name}: the switch shows the page in ${other} (${page.url()})`);
    check(problems.length === 0, `${name}: no error${problems.length ? ': ' + problems.join(' | ') : ''}`);
  } finally {
    await browser.close();
  }
}

// A kept line the game does not understand (a value out of range, left by hand or by another
// version of the page): said on the page in its language; the other settings count.
for (const [language, words] of [
  ['ja', '保存された設定の一行が読めませんでした。その設定は初期設定のままです。'],
  ['en', 'A line of the kept settings was not understood: its setting keeps its default.'],
]) {
  const name = `a kept line not understood (${language})`;
  const { browser, page } = await launch(new URL(url).origin, { width: kWidth, height: kHeight });
  try {
    if (language === 'en') await setBrowserLanguages(page, ['en-US', 'en']);
    await page.evaluateOnNewDocument(() => {
      if (!sessionStorage.getItem('test.planted')) {
        localStorage.setItem('garubondo.settings', 'speed = fast\nmusic_volume = 40\n');
        sessionStorage.setItem('test.planted', '1');
      }
    });
    await page.goto(url);
    check(await comesToSay(page, words), `${name}: the page says "${await notice(page)}"`);
    await waitForGame(page).catch(() => {});
    check(await page.evaluate(() => document.getElementById('music_volume').value) === '40',
          `${name}: the line beside it counts`);
  } finally {
    await browser.close();
  }
}

// Two tabs of one browser.
{
  const name = 'two tabs';
  const first = await openPage(url, { width: kWidth, height: kHeight });
  const a = first.page;
  const b = await first.browser.newPage();
  try {
    await b.setViewport({ width: kWidth, height: kHeight });
    await setBrowserLanguages(b, ['ja-JP', 'ja']);
    // B has not heard of A's change when it makes its own: the browser's word of it held back.
    await b.evaluateOnNewDocument(() => {
      window.testHeard = false;
      window.addEventListener('storage', (e) => { if (!window.testHeard) e.stopImmediatePropagation(); }, true);
    });
    await b.goto(url);
    await waitForGame(b);
    // Each tab's ⚙ screen changes one setting; B was opened before A's change.
    await a.$eval('#music_volume', (slider) => { slider.value = 80; slider.dispatchEvent(new Event('change')); });
    await b.$eval('#speed', (list) => { list.value = '90'; list.dispatchEvent(new Event('change')); });
    await b.evaluate(() => { window.testHeard = true; });
    const stored = () => a.evaluate(() => localStorage.getItem('garubondo.settings') || '');
    const both = await stored();
    check(/^music_volume = 80$/m.test(both) && /^speed = 90$/m.test(both),
          `${name}: both changes kept (${both.trim().replace(/\n/g, ', ')})`);
    const takes = (page, setting, value, control) => page.waitForFunction((setting, value, control) =>
      pageSettings.value(setting) === value && document.getElementById(control).value === value,
    { timeout: 5000 }, setting, value, control).then(() => true, () => false);
    check(await takes(a, 'speed', '90', 'speed') && await takes(b, 'music_volume', '80', 'music_volume'),
          `${name}: each tab's game and ⚙ screen take the other's change`);
    // The game's own M in A keeps its mute alone, beside B's speed.
    await a.bringToFront();
    await a.keyboard.press('KeyM');
    await a.waitForFunction(() => /^mute = true$/m.test(localStorage.getItem('garubondo.settings')),
                            { timeout: 5000 }).catch(() => {});
    const kept = (await stored()).trim().split('\n').sort().join(', ');
    check(kept === 'music_volume = 80, mute = true, speed = 90', `${name}: the game's M keeps its mute beside them (${kept})`);
    check(await b.waitForFunction(() => document.getElementById('mute').classList.contains('muted'), { timeout: 5000 })
      .then(() => true, () => false), `${name}: the other tab mutes too`);
    check(first.problems.length === 0, `${name}: no error${first.problems.length ? ': ' + first.problems.join(' | ') : ''}`);
  } finally {
    await first.close();
  }
}
finish();
