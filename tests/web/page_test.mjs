// The web page in headless Chromium: the title as the scenario runner draws it, Enter starts a
// game, the arrows move the piece as the runner says, sound starts with the first key, the
// logic runs 60 frames a second (also at a display faster than 60 Hz), a blur or a hidden page
// pauses and coming back resumes without a burst, the page's policy holds, the title shows
// before the play screen's pack has arrived and Enter waits for it in words, that pack failing is
// said and Try again fetches it, a pad plays as the keys do, and the console stays clean.
// Usage: node page_test.mjs URL RUNNER_DIR
//   RUNNER_DIR holds title.png (the runner's shot of frame 1), play.png (of frame 2, Enter held
//   in frame 1) and moves.jsonl (the runner's dumps of the moves scenario: Enter in frame 1,
//   Left in frame 5, Right in frame 9).
import { readFileSync } from 'node:fs';
import { readPng } from '../../tools/lib/png.mjs';
import { openPage, forgetKeptGames, framesRun, stepFrames, closeHowto, waitForGame, waitForTitle, fakePad,
  connectPad, kPad, padPress } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight, meanDifference, movedBy, readDumps, runnerStep } from './pictures.mjs';

const [url, runnerDir] = process.argv.slice(2);

// Display callbacks and game frames a second over `ms` milliseconds of the running page.
function measureRate(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let callbacks = 0;
    const f0 = Module._garubondo_frames_run(), t0 = performance.now();
    const tick = (t) => {
      ++callbacks;
      if (t - t0 < ms) return requestAnimationFrame(tick);
      const seconds = (t - t0) / 1000;
      resolve({ callbacks: callbacks / seconds, fps: (Module._garubondo_frames_run() - f0) / seconds });
    };
    requestAnimationFrame(tick);
  }), ms);
}

const dumps = readDumps(readFileSync(`${runnerDir}/moves.jsonl`, 'utf8'));
const titleShot = readPng(readFileSync(`${runnerDir}/title.png`));
const playShot = readPng(readFileSync(`${runnerDir}/play.png`));
// Where the play screen shows the level, the score and the lines: the same in every new game.
const kPlayPanel = [264, 44, 352, 160];

