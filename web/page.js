// The page around the game: the poster until the game draws, the layout of the picture, the touch
// controls and the corner's buttons, the touch controls themselves (each holds its key in the
// game's key table while pressed), the full-screen button and the "how to play" line.
'use strict';

const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const poster = document.getElementById('poster');
const failure = document.getElementById('failure');
const controls = document.getElementById('controls');
const move = document.getElementById('move');
const act = document.getElementById('act');
const start = document.getElementById('start');
const corner = document.getElementById('corner');
const fullscreen = document.getElementById('fullscreen');
const howto = document.getElementById('howto');
const tap = document.getElementById('tap');

// The page's words for the game's actions, in both languages (the touch controls' names here,
// the ⚙ screen's rows in web/settings.js).
const kActionWords = {
  ja: { left: '左へ移動', right: '右へ移動', turn: '回転', drop: '落下', gag: 'なんでやねん',
        enter: 'スタート', fullscreen: '全画面 (F11)', close: '閉じる' },
  en: { left: 'Move left', right: 'Move right', turn: 'Rotate', drop: 'Drop', gag: 'What the heck?!',
        enter: 'Start', fullscreen: 'Full screen (F11)', close: 'Close' },
};
const pageWords = () => kActionWords[document.documentElement.lang === 'ja' ? 'ja' : 'en'];
// Names every control of the page in its language; web/language.js calls it once it is known.
function nameControls() {
  const word = pageWords();
  for (const button of controls.querySelectorAll('.control'))
    button.setAttribute('aria-label', word[button.dataset.word]);
  for (const [button, name] of [[fullscreen, word.fullscreen],
                                [document.getElementById('howto-close'), word.close]]) {
    button.title = name;
    button.setAttribute('aria-label', name);
  }
  canvas.setAttribute('aria-label', document.title);
}

const kAspect = 4 / 3;
// Buttons are a share of the page's shorter side, never below 48 CSS pixels (about 9 mm on a
// phone) and never larger than a thumb needs.
const kButtonShare = 0.14, kMinButton = 48, kMaxButton = 72;
const kHowtoSeen = 'garubondo.howto-dismissed';
// Where the title's "Press Enter" and game over's "Enter: back to title" stand in the game's
// picture, as a share of its height, and the share of its width the page's own words take there.
const kEnterWordsAt = { title: 0.545, over: 0.625 };
const kTapWidth = 0.6;

var Module = {
  canvas,
  // web/loader.js fetches the files and reports failures; an empty status means the game is
  // running: the poster and the progress line go, the touch controls are ready.
  setStatus(text) {
    if (text !== '') return;
    loading.hidden = true;
    poster.hidden = true;
    controls.classList.remove('waiting');
  },
};

const place = (element, x, y) => {
  element.style.left = Math.round(x) + 'px';
  element.style.top = Math.round(y) + 'px';
};

