/*
 * Checks the message-box style helpers against tables of expected values. decodeMessageStyle must
 * split a 32-bit style into a button group, an icon, a default-button index and a help flag.
 * answerCodes and closeAllowed give each group's answer codes in button order and whether the box
 * may be closed. focusOrder must give the tab sequence starting at the default button, and
 * hotKeyButton must turn a letter into the index of the button whose answer it names. The
 * parameterized suites take each row through GetParam and give it a readable name in gtest output.
 */
#include "dialogs/messagestyle.h"

#include <gtest/gtest.h>

namespace {

using dialogs::MessageIcon;

// One table row: the raw style and every field the decoder must report for it.
struct StyleCase {
    int32_t style;
    int group;
    MessageIcon icon;
    int defaultButton;
    bool help;
};

class StyleDecoding : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleDecoding, TakesTheStyleApart)
{
    const StyleCase &c = GetParam();
    const dialogs::MessageStyle s = dialogs::decodeMessageStyle(c.style);
    EXPECT_EQ(s.group, c.group);
    EXPECT_EQ(s.icon, c.icon);
    EXPECT_EQ(s.defaultButton, c.defaultButton);
    EXPECT_EQ(s.help, c.help);
}

// The rows pin down several rules. 5 + 64 + 768 decodes to group 5, Information and default button
// 3. A group above 5 (6, 7 + 16, 8) or a negative style gives all defaults, icon included. Adding
// 4096 to 16384 + 1 keeps group 1 but drops the help flag.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleDecoding,
    testing::Values(StyleCase{0, 0, MessageIcon::None, 0, false},
                    StyleCase{4 + 32, 4, MessageIcon::Question, 0, false},
                    StyleCase{3 + 512, 3, MessageIcon::None, 2, false},
                    StyleCase{2 + 48 + 256, 2, MessageIcon::Warning, 1, false},
                    StyleCase{1 + 16, 1, MessageIcon::Error, 0, false},
                    StyleCase{5 + 64 + 768, 5, MessageIcon::Information, 3, false},
                    StyleCase{16384 + 1, 1, MessageIcon::None, 0, true},
                    StyleCase{4096 + 64, 0, MessageIcon::Information, 0, false},
                    StyleCase{16384 + 4096 + 1, 1, MessageIcon::None, 0, false},
                    StyleCase{256, 0, MessageIcon::None, 0, false}, // 256 itself is not split off
                    StyleCase{6, 0, MessageIcon::None, 0, false},
                    StyleCase{7 + 16, 0, MessageIcon::None, 0, false},
                    StyleCase{8, 0, MessageIcon::None, 0, false},
                    StyleCase{1 + 80, 1, MessageIcon::None, 0, false}, // icon kind 5 is no icon
                    StyleCase{-1, 0, MessageIcon::None, 0, false}),
    [](const testing::TestParamInfo<StyleCase> &info) {
        // gtest names allow only letters, digits and underscores, so a negative style is spelled
        // as "minus" and its magnitude; -1 becomes "minus1".
        const int32_t s = info.param.style;
        return s < 0 ? "minus" + std::to_string(-s) : "style" + std::to_string(s);
    });

// Groups 2 and 4 are the only groups whose codes (3, 4, 5 and 6, 7) include neither 1 nor 2, and
// they are the ones expected to forbid closing.
TEST(MessageButtons, GroupsAnswerCodesAndClosing)
{
    using V = std::vector<int>;
    EXPECT_EQ(dialogs::answerCodes(0), V({1}));
    EXPECT_EQ(dialogs::answerCodes(1), V({1, 2}));
    EXPECT_EQ(dialogs::answerCodes(2), V({3, 4, 5}));
    EXPECT_EQ(dialogs::answerCodes(3), V({6, 7, 2}));
    EXPECT_EQ(dialogs::answerCodes(4), V({6, 7}));
    EXPECT_EQ(dialogs::answerCodes(5), V({4, 2}));
    // Streaming the group makes a failing iteration name the group that broke.
    for (int group = 0; group <= 5; ++group)
        EXPECT_EQ(dialogs::closeAllowed(group), group != 2 && group != 4) << group;
}

