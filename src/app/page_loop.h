// The game in a web page, where the browser owns the loop and the program's main must return.
#pragma once

// Installs the SDL back end, starts the game up and hands its frames to the browser's display
// callback, which runs them on the 60-a-second schedule of a desktop window at any display
// refresh. While the page has no focus the game pauses; it goes on when focus returns.
void run_game_in_page();
