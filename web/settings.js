// The player's settings on the page: kept in the browser's local storage as the text of a
// settings file ("name = value" lines, the lines the player changed), handed to the game at its
// start and at every change (src/app/web_main.cpp reads them as the desktop reads its file);
// the game answers with the whole file as it took it, which the ⚙ screen shows, and gives the
// whole file to keep when the player changes a setting through it (the mute key). The screen
// (volumes, mute, speed, language, keys) opens by the ⚙ button or Esc and is used by touch,
// mouse or keys (Tab, the arrows, Enter, Esc); while it shows, the game's frames wait.
'use strict';

const pageSettings = (function () {
  const kStored = 'garubondo.settings';
  let text = '';
  try {
    // The language picked before the page kept settings was the only thing it kept.
    const earlier = localStorage.getItem('garubondo.language');
    text = localStorage.getItem(kStored) || (earlier ? `language = ${earlier}\n` : '');
  } catch (e) { /* storage blocked */ }
  const linePattern = (name) => new RegExp(`^\\s*${name}\\s*=(.*)$`);
  const valueIn = (file, name) => {
    for (const line of file.split('\n')) {
      const found = linePattern(name).exec(line);
      if (found) return found[1].trim();
    }
    return null;
  };
  // The file's lines less those of `names`, and less its empty lines.
  const without = (file, names) => file.split('\n')
    .filter((line) => line.trim() && !names.some((name) => linePattern(name).test(line)))
    .map((line) => line + '\n').join('');
  let taken = '';  // the whole file as the game took it
  const listeners = [];
  const store = () => {
    try { localStorage.setItem(kStored, text); } catch (e) { /* storage blocked */ }
  };
  const changed = () => {
    store();
    if (Module.calledRun) Module._garubondo_settings_changed();
  };
  return {
    text: () => text,
    // A setting as the player left it, or null where the game's default holds.
    chosen: (name) => valueIn(text, name),
    // A setting as the game took it (its default where the player set none).
    value: (name) => valueIn(taken, name),
    set(name, value) {
      text = without(text, [name]) + `${name} = ${value}\n`;
      changed();
    },
    // Back to the game's defaults.
    clear(names) {
      text = without(text, names);
      changed();
    },
    onTaken: (listener) => listeners.push(listener),
    took(file) {
      taken = file;
      for (const listener of listeners) listener();
    },
    // The player changed a setting through the game (its mute key): the game's file is kept.
    kept(file) {
      // Full screen on the page is the browser's, for one visit: a new visit opens none.
      text = without(file, ['fullscreen']);
      store();
      this.took(file);
    },
  };
})();
Module.settingsText = pageSettings.text;
Module.settingsTaken = pageSettings.took;
Module.settingsKept = (file) => pageSettings.kept(file);

