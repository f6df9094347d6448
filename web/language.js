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
  showHowto();  // page.js, which runs first, wrote the how-to line before the language was known
  // The title's picture in that language, small, until the game draws its own.
  document.getElementById('poster').src = `poster-${shown}.jpg`;

  const other = shown === 'ja' ? 'en' : 'ja';
  const button = document.getElementById('language');
  // Letters every browser has a font for (a page without a Japanese font would show boxes).
  button.textContent = other.toUpperCase();
  button.title = other === 'ja' ? '日本語で表示' : 'Show in English';
  button.setAttribute('aria-label', button.title);
  button.addEventListener('click', () => pickLanguage(other));
})();
