// The game in a web page, where the browser owns the loop and the program's main must return.
#pragma once

#include "kit/media/picture_language.h"

// Installs the SDL back end, starts the game up and hands its frames to the browser's display
// callback, which runs them on the 60-a-second schedule of a desktop window at any display
// refresh. While the page has no focus the game pauses; it goes on when focus returns.
// Pictures with words are shown in `language`.
void run_game_in_page(PictureLanguage language);
