/*
 * Reads and writes the settings file. read_settings runs one SettingsReader: read cuts the text
 * into lines, read_line checks and splits each, and known stores plain values at once while key
 * and pad lines wait until the last line, when bind applies them in file order over the defaults.
 * Problems go to the caller's list as "file:line: what", cut to kMaxProblems plus one line
 * counting the rest. write_settings writes every setting, keys by place, then the unknown lines;
 * binding_conflict and pad_binding_conflict share conflict.
 */
#include "settings/settings_file.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <functional>

#include "settings/key_names.h"

namespace {

// A binary file could give a problem a line; past this many the rest are counted, not listed.
constexpr size_t kMaxProblems = 20;

using Bindings = std::array<std::vector<std::string>, kActionCount>;
// One kind of binding: keys or pad buttons, their names' prefix in the file and SDL's own
// spelling of a name, "" for a name SDL does not know.
struct BindingKind {
    Bindings PlayerSettings::*bindings;
    const char* prefix;
    std::string (*spelling)(const std::string& name);
};

// A name's spelling is the name of its place, so "a" and "A" both become "A"; a name of no place
// gives SDL_SCANCODE_UNKNOWN, whose place_name is "", the mark of a refused name.
std::string key_spelling(const std::string& name) { return place_name(place_of_name(name)); }

// Going through SDL's button and back turns a name SDL takes into SDL's own string for that
// button; an unknown name, or a button with no string, gives "".
std::string button_spelling(const std::string& name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return "";
    const char* spelled = SDL_GameControllerGetStringForButton(button);
    return spelled ? spelled : "";
}

// A file that names its keys by their labels says so, as one older than names by places does
// by saying nothing.
constexpr const char* kKeyNamesSetting = "key_names";
constexpr const char* kKeysByPlace = "positions";
constexpr const char* kKeysByLabel = "labels";

constexpr BindingKind kKeyKind = {&PlayerSettings::keys, "", key_spelling};
constexpr BindingKind kPadKind = {&PlayerSettings::pad_buttons, "pad_", button_spelling};

// The new name and each bound one pass through the kind's spelling, so "left" and "Left" are one
// key; a name with no spelling never conflicts, `action`'s own names are skipped, and the first
// other action in Action order wins.
std::optional<Action> conflict(const Bindings& bindings, Action action, const std::string& name,
                               const BindingKind& kind) {
    const std::string spelled = kind.spelling(name);
    if (spelled.empty()) return std::nullopt;
    for (int a = 0; a < kActionCount; ++a) {
        if (a == static_cast<int>(action)) continue;
        for (const std::string& bound : bindings[a])
            if (kind.spelling(bound) == spelled) return static_cast<Action>(a);
    }
    return std::nullopt;
}

// Only spaces and tabs are blank: "  A b\t" gives "A b", and a line of blanks an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Control bytes other than tab, and DEL, refuse a line; bytes from 0x80 up pass, so UTF-8 labels
// such as "Ö" are text.
bool is_text(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
    });
}

// The number must use the whole value and lie in low..high inclusive: "50%" stops before '%' and
// is refused, and a value too large for an int is an error.
std::optional<int> whole_number(std::string_view value, int low, int high) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (number < low || number > high) return std::nullopt;
    return number;
}

