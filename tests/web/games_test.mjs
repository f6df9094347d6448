// The page's kept games in headless Chromium, with a browser profile of its own that lives on
// between its runs: a game played on the page is kept in the browser's IndexedDB without asking;
// the browser killed mid-game (no unload, no pagehide) has lost a second of play at most; the
// next visit asks whether to go on, goes on from the frame it was cut off at (the runner's state
// of the killed file there is the resumed game's), hands it over paused, and the game, finished,
// is kept in a file the runner plays to the state the page had; P, a pad's X and the page's
// pause button pause and go on; after a few games the title shows the best score and game over
// the game's place. With IndexedDB blocked or full the game plays and says that games will not
// be kept. Screenshots in OUT_DIR.
// Usage: node games_test.mjs URL RUNNER STATE_DIFF OUT_DIR
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeHowto, connectPad, fakePad, kPad, openPage, padPress, stepFrames } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight } from './pictures.mjs';

const [url, runner, stateDiff, outDir] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), 'garubondo-games-'));
const viewport = { width: kWidth, height: kHeight };

// The kept games as IndexedDB holds them (what web/games.js copied there), by name.
const keptInBrowser = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/games');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const files = {};
    const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
    const all = store.openCursor();
    all.onsuccess = () => {
      const cursor = all.result;
      if (!cursor) return resolve(files);
      if (cursor.value.contents) files[cursor.key.replace('/games/', '')] = new TextDecoder().decode(cursor.value.contents);
      cursor.continue();
    };
    all.onerror = () => reject(all.error);
  };
}));

const paused = (page) => page.evaluate(() => Module._garubondo_paused() === 1);
const framesOf = (text) => Number((/^frames (\d+)$/m.exec(text) || [0, 0])[1]);

// The runner's state of the recording `text` at `frame` (its checks left out, which an added
// line would no longer match), as a JSON line.
function stateAt(text, frame) {
  const scenario = text.split('\n').filter((l) => !/^(rules|kept|check) /.test(l)).join('\n') + `\ndump ${frame}\n`;
  const out = execFileSync(runner, ['-'], { input: scenario, encoding: 'utf8' });
  return out.split('\n').find((l) => l.startsWith(`{"frame":${frame},"state"`)) || '';
}
// Whether two states are the same (state_diff, which says how they differ).
function sameState(a, b, what) {
  const dir = mkdtempSync(join(tmpdir(), 'garubondo-state-'));
  writeFileSync(join(dir, 'a.json'), a);
  writeFileSync(join(dir, 'b.json'), b);
  const diff = spawnSync(stateDiff, [join(dir, 'a.json'), join(dir, 'b.json')], { encoding: 'utf8' });
  rmSync(dir, { recursive: true });
  check(a !== '' && diff.status === 0, `${what}${diff.status ? `: ${diff.stdout.slice(0, 400)}` : ''}`);
}

// Frames stepped with `key` held across them, then let go.
async function hold(page, key, frames) {
  await page.keyboard.down(key);
  await stepFrames(page, frames);
  await page.keyboard.up(key);
}
// A game played to its game over, Down held, and left by Enter; its frames.
async function playToGameOver(page) {
  await hold(page, 'Enter', 2);
  let frames = 2;
  await page.keyboard.down('ArrowDown');
  while (!await page.evaluate(() => Module._garubondo_game_over() === 1) && frames < 20000) {
    await stepFrames(page, 60);
    frames += 60;
  }
  await page.keyboard.up('ArrowDown');
  return frames;
}
const save = async (session, name) =>
  (await session.page.$('#canvas')).screenshot({ path: join(outDir, `${name}.png`) });

const open = (beforeLoad = async () => {}) =>
  openPage(url, viewport, [`--user-data-dir=${profile}`], beforeLoad, 30000, 'ask');

