#include "messagestyle.h"

namespace dialogs {

MessageStyle decodeMessageStyle(int32_t s)
{
    MessageStyle style;
    if (s >= 4096) {
        // Of the flags above 4095 only the help button counts, and only alone.
        const int32_t low = s % 4096;
        style.help = (s - low == 16384);
        s = low;
    }
    if (s > 256) { // 256 itself is not split
        style.defaultButton = s / 256;
        s %= 256;
    }
    if (s > 0) {
        style.group = s % 8;
        if (style.group == 6 || style.group == 7 || (s - style.group) % 16 != 0) {
            style.group = 0;
        } else {
            const int kind = (s - style.group) / 16;
            if (kind >= 1 && kind <= 4)
                style.icon = static_cast<MessageIcon>(kind);
        }
    }
    return style;
}

std::vector<int> answerCodes(int group)
{
    switch (group) {
    case 1: return {OK, Cancel};
    case 2: return {Abort, Retry, Ignore};
    case 3: return {Yes, No, Cancel};
    case 4: return {Yes, No};
    case 5: return {Retry, Cancel};
    default: return {OK};
    }
}

bool closeAllowed(int group)
{
    return group != 2 && group != 4;
}

int captionTextOf(int answer)
{
    switch (answer) {
    case OK: return 21;
    case Cancel: return 22;
    case Abort: return 26;
    case Retry: return 25;
    case Ignore: return 27;
    case Yes: return 23;
    case No: return 24;
    default: return -1;
    }
}

std::vector<int> focusOrder(const MessageStyle &style)
{
    // The buttons form a ring (answers left to right, then help) that starts at the default
    // button; a default the ring does not have starts it at the first button. The lone OK
    // button always leads.
    std::vector<int> ring;
    const int answers = static_cast<int>(answerCodes(style.group).size());
    for (int i = 0; i < answers; ++i)
        ring.push_back(i);
    if (style.help)
        ring.push_back(kHelpSlot);
    const int size = static_cast<int>(ring.size());
    const int start =
        (style.group == 0 || style.defaultButton >= size) ? 0 : style.defaultButton;
    std::vector<int> order;
    for (int i = 0; i < size; ++i)
        order.push_back(ring[(start + i) % size]);
    return order;
}

int hotKeyButton(QChar key, const std::vector<int> &codes)
{
    auto codeAt = [&](int index) { return index < int(codes.size()) ? codes[index] : -1; };
    switch (key.toUpper().unicode()) {
    case 'A': return (codeAt(0) == OK || codeAt(0) == Abort) ? 0 : -1;
    case 'S': return codeAt(0) == Yes ? 0 : -1;
    case 'R': return codeAt(0) == Retry ? 0 : codeAt(1) == Retry ? 1 : -1;
    case 'N': return codeAt(1) == No ? 1 : -1;
    case 'C': return codeAt(1) == Cancel ? 1 : codeAt(2) == Cancel ? 2 : -1;
    case 'O': return codeAt(2) == Ignore ? 2 : -1;
    default: return -1;
    }
}

} // namespace dialogs
