// The page's ja/EN switch. The game shows the pictures of the browser's languages (it reads
// navigator.languages itself) unless the page names a language: ?lang=ja or ?lang=en, else the
// one the player last picked with the switch or the ⚙ screen, the `language` of the page's
// settings (web/settings.js). The game reads its pictures at start-up, so picking a language
// loads the page again.
'use strict';

// Picks "ja", "en" or "auto" (the browser's) for good and loads the page in it; where the
// browser keeps nothing, the address names the language instead.
function pickLanguage(name) {
  const kept = name === 'auto' ? pageSettings.clear(['language']) : pageSettings.set('language', name);
  const url = new URL(location.href);
  url.searchParams.delete('lang');  // the choice just made wins over the address
  if (!kept && name !== 'auto') url.searchParams.set('lang', name);
  location.assign(url);
}

(function () {
  const known = (name) => name === 'ja' || name === 'en';
  const asked = new URLSearchParams(location.search).get('lang');
  const stored = pageSettings.chosen('language');
  const chosen = known(asked) ? asked : known(stored) ? stored : null;
  if (chosen) Module.arguments = ['--language', chosen];
  // What the game shows without a choice: the first Japanese or English browser language, else
  // English.
  const browser = (navigator.languages || [navigator.language || ''])
    .map((name) => (/^(ja|en)(-|$)/.exec(name) || [])[1]).find(known);
  const shown = chosen || browser || 'en';
  document.documentElement.lang = shown;
  // page.js and settings.js, which run first, wrote their words before the language was known.
  showHowto();
  nameControls();
  nameCorner();
  // The title's picture in that language, small, until the game draws its own.
  // Named here, not in the page, so that a page fetches its own language's alone.
  document.getElementById('poster').src = `poster-${shown}.jpg`;

  const other = shown === 'ja' ? 'en' : 'ja';
  const button = document.getElementById('language');
  // Letters every browser has a font for (a page without a Japanese font would show boxes).
  // Its name starts with what it shows, and is in the language it shows.
  button.textContent = other.toUpperCase();
  button.lang = other;
  button.title = other === 'ja' ? '日本語で表示' : 'Show in English';
  button.setAttribute('aria-label', `${button.textContent} ${button.title}`);
  button.addEventListener('click', () => pickLanguage(other));
})();
