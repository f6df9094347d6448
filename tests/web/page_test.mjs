// The web page in headless Chromium: the title as the scenario runner draws it, Enter starts a
// game, the arrows move the piece as the runner says, sound starts with the first key, the
// logic runs 60 frames a second (also at a display faster than 60 Hz), a blur pauses and a focus
// resumes, and the console stays clean.
// Usage: node page_test.mjs URL RUNNER_DIR
//   RUNNER_DIR holds title.png (the runner's shot of frame 1) and moves.jsonl (the runner's
//   dumps of the moves scenario: Enter in frame 1, Left in frame 5, Right in frame 9).
import { readFileSync } from 'node:fs';
import { readPng } from './png.mjs';
import { openPage, framesRun, stepFrames } from './page_session.mjs';

const [url, runnerDir] = process.argv.slice(2);
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const kWidth = 640, kHeight = 480;
// Board cells are 20 pixels square, column 0 row 0 centred at (40, 40).
const kCell = 20, kFirstCellCentre = 40, kRows = 20, kColumns = 11;

function meanDifference(a, b, x0 = 0, y0 = 0, width = kWidth, height = kHeight) {
  let sum = 0;
  for (let y = y0; y < y0 + height; ++y)
    for (let x = x0; x < x0 + width; ++x)
      for (let k = 0; k < 3; ++k) {
        const i = (y * kWidth + x) * 4 + k;
        sum += Math.abs(a.rgba[i] - b.rgba[i]);
      }
  return sum / (width * height * 3);
}

function cellDifference(a, b, ca, cb) {
  // Cells a and b may lie at different places: compare pixel by pixel, cell against cell.
  let sum = 0;
  const corner = (c) => [kFirstCellCentre - kCell / 2 + c.column * kCell,
                         kFirstCellCentre - kCell / 2 + c.row * kCell];
  const [ax, ay] = corner(ca), [bx, by] = corner(cb);
  for (let y = 0; y < kCell; ++y)
    for (let x = 0; x < kCell; ++x)
      for (let k = 0; k < 3; ++k)
        sum += Math.abs(a.rgba[((ay + y) * kWidth + ax + x) * 4 + k] -
                        b.rgba[((by + y) * kWidth + bx + x) * 4 + k]);
  return sum / (kCell * kCell * 3);
}

const kSameCell = 8;  // mean difference of one channel, out of 255
const visible = (c) => c.row >= 0 && c.row < kRows && c.column >= 0 && c.column < kColumns;

// Every cell that changed between the shots either lost its block to the cell `shift` away or
// got the block of the cell `shift` back: the piece moved by `shift` and nothing else changed.
function movedBy(before, after, shift) {
  let changed = 0;
  for (let row = 0; row < kRows; ++row)
    for (let column = 0; column < kColumns; ++column) {
      const c = { column, row };
      if (cellDifference(before, after, c, c) <= kSameCell) continue;
      ++changed;
      const to = { column: column + shift.column, row: row + shift.row };
      const from = { column: column - shift.column, row: row - shift.row };
      const left = !visible(to) || cellDifference(before, after, c, to) <= kSameCell;
      const came = !visible(from) || cellDifference(before, after, from, c) <= kSameCell;
      if (!left && !came) return false;
    }
  return changed > 0;
}

// The runner's column step of the piece between two dumped frames.
function runnerStep(dumps, from, to) {
  const columns = (f) => dumps.get(f).active.filter((b) => b.code !== 0).map((b) => b.column);
  return Math.min(...columns(to)) - Math.min(...columns(from));
}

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

const dumps = new Map();
for (const line of readFileSync(`${runnerDir}/moves.jsonl`, 'utf8').split('\n')) {
  if (!line) continue;
  const record = JSON.parse(line);
  if (record.state) dumps.set(record.frame, record.state);
}
const titleShot = readPng(readFileSync(`${runnerDir}/title.png`));

const session = await openPage(url, { width: kWidth, height: kHeight });
const { page } = session;
try {
  check(session.loadMs !== null, `the title is on the canvas ${session.loadMs} ms after the load`);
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
    const step = runnerStep(dumps, from, to);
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

  check(session.problems.length === 0,
        `no errors in the console and nothing loaded from elsewhere${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
} finally {
  await session.close();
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
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