std::optional<bool> truth(std::string_view value) {
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

std::optional<LanguageChoice> language_choice(std::string_view value) {
    if (value == "auto") return LanguageChoice::Automatic;
    if (value == "ja") return LanguageChoice::Japanese;
    if (value == "en") return LanguageChoice::English;
    return std::nullopt;
}

const char* language_word(LanguageChoice language) {
    switch (language) {
        case LanguageChoice::Japanese: return "ja";
        case LanguageChoice::English: return "en";
        case LanguageChoice::Automatic: break;
    }
    return "auto";
}

// The names of a comma list in SDL's spelling, each once, or the first name SDL does not know.
struct NameList {
    std::vector<std::string> names;
    std::string unknown;  // the name and why it is refused
};

// `spelled` gives a name's spelling, or "" and sets `why` ("is not a key", say).
using Spelling = std::function<std::string(const std::string& name, std::string& why)>;

// Each piece between commas is trimmed and spelled; the first refused piece ends the list, and a
// spelling already listed is dropped, so by places "a, A ,Left" gives "A" and "Left". An empty
// value gives no names.
NameList name_list(std::string_view value, const Spelling& spelling) {
    NameList list;
    while (!value.empty()) {
        const size_t comma = value.find(',');
        const std::string name(trimmed(value.substr(0, comma)));
        // With no comma left the value empties and the loop ends: a trailing comma ("A,") adds no
        // name, while "A,,B" reaches an empty middle name, which key names refuse.
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        std::string why;
        const std::string spelled = spelling(name, why);
        if (spelled.empty()) {
            list.unknown = (name.empty() ? "an empty name" : "\"" + name + "\"") + " " + why;
            return list;
        }
        if (std::find(list.names.begin(), list.names.end(), spelled) == list.names.end())
            list.names.push_back(spelled);
    }
    return list;
}

// Names are parted by ", "; no names give "", a line "left = " that reads back as no names.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The reading of one file: its lines in turn, then the bindings they asked for.
class SettingsReader {
public:
    SettingsReader(const std::string& file_name, std::vector<std::string>& problems,
                   KeyLayout layout)
        : file_name_(file_name), problems_(problems), layout_(layout) {}

    // Line numbers start at 1; 0 stands for the whole file and is written without a number. Keys
    // are bound after the last line, then pad buttons.
    PlayerSettings read(std::string_view text) {
        if (text.size() > kMaxSettingsFileSize) {
            problem(0, "larger than " + std::to_string(kMaxSettingsFileSize) +
                           " bytes; the rest is not read");
            text = text.substr(0, kMaxSettingsFileSize);
        }
        int number = 0;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            // A CRLF line would else end in '\r', which is_text refuses.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            read_line(++number, line);
        }
        bind(kKeyKind);
        bind(kPadKind);
        // With 25 problems the first 20 stay and "5 more problems" follows, 21 lines in all; the
        // size problem counts among them.
        if (problems_.size() > kMaxProblems) {
            const size_t more = problems_.size() - kMaxProblems;
            problems_.resize(kMaxProblems);
            problem(0, std::to_string(more) + " more problems");
        }
        return settings_;
    }

private:
    // A binding line waiting for every line to be read: which actions the file binds decides
    // which defaults give way.
    struct BindingLine {
        int number = 0;
        std::string value;
    };

    void problem(int number, const std::string& what) {
        problems_.push_back(file_name_ + (number ? ":" + std::to_string(number) : "") + ": " +
                            what);
    }

    void read_line(int number, std::string_view raw) {
        if (raw.size() > kMaxSettingsLineLength)
            return problem(number, "a line longer than " +
                                       std::to_string(kMaxSettingsLineLength) + " characters");
        if (!is_text(raw)) return problem(number, "not text");
        const std::string_view line = trimmed(raw);
        // Comment lines are not kept in unknown_lines, so a save does not write them back.
        if (line.empty() || line.front() == '#' || line.front() == ';') return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return problem(number, "not a \"name = value\" line");
        const std::string name(trimmed(line.substr(0, equals)));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // seen_ holds only known names, those with refused values too: a later good value for one
        // is still refused as set again, while a repeated unknown name is kept each time.
        if (std::find(seen_.begin(), seen_.end(), name) != seen_.end())
            return problem(number, name + " set again; the first is kept");
        if (!known(number, name, value)) {
            // Kept trimmed, for write_settings to put back at the end.
            settings_.unknown_lines.emplace_back(line);
            return;
        }
        seen_.push_back(name);
    }

    // Takes a line of a name the game knows; false for any other name.
    bool known(int number, const std::string& name, std::string_view value) {
        // The names tried are the prefix plus the action's name, "left" to "mute_key" and
        // "pad_left" to "pad_mute_key"; the value waits for bind.
        for (const BindingKind* kind : {&kKeyKind, &kPadKind})
            for (int a = 0; a < kActionCount; ++a)
                if (name == kind->prefix + std::string(action_name(static_cast<Action>(a)))) {
                    lines(*kind)[a] = BindingLine{number, std::string(value)};
                    return true;
                }
        if (name == kKeyNamesSetting) {
            // Any other value is a problem and leaves keys_by_label_ true, so keys are read by
            // label.
            if (value == kKeysByPlace || value == kKeysByLabel)
                keys_by_label_ = value == kKeysByLabel;
            else
                problem(number, std::string(kKeyNamesSetting) + " is " + kKeysByPlace + " or " +
                                    kKeysByLabel + ", not \"" + std::string(value) + "\"");
            return true;
        }
        if (name == "music_volume") return number_value(number, name, value, 0, 100, settings_.music_volume);
        if (name == "effects_volume") return number_value(number, name, value, 0, 100, settings_.effects_volume);
        if (name == "voice_volume") return number_value(number, name, value, 0, 100, settings_.voice_volume);
        // Any whole number from kSpeeds.back() to kSpeeds.front(), 50 to 100, is taken, 75 too,
        // not only the six listed.
        if (name == "speed") return number_value(number, name, value, kSpeeds.back(), kSpeeds.front(), settings_.speed);
        if (name == "mute") return truth_value(number, name, value, settings_.mute);
        if (name == "fullscreen") return truth_value(number, name, value, settings_.fullscreen);
        if (name == "language") {
            if (const auto choice = language_choice(value))
                settings_.language = *choice;
            else
                problem(number, "language is auto, ja or en, not \"" + std::string(value) + "\"");
            return true;
        }
        return false;
    }

    // Always true: the name is known even when its value is refused, so the line counts as seen
    // and is not kept as unknown.
    bool number_value(int number, const std::string& name, std::string_view value, int low,
                      int high, int& field) {
        if (const auto n = whole_number(value, low, high))
            field = *n;
        else
            problem(number, name + " is a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ", not \"" + std::string(value) + "\"");
        return true;
    }

    bool truth_value(int number, const std::string& name, std::string_view value, bool& field) {
        if (const auto t = truth(value))
            field = *t;
        else
            problem(number, name + " is true or false, not \"" + std::string(value) + "\"");
        return true;
    }

    // The kind is told by its address: kKeyKind itself gives key_lines_, any other pad_lines_.
    std::array<std::optional<BindingLine>, kActionCount>& lines(const BindingKind& kind) {
        return &kind == &kKeyKind ? key_lines_ : pad_lines_;
    }

    // The file's bindings in the order of their lines, a line that takes a name bound by an
    // earlier one refused; then the defaults of the actions left, less the names taken.
    void bind(const BindingKind& kind) {
        auto& lines_of = lines(kind);
        std::vector<int> order;
        for (int a = 0; a < kActionCount; ++a)
            if (lines_of[a]) order.push_back(a);
        std::sort(order.begin(), order.end(),
                  [&](int x, int y) { return lines_of[x]->number < lines_of[y]->number; });
        Bindings taken;
        std::array<bool, kActionCount> from_file{};
        for (int a : order) {
            const BindingLine& line = *lines_of[a];
            const std::string setting = kind.prefix + std::string(action_name(static_cast<Action>(a)));
            const NameList names = name_list(line.value, spelling(kind));
            if (!names.unknown.empty()) {
                problem(line.number, names.unknown + "; " + setting + " keeps its default");
                continue;
            }
            // A line's names are checked only against lines taken before it, and one taken name
            // refuses the whole line.
            const auto refused = std::find_if(names.names.begin(), names.names.end(), [&](auto& n) {
                return conflict(taken, static_cast<Action>(a), n, kind).has_value();
            });
            if (refused != names.names.end()) {
                const Action other = *conflict(taken, static_cast<Action>(a), *refused, kind);
                problem(line.number, *refused + " is " + kind.prefix + action_name(other) +
                                         "'s already; " + setting + " keeps its default");
                continue;
            }
            taken[a] = names.names;
            from_file[a] = true;
        }
        // result still holds the defaults settings_ began with; a bound action's names replace
        // them whole, and every other action keeps its defaults less any name a file line took.
        Bindings& result = settings_.*kind.bindings;
        for (int a = 0; a < kActionCount; ++a) {
            if (from_file[a]) {
                result[a] = taken[a];
                continue;
            }
            std::erase_if(result[a], [&](const std::string& n) {
                return conflict(taken, static_cast<Action>(a), n, kind).has_value();
            });
        }
    }

    // How the file names its keys: by their places, or, in a file older than places or one
    // that says so, by their labels on the keyboard's layout in use.
    Spelling spelling(const BindingKind& kind) const {
        if (&kind == &kPadKind)
            return [](const std::string& name, std::string& why) {
                why = "is not a pad button";
                return button_spelling(name);
            };
        if (!keys_by_label_)
            return [](const std::string& name, std::string& why) {
                why = "is not a key";
                return key_spelling(name);
            };
        // The label's place is turned into its place name, so a file read by labels is saved by
        // places; why tells a label on two keys from a key this layout shows nowhere and from a
        // name SDL does not know.
        return [layout = layout_](const std::string& name, std::string& why) -> std::string {
            bool twice = false;
            const SDL_Scancode place = place_of_label(name, twice, layout);
            if (place != SDL_SCANCODE_UNKNOWN && !twice) return place_name(place);
            why = twice ? "is on two keys of this keyboard"
                  : SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN
                      ? "is on no key of this keyboard"
                      : "is not a key";
            return "";
        };
    }

    // A reference: the reader lives only within read_settings's one expression, while the caller's
    // file_name is alive.
    const std::string& file_name_;
    std::vector<std::string>& problems_;
    KeyLayout layout_;
    // True until a key_names line says positions; write_settings always writes that line, so files
    // it wrote are read by place.
    bool keys_by_label_ = true;
    PlayerSettings settings_ = default_settings();
    std::vector<std::string> seen_;
    std::array<std::optional<BindingLine>, kActionCount> key_lines_;
    std::array<std::optional<BindingLine>, kActionCount> pad_lines_;
};

}  // namespace

