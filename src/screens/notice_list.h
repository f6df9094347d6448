// What the notices over the game say and for how long, without their pictures. A notice shows
// for a few seconds of real time from when it was said; a word said again while it shows starts
// its time again where it stands; a few show at once, the oldest going first to make room.
#pragma once

#include <vector>

// The words a notice can say: the rows of 画像/通知.png (NOTICE_WORDS in
// tools/assetgen/wording.py), in this order.
enum class NoticeWord {
    SettingsNotKept,
    SettingsLineNotUnderstood,
    SettingsFileUnreadable,
    GamesNotKept,
    KeptGameUnreadable,
    RecordingUnplayable,
    RecordingFromAnotherVersion,
    RecordingCutShort,
};
inline constexpr int kNoticeWordCount = static_cast<int>(NoticeWord::RecordingCutShort) + 1;

class NoticeList {
public:
    static constexpr int kShownMs = 5000;
    static constexpr int kMostShown = 3;

    void say(NoticeWord word);
    // Real time gone by; whether a notice went.
    bool tick(int elapsed_ms);
    // The notices showing now, the oldest first.
    std::vector<NoticeWord> shown() const;
    bool empty() const { return notices_.empty(); }

private:
    struct Notice {
        NoticeWord word;
        int left_ms;
    };
    std::vector<Notice> notices_;
};
