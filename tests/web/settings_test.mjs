// The page's settings screen in headless Chromium, in one browser: opened by Esc and used by keys
// on a desktop-sized page and by touch on an emulated phone; the game waits while it shows; mute
// (by the page's button and by the game's M) and the music's volume reach the game's sound; a key
// bound moves the piece, a taken one is refused in words, the full-screen and mute keys bound
// too (the new mute key mutes the game), the default keys come back; the settings kept across a
// reload (the browser's local storage); speed 50 runs the game at 30 frames a second; its words
// in either language. With a scripted pad alone: Back opens the screen, the d-pad and A work it,
// a pad button bound there (a taken one refused in words) moves the piece as the runner's Left
// does, the A that closes the screen never reaches the game, and the button is kept. Taps of 5
// and 12 ms between two frames move the piece every time. Keys of a French and a German
// keyboard (events of their own code and key) bind their places and show their labels, and a
// conflict is one of places, whatever the labels. With the storage full, the screen works and
// its changes reach the game.
// Usage: node settings_test.mjs URL RUNNER_DIR
//   RUNNER_DIR holds moves.jsonl (the runner's dumps of the moves scenario, as page_test.mjs
//   reads it) and gets settings-ja.png and settings-en.png, the screen in each language, and
//   settings-pad.png after the pad's binding, settings-question.png as "Defaults" asks, each also
//   scrolled to its foot (NAME-foot.png).
import { readFileSync } from 'node:fs';
import { framesRun, openPage, closeHowto, stepFrames, waitForGame, fakePad, connectPad, kPad,
  holdPadButton, padPress } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight, meanDifference, movedBy, readDumps, runnerStep } from './pictures.mjs';

const [url, runnerDir] = process.argv.slice(2);
const leftStep = runnerStep(readDumps(readFileSync(`${runnerDir}/moves.jsonl`, 'utf8')), 4, 5).column;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The loudest sample the game's sound sends to the speakers over 0.6 s, from 0.4 s on: what the
// browser had already taken from the game before plays out first.
const loudness = async (page) => {
  await pause(400);
  return listen(page);
};
const listen = (page) => page.evaluate(() => new Promise((resolve) => {
  const source = Module.SDL2.audio.scriptProcessorNode;
  const tap = Module.SDL2.audioContext.createAnalyser();
  source.connect(tap);
  const samples = new Float32Array(tap.fftSize);
  let peak = 0;
  const start = performance.now();
  const listen = () => {
    tap.getFloatTimeDomainData(samples);
    for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
    if (performance.now() - start < 600) return setTimeout(listen, 20);
    source.disconnect(tap);
    resolve(peak);
  };
  listen();
}));

// Game frames a second over `ms` milliseconds of the page's own clock.
const frameRate = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  const f0 = Module._garubondo_frames_run(), t0 = performance.now();
  setTimeout(() => resolve((Module._garubondo_frames_run() - f0) * 1000 / (performance.now() - t0)), ms);
}), ms);

const shown = (page) => page.$eval('#settings', (e) => !e.hidden);
const focused = (page) => page.evaluate(() => document.activeElement.id);
const keyShown = (page, action) => page.$eval(`#key-${action}`, (e) => e.textContent);
const stored = (page) => page.evaluate(() => localStorage.getItem('garubondo.settings') || '');
// The screen at its top, then scrolled to its foot (its keys and pad buttons), into DIR/NAME.png
// and DIR/NAME-foot.png.
async function shootScreen(page, name) {
  await page.$eval('#settings', (e) => { e.scrollTop = 0; });
  await page.screenshot({ path: `${runnerDir}/${name}.png` });
  await page.$eval('#settings', (e) => { e.scrollTop = e.scrollHeight; });
  await page.screenshot({ path: `${runnerDir}/${name}-foot.png` });
}
const said = (page) => page.$eval('#settings-message', (e) => e.textContent);
// Whether the stored settings come to have a line matching `pattern` within a few seconds.
const comesToStore = (page, pattern) => page.waitForFunction(
  (source) => new RegExp(source, 'm').test(localStorage.getItem('garubondo.settings') || ''),
  { timeout: 5000 }, pattern.source).then(() => true, () => false);