(function () {
  const screen = document.getElementById('settings');
  const gear = document.getElementById('gear');
  const mute = document.getElementById('mute');
  const message = document.getElementById('settings-message');
  const kVolumes = ['music_volume', 'effects_volume', 'voice_volume'];
  const kActions = ['left', 'right', 'turn', 'drop', 'gag', 'enter'];
  // Every action with keys, also those the screen does not offer: a key stands for one only.
  const kBound = [...kActions, 'fullscreen_key', 'mute_key'];
  const words = {
    ja: {
      settings: '設定', music_volume: '音楽', effects_volume: '効果音', voice_volume: '声',
      mute: '消音', speed: '速さ', language: '言語', auto: '自動', keys: 'キー',
      left: '左へ移動', right: '右へ移動', turn: '回転', drop: '落下', gag: 'なんでやねん',
      enter: 'スタート', fullscreen_key: '全画面', mute_key: '消音',
      press: 'キーを押してください（Esc でやめる）', taken: (action) => `そのキーは「${action}」で使っています`,
      unknown: 'そのキーは使えません', defaults: 'キーを元に戻す', close: '閉じる',
      muted: '音を出す', sounding: '音を消す',
      access: '色はブロックの模様でも見分けられます。点滅は1秒に3回を超えません。' +
        'ボタンは指で押せる大きさです。設定はこのブラウザーに残ります。',
    },
    en: {
      settings: 'Settings', music_volume: 'Music', effects_volume: 'Effects', voice_volume: 'Voice',
      mute: 'Mute', speed: 'Speed', language: 'Language', auto: 'Automatic', keys: 'Keys',
      left: 'Move left', right: 'Move right', turn: 'Rotate', drop: 'Drop', gag: 'What the heck?!',
      enter: 'Start', fullscreen_key: 'Full screen', mute_key: 'Mute',
      press: 'Press a key (Esc cancels)', taken: (action) => `That key is taken by “${action}”`,
      unknown: 'That key cannot be used', defaults: 'Default keys', close: 'Close',
      muted: 'Sound on', sounding: 'Sound off',
      access: 'Each block colour also has an emblem of its own. Nothing flashes more than three ' +
        'times a second. The buttons are sized for fingers. These settings stay in this browser.',
    },
  };
  const say = () => words[document.documentElement.lang === 'ja' ? 'ja' : 'en'];

  // The browser's name of a key (KeyboardEvent.code) as the settings file spells it, SDL's.
  const kKeyNames = {
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', Enter: 'Return',
    Space: 'Space', Tab: 'Tab', Backspace: 'Backspace', Insert: 'Insert', Delete: 'Delete',
    Home: 'Home', End: 'End', PageUp: 'PageUp', PageDown: 'PageDown', NumpadEnter: 'Keypad Enter',
    ShiftLeft: 'Left Shift', ShiftRight: 'Right Shift', ControlLeft: 'Left Ctrl',
    ControlRight: 'Right Ctrl', AltLeft: 'Left Alt', AltRight: 'Right Alt', Minus: '-',
    Equal: '=', BracketLeft: '[', BracketRight: ']', Backslash: '\\', Semicolon: ';',
    Quote: "'", Backquote: '`', Comma: ',', Period: '.', Slash: '/',
  };
  const keyName = (code) => kKeyNames[code] ||
    (/^(?:Key|Digit)([A-Z0-9])$|^(F[0-9]{1,2})$/.exec(code) || []).slice(1).find(Boolean) ||
    (/^Numpad([0-9])$/.test(code) ? `Keypad ${code.slice(-1)}` : null);
  const names = (action) => (pageSettings.value(action) || '').split(',').map((n) => n.trim()).filter(Boolean);

  // The screen's controls are made once; their words and values follow the page's language and
  // what the game took.
  const rows = document.getElementById('settings-rows');
  const row = (name, control) => {
    const label = document.createElement('label');
    label.className = 'setting';
    const word = document.createElement('span');
    word.dataset.word = name;
    label.append(word, control);
    rows.append(label);
    return control;
  };
  // Each slider with its number beside it.
  const volumes = kVolumes.map((name) => {
    const slider = document.createElement('input');
    Object.assign(slider, { type: 'range', min: 0, max: 100, step: 5, id: name });
    const number = document.createElement('output');
    const volume = row(name, document.createElement('span'));
    volume.className = 'volume';
    volume.append(slider, number);
    const showNumber = () => { number.value = slider.value; };
    slider.addEventListener('input', showNumber);
    slider.addEventListener('change', () => pageSettings.set(name, slider.value));
    return { slider, showNumber };
  });
  const muteBox = row('mute', document.createElement('input'));
  Object.assign(muteBox, { type: 'checkbox', id: 'mute-box' });
  muteBox.addEventListener('change', () => pageSettings.set('mute', String(muteBox.checked)));
  const speed = row('speed', document.createElement('select'));
  speed.id = 'speed';
  for (const percent of [100, 90, 80, 70, 60, 50]) speed.add(new Option(`${percent}%`, percent));
  speed.addEventListener('change', () => pageSettings.set('speed', speed.value));
  const language = row('language', document.createElement('select'));
  language.id = 'language-choice';
  for (const [name, shown] of [['auto', ''], ['ja', '日本語'], ['en', 'English']])
    language.add(new Option(shown, name));
  language.addEventListener('change', () => pickLanguage(language.value));  // language.js

  const keysTitle = document.createElement('h3');
  keysTitle.dataset.word = 'keys';
  rows.append(keysTitle);
  let binding = null;  // the key button waiting for a key
  const keyButtons = kActions.map((action) => {
    const button = row(action, document.createElement('button'));
    button.className = 'key';
    button.id = `key-${action}`;
    button.addEventListener('click', () => {
      binding = button;
      button.textContent = '…';
      message.textContent = say().press;
    });
    return button;
  });
  const bind = (action, code) => {
    const name = keyName(code);
    if (!name) return say().unknown;
    const other = kBound.find((a) => a !== action && names(a).some((n) => n.toLowerCase() === name.toLowerCase()));
    if (other) return say().taken(say()[other]);
    pageSettings.set(action, name);
    return '';
  };

  function show() {
    const word = say();
    for (const element of screen.querySelectorAll('[data-word]'))
      element.textContent = word[element.dataset.word];
    language.options[0].text = word.auto;
    for (const [i, name] of kVolumes.entries()) {
      volumes[i].slider.value = pageSettings.value(name);
      volumes[i].showNumber();
    }
    muteBox.checked = pageSettings.value('mute') === 'true';
    speed.value = pageSettings.value('speed');
    language.value = pageSettings.chosen('language') || 'auto';
    for (const [i, action] of kActions.entries())
      if (keyButtons[i] !== binding) keyButtons[i].textContent = names(action).join(', ');
    const muted = pageSettings.value('mute') === 'true';
    mute.classList.toggle('muted', muted);
    mute.title = word[muted ? 'muted' : 'sounding'];
    mute.setAttribute('aria-label', mute.title);
    gear.title = word.settings;
    gear.setAttribute('aria-label', word.settings);
  }
  for (const [word, id] of [['settings', 'settings-title'], ['defaults', 'key-defaults'], ['close', 'settings-close']])
    document.getElementById(id).dataset.word = word;
  pageSettings.onTaken(show);

  const focusable = () => [...screen.querySelectorAll('input, select, button')];
  function open() {
    if (!Module.calledRun) return;  // the screen shows what the game took
    show();
    message.textContent = '';
    screen.hidden = false;
    Module._garubondo_hold_frames(1);
    focusable()[0].focus();
  }
  function close() {
    binding = null;
    screen.hidden = true;
    Module._garubondo_hold_frames(0);
    gear.blur();  // Enter and the arrows belong to the game again
    show();
  }
  gear.addEventListener('click', open);
  document.getElementById('settings-close').addEventListener('click', close);
  document.getElementById('key-defaults').addEventListener('click', () => {
    binding = null;
    message.textContent = '';
    pageSettings.clear(kActions);
  });
  mute.addEventListener('click', () => {
    mute.blur();
    pageSettings.set('mute', String(pageSettings.value('mute') !== 'true'));
  });

  // Esc opens the screen (the game has no use for it); while it shows, the keys are the
  // screen's, taken before the game's own listener sees them.
  window.addEventListener('keydown', (e) => {
    if (screen.hidden) {
      if (e.key === 'Escape') {
        e.preventDefault();
        e.stopImmediatePropagation();
        open();
      }
      return;
    }
    e.stopImmediatePropagation();
    if (binding) {
      e.preventDefault();
      const action = kActions[keyButtons.indexOf(binding)];
      const refused = e.key === 'Escape' ? '' : bind(action, e.code);
      binding = null;
      message.textContent = refused;
      show();
      return;
    }
    if (e.key === 'Escape') { e.preventDefault(); close(); return; }
    const all = focusable(), at = all.indexOf(document.activeElement);
    // The browser would press a button at Enter's keypress, which the game's listener takes.
    if (e.key === 'Enter' && document.activeElement.tagName === 'BUTTON') {
      e.preventDefault();
      document.activeElement.click();
      return;
    }
    // Tab and Shift+Tab go round the screen; Up and Down step between its rows except where the
    // control itself takes them (a slider, a list).
    const steps = e.key === 'Tab' ? (e.shiftKey ? -1 : 1)
      : ['INPUT', 'SELECT'].includes(document.activeElement.tagName) &&
        document.activeElement.type !== 'checkbox' ? 0
      : e.key === 'ArrowDown' ? 1 : e.key === 'ArrowUp' ? -1 : 0;
    if (steps) {
      e.preventDefault();
      all[(at + steps + all.length) % all.length].focus();
    }
  }, true);
  window.addEventListener('keypress', (e) => { if (!screen.hidden) e.stopImmediatePropagation(); }, true);
})();
