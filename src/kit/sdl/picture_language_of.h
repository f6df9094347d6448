// The picture set a player's language choice stands for.
#pragma once

#include "kit/media/picture_language.h"
#include "settings/player_settings.h"

// Japanese or English as chosen; automatic follows the system's languages (preferred_languages).
PictureLanguage picture_language_of(LanguageChoice choice);