// Tabs until the control `id` has the focus; false if it never comes round.
async function tabTo(page, id) {
  for (let i = 0; i < 20 && await focused(page) !== id; ++i) await page.keyboard.press('Tab');
  return await focused(page) === id;
}
// Whether the game runs frames over half a second.
async function running(page) {
  const before = await framesRun(page);
  await pause(500);
  return await framesRun(page) > before;
}

const session = await openPage(url, { width: kWidth, height: kHeight });
const { page } = session;
try {
  await closeHowto(page);
  // A key the game has no use for starts the sound: the title's music.
  await page.keyboard.press('Shift');
  const loud = await loudness(page);
  await page.click('#mute');
  const muted = await loudness(page);
  await page.click('#mute');
  const unmuted = await loudness(page);
  check(loud > 0.01 && muted === 0 && unmuted > 0.01,
        `the mute button silences the game and sounds it again (peaks ${loud.toFixed(3)}, ${muted}, ${unmuted.toFixed(3)})`);
  await page.keyboard.press('KeyM');
  const mutedByKey = await loudness(page);
  const keptMute = /^mute = true$/m.test(await stored(page)) &&
                   await page.$eval('#mute', (e) => e.classList.contains('muted'));
  await page.keyboard.press('KeyM');
  check(mutedByKey === 0 && keptMute && await loudness(page) > 0.01,
        'the game\'s M mutes it, the page keeps that and shows it on its button, M again sounds it');

  await page.keyboard.press('Escape');
  check(await shown(page) && !await running(page), 'Esc opens the settings screen and the game waits');
  check(await focused(page) === 'music_volume', 'the music volume has the focus');
  // The slider by keys: Home takes it to 0.
  await page.keyboard.press('Home');
  check(await loudness(page) === 0, 'the music at volume 0 is silent');
  await page.keyboard.press('End');
  check(await loudness(page) > 0.01, 'the music at volume 100 sounds');

  check(await tabTo(page, 'speed'), 'Tab reaches the speed');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowDown');
  check(await page.$eval('#speed', (e) => e.value) === '50', 'the arrows pick speed 50');

  check(await tabTo(page, 'key-left'), 'Tab reaches the key for moving left');
  await page.keyboard.press('Enter');
  await page.keyboard.press('KeyA');
  check(await keyShown(page, 'left') === 'A', `Enter and A bind A to moving left (${await keyShown(page, 'left')})`);
  await page.keyboard.press('ArrowDown');
  check(await focused(page) === 'key-right', 'Down steps to the next key');
  await page.keyboard.press('Enter');
  await page.keyboard.press('KeyA');
  const refusal = await page.$eval('#settings-message', (e) => e.textContent);
  check(await keyShown(page, 'right') === 'Right' && refusal.includes('左へ移動'),
        `a key taken is refused in words ("${refusal}")`);
  // The window's own actions: full screen and mute.
  check(await tabTo(page, 'key-fullscreen_key'), 'Tab reaches the full-screen key');
  await page.keyboard.press('Enter');
  await page.keyboard.press('KeyF');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.keyboard.press('KeyF');
  const fullscreenTaken = await said(page);
  await page.keyboard.press('Enter');
  await page.keyboard.press('KeyK');
  const keys = await stored(page);
  check(await keyShown(page, 'fullscreen_key') === 'F' && await keyShown(page, 'mute_key') === 'K' &&
        /^fullscreen_key = F$/m.test(keys) && /^mute_key = K$/m.test(keys) && fullscreenTaken.includes('全画面'),
        `F bound to full screen and K to mute, F refused for mute in words ("${fullscreenTaken}")`);
  await page.keyboard.press('Escape');
  check(!await shown(page) && await running(page), 'Esc closes it and the game goes on');
  await page.keyboard.press('KeyK');
  const mutedByK = await comesToStore(page, /^mute = true$/);
  await page.keyboard.press('KeyK');
  check(mutedByK && await comesToStore(page, /^mute = false$/), 'the new mute key K mutes the game and sounds it again');

  // Held across a frame's end, where the game samples the keys (as in page_test.mjs).
  await page.keyboard.down('Enter');
  await stepFrames(page, 2);
  await page.keyboard.up('Enter');
  await stepFrames(page, 60);
  const before = await session.shot();
  await page.keyboard.down('KeyA');
  await stepFrames(page, 3);
  await page.keyboard.up('KeyA');
  const after = await session.shot();
  check(movedBy(before, after, { column: leftStep, row: 0 }) || movedBy(before, after, { column: leftStep, row: 1 }),
        `A bound to moving left moves the piece ${leftStep} column as the runner's Left does`);

  // Taps of 5 and 12 ms between two frames, each counted in the next one: A (moving left) and
  // Right in turn move the piece a step each, every time.
  await stepFrames(page, 2);  // A let go, as the game sees it
  for (const ms of [5, 12])
    for (let tap = 0; tap < 4; ++tap) {
      const [key, column] = tap % 2 ? ['ArrowRight', -leftStep] : ['KeyA', leftStep];
      const from = await session.shot();
      await page.keyboard.down(key);
      await pause(ms);
      await page.keyboard.up(key);
      await stepFrames(page, 3);
      const to = await session.shot();
      check(movedBy(from, to, { column, row: 0 }) || movedBy(from, to, { column, row: 1 }),
            `a ${ms} ms tap of ${key} between two frames moves the piece (tap ${tap + 1})`);
    }

  await page.reload();
  await waitForGame(page);
  const kept = await stored(page);
  const rate = await frameRate(page, 4000);
  check(/^speed = 50$/m.test(kept) && /^left = A$/m.test(kept) && /^mute_key = K$/m.test(kept) &&
        Math.abs(rate - 30) <= 2,
        `after a reload the settings are kept and speed 50 runs ${rate.toFixed(2)} frames a second`);
  await page.keyboard.press('Escape');
  check(await page.$eval('#speed', (e) => e.value) === '50' && await keyShown(page, 'left') === 'A',
        'the screen shows the settings kept');
  await shootScreen(page, 'settings-ja');
  // "Defaults" asks first, in words a screen reader reads, with No focused; Esc answers No.
  const asked = () => page.evaluate(() => {
    const question = document.getElementById('defaults-question');
    return !question.hidden && question.getAttribute('role') === 'alertdialog' &&
      document.getElementById('settings-rows').inert &&
      document.getElementById(question.getAttribute('aria-labelledby')).textContent;
  });
  await page.click('#key-defaults');
  check(await asked() === 'キーとパッドのボタンを初期設定に戻しますか？' &&
        await page.evaluate(() => document.activeElement.id) === 'defaults-no' &&
        await keyShown(page, 'left') === 'A',
        '"Defaults" asks first, with No focused and the rows out of reach, the keys as they were');
  await shootScreen(page, 'settings-question');
  await page.keyboard.press('Escape');
  check(await asked() === false && !await page.$eval('#settings', (e) => e.hidden) &&
        await keyShown(page, 'left') === 'A' && /^left = A$/m.test(await stored(page)),
        'Esc answers No: the keys stay, kept, and the screen stays open');
  await page.click('#key-defaults');
  await page.keyboard.press('ArrowLeft');  // from No to Yes
  await page.keyboard.press('Enter');
  check(await asked() === false && await keyShown(page, 'left') === 'Left' &&
        await keyShown(page, 'mute_key') === 'M' && await keyShown(page, 'fullscreen_key') === 'F11' &&
        !/^(left|mute_key|fullscreen_key) /m.test(await stored(page)) && /^speed = 50$/m.test(await stored(page)),
        'Yes brings the default keys back, the full-screen and mute keys too, and leaves the speed');
  await page.select('#speed', '100');

  // French and German keyboards, by key events of their own code and key: a key is bound by
  // its place and shown by its label; the French M (in ;'s place) is not mute's, the key in
  // M's place (showing a comma there) is, whatever it shows.
  const keyCdp = await page.createCDPSession();
  const pressAs = async (code, key) => {
    for (const type of ['rawKeyDown', 'keyUp']) await keyCdp.send('Input.dispatchKeyEvent', { type, code, key });
  };
  const bindAs = async (action, code, key) => {
    check(await tabTo(page, `key-${action}`), `Tab reaches the key of ${action}`);
    await page.keyboard.press('Enter');
    await pressAs(code, key);
  };
  const placeKept = (setting, place) => comesToStore(page, new RegExp(`^${setting} = ${place.replace(/[\\^$.*+?()[\]{}|]/g, '\\$&')}$`));
  await bindAs('left', 'KeyQ', 'a');
  check(await placeKept('left', 'Q') && await keyShown(page, 'left') === 'A',
        `French: the key showing A binds Q's place and shows A (${await keyShown(page, 'left')})`);
  await bindAs('gag', 'Semicolon', 'm');
  check(await placeKept('gag', ';') && await keyShown(page, 'gag') === 'M' && await said(page) === '',
        `French: the key showing M binds ;'s place, no conflict with mute's M (${await keyShown(page, 'gag')})`);
  await bindAs('turn', 'KeyM', ',');
  check(await keyShown(page, 'turn') === 'Up' && (await said(page)).includes('消音のキー'),
        `French: the key in M's place, showing a comma, is refused as mute's ("${await said(page)}")`);
  await bindAs('drop', 'Quote', 'ä');
  check(await placeKept('drop', "'") && await keyShown(page, 'drop') === 'Ä',
        `German: Ä binds its place and shows as Ä (${await keyShown(page, 'drop')})`);
  await bindAs('fullscreen_key', 'IntlBackslash', '<');
  check(await placeKept('fullscreen_key', 'IntlBackslash') && await keyShown(page, 'fullscreen_key') === '<',
        `German: the key beside the left Shift binds and shows < (${await keyShown(page, 'fullscreen_key')})`);
  await page.click('#key-defaults');

  await Promise.all([page.waitForNavigation(), page.select('#language-choice', 'en')]);
  await waitForGame(page);
  await page.keyboard.press('Escape');
  const english = await page.$eval('#settings', (e) => e.innerText);
  check(await page.evaluate(() => document.documentElement.lang) === 'en' && english.includes('Move left'),
        'English picked on the screen shows the page and the screen in English');
  await shootScreen(page, 'settings-en');
  await Promise.all([page.waitForNavigation(), page.select('#language-choice', 'auto')]);
  await waitForGame(page);

  // On a phone held upright, by touch.
  await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  await page.reload();
  await waitForGame(page);
  const cdp = await page.createCDPSession();
  const tap = async (x, y) => {
    for (const type of ['touchStart', 'touchEnd'])
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  };
  const centre = (selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2, Math.min(r.width, r.height)];
  });
  await tap(10, 10);  // shows the touch controls
  const [gx, gy, gearSize] = await centre('#gear');
  await tap(gx, gy);
  check(gearSize >= 48 && await shown(page) && !await running(page),
        `a touch on ⚙ (${gearSize} CSS pixels) opens the screen and the game waits`);
  const [cx, cy] = await centre('#settings-close');
  await tap(cx, cy);
  check(!await shown(page) && await running(page), 'a touch on Close closes it');
  check(session.problems.length === 0,
        `a clean console${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
} finally {
  await session.close();
}

// A pad alone. Each press is held over two of the browser's display refreshes, where the page
// looks at its pads.
const refreshes = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(resolve))));
const tapPad = async (page, button) => {
  await holdPadButton(page, button, true);
  await refreshes(page);
  await holdPadButton(page, button, false);
  await refreshes(page);
};
const padShown = (page, action) => page.$eval(`#pad-${action}`, (e) => e.textContent);
// Steps down with the d-pad until `id` has the focus; false if it never comes round.
async function padTo(page, id) {
  for (let i = 0; i < 20 && await focused(page) !== id; ++i) await tapPad(page, kPad.dpdown);
  return await focused(page) === id;
}
const padSession = await openPage(url, { width: kWidth, height: kHeight }, [], fakePad);
try {
  const { page } = padSession;
  await connectPad(page);
  await closeHowto(page);
  await tapPad(page, kPad.back);
  check(await shown(page) && !await running(page) && await focused(page) === 'music_volume',
        'the pad\'s Back opens the screen at the music volume and the game waits');
  await tapPad(page, kPad.dpleft);
  check(await page.$eval('#music_volume', (e) => e.value) === '95' && await comesToStore(page, /^music_volume = 95$/),
        'the d-pad\'s left turns the music down');
  await tapPad(page, kPad.dpright);
  check(await padTo(page, 'key-left'), 'the d-pad steps down to the keys');
  await tapPad(page, kPad.dpright);
  check(await focused(page) === 'pad-left', 'right steps to the pad button beside the key');
  await tapPad(page, kPad.a);
  await tapPad(page, kPad.lb);
  await tapPad(page, kPad.dpdown);
  check(await padShown(page, 'left') === 'LB' && await focused(page) === 'pad-right',
        `A, then LB binds LB (X is the pause's) to moving left (${await padShown(page, 'left')}), down steps to the next`);
  await tapPad(page, kPad.a);
  await tapPad(page, kPad.lb);
  const refusal = await said(page);
  await tapPad(page, kPad.back);
  check(await padShown(page, 'right') === '→' && refusal.includes('左へ移動'),
        `a button taken is refused in words ("${refusal}"), Back gives up`);
  await tapPad(page, kPad.b);
  check(!await shown(page) && await running(page), 'B closes it and the game goes on');

  // The pad's A chooses Close while the game shows its title: held on, it must not start one.
  const title = await padSession.shot();
  await tapPad(page, kPad.back);
  check(await padTo(page, 'key-defaults'), 'the d-pad reaches the screen\'s buttons');
  await tapPad(page, kPad.dpright);
  check(await focused(page) === 'settings-close', 'right steps to Close');
  await holdPadButton(page, kPad.a, true);
  await refreshes(page);
  const closed = !await shown(page);
  await stepFrames(page, 3);
  await holdPadButton(page, kPad.a, false);
  await stepFrames(page, 60);
  const stillTitle = meanDifference(await padSession.shot(), title);
  check(closed && stillTitle < 2, `the A that closed the screen never reaches the game (the title differs by ${stillTitle.toFixed(2)})`);

  await padPress(page, kPad.a, 2);
  await stepFrames(page, 60);
  const before = await padSession.shot();
  await padPress(page, kPad.lb, 3);
  const after = await padSession.shot();
  check(movedBy(before, after, { column: leftStep, row: 0 }) || movedBy(before, after, { column: leftStep, row: 1 }),
        `LB bound to moving left moves the piece ${leftStep} column as the runner's Left does`);

  await page.reload();
  await waitForGame(page);
  await connectPad(page);
  await tapPad(page, kPad.back);
  check(/^pad_left = leftshoulder$/m.test(await stored(page)) && await padShown(page, 'left') === 'LB',
        'after a reload the pad button is kept and shown');
  await shootScreen(page, 'settings-pad');
  check(padSession.problems.length === 0,
        `a clean console with a pad${padSession.problems.length ? ': ' + padSession.problems.join(' | ') : ''}`);
} finally {
  await padSession.close();
}

// Storage that takes nothing more (a full quota): the screen works all the same and its changes
// reach the game, kept for this visit only.
const fullSession = await openPage(url, { width: kWidth, height: kHeight }, [], (page) =>
  page.evaluateOnNewDocument(() => {
    localStorage.setItem('garubondo.howto-dismissed', '1');
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  }));
try {
  const { page } = fullSession;
  await page.keyboard.press('Shift');
  const loud = await loudness(page);
  await page.keyboard.press('Escape');
  const opened = await shown(page) && await focused(page) === 'music_volume';
  await page.keyboard.press('Home');
  const silenced = await loudness(page);
  await page.keyboard.press('Escape');
  check(loud > 0.01 && opened && silenced === 0 && !await shown(page) && await running(page),
        `with the storage full the screen opens, the music at 0 is silent, Esc closes it (peaks ${loud.toFixed(3)}, ${silenced})`);
  check(fullSession.problems.length === 0,
        `a clean console with the storage full${fullSession.problems.length ? ': ' + fullSession.problems.join(' | ') : ''}`);
} finally {
  await fullSession.close();
}
finish();