// Landscape: the picture between two columns of controls (or the whole page without them).
// Portrait: the picture on top, the controls below it within thumb reach.
function layOut() {
  const width = stage.clientWidth, height = stage.clientHeight;
  const touch = !controls.hidden;
  const portrait = height > width;
  document.body.classList.toggle('portrait', portrait);
  const button = Math.round(Math.min(kMaxButton, Math.max(kMinButton, Math.min(width, height) * kButtonShare)));
  const gap = Math.round(button / 5);
  // Upright, the arrows sit as on a pad, three across; on its side, two across to leave the
  // picture room.
  const moveWidth = (portrait ? 3 : 2) * button + (portrait ? 2 : 1) * gap;
  const actWidth = 2 * button + gap, clusterHeight = 2 * button + gap;
  const side = moveWidth + 2 * gap;

  howto.style.width = (touch && !portrait ? side - 2 * gap : Math.min(width - 2 * gap, 520)) + 'px';
  const howtoHeight = howto.hidden ? 0 : howto.offsetHeight;
  const room = { width, height };
  // Upright, below the picture: the how-to line, then Start beside the corner's two rows.
  if (touch && portrait) room.height = height - (clusterHeight + 2 * button + howtoHeight + 6 * gap);
  if (touch && !portrait) room.width = width - 2 * side;
  const pictureWidth = Math.floor(Math.min(room.width, room.height * kAspect));
  const pictureHeight = Math.floor(pictureWidth / kAspect);
  const pictureX = Math.floor((width - pictureWidth) / 2);
  const pictureY = touch && portrait ? 0 : Math.floor((height - pictureHeight) / 2);
  // Without the controls the style sheet centres the picture from the first paint, so that
  // nothing moves once the script runs.
  for (const picture of [canvas, poster])
    Object.assign(picture.style, touch ? { left: pictureX + 'px', top: pictureY + 'px',
                                           width: pictureWidth + 'px', height: pictureHeight + 'px' }
                                       : { left: '', top: '', width: '', height: '' });
  // The progress line along the picture's foot (or the page's, where the hint would cover it),
  // a failure across its middle.
  for (const over of [loading, failure])
    Object.assign(over.style, { left: pictureX + 'px', width: pictureWidth + 'px' });
  const foot = Math.min(pictureY + pictureHeight,
                        howto.hidden || touch ? height : pictureY + pictureHeight - howtoHeight - gap);
  loading.style.top = (foot - loading.offsetHeight) + 'px';
  // "Tap ▶" over the words of the game's picture that name Enter.
  Object.assign(tap.style, { left: Math.round(pictureX + pictureWidth * (1 - kTapWidth) / 2) + 'px',
                             width: Math.round(pictureWidth * kTapWidth) + 'px',
                             fontSize: Math.min(18, Math.floor(pictureWidth * kTapWidth / 14)) + 'px' });
  tap.style.top = Math.round(pictureY + pictureHeight * (kEnterWordsAt[Module.screenShown] || 0) -
                             tap.offsetHeight / 2) + 'px';
  failure.style.top = Math.round(pictureY + (pictureHeight - failure.offsetHeight) / 2) + 'px';

  // The controls' size, also the corner's buttons' when they are touched.
  document.body.classList.toggle('touch', touch);
  stage.style.setProperty('--button', button + 'px');
  stage.style.setProperty('--gap', gap + 'px');
  const clusterTop = height - clusterHeight - 2 * gap;
  corner.style.right = corner.style.left = corner.style.top = '';
  if (touch && portrait) {
    const below = pictureY + pictureHeight;
    place(howto, (width - howto.offsetWidth) / 2, below + gap);
    place(start, (width - button) / 2, below + howtoHeight + 2 * gap);
    place(move, gap, clusterTop);
    place(act, width - actWidth - gap, clusterTop);
    place(corner, width - corner.offsetWidth - gap, below + howtoHeight + 2 * gap);
    corner.style.right = 'auto';
  } else if (touch) {
    place(howto, gap, gap);
    place(corner, width - side + (side - corner.offsetWidth) / 2, gap);
    corner.style.right = 'auto';
    place(move, gap, clusterTop);
    place(act, width - side + (side - actWidth) / 2, clusterTop);
    place(start, width - side + (side - button) / 2, clusterTop - button - 2 * gap);
  } else {
    place(howto, (width - howto.offsetWidth) / 2, pictureY + pictureHeight - howtoHeight - gap);
  }
}

function showHowto() {
  if (pageStorage.read(kHowtoSeen)) { howto.hidden = true; return; }
  // In the page's language (web/language.js sets it), with the title picture's names of the keys.
  const ja = document.documentElement.lang === 'ja';
  document.getElementById('howto-text').textContent = controls.hidden
    ? (ja ? '← → 移動、↑ 回転、↓ 落下、Enter でスタート、N なんでやねん'
      : '← → Move, ↑ Rotate, ↓ Drop, Enter starts, N What the heck?!')
    : (ja ? '▶ でスタート、矢印で移動・回転・落下' : 'Tap ▶ to start; the arrows Move, Rotate and Drop');
  howto.hidden = false;
}
document.getElementById('howto-close').addEventListener('click', () => {
  pageStorage.write(kHowtoSeen, '1');  // else closed for this visit only (web/storage.js says so)
  howto.hidden = true;
  layOut();
});

// On a touch device, over the title and game over, the page's own words for its ▶ (the game's
// picture names Enter); web/narration.js says which screen shows.
function showTapHint() {
  const ja = document.documentElement.lang === 'ja';
  const screen = Module.screenShown;
  tap.hidden = controls.hidden || (screen !== 'title' && screen !== 'over');
  tap.textContent = screen === 'over' ? (ja ? '▶ をタップしてタイトルへ' : 'Tap ▶: back to title')
    : (ja ? '▶ をタップしてスタート' : 'Tap ▶ to start');
  layOut();
}

