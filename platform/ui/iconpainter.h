#pragma once

class QPainter;

namespace ui::icons {

// The shapes of the icon set. Each is drawn on a 16 x 16 grid with one stroke weight; lines sit
// on half units so that the shape is sharp at 16 pixels and, scaled by whole numbers, at 32 and 48.
enum class Symbol {
    AppMark, Home, Back, Forward, Exit, Power, DownloadCircle,
    Page, PageLines, Pages, PagesSplit, Receipt, Journal, TAccount, Tree, Table, Tag, History,
    Scale, Bank, BarChart, BarChart3D, BarsDown, LineChart, AreaChart, PieChart, PieChart3D,
    TrendUp, InOut, Flow, Gauge, Target, Banknote, Coin, ReportChart, Briefcase, Books, Book,
    Person, People, AddressBook, Chat, Building, Database, Archive, Import, Export, Swap,
    Calendar, Bell, Checklist, Calculator, Trash, Key, Shield, Stamp, Sliders, Wand,
    Help, Info, Globe, Browser, ScreenPlay, Lightbulb, Bug, ChatQuestion, Lifebuoy, Puzzle, Sync,
    Printer, Magnifier, Funnel, SortAscending, SortDescending, Spreadsheet, FileCsv, FileHtml,
    FilePdf, Clipboard, Envelope, Disk, FolderOpen, Sigma, Hash, Flag, Eraser, Palette, Swatch,
    SwatchMix, LayoutOne, LayoutTwo, LayoutThree, LayoutFour,
};

// The colour of a symbol's accents and tinted surfaces: one hue per area of the program.
enum class Tone { Blue, Teal, Green, Amber, Red, Purple, Slate, Yellow };

// A small sign in the lower right corner that says what the command does to the symbol.
enum class Badge {
    None, Plus, Minus, Check, Cross, Clock, Star, Search, Pencil, Swap, Refresh, Gear, Flag,
    Play, Down, Up, Undo, Compress, Mail, Next, Sigma, List,
};

// Paints a symbol with its badge into the 16 x 16 unit square of the painter's current
// coordinates; the caller scales the painter to the pixel size.
void paintIcon(QPainter &painter, Symbol symbol, Tone tone, Badge badge);

} // namespace ui::icons