const session = await openPage(url, { width: kWidth, height: kHeight });
const { page } = session;
try {
  check(session.loadMs !== null, `the title is on the canvas ${session.loadMs} ms after the load`);
  const howtoShown = () => page.$eval('#howto', (e) => !e.hidden && e.textContent.includes('Enter'));
  check(await howtoShown(), 'a first visit says how to play by keys');
  await closeHowto(page);
  await page.reload();
  await waitForGame(page);
  check(!await howtoShown(), 'closed, it stays closed on the next visit');
  const title = await session.shot();
  const titleDifference = meanDifference(title, titleShot);
  check(titleDifference < 2, `the title matches the runner's frame 1 (mean difference ${titleDifference.toFixed(2)})`);

  // Held across a frame's end, where the game samples the keys.
  await page.keyboard.down('Enter');
  await stepFrames(page, 2);
  await page.keyboard.up('Enter');
  await stepFrames(page, 60);
  check(await page.evaluate(() => Module.SDL2.audioContext.state === 'running'),
        'the audio context runs after the first key');
  const game = await session.shot();
  const gameDifference = meanDifference(game, titleShot);
  check(gameDifference > 10, `Enter starts a game (mean difference from the title ${gameDifference.toFixed(1)})`);

  for (const [key, from, to] of [['ArrowLeft', 4, 5], ['ArrowRight', 8, 9]]) {
    const step = runnerStep(dumps, from, to).column;
    const before = await session.shot();
    await page.keyboard.down(key);
    // The key is sampled at the end of the first frame and acts in the second; its next repeat
    // would come in the fifth.
    await stepFrames(page, 3);
    await page.keyboard.up(key);
    const after = await session.shot();
    // Gravity may have moved it a row down meanwhile.
    const moved = movedBy(before, after, { column: step, row: 0 }) ||
                  movedBy(before, after, { column: step, row: 1 });
    check(step !== 0 && moved, `${key} moves the piece ${step} column as the runner does`);
  }

  await page.evaluate(() => Module.resumeMainLoop());
  const normal = await measureRate(page, 10000);
  check(Math.abs(normal.fps - 60) <= 1.2,
        `the logic runs ${normal.fps.toFixed(2)} frames a second over 10 s`);

  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  const blurred = await framesRun(page);
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(await framesRun(page) === blurred, 'a blur pauses the game');
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  await new Promise((resolve) => setTimeout(resolve, 500));
  const resumed = await framesRun(page) - blurred;
  check(resumed >= 20, `a focus resumes it (${resumed} frames in 0.5 s)`);

  // Another tab or app in front hides the page: it pauses, and coming back runs on at 60
  // frames a second, with no burst to catch up on the time away.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const hidden = await framesRun(page);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  check(await framesRun(page) === hidden, 'a hidden page pauses the game');
  await setHidden(false);
  const burst = await page.evaluate(() => new Promise((resolve) => {
    const f0 = Module._garubondo_frames_run();
    setTimeout(() => resolve(Module._garubondo_frames_run() - f0), 100);
  }));
  const back = await measureRate(page, 3000);
  check(burst <= 9 && Math.abs(back.fps - 60) <= 1.5,
        `coming back runs ${burst} frames in its first 0.1 s and ${back.fps.toFixed(2)} a second after`);

  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  check(/default-src 'self'/.test(policy) && !/'unsafe-inline'|'unsafe-eval'|\*/.test(policy),
        `the page runs under its policy: ${policy}`);

  check(session.problems.length === 0,
        `no errors in the console and nothing loaded from elsewhere${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
  // The policy holds: a picture from elsewhere is refused.
  const refused = await page.evaluate(() => new Promise((resolve) => {
    document.addEventListener('securitypolicyviolation', () => resolve(true), { once: true });
    const img = document.createElement('img');
    img.onload = () => resolve(false);
    img.src = 'http://127.0.0.2:9/elsewhere.png';
    setTimeout(() => resolve(false), 2000);
  }));
  check(refused, 'the policy refuses a picture from elsewhere');

  // The title first: with the play screen's pack held back on its way, the title shows and
  // answers Enter by holding the game's next frame, in words, until the pack arrives.
  const held = [];
  let playPack = 'hold';  // what its next request meets: 'hold', 'fail' or 'pass'
  await page.setBypassServiceWorker(true);  // the worker's cache would answer for the host
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!new URL(request.url()).pathname.endsWith('/play-ja.pack') || playPack === 'pass') return request.continue();
    if (playPack === 'hold') return held.push(request);
    playPack = 'pass';
    return request.respond({ status: 404, contentType: 'text/plain', body: 'not found' });
  });
  const waitingWords = () => page.$eval('#loading', (e) => (e.hidden ? '' : e.innerText));
  // A first visit's title: the game played above is not kept to be offered (games_test.mjs).
  await forgetKeptGames(page);
  await page.reload();
  await waitForTitle(page);
  await page.waitForFunction(() => Module._garubondo_frames_run() > 30, { polling: 'raf' });
  const early = meanDifference(await session.shot(), titleShot);
  check(held.length === 1 && early < 2 && await waitingWords() === '',
        `the title shows, nothing said, before the play screen's pack arrives (mean difference ${early.toFixed(2)})`);
  await page.keyboard.press('Enter', { delay: 100 });
  const said = await page.waitForFunction(() => !document.getElementById('loading').hidden,
                                          { timeout: 5000 }).then(waitingWords, () => '');
  const holding = await framesRun(page);
  await new Promise((resolve) => setTimeout(resolve, 300));
  // The title above the progress line, which stands over the picture's foot.
  const above = [0, 0, kWidth, await page.$eval('#loading', (e) => Math.floor(e.getBoundingClientRect().top))];
  check(/^ゲーム画面を読み込み中… \d+ %$/.test(said) && await framesRun(page) === holding &&
        meanDifference(await session.shot(), titleShot, ...above) < 2,
        `Enter before it arrives holds the game on the title, saying "${said}"`);
  playPack = 'pass';
  held[0].continue();
  await waitForGame(page);
  await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: 5000 });
  const arrived = await session.shot();
  const playArea = meanDifference(arrived, playShot, ...kPlayPanel);
  check(meanDifference(arrived, titleShot) > 10 && playArea < 2 && await framesRun(page) > holding,
        `then the play screen shows as the runner draws it (panel's mean difference ${playArea.toFixed(2)})`);

  // The play screen's pack failing: said over the title, and Try again fetches it.
  playPack = 'fail';
  await forgetKeptGames(page);
  await page.reload();
  await waitForTitle(page);
  const failed = await page.waitForSelector('#failure:not([hidden])', { timeout: 10000 })
    .then(() => page.$eval('#failure', (e) => e.innerText), () => '');
  check(failed.includes('サーバーに見つかりませんでした'), `a play screen's pack not found is said: "${failed.replace(/\n/g, ' / ')}"`);
  await page.evaluate(() => { window.sameVisit = true; });  // gone if Try again loaded the page anew
  await page.click('#retry');
  let recovered = true;
  try { await waitForGame(page, 10000); } catch { recovered = false; }
  recovered &&= await page.evaluate(() => window.sameVisit === true);
  await page.keyboard.press('Enter', { delay: 100 });
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(recovered && await page.$eval('#failure', (e) => e.hidden) &&
        meanDifference(await session.shot(), playShot, ...kPlayPanel) < 2,
        'Try again fetches it on the same visit, and Enter then shows the play screen');
} finally {
  await session.close();
}

// A pad, as the browser shows one after its first button press: its A starts a game, its d-pad
// moves the piece as the arrows do.
const padSession = await openPage(url, { width: kWidth, height: kHeight }, [], fakePad);
try {
  const { page } = padSession;
  await connectPad(page);
  await padPress(page, kPad.a, 2);
  await stepFrames(page, 60);
  const game = await padSession.shot();
  check(meanDifference(game, titleShot) > 10, 'the pad\'s A starts a game');
  const step = runnerStep(dumps, 4, 5).column;
  const before = await padSession.shot();
  await padPress(page, kPad.dpleft, 3);
  const after = await padSession.shot();
  check(movedBy(before, after, { column: step, row: 0 }) || movedBy(before, after, { column: step, row: 1 }),
        `the pad's d-pad moves the piece ${step} column as the runner does`);
  check(padSession.problems.length === 0, `a clean console with a pad${padSession.problems.length ? ': ' + padSession.problems.join(' | ') : ''}`);
} finally {
  await padSession.close();
}

// A display faster than 60 Hz: Chromium calls the page back as often as it can draw.
const fast = await openPage(url, { width: kWidth, height: kHeight },
                            ['--disable-frame-rate-limit', '--disable-gpu-vsync']);
try {
  await fast.page.keyboard.press('Enter', { delay: 100 });
  const rate = await measureRate(fast.page, 5000);
  check(rate.callbacks > 70 && Math.abs(rate.fps - 60) <= 1.2 && fast.problems.length === 0,
        `at ${rate.callbacks.toFixed(0)} display callbacks a second the logic runs ${rate.fps.toFixed(2)} frames a second`);
} finally {
  await fast.close();
}
finish();