try {
  // The first visit: a game, the browser killed in the middle of it.
  let session = await open(async (page) => fakePad(page));
  let { page } = session;
  await closeHowto(page);
  await connectPad(page);
  check(Object.keys(await keptInBrowser(page)).length === 0, 'a new browser keeps no games');
  await hold(page, 'Enter', 2);
  await hold(page, 'ArrowLeft', 20);
  await stepFrames(page, 200);
  // P, a pad's X and the pause button pause; the same go on; no frame runs meanwhile.
  for (const [how, press] of [
    ['P', () => hold(page, 'p', 1)],
    ["the pad's X", () => padPress(page, kPad.x, 1)],
    ['the pause button', () => page.click('#pause')],
  ]) {
    await press();
    const at = await page.evaluate(() => Module._garubondo_frames_run());
    check(await paused(page), `${how} pauses`);
    await page.evaluate(() => Module.resumeMainLoop());
    await new Promise((r) => setTimeout(r, 300));
    check(await page.evaluate(() => Module._garubondo_frames_run()) === at, `${how}: no frame runs while paused`);
    if (how === 'P') await save(session, 'games-paused');
    await press();
    check(!await paused(page), `${how} goes on`);
  }
  const label = await page.$eval('#pause', (b) => [b.getAttribute('aria-label'), b.type]);
  check(label[0] === '一時停止' && label[1] === 'button', `the pause button is named in the page's language (${label[0]})`);
  // Real time, as a player plays: the page copies the game to IndexedDB about once a second.
  await page.evaluate(() => Module.resumeMainLoop());
  await new Promise((r) => setTimeout(r, 2600));
  const atKill = await page.evaluate(() => Module._garubondo_frames_run());
  const gameStart = atKill;  // the game's frames and the page's differ by the title's few
  session.browser.process().kill('SIGKILL');
  await new Promise((r) => setTimeout(r, 500));

  // The next visit: the question, the game gone on with, paused, finished.
  session = await open();
  ({ page } = session);
  await closeHowto(page);  // the kill may have lost its closing
  const killed = await keptInBrowser(page);
  const killedName = Object.keys(killed)[0];
  const cutAt = framesOf(killed[killedName] || '');
  check(Object.keys(killed).length === 1 && cutAt > 200,
        `the killed game is kept in IndexedDB (${cutAt} frames of the page's ${gameStart})`);
  check(gameStart - cutAt <= 90, `the dropped tab lost ${gameStart - cutAt} frames (a second and a half at most)`);
  await save(session, 'games-question');
  check(await page.evaluate(() => Module._garubondo_frames_run()) === 0, 'the question holds the game before its first frame');
  await page.keyboard.press('Enter');  // go on
  await page.waitForFunction(() => Module._garubondo_paused() === 1, { timeout: 20000 });
  await save(session, 'games-resumed');
  const resumedAt = await page.evaluate(() => Module._garubondo_frames_run());
  check(session.problems.length === 0, `the next visit opens cleanly (${session.problems.join('; ')})`);
  check(resumedAt === cutAt, `gone on with at the frame it was cut off at (${resumedAt} of ${cutAt})`);
  await hold(page, 'p', 1);
  await page.evaluate(() => Module.pauseMainLoop());
  await page.keyboard.down('ArrowDown');
  let frames = 0;
  while (!await page.evaluate(() => Module._garubondo_game_over() === 1) && frames < 20000) {
    await stepFrames(page, 60);
    frames += 60;
  }
  await page.keyboard.up('ArrowDown');
  await stepFrames(page, 30);
  await save(session, 'games-over-first');
  await hold(page, 'Enter', 2);  // leaves the game over: the game is kept whole
  await stepFrames(page, 10);
  await page.evaluate(() => Module.resumeMainLoop());
  await new Promise((r) => setTimeout(r, 2500));
  const kept = await keptInBrowser(page);
  const names = Object.keys(kept);
  check(names.length === 1 && names[0] !== killedName, `the game gone on with is kept in a file of its own (${names})`);
  const file = kept[names[0]] || '';
  check(/^# result over /m.test(file), 'the game gone on with ended in a game over');
  sameState(stateAt(killed[killedName] || '', cutAt), stateAt(file, cutAt),
            'the game went on from the state it was cut off in');
  const lastState = (/^# state (.*)$/m.exec(file) || [0, ''])[1];
  sameState(lastState, stateAt(file, framesOf(file)), "the runner plays the kept file to the page's last state");

  // A few more games: the title shows the best, game over the place.
  await page.evaluate(() => Module.pauseMainLoop());
  for (let i = 0; i < 2; ++i) {
    await playToGameOver(page);
    await stepFrames(page, 30);
    if (i === 1) await save(session, 'games-over-place');
    await hold(page, 'Enter', 2);
    await stepFrames(page, 30);
  }
  await save(session, 'games-title-best');
  await page.evaluate(() => Module.resumeMainLoop());
  await new Promise((r) => setTimeout(r, 2500));
  const series = await keptInBrowser(page);
  const scores = Object.values(series).map((t) => Number((/^# result over score (\d+)/m.exec(t) || [0, -1])[1]));
  check(scores.length === 3 && scores.every((s) => s >= 0), `three games kept, their scores ${scores}`);
  await session.close();

  // Blocked or full: the game plays, says it once, and keeps nothing.
  for (const [what, refuse] of [
    ['blocked', () => { indexedDB.open = () => { throw new DOMException('Access is denied.', 'SecurityError'); }; }],
    ['full', () => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    }],
  ]) {
    const fresh = mkdtempSync(join(tmpdir(), 'garubondo-games-'));
    session = await openPage(url, viewport, [`--user-data-dir=${fresh}`], (p) => p.evaluateOnNewDocument(refuse));
    ({ page } = session);
    await closeHowto(page);
    await hold(page, 'Enter', 2);
    await stepFrames(page, 120);
    await page.evaluate(() => Module.resumeMainLoop());
    await new Promise((r) => setTimeout(r, 2500));
    const said = await page.evaluate(() => Module.gamesKept());
    check(!said, `storage ${what}: the page knows games will not be kept`);
    await save(session, `games-${what}`);
    check(session.problems.length === 0, `storage ${what}: the game plays on (${session.problems.join('; ')})`);
    await session.close();
    rmSync(fresh, { recursive: true, force: true });
  }
} finally {
  rmSync(profile, { recursive: true, force: true });
}
finish();