PlayerSettings read_settings(std::string_view text, const std::string& file_name,
                             std::vector<std::string>& problems, KeyLayout layout) {
    return SettingsReader(file_name, problems, layout).read(text);
}

std::string write_settings(const PlayerSettings& settings) {
    // The header lines start with '#', which read_line skips, and "key_names = positions" has the
    // keys, written as place names, read back by place.
    std::string text =
        "# garubondo's settings: \"name = value\" lines (see the manual page, garubondo(6)).\n"
        "# Keys are named by their places on a US keyboard (SDL's scancode names), whatever the\n"
        "# layout; pad buttons by SDL's button names; several make a comma list.\n" +
        std::string(kKeyNamesSetting) + " = " + kKeysByPlace + "\n";
    for (const BindingKind* kind : {&kKeyKind, &kPadKind})
        for (int a = 0; a < kActionCount; ++a)
            text += kind->prefix + std::string(action_name(static_cast<Action>(a))) + " = " +
                    joined((settings.*kind->bindings)[a]) + "\n";
    text += "music_volume = " + std::to_string(settings.music_volume) + "\n";
    text += "effects_volume = " + std::to_string(settings.effects_volume) + "\n";
    text += "voice_volume = " + std::to_string(settings.voice_volume) + "\n";
    text += std::string("mute = ") + (settings.mute ? "true" : "false") + "\n";
    text += "speed = " + std::to_string(settings.speed) + "\n";
    text += std::string("language = ") + language_word(settings.language) + "\n";
    text += std::string("fullscreen = ") + (settings.fullscreen ? "true" : "false") + "\n";
    for (const std::string& line : settings.unknown_lines) text += line + "\n";
    return text;
}

std::optional<Action> binding_conflict(const PlayerSettings& settings, Action action,
                                       const std::string& key) {
    return conflict(settings.keys, action, key, kKeyKind);
}

std::optional<Action> pad_binding_conflict(const PlayerSettings& settings, Action action,
                                           const std::string& button) {
    return conflict(settings.pad_buttons, action, button, kPadKind);
}