struct OrderCase {
    int group;
    int defaultButton;
    bool help;
    std::vector<int> order; // 0..2 answer buttons, 3 help
};

class FocusOrder : public testing::TestWithParam<OrderCase> {};

// The table expects focus to begin at the default button, with help right after it when shown, and
// then the remaining slots wrapping around. Group 5 with default 1 and help gives 1, 3, 0. Group 4
// has two answer buttons, so default 3 falls back to 0, 1, 3.
TEST_P(FocusOrder, StartsAtTheDefaultButton)
{
    const OrderCase &c = GetParam();
    dialogs::MessageStyle style;
    style.group = c.group;
    style.defaultButton = c.defaultButton;
    style.help = c.help;
    EXPECT_EQ(dialogs::focusOrder(style), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FocusOrder,
    testing::Values(OrderCase{0, 2, false, {0}}, OrderCase{0, 1, true, {0, 3}},
                    OrderCase{1, 0, false, {0, 1}}, OrderCase{4, 3, true, {0, 1, 3}},
                    OrderCase{1, 1, false, {1, 0}}, OrderCase{5, 1, true, {1, 3, 0}},
                    OrderCase{4, 2, false, {0, 1}}, OrderCase{1, 2, true, {3, 0, 1}},
                    OrderCase{2, 0, true, {0, 1, 2, 3}}, OrderCase{3, 1, false, {1, 2, 0}},
                    OrderCase{3, 1, true, {1, 2, 3, 0}}, OrderCase{2, 2, false, {2, 0, 1}},
                    OrderCase{2, 2, true, {2, 3, 0, 1}}, OrderCase{3, 3, false, {0, 1, 2}},
                    OrderCase{3, 3, true, {3, 0, 1, 2}}),
    [](const testing::TestParamInfo<OrderCase> &info) { return "row" + std::to_string(info.index); });

// The match ignores case, so 'a' finds Abort. In the yes/no set 'S' picks the first button while
// 'Y' finds nothing, and 'O' picks code 5 in the abort/retry/ignore set.
TEST(MessageHotKeys, LettersClickTheButtonOfTheirAnswer)
{
    // These sets mirror what answerCodes returns for groups 0 to 5.
    const std::vector<int> ok{1}, okCancel{1, 2}, abortRetryIgnore{3, 4, 5}, yesNoCancel{6, 7, 2},
        yesNo{6, 7}, retryCancel{4, 2};
    EXPECT_EQ(dialogs::hotKeyButton('A', ok), 0);
    EXPECT_EQ(dialogs::hotKeyButton('a', abortRetryIgnore), 0);
    EXPECT_EQ(dialogs::hotKeyButton('R', abortRetryIgnore), 1);
    EXPECT_EQ(dialogs::hotKeyButton('O', abortRetryIgnore), 2);
    EXPECT_EQ(dialogs::hotKeyButton('R', retryCancel), 0);
    EXPECT_EQ(dialogs::hotKeyButton('C', retryCancel), 1);
    EXPECT_EQ(dialogs::hotKeyButton('C', okCancel), 1);
    EXPECT_EQ(dialogs::hotKeyButton('C', yesNoCancel), 2);
    EXPECT_EQ(dialogs::hotKeyButton('S', yesNo), 0);
    EXPECT_EQ(dialogs::hotKeyButton('N', yesNo), 1);
    // Letters whose answer the box does not offer do nothing.
    EXPECT_EQ(dialogs::hotKeyButton('A', yesNo), -1);
    EXPECT_EQ(dialogs::hotKeyButton('C', yesNo), -1);
    EXPECT_EQ(dialogs::hotKeyButton('S', ok), -1);
    EXPECT_EQ(dialogs::hotKeyButton('Y', yesNo), -1);
}

} // namespace
