/*
 * Maps the player's language choice to a picture set: Japanese and English map directly, and
 * Automatic follows the system's preferred languages.
 */
#include "kit/sdl/picture_language_of.h"

#include "platform/platform.h"

PictureLanguage picture_language_of(LanguageChoice choice) {
    switch (choice) {
        case LanguageChoice::Japanese: return PictureLanguage::Japanese;
        case LanguageChoice::English: return PictureLanguage::English;
        case LanguageChoice::Automatic: break;
    }
    return picture_language_for(preferred_languages());
}
