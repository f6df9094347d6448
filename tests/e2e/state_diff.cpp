// state_diff A B: compares two state lines of the runner's dump format, one in each file,
// field for field and cell for cell. Prints every difference by its path (board.ROW.COLUMN,
// active.K.row, ...); exit 0 when they are equal, 1 when not, 2 when a file holds no state.
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

void flatten(const json& node, const std::string& path, std::map<std::string, json>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) flatten(value, path.empty() ? key : path + "." + key, out);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) flatten(node[i], path + "." + std::to_string(i), out);
    } else {
        out[path] = node;
    }
}

bool read_state(const char* name, std::map<std::string, json>& fields) {
    std::ifstream in(name);
    std::string line;
    if (!std::getline(in, line)) return false;
    const json state = json::parse(line, nullptr, false);
    if (!state.is_object() || !state.contains("state")) return false;
    flatten(state, "", fields);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, json> a, b;
    if (argc != 3 || !read_state(argv[1], a) || !read_state(argv[2], b)) {
        std::cerr << "usage: state_diff A B (each file one state line of the runner's dumps)\n";
        return 2;
    }
    int differences = 0;
    for (const auto& [path, value] : a) {
        const auto other = b.find(path);
        const std::string theirs = other == b.end() ? "nothing" : other->second.dump();
        if (theirs != value.dump()) {
            std::cout << path << ": " << value.dump() << " / " << theirs << "\n";
            ++differences;
        }
    }
    for (const auto& [path, value] : b) {
        if (a.count(path)) continue;
        std::cout << path << ": nothing / " << value.dump() << "\n";
        ++differences;
    }
    if (differences) std::cout << differences << " differences\n";
    return differences ? 1 : 0;
}
