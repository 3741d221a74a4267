#include "icontable.h"

#include <algorithm>
#include <array>

namespace ui::icons {

namespace {

using S = Symbol;
using T = Tone;
using B = Badge;

// The icon numbers of the shell's commands. Hues follow the area of the program: vouchers blue,
// journal entries teal, accounts green, contacts amber, tasks red, reports purple, tools and
// the database slate. A badge says what the command does to the thing the symbol shows.
constexpr auto kDrawings = std::to_array<IconDrawing>({
    // Application button, exit, history and home page.
    {101, S::AppMark, T::Blue},
    {106, S::Exit, T::Red},
    {107, S::Forward, T::Blue},
    {108, S::Back, T::Blue},
    {109, S::Home, T::Blue},

    // Companies, database and data exchange (application menu).
    {1002, S::Building, T::Slate, B::Plus},
    {1011, S::Building, T::Slate, B::Next},
    {1012, S::Building, T::Slate, B::Cross},
    {1013, S::Building, T::Slate, B::Gear},
    {1014, S::Building, T::Slate, B::Pencil},
    {1015, S::Database, T::Slate},
    {1016, S::Archive, T::Slate, B::Down},
    {1017, S::Database, T::Slate, B::Undo},
    {1018, S::Database, T::Slate, B::Compress},
    {1019, S::Database, T::Slate, B::Swap},
    {1020, S::Database, T::Slate, B::Up},
    {1022, S::Import, T::Blue},
    {1023, S::Swap, T::Blue},
    {1024, S::Tree, T::Green, B::Down},
    {1025, S::Journal, T::Teal, B::Down},
    {1026, S::AddressBook, T::Amber, B::Down},
    {1027, S::Import, T::Blue},
    {1028, S::Export, T::Blue},
    {1183, S::Building, T::Slate},
    {1184, S::Building, T::Slate},
    {1185, S::Building, T::Slate},
    {1186, S::Building, T::Slate},
    {1187, S::Building, T::Slate},

    // Set-up assistant and own page.
    {1032, S::Wand, T::Blue},
    {1033, S::Wand, T::Blue},
    {1154, S::Browser, T::Blue, B::Star},

    // Vouchers.
    {1004, S::Receipt, T::Blue, B::Plus},
    {1008, S::Receipt, T::Blue, B::Clock},
    {1036, S::PageLines, T::Blue, B::Clock},
    {1097, S::Receipt, T::Blue, B::Star},
    {1098, S::Receipt, T::Blue, B::Pencil},
    {1099, S::Receipt, T::Blue, B::Search},
    {1100, S::Table, T::Blue},
    {1102, S::PageLines, T::Blue, B::Star},
    {1103, S::Person, T::Blue, B::List},
    {1104, S::PageLines, T::Blue, B::Sigma},
    {1182, S::Receipt, T::Blue, B::Check},
    {1215, S::History, T::Blue},
    {1078, S::Receipt, T::Blue, B::Gear},

    // Journal entries.
    {1005, S::Journal, T::Teal, B::Plus},
    {1009, S::Journal, T::Teal, B::Clock},
    {1037, S::PageLines, T::Teal, B::Clock},
    {1091, S::PageLines, T::Slate, B::Search},
    {1114, S::Journal, T::Teal, B::Check},
    {1115, S::Journal, T::Teal, B::Star},
    {1116, S::Journal, T::Teal, B::Sigma},
    {1117, S::Journal, T::Teal, B::Swap},
    {1118, S::Journal, T::Teal, B::Refresh},
    {1119, S::Journal, T::Teal, B::Flag},
    {1120, S::PageLines, T::Teal, B::Star},
    {1121, S::PageLines, T::Teal},
    {1122, S::Table, T::Teal},
    {1123, S::Books, T::Teal},

    // Accounts.
    {1055, S::TAccount, T::Green, B::Plus},
    {1056, S::Tree, T::Green},
    {1057, S::TAccount, T::Green},
    {1058, S::TAccount, T::Green, B::Sigma},
    {1059, S::Tree, T::Green, B::Gear},
    {1062, S::Briefcase, T::Green},
    {1065, S::TAccount, T::Green, B::Check},
    {1066, S::Tag, T::Green},
    {1067, S::TAccount, T::Green, B::Pencil},
    {1068, S::TAccount, T::Green, B::Refresh},
    {1069, S::TAccount, T::Green, B::Swap},
    {1180, S::TAccount, T::Green, B::Flag},
    {1181, S::Coin, T::Green, B::Swap},

    // Contacts, tasks and settings.
    {1007, S::Bell, T::Red},
    {1010, S::Checklist, T::Red},
    {1029, S::Checklist, T::Red, B::Plus},
    {1034, S::Calendar, T::Red},
    {1035, S::Bell, T::Red, B::Search},
    {1038, S::Checklist, T::Red, B::Search},
    {1072, S::Sliders, T::Slate},
    {1073, S::Sliders, T::Slate},
    {1074, S::Sliders, T::Slate},
    {1075, S::Sliders, T::Slate},
    {1076, S::Person, T::Amber, B::Plus},
    {1077, S::AddressBook, T::Amber},
    {1088, S::Person, T::Amber, B::Swap},
    {1094, S::PageLines, T::Amber, B::Search},
    {1095, S::People, T::Amber, B::Search},
    {1105, S::Chat, T::Amber, B::Search},

    // Reports.
    {1129, S::Scale, T::Purple},
    {1130, S::InOut, T::Purple},
    {1131, S::Bank, T::Purple},
    {1132, S::ReportChart, T::Purple},
    {1133, S::Receipt, T::Purple, B::Minus},
    {1134, S::Target, T::Purple},
    {1135, S::Banknote, T::Green, B::Swap},
    {1136, S::Gauge, T::Purple},
    {1137, S::PieChart, T::Purple},
    {1188, S::Table, T::Purple},
    {1190, S::BarsDown, T::Purple},
    {1191, S::TrendUp, T::Purple},
    {1192, S::Flow, T::Purple},

    // Tools.
    {1144, S::Calculator, T::Slate},
    {1145, S::Trash, T::Slate},
    {1146, S::Shield, T::Blue},
    {1147, S::Coin, T::Amber, B::Search},

    // Help and support.
    {1165, S::Help, T::Blue},
    {1166, S::ScreenPlay, T::Blue},
    {1168, S::Book, T::Blue},
    {1169, S::Browser, T::Blue},
    {1170, S::Globe, T::Blue},
    {1172, S::Lightbulb, T::Amber},
    {1173, S::Bug, T::Red},
    {1174, S::ChatQuestion, T::Blue},
    {1175, S::Lifebuoy, T::Red},
    {1176, S::Puzzle, T::Purple},
    {1177, S::Sync, T::Green},
    {1178, S::Info, T::Blue},

    // Administration commands of hosted documents that no ribbon command shares.
    {1200, S::Tag, T::Slate},
    {1201, S::Briefcase, T::Slate},
    {1202, S::Coin, T::Slate},
    {1203, S::People, T::Slate},
    {1204, S::Bank, T::Slate},
    {1205, S::Archive, T::Slate},
    {1206, S::Calendar, T::Slate},
    {1208, S::Tree, T::Slate, B::Search},
    {1209, S::Key, T::Slate},
    {1210, S::Stamp, T::Blue},
    {1211, S::Envelope, T::Slate},
    {1212, S::Clipboard, T::Slate},
    {1213, S::Checklist, T::Slate},
    {1214, S::Receipt, T::Slate, B::Gear},

    // The query document's add-tab item: a new query tab.
    {901, S::Table, T::Slate, B::Plus},

    // The Query tab: run, print, sort, filter, export, find, sum and marks.
    {2010, S::Table, T::Slate, B::Play},
    {2011, S::Page, T::Blue, B::Search},
    {2012, S::Printer, T::Blue},
    {2014, S::Page, T::Slate, B::Gear},
    {2015, S::Spreadsheet, T::Green},
    {2016, S::FileCsv, T::Teal},
    {2017, S::FileHtml, T::Amber},
    {2018, S::Magnifier, T::Blue},
    {2019, S::Magnifier, T::Blue, B::Next},
    {2020, S::Funnel, T::Blue},
    {2021, S::Funnel, T::Blue, B::Minus},
    {2022, S::Funnel, T::Blue, B::Pencil},
    {2023, S::Funnel, T::Blue, B::Cross},
    {2024, S::Disk, T::Blue},
    {2025, S::FolderOpen, T::Amber},
    {2026, S::Sigma, T::Purple},
    {2027, S::Sigma, T::Purple},
    {2028, S::Hash, T::Purple},
    {2030, S::Flag, T::Red},
    {2031, S::Flag, T::Yellow},
    {2032, S::Flag, T::Green},
    {2033, S::SortAscending, T::Blue},
    {2034, S::SortDescending, T::Blue},
    {2040, S::Page, T::Blue, B::Cross},
    {2041, S::Eraser, T::Red},
    {2042, S::Pages, T::Slate},
    {2043, S::Page, T::Slate},
    {2044, S::PagesSplit, T::Slate},
    {2045, S::Pages, T::Slate},
    {2046, S::FilePdf, T::Red},
    {2047, S::FilePdf, T::Red, B::Mail},
    {2048, S::Clipboard, T::Slate},

    // The chart group: colours, layouts and kinds.
    {2050, S::Palette, T::Slate},
    {2051, S::Swatch, T::Yellow},
    {2052, S::Swatch, T::Blue},
    {2053, S::SwatchMix, T::Slate},
    {2054, S::Swatch, T::Red},
    {2055, S::Swatch, T::Green},
    {2056, S::LayoutFour, T::Slate},
    {2057, S::LayoutOne, T::Purple},
    {2058, S::LayoutTwo, T::Purple},
    {2059, S::LayoutThree, T::Purple},
    {2060, S::LayoutFour, T::Purple},
    {2061, S::LineChart, T::Purple},
    {2062, S::BarChart, T::Purple},
    {2063, S::BarChart3D, T::Purple},
    {2064, S::PieChart, T::Purple},
    {2065, S::PieChart3D, T::Purple},
    {2066, S::AreaChart, T::Purple},

    // The dynamic query command: the search box's charts and reports run through it.
    {3000, S::ReportChart, T::Purple},

    // Status bar: update notice, user, log-off.
    {5000, S::DownloadCircle, T::Green},
    {5003, S::Person, T::Blue},
    {5004, S::Power, T::Red},
});

// The record windows (list maintenance, comment classifications): their commands and menus,
// numbered by the windows' own command table.
constexpr auto kRecordDrawings = std::to_array<IconDrawing>({
    {3, S::Page, T::Green, B::Plus},    // new
    {4, S::Page, T::Blue, B::Pencil},   // change
    {5, S::Trash, T::Red},              // delete
    {6, S::Disk, T::Blue},              // save
    {7, S::Page, T::Red, B::Cross},     // cancel
    {8, S::Help, T::Blue},              // help
    {10, S::Funnel, T::Blue},           // filter
    {13, S::AppMark, T::Slate},
    {14, S::Spreadsheet, T::Green},     // export the table
    {15, S::Printer, T::Blue},          // print the table
    {17, S::Funnel, T::Blue, B::Cross}, // undo the filter
    {18, S::AppMark, T::Blue},          // the system button
});

// The grid menus of the query document: the same pictures as the Query tab's commands.
constexpr auto kQueryMenuDrawings = std::to_array<IconDrawing>({
    {81, S::Sigma, T::Purple},          // sum
    {82, S::Hash, T::Purple},           // count
    {83, S::Scale, T::Purple},          // average
    {84, S::Sigma, T::Purple, B::Up},   // maximum
    {85, S::Sigma, T::Purple, B::Down}, // minimum
    {100, S::Funnel, T::Blue},
    {101, S::Funnel, T::Blue, B::Minus},
    {102, S::Funnel, T::Blue, B::Pencil},
    {103, S::Funnel, T::Blue, B::Cross},
    {104, S::Magnifier, T::Blue},
    {105, S::Magnifier, T::Blue, B::Next},
});

// The comment window's menu on its classification box.
constexpr auto kCommentDrawings = std::to_array<IconDrawing>({
    {24, S::Tag, T::Amber, B::Pencil}, // edit the classification
    {25, S::Tag, T::Amber, B::List},   // organise the classifications
});

template <std::size_t N>
constexpr std::array<IconDrawing, N> sortedById(std::array<IconDrawing, N> drawings)
{
    std::sort(drawings.begin(), drawings.end(),
              [](const IconDrawing &a, const IconDrawing &b) { return a.id < b.id; });
    return drawings;
}

template <std::size_t N>
constexpr bool eachOnce(const std::array<IconDrawing, N> &sorted)
{
    return std::adjacent_find(sorted.begin(), sorted.end(),
                              [](const IconDrawing &a, const IconDrawing &b) {
                                  return a.id == b.id;
                              })
           == sorted.end();
}

constexpr auto kSorted = sortedById(kDrawings);
constexpr auto kRecordSorted = sortedById(kRecordDrawings);
constexpr auto kQueryMenuSorted = sortedById(kQueryMenuDrawings);
constexpr auto kCommentSorted = sortedById(kCommentDrawings);
static_assert(eachOnce(kSorted) && eachOnce(kRecordSorted) && eachOnce(kQueryMenuSorted)
                  && eachOnce(kCommentSorted),
              "each icon number is drawn once");

} // namespace

std::span<const IconDrawing> drawingsOf(ImageList list)
{
    switch (list) {
    case ImageList::RecordCommands: return kRecordSorted;
    case ImageList::QueryMenus: return kQueryMenuSorted;
    case ImageList::Comments: return kCommentSorted;
    case ImageList::Main: break;
    }
    return kSorted;
}

const IconDrawing *findDrawing(int id, ImageList list)
{
    const std::span<const IconDrawing> drawings = drawingsOf(list);
    const auto it = std::lower_bound(drawings.begin(), drawings.end(), id,
                                     [](const IconDrawing &d, int n) { return d.id < n; });
    return it != drawings.end() && it->id == id ? &*it : nullptr;
}

std::vector<int> drawnIds()
{
    std::vector<int> ids;
    ids.reserve(kSorted.size());
    for (const IconDrawing &d : kSorted)
        ids.push_back(d.id);
    return ids;
}

} // namespace ui::icons
