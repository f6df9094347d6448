/*
 * Keeps at most kMostShown notices in the order first said, each counting down its own time. say
 * resets a notice or adds one, tick counts them down and drops any that are done, and shown reads
 * them out oldest first.
 */
#include "screens/notice_list.h"

#include <algorithm>

void NoticeList::say(NoticeWord word) {
    // A word already showing only has its time reset and keeps its place, so no word is ever
    // listed twice.
    const auto said = std::find_if(notices_.begin(), notices_.end(),
                                   [word](const Notice& n) { return n.word == word; });
    if (said != notices_.end()) {
        said->left_ms = kShownMs;
        return;
    }
    // When the list is full, the oldest notice, at the front, makes room.
    if (notices_.size() == kMostShown) notices_.erase(notices_.begin());
    notices_.push_back({word, kShownMs});
}

bool NoticeList::tick(int elapsed_ms) {
    for (Notice& notice : notices_) notice.left_ms -= elapsed_ms;
    // Every notice that is done goes in the same tick, and the result is true if at least one
    // went.
    return std::erase_if(notices_, [](const Notice& n) { return n.left_ms <= 0; }) > 0;
}

std::vector<NoticeWord> NoticeList::shown() const {
    std::vector<NoticeWord> words;
    for (const Notice& notice : notices_) words.push_back(notice.word);
    return words;
}
