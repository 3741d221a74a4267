#pragma once

#include <QChar>

#include <cstdint>
#include <vector>

namespace dialogs {

enum class MessageIcon { None = 0, Error = 1, Question = 2, Warning = 3, Information = 4 };

// The answer codes of the message box.
enum Answer : int { Closed = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// A message-box style number taken apart: button group, icon, default button and help flag.
struct MessageStyle {
    int group = 0;         // 0 OK; 1 OK/Cancel; 2 Abort/Retry/Ignore; 3 Yes/No/Cancel; 4 Yes/No; 5 Retry/Cancel
    MessageIcon icon = MessageIcon::None;
    int defaultButton = 0; // 0 first button, 1 second, ... (3 the help button of a three-button group)
    bool help = false;
};

MessageStyle decodeMessageStyle(int32_t style);

// The answer codes of the group's buttons, left to right.
std::vector<int> answerCodes(int group);

// Groups whose box cannot be closed from its title bar: the user has to pick an answer.
bool closeAllowed(int group);

// The caption text number of an answer code.
int captionTextOf(int answer);

// The buttons in focus order: 0, 1, 2 for the answer buttons left to right, kHelpSlot for help.
// The first holds the focus when the box opens.
constexpr int kHelpSlot = 3;
std::vector<int> focusOrder(const MessageStyle &style);

// The answer button (0-based, left to right) that a plain letter key clicks, or -1. The same
// letters serve both text sets.
int hotKeyButton(QChar key, const std::vector<int> &codes);

} // namespace dialogs