function showControls(show) {
  if (controls.hidden === !show) return;
  controls.hidden = !show;
  showHowto();
  showTapHint();
}

// A touch anywhere shows the controls; a key or a pad hides them again. A device with a coarse
// pointer and no fine one shows them at once.
window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') showControls(true); }, true);
window.addEventListener('keydown', (e) => { if (e.isTrusted) showControls(false); }, true);
function watchPads() {
  if (!controls.hidden) {
    const used = [...(navigator.getGamepads ? navigator.getGamepads() : [])].some((pad) =>
      pad && (pad.buttons.some((b) => b.pressed) || pad.axes.some((a) => Math.abs(a) > 0.5)));
    if (used) showControls(false);
  }
  requestAnimationFrame(watchPads);
}
requestAnimationFrame(watchPads);

// Each control holds its key while any finger (or the mouse) is on it, as the key would be held;
// several may be held at once.
for (const button of document.querySelectorAll('.control')) {
  const code = Number(button.dataset.key);
  const pointers = new Set();
  const update = () => {
    button.classList.toggle('held', pointers.size > 0);
    if (Module.calledRun) Module._garubondo_touch_key(code, pointers.size > 0 ? 1 : 0);
  };
  button.addEventListener('pointerdown', (e) => {
    e.preventDefault();  // no focus: Enter and the arrows stay the game's
    button.setPointerCapture(e.pointerId);
    pointers.add(e.pointerId);
    update();
    // Phones start sound only within a touch.
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
    button.addEventListener(type, (e) => { pointers.delete(e.pointerId); update(); });
  // A click that no pointer press made (a key on the focused button, a screen reader's
  // activation) is a tap: the game reads the key once (TouchKit keeps it until read).
  button.addEventListener('click', (e) => {
    if (e.pointerType || !Module.calledRun) return;
    Module._garubondo_touch_key(code, 1);
    Module._garubondo_touch_key(code, 0);
  });
}

// Enter or Space on a focused button of the page presses it, and the game does not take the key
// (its own listener would keep the browser from pressing the button).
window.addEventListener('keydown', (e) => {
  const focused = document.activeElement;
  if (!(focused instanceof HTMLButtonElement) || !['Enter', ' '].includes(e.key)) return;
  if (document.getElementById('settings').contains(focused)) return;  // the screen's own keys
  e.preventDefault();
  e.stopImmediatePropagation();
  if (!e.repeat) focused.click();
}, true);

document.addEventListener('contextmenu', (e) => e.preventDefault());
// A click on the game (also inside another page's frame) gives it the keyboard.
canvas.addEventListener('pointerdown', () => window.focus());

// Where the browser cannot show a page full screen (as on iPhones) the page already fills it.
const requestFullscreen = document.documentElement.requestFullscreen ||
                          document.documentElement.webkitRequestFullscreen;
if (!(document.fullscreenEnabled || document.webkitFullscreenEnabled) || !requestFullscreen)
  fullscreen.hidden = true;
fullscreen.addEventListener('click', () => {
  fullscreen.blur();  // Enter and the arrows belong to the game, not the button
  requestFullscreen.call(document.documentElement);
});

// The pause button works as P does: it pauses, and goes on while paused.
// Named in the page's language, once web/language.js has set it.
const pause = document.getElementById('pause');
document.addEventListener('DOMContentLoaded', () => {
  const ja = document.documentElement.lang === 'ja';
  pause.title = ja ? '一時停止 (P)' : 'Pause (P)';
  pause.setAttribute('aria-label', ja ? '一時停止' : 'Pause');
});
pause.addEventListener('click', () => {
  pause.blur();  // Enter and the arrows belong to the game, not the button
  if (Module.calledRun) Module._garubondo_pause();
});

window.addEventListener('resize', layOut);
// The corner's buttons take their size from their words (the language switch's are set later).
new ResizeObserver(layOut).observe(corner);
if (window.visualViewport) window.visualViewport.addEventListener('resize', layOut);
showControls(matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches);
nameControls();
showHowto();
layOut();
