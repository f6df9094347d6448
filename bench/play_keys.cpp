#include "play_keys.h"

#include "kit/kit.h"

namespace {

struct KeyHabit {
    int key;
    double held;  // the chance that the key is held in a sample
};
constexpr KeyHabit kHabits[] = {{kKeyEnter, 0.02}, {kKeyUp, 0.2},   {kKeyLeft, 0.3},
                                {kKeyRight, 0.3},  {kKeyDown, 0.3}, {kKeyN, 0.01}};

}  // namespace

void hold_play_keys(std::mt19937& chance, unsigned char* table) {
    std::bernoulli_distribution held;
    for (const KeyHabit& habit : kHabits)
        if (held(chance, std::bernoulli_distribution::param_type(habit.held))) table[habit.key] = 1;
}
