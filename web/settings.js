// The player's settings on the page: kept in the browser's local storage as the text of a
// settings file ("name = value" lines, the lines the player changed), handed to the game at its
// start and at every change (src/app/web_main.cpp reads them as the desktop reads its file);
// the game answers with the whole file as it took it, which the ⚙ screen shows, and gives the
// whole file to keep when the player changes a setting through it (the mute key). The screen
// (volumes, mute, speed, language, a key and a pad button for each action) opens by the ⚙
// button, Esc or a pad's Back and is used by touch, mouse, keys (Tab, the arrows, Enter, Esc) or
// a pad alone (the d-pad, A, B or Back); while it shows, the game's frames wait and the game
// sees neither keys nor pads.
'use strict';

let nameCorner;  // names the corner's mute and ⚙ buttons in the page's language (below)

const pageSettings = (function () {
  const kStored = 'garubondo.settings';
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
  // The kept text as it is now, which another tab may have changed (web/storage.js).
  const keptText = () => {
    const kept = pageStorage.read(kStored);
    if (kept !== null) return kept;
    // The language picked before the page kept settings was the only thing it kept.
    const earlier = pageStorage.read('garubondo.language');
    return earlier ? `language = ${earlier}\n` : '';
  };
  // This visit's changes not kept yet (the storage blocked or full), by name: a value, or null
  // for the game's default. They hold for the visit over whatever is kept.
  const unkept = new Map();
  const withChanges = (file) => [...unkept].reduce((text, [name, value]) =>
    without(text, [name]) + (value === null ? '' : `${name} = ${value}\n`), file);
  let text = keptText();
  let taken = '';  // the whole file as the game took it
  const listeners = [];
  const tellGame = () => { if (Module.calledRun) Module._garubondo_settings_changed(); };
  // Each change is put into the text kept now, so that one tab never undoes another's choice;
  // true if it is kept.
  const keep = (changes) => {
    for (const [name, value] of changes) {
      unkept.delete(name);
      unkept.set(name, value);
    }
    text = withChanges(keptText());
    const kept = pageStorage.write(kStored, text);
    if (kept) unkept.clear();
    return kept;
  };
  // Another tab changed the settings: this one shows and plays them at once.
  pageStorage.watch(kStored, () => {
    text = withChanges(keptText());
    tellGame();
  });
  // The page has always kept keys by their places (KeyboardEvent.code): the game hears so, as it
  // reads a file that does not say as one of labels.
  const byPlace = (file) => (/^\s*key_names\s*=/m.test(file) ? file : `key_names = positions\n${file}`);
  return {
    text: () => byPlace(text),
    // A setting as the player left it, or null where the game's default holds.
    chosen: (name) => valueIn(text, name),
    // A setting as the game took it (its default where the player set none).
    value: (name) => valueIn(taken, name),
    // Each returns whether the change is kept beyond the visit.
    set(name, value) {
      const kept = keep([[name, value]]);
      tellGame();
      return kept;
    },
    // Back to the game's defaults.
    clear(names) {
      const kept = keep(names.map((name) => [name, null]));
      tellGame();
      return kept;
    },
    onTaken: (listener) => listeners.push(listener),
    took(file) {
      taken = file;
      for (const listener of listeners) listener();
    },
    // The player changed a setting through the game (its mute key): what differs from the file
    // the game took before is kept. Full screen on the page is the browser's, for one visit: a
    // new visit opens none.
    kept(file) {
      const changes = file.split('\n').map((line) => /^\s*(\w+)\s*=(.*)$/.exec(line))
        .filter((found) => found && found[1] !== 'fullscreen' && valueIn(taken, found[1]) !== found[2].trim())
        .map((found) => [found[1], found[2].trim()]);
      keep(changes);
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
  // Every action of the settings file: a key or a pad button stands for one only.
  const kActions = ['left', 'right', 'turn', 'drop', 'gag', 'enter', 'fullscreen_key', 'mute_key'];
  const kPad = 'pad_';  // a pad button's setting is its action's name after this
  const words = {
    ja: {
      settings: '設定', music_volume: '音楽', effects_volume: '効果音', voice_volume: '声',
      mute: '消音', speed: '速さ', language: '言語', auto: '自動', keys: 'キーとパッド',
      ...kActionWords.ja, fullscreen_key: '全画面のキー', mute_key: '消音のキー',
      key: (action, name) => `${action}のキー：${name}`, padButton: (action, name) => `${action}のパッドのボタン：${name}`,
      press: 'キーを押してください（Esc でやめる）', taken: (action) => `そのキーは「${action}」で使っています`,
      unknown: 'そのキーは使えません',
      pressButton: 'パッドのボタンを押してください（Back か Esc でやめる）',
      buttonTaken: (action) => `そのボタンは「${action}」で使っています`,
      unknownButton: 'そのボタンは使えません',
      defaults: 'キーとボタンを元に戻す', close: '閉じる',
      ask: 'キーとパッドのボタンを初期設定に戻しますか？', yes: 'はい', no: 'いいえ',
      muted: '音を出す', sounding: '音を消す',
      access: '色はブロックの模様でも見分けられます。点滅は1秒に3回を超えません。' +
        'ボタンは指で押せる大きさです。設定はこのブラウザーに残ります。',
    },
    en: {
      settings: 'Settings', music_volume: 'Music', effects_volume: 'Effects', voice_volume: 'Voice',
      mute: 'Mute', speed: 'Speed', language: 'Language', auto: 'Automatic', keys: 'Keys and pad',
      ...kActionWords.en, fullscreen_key: 'Full screen key', mute_key: 'Mute key',
      key: (action, name) => `${action}, key: ${name}`, padButton: (action, name) => `${action}, pad button: ${name}`,
      press: 'Press a key (Esc cancels)', taken: (action) => `That key is taken by “${action}”`,
      unknown: 'That key cannot be used',
      pressButton: 'Press a pad button (Back or Esc cancels)',
      buttonTaken: (action) => `That button is taken by “${action}”`,
      unknownButton: 'That button cannot be used',
      defaults: 'Default keys and buttons', close: 'Close',
      ask: 'Put the keys and pad buttons back as they came?', yes: 'Yes', no: 'No',
      muted: 'Sound on', sounding: 'Sound off',
      access: 'Each block colour also has an emblem of its own. Nothing flashes more than three ' +
        'times a second. The buttons are sized for fingers. These settings stay in this browser.',
    },
  };
  const say = () => words[document.documentElement.lang === 'ja' ? 'ja' : 'en'];

  // A key's place (KeyboardEvent.code) as the settings file names it (src/settings/key_names.h:
  // SDL's names, the browser's where SDL has none, Comma for the comma's).
  const kKeyNames = {
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', Enter: 'Return',
    Space: 'Space', Tab: 'Tab', Backspace: 'Backspace', Insert: 'Insert', Delete: 'Delete',
    Home: 'Home', End: 'End', PageUp: 'PageUp', PageDown: 'PageDown', NumpadEnter: 'Keypad Enter',
    ShiftLeft: 'Left Shift', ShiftRight: 'Right Shift', ControlLeft: 'Left Ctrl',
    ControlRight: 'Right Ctrl', AltLeft: 'Left Alt', AltRight: 'Right Alt', Minus: '-',
    Equal: '=', BracketLeft: '[', BracketRight: ']', Backslash: '\\', Semicolon: ';',
    Quote: "'", Backquote: '`', Comma: 'Comma', Period: '.', Slash: '/',
    IntlBackslash: 'IntlBackslash', IntlRo: 'IntlRo', IntlYen: 'IntlYen', CapsLock: 'CapsLock',
    MetaLeft: 'Left GUI', MetaRight: 'Right GUI', ContextMenu: 'Menu', NumLock: 'Numlock',
    PrintScreen: 'PrintScreen', ScrollLock: 'ScrollLock', Pause: 'Pause',
    NumpadAdd: 'Keypad +', NumpadSubtract: 'Keypad -', NumpadMultiply: 'Keypad *',
    NumpadDivide: 'Keypad /', NumpadDecimal: 'Keypad .', NumpadEqual: 'Keypad =',
  };
  const keyName = (code) => kKeyNames[code] ||
    (/^(?:Key|Digit)([A-Z0-9])$|^(F[0-9]{1,2})$/.exec(code) || []).slice(1).find(Boolean) ||
    (/^Numpad([0-9])$/.test(code) ? `Keypad ${code.slice(-1)}` : null);
  // What each place shows on the player's layout, by its name: from the browser's layout map
  // where it has one, and from the keys pressed (a key's own character, unshifted); a place
  // not seen yet shows its name.
  const labels = new Map();
  const learnLayout = () => navigator.keyboard?.getLayoutMap?.().then((map) => {
    for (const [code, key] of map) if (keyName(code)) labels.set(keyName(code).toLowerCase(), key);
    show();
  }).catch(() => { /* no layout map here */ });
  const learnKey = (e) => {
    if ([...e.key].length === 1 && e.key !== ' ' && !e.shiftKey && !e.altKey && !e.ctrlKey &&
        !e.metaKey && keyName(e.code))
      labels.set(keyName(e.code).toLowerCase(), e.key);
  };
  // A letter as its capital, as on the key; one with no single capital (ß) as it is.
  const capital = (key) => (key.toUpperCase().length === 1 ? key.toUpperCase() : key);
  const label = (name) => (labels.has(name.toLowerCase()) ? capital(labels.get(name.toLowerCase())) : name);
  // The browser's buttons of a pad by index, in the order of its "standard" layout, as SDL's game
  // controller names them for the game: SDL's web build gives every pad that one mapping, with
  // the triggers (6 and 7) as axes, which no setting binds.
  const kPadButtons = ['a', 'b', 'x', 'y', 'leftshoulder', 'rightshoulder', null, null, 'back',
    'start', 'leftstick', 'rightstick', 'dpup', 'dpdown', 'dpleft', 'dpright', 'guide'];
  const names = (setting) => (pageSettings.value(setting) || '').split(',').map((n) => n.trim()).filter(Boolean);
  // A pad button as its player knows it from the pad's face, not by SDL's name.
  const kPadShown = { a: 'A', b: 'B', x: 'X', y: 'Y', leftshoulder: 'LB', rightshoulder: 'RB',
    back: 'Back', start: 'Start', leftstick: 'L3', rightstick: 'R3', dpup: '↑', dpdown: '↓',
    dpleft: '←', dpright: '→', guide: 'Guide' };
  const shown = (setting) => names(setting)
    .map((n) => (setting.startsWith(kPad) ? kPadShown[n.toLowerCase()] || n : label(n)));

  // The screen's controls are made once; their words and values follow the page's language and
  // what the game took.
  const rows = document.getElementById('settings-rows');
  const row = (name, control, tag = 'label') => {
    const label = document.createElement(tag);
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
  // Each action's row has its key's button, then its pad button's: chosen, either waits for
  // the key or the pad button to bind.
  let binding = null;  // { button, setting, pad }: what waits
  const bindings = kActions.flatMap((action) => {
    // Not a label: each of its buttons has a name of its own.
    const pair = row(action, document.createElement('span'), 'div');
    pair.className = 'binds';
    return [false, true].map((pad) => {
      const button = document.createElement('button');
      button.className = pad ? 'pad-button' : 'key';
      button.id = `${pad ? 'pad' : 'key'}-${action}`;
      pair.append(button);
      const setting = (pad ? kPad : '') + action;
      button.addEventListener('click', () => {
        binding = { button, setting, pad };
        show();  // another button still waiting gives up
        button.textContent = '…';
        message.textContent = say()[pad ? 'pressButton' : 'press'];
      });
      return { button, setting, action, pad };
    });
  });
  // `name` (SDL's, null for a key or button the game cannot read) becomes the setting's only
  // one unless another action has it; '' then, else the refusal in words.
  const bind = (setting, name, pad) => {
    const word = say();
    if (!name) return word[pad ? 'unknownButton' : 'unknown'];
    const prefix = pad ? kPad : '';
    const other = kActions.find((a) => prefix + a !== setting &&
      names(prefix + a).some((n) => n.toLowerCase() === name.toLowerCase()));
    if (other) return word[pad ? 'buttonTaken' : 'taken'](word[other]);
    pageSettings.set(setting, name);
    return '';
  };
  const endBinding = (refusal) => {
    binding = null;
    message.textContent = refusal;
    show();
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
    for (const { button, setting, action, pad } of bindings) {
      if (button !== binding?.button) button.textContent = shown(setting).join(', ') || '–';
      button.setAttribute('aria-label', word[pad ? 'padButton' : 'key'](word[action], button.textContent));
    }
    nameCorner();
  }
  // The corner's mute and ⚙ in the page's language, also before the game has started.
  nameCorner = () => {
    const word = say();
    const muted = (pageSettings.value('mute') || pageSettings.chosen('mute')) === 'true';
    mute.classList.toggle('muted', muted);
    mute.title = word[muted ? 'muted' : 'sounding'];
    mute.setAttribute('aria-label', mute.title);
    gear.title = word.settings;
    gear.setAttribute('aria-label', word.settings);
  };
  nameCorner();
  for (const [word, id] of [['settings', 'settings-title'], ['defaults', 'key-defaults'], ['close', 'settings-close']])
    document.getElementById(id).dataset.word = word;
  pageSettings.onTaken(show);

  // "Defaults" asks first, in its buttons' place, with No focused so that a press too many
  // loses nothing; until it is answered the rows are out of reach (Esc, B or Back answer No).
  const question = document.getElementById('defaults-question');
  const keyDefaults = document.getElementById('key-defaults');
  const asking = () => !question.hidden;
  function showQuestion(open) {
    question.hidden = !open;
    document.getElementById('settings-buttons').hidden = open;
    rows.inert = open;
  }
  function answer(yes) {
    showQuestion(false);
    keyDefaults.focus();
    if (yes) pageSettings.clear(bindings.map((b) => b.setting));
  }

  const focusable = () => [...(asking() ? question : screen).querySelectorAll('input, select, button')]
    .filter((control) => control.offsetParent !== null);
  let before = null;  // what had the keyboard's focus before the screen opened, to have it again
  function open() {
    if (!Module.calledRun) return;  // the screen shows what the game took
    learnLayout();
    show();
    message.textContent = '';
    // On a touch device where no key has been pressed (a key hides the touch controls) there is
    // no keyboard to bind.
    screen.classList.toggle('no-keys', document.body.classList.contains('touch'));
    // Opened from the keyboard (a focus it shows), the focus goes back there as it closes; from a
    // click or a touch, Enter and the arrows are the game's again.
    before = document.activeElement.matches(':focus-visible') ? document.activeElement : null;
    screen.hidden = false;
    // A modal screen: the page behind is out of reach meanwhile.
    document.getElementById('stage').inert = true;
    Module._garubondo_hold_frames(1);
    focusable()[0].focus();
  }
  function close() {
    binding = null;
    showQuestion(false);
    screen.hidden = true;
    document.getElementById('stage').inert = false;
    Module._garubondo_hold_frames(0);
    if (before && before !== document.body) before.focus();
    else document.activeElement.blur();
    show();
  }
  gear.addEventListener('click', open);
  document.getElementById('settings-close').addEventListener('click', close);
  keyDefaults.addEventListener('click', () => {
    binding = null;
    message.textContent = '';
    show();
    showQuestion(true);
    document.getElementById('defaults-no').focus();
  });
  document.getElementById('defaults-yes').addEventListener('click', () => answer(true));
  document.getElementById('defaults-no').addEventListener('click', () => answer(false));
  mute.addEventListener('click', () => {
    mute.blur();
    pageSettings.set('mute', String(pageSettings.value('mute') !== 'true'));
  });

  // Esc opens the screen (the game has no use for it); while it shows, the keys are the
  // screen's, taken before the game's own listener sees them.
  window.addEventListener('keydown', (e) => {
    learnKey(e);
    if (screen.hidden) {
      if (e.key === 'Escape') {
        e.preventDefault();
        e.stopImmediatePropagation();
        open();
      }
      return;
    }
    e.stopImmediatePropagation();
    screen.classList.remove('by-pad');
    if (binding) {
      e.preventDefault();
      // Esc cancels; a pad button's binding waits for the pad.
      if (e.key === 'Escape') endBinding('');
      else if (!binding.pad) endBinding(bind(binding.setting, keyName(e.code), false));
      return;
    }
    if (e.key === 'Escape') { e.preventDefault(); asking() ? answer(false) : close(); return; }
    const all = focusable(), at = all.indexOf(document.activeElement);
    // The browser would press a button at Enter's keypress, which the game's listener takes.
    if (e.key === 'Enter' && document.activeElement.tagName === 'BUTTON') {
      e.preventDefault();
      document.activeElement.click();
      return;
    }
    // Tab and Shift+Tab go round the screen; Up and Down step between its rows except where the
    // control itself takes them (a slider, a list), Left and Right between a row's buttons.
    if (e.key === 'Tab') {
      e.preventDefault();
      all[(at + (e.shiftKey ? -1 : 1) + all.length) % all.length].focus();
      return;
    }
    const tag = document.activeElement.tagName;
    if (['INPUT', 'SELECT'].includes(tag) && document.activeElement.type !== 'checkbox') return;
    const rowSteps = { ArrowDown: 1, ArrowUp: -1 }[e.key];
    const buttonSteps = tag === 'BUTTON' ? { ArrowRight: 1, ArrowLeft: -1 }[e.key] : 0;
    if (rowSteps) stepRow(rowSteps);
    else if (buttonSteps) change(buttonSteps);
    else return;
    e.preventDefault();
  }, true);
  window.addEventListener('keypress', (e) => { if (!screen.hidden) e.stopImmediatePropagation(); }, true);
  screen.addEventListener('pointerdown', () => screen.classList.remove('by-pad'));

  // The pad alone: its Back opens the screen as Esc does; while it shows, the d-pad's up and
  // down step between the rows, left and right change a value (or step between a row's
  // buttons), A chooses, B or Back closes. The game reads no pad meanwhile, as its frames wait,
  // and what is still held as the screen closes reaches it only once let go (web_main.cpp).
  const padRows = () => (asking() ? [question]
    : [...rows.querySelectorAll('.setting'), document.getElementById('settings-buttons')])
    .filter((r) => r.offsetParent !== null)
    .map((r) => [...r.querySelectorAll('input, select, button')].filter((c) => c.offsetParent !== null));
  function stepRow(step) {
    const all = padRows();
    const at = all.findIndex((r) => r.includes(document.activeElement));
    const column = at < 0 ? 0 : all[at].indexOf(document.activeElement);
    const next = all[(at + step + all.length) % all.length];
    next[Math.min(column, next.length - 1)].focus();
  }
  function stepChoice(list, step, wrap) {
    let index = list.selectedIndex + step;
    if (wrap) index = (index + list.options.length) % list.options.length;
    if (index < 0 || index >= list.options.length) return;
    list.selectedIndex = index;
    list.dispatchEvent(new Event('change'));
  }
  function change(step) {
    const control = document.activeElement;
    if (control.type === 'range') {
      control.value = Number(control.value) + step * Number(control.step);
      for (const type of ['input', 'change']) control.dispatchEvent(new Event(type));
    } else if (control.tagName === 'SELECT') {
      stepChoice(control, step, false);
    } else if (control.type === 'checkbox') {
      control.click();
    } else {
      const row = padRows().find((r) => r.includes(control));
      row[Math.max(0, Math.min(row.length - 1, row.indexOf(control) + step))].focus();
    }
  }
  function choose() {
    const control = document.activeElement;
    if (control.tagName === 'SELECT') stepChoice(control, 1, true);
    else if (control.tagName === 'BUTTON' || control.type === 'checkbox') control.click();
  }
  function padPress(index) {
    const name = kPadButtons[index];
    if (screen.hidden) {
      if (name === 'back') open();
      return;
    }
    screen.classList.add('by-pad');
    if (binding) {
      // Back cancels; a key's binding waits for the keyboard.
      if (name === 'back') endBinding('');
      else if (binding.pad) endBinding(bind(binding.setting, name, true));
      return;
    }
    if (name === 'b' || name === 'back') return asking() ? answer(false) : close();
    if (!screen.contains(document.activeElement)) return focusable()[0].focus();
    if (name === 'dpup' || name === 'dpdown') stepRow(name === 'dpup' ? -1 : 1);
    else if (name === 'dpleft' || name === 'dpright') change(name === 'dpleft' ? -1 : 1);
    else if (name === 'a') choose();
  }
  // A press is a button found down that was up at the last look, on any pad.
  let padsHeld = new Set();
  function watchPads() {
    const held = new Set();
    for (const pad of navigator.getGamepads ? navigator.getGamepads() : [])
      if (pad) pad.buttons.forEach((button, i) => { if (button.pressed) held.add(`${pad.index}:${i}`); });
    for (const button of held)
      if (!padsHeld.has(button)) padPress(Number(button.split(':')[1]));
    padsHeld = held;
    requestAnimationFrame(watchPads);
  }
  requestAnimationFrame(watchPads);
})();
