/*
 * Exercises the command bars with real widgets. It covers a ribbon built from a table, lookups by
 * id across tabs and popups, and execution by click, by code and by key binding. It also covers
 * shared actions, the ribbon search box with its two-list drop-down, the status bar, a colour
 * selector, the toolbar menu, the application button and menu entries with descriptions. Most
 * tests build bars on a plain QWidget form and call RecalcLayout before asking widgetFor for a
 * control's widget, then drive that widget with QTest and watch the CommandBars signals.
 */
#include "ui/commandbars.h"
#include "ui/commandbarsview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace ui;

namespace {

// One row of a ribbon catalogue: where the control goes and what it is.
struct Row {
    int tab;       // tab position
    int group;     // group id within the tab
    int parent;    // 0: in the group; else the id of the popup it goes into
    ControlType type;
    int id;
    const char *caption;
    int style = 0;
    bool checked = false;
};

// A row with a parent must follow the row of that popup, since SetUp finds the parent with
// FindControl; the SplitButtonPopup 2004 and its first entry share an id, which the lookup test
// relies on.
const std::vector<Row> kCatalogue = {
    {0, 1001, 0, ControlType::Button, 1004, "Ingreso de Comprobantes", 4},
    {0, 1001, 0, ControlType::Button, 1099, "Consulta de Comprobantes", 3},
    {1, 1090, 0, ControlType::SplitButtonPopup, 2004, "Nuevo", 4},
    {1, 1090, 2004, ControlType::Button, 2004, "Comprobante"},
    {1, 1090, 2004, ControlType::Button, 1097, "Comprobante Frecuente"},
    {1, 1090, 0, ControlType::Popup, 2042, "Hoja actual", 1},
    {1, 1090, 2042, ControlType::RadioButton, 2043, "Imprimir hoja seleccionada", 0, true},
    {1, 1090, 2042, ControlType::RadioButton, 2045, "Imprimir todas las hojas"},
    {1, 1090, 2042, ControlType::Popup, 2046, "Más"},
    {1, 1090, 2046, ControlType::CheckBox, 1168, "Estilo de Ayuda Clásica", 1, true},
};

struct RibbonFixture : ::testing::Test {
    QWidget form;
    CommandBars *bars = new CommandBars(&form);
    RibbonBar *ribbon = nullptr;

    void SetUp() override
    {
        form.resize(900, 600);
        ribbon = bars->AddRibbonBar("Contabilidad");
        // Position 9 is past the end, so the second tab is appended after the first.
        RibbonTab *tabs[] = {ribbon->InsertTab(0, "Inicio"), ribbon->InsertTab(9, "Comprobantes")};
        for (const Row &row : kCatalogue) {
            RibbonTab *tab = tabs[row.tab];
            // A group is created the first time a row names it, with its id as caption.
            RibbonGroup *group = tab->FindGroup(row.group);
            if (!group)
                group = tab->AddGroup(QString::number(row.group), row.group);
            // Rows with a parent go into that popup's own bar.
            CommandBarControls &target = row.parent == 0
                ? group->Controls()
                : bars->FindControl(row.parent)->PopupBar()->Controls();
            CommandBarControl *control = target.Add(row.type, row.id, row.caption);
            control->setStyle(static_cast<ButtonStyle>(row.style));
            control->setChecked(row.checked);
        }
        // Builds the widgets, so the tests can reach them through widgetFor.
        bars->RecalcLayout();
    }
};

} // namespace

TEST_F(RibbonFixture, TabsStandInInsertionOrderAndFindSearchesEveryTabAndPopup)
{
    ASSERT_EQ(ribbon->TabCount(), 2);
    EXPECT_EQ(ribbon->Tab(0)->Caption(), "Inicio");
    EXPECT_EQ(ribbon->Tab(1)->Caption(), "Comprobantes"); // position past the end appends

    const CommandBarControl *frequent = bars->FindControl(1097);
    ASSERT_NE(frequent, nullptr);
    EXPECT_EQ(frequent->Caption(), "Comprobante Frecuente");
    EXPECT_EQ(bars->FindControl(1168)->Type(), ControlType::CheckBox); // two popups deep
    // With false the search does not reach the check box nested two popups down.
    EXPECT_EQ(bars->FindControl(1168, false), nullptr);
    EXPECT_EQ(bars->FindControl(4242), nullptr);

    // A split button and its first item share the id: the button comes first.
    EXPECT_EQ(bars->FindControl(2004)->Type(), ControlType::SplitButtonPopup);
    // FindControls returns both controls that share the id.
    EXPECT_EQ(bars->FindControls(2004).size(), 2u);
    // Control 1099 is given no icon in the table yet reports 1099 as its icon id.
    EXPECT_EQ(bars->FindControl(1099)->IconId(), 1099);
}

TEST_F(RibbonFixture, ClickingARibbonButtonExecutesItWithItsParameter)
{
    QSignalSpy executed(bars, &CommandBars::Execute);
    CommandBarControl *entry = bars->FindControl(1004);
    entry->setParameter("15");
    QWidget *widget = bars->widgetFor(entry);
    ASSERT_NE(widget, nullptr);
    // A plain click on the drawn widget emits Execute once, carrying the control with the
    // parameter set just before.
    QTest::mouseClick(widget, Qt::LeftButton);
    ASSERT_EQ(executed.count(), 1);
    auto *control = executed.at(0).at(0).value<CommandBarControl *>();
    EXPECT_EQ(control->Id(), 1004);
    EXPECT_EQ(control->Parameter(), "15");

    // Hidden controls still execute from code.
    CommandBarControl *hidden = bars->FindControl(1097);
    hidden->setVisible(false);
    hidden->Execute();
    EXPECT_EQ(executed.count(), 2);
}

TEST_F(RibbonFixture, CheckAndRadioStateIsTheFormsToToggle)
{
    CommandBarControl *current = bars->FindControl(2043);
    CommandBarControl *all = bars->FindControl(2045);
    // CheckRadio on the popup bar checks the given radio and clears its sibling radio.
    current->Parent()->CheckRadio(all);
    EXPECT_FALSE(current->Checked());
    EXPECT_TRUE(all->Checked());
    // The nested popup's check box is not a radio sibling and keeps its state.
    EXPECT_TRUE(bars->FindControl(1168)->Checked());

    CommandBarControl *check = bars->FindControl(1168);
    // The check state changes here through code.
    check->setChecked(!check->Checked());
    EXPECT_FALSE(check->Checked());
}

TEST_F(RibbonFixture, HidingTheSelectedTabSelectsTheFirstVisible)
{
    ribbon->Tab(1)->setSelected(true);
    EXPECT_TRUE(ribbon->Tab(1)->Selected());
    ribbon->Tab(1)->setVisible(false);
    EXPECT_TRUE(ribbon->Tab(0)->Selected());
    bars->RecalcLayout();
    // The ribbon takes the top of the form; with no status bar shown, the client area reaches the
    // last pixel row, since QRect's bottom is height - 1.
    EXPECT_TRUE(bars->ClientRect().top() > 0);
    EXPECT_EQ(bars->ClientRect().bottom(), form.height() - 1);
}

TEST(CommandBars, ActionsGiveControlsTheirTextsAndState)
{
    QWidget form;
    CommandBars bars(&form);
    // With actions enabled, controls added with id 3 and an empty caption take their caption and
    // description from action 3.
    bars.EnableActions();
    bars.AddAction(3, "&Nuevo", "Nuevo", "Agrega un registro", "Opciones");
    CommandBar *toolBar = bars.AddToolBar("Standar");
    CommandBarControl *onBar = toolBar->Controls().Add(ControlType::Button, 3, "");
    CommandBar *menu = bars.AddContextMenu(12, "Context Menu");
    CommandBarControl *inMenu = menu->Controls().Add(ControlType::Button, 3, "");
    EXPECT_EQ(onBar->Caption(), "&Nuevo");
    EXPECT_EQ(inMenu->DescriptionText(), "Agrega un registro");
    // Disabling through one control disables the shared action, so the other control follows.
    onBar->setEnabled(false);
    EXPECT_FALSE(inMenu->Enabled()); // one action, one state
    bars.FindAction(3)->setEnabled(true);
    bars.FindAction(3)->setIconId(17);
    // Rebuilds the widgets so the drawn button shows the action's new state.
    bars.RecalcLayout();
    EXPECT_TRUE(onBar->Enabled());
    EXPECT_EQ(inMenu->IconId(), 17);
    EXPECT_TRUE(bars.widgetFor(onBar)->isEnabled());
    EXPECT_EQ(bars.FindContextMenu(12), menu);
    EXPECT_EQ(bars.FindContextMenu(13), nullptr);

    // Shown at a point of the form given in twips; an unknown menu shows nothing.
    form.move(0, 0);
    bars.ShowContextMenu(13, 1500, 1500);
    // 1500 twips are 100 pixels at 15 per pixel, so the menu is expected at form point (100, 100).
    bars.ShowContextMenu(12, 1500, 1500);
    QList<QMenu *> shown;
    // Only one QMenu child of the form is visible, and it holds the single entry.
    for (QMenu *candidate : form.findChildren<QMenu *>())
        if (candidate->isVisible())
            shown << candidate;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->pos(), form.mapToGlobal(QPoint(100, 100)));
    EXPECT_EQ(shown.front()->actions().size(), 1);
}

TEST(CommandBars, IconOnlyButtonsStayIconOnlyWhenTheirControlChanges)
{
    QWidget form;
    CommandBars bars(&form);
    RibbonBar *ribbon = bars.AddRibbonBar("Contabilidad");
    CommandBarControl *quick = ribbon->QuickAccessControls().Add(ControlType::Button, 6, "Grabar");
    // Asked for icon and caption, the quick access button is still drawn icon only, like the
    // toolbar button.
    quick->setStyle(ButtonStyle::IconAndCaption);
    CommandBarControl *search = ribbon->QuickAccessControls().Add(ControlType::Edit, 7, "");
    CommandBar *toolBar = bars.AddToolBar("Standar");
    CommandBarControl *onBar = toolBar->Controls().Add(ControlType::Button, 3, "Nuevo");
    bars.RecalcLayout();
    // An Edit control is drawn as a QLineEdit.
    EXPECT_NE(qobject_cast<QLineEdit *>(bars.widgetFor(search)), nullptr);

    for (CommandBarControl *control : {quick, onBar}) {
        // Each change reaches the existing widget: it turns disabled, while its button style stays
        // icon only.
        control->setEnabled(false);
        control->setCaption("Otro");
        auto *button = qobject_cast<QToolButton *>(bars.widgetFor(control));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << control->Id();
    }
}

TEST(CommandBars, KeyBindingsExecuteTheirCommandEvenWithoutABarEntry)
{
    QWidget form;
    CommandBars bars(&form);
    CommandBar *toolBar = bars.AddToolBar("Standar");
    toolBar->Controls().Add(ControlType::Button, 3, "Nuevo");
    CommandBarControl *save = toolBar->Controls().Add(ControlType::Button, 6, "Grabar");
    bars.AddKeyBinding(ControlKey, 'N', 3);
    bars.AddKeyBinding(ControlKey, 'G', 6);
    bars.AddKeyBinding(NoModifier, 112, 8); // F1: help, on no bar
    bars.RecalcLayout();
    // Shown and exposed so that key clicks reach the form.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    std::vector<int> ids;
    QObject::connect(&bars, &CommandBars::Execute,
                     [&](CommandBarControl *control) { ids.push_back(control->Id()); });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_F1);
    save->setEnabled(false);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier); // disabled: nothing
    // Only Ctrl+N and F1 executed; command 8 is on no bar, yet it still arrives as a control with
    // that id.
    EXPECT_EQ(ids, (std::vector<int>{3, 8}));
    // A key with no binding returns false.
    EXPECT_FALSE(bars.TriggerKey(ControlKey, 'Z'));
}

// The ribbon's search box with its drop-down of two lists: results and recent actions.
struct SearchBoxFixture : testing::Test {
    QWidget form;
    CommandBars bars{&form};
    RibbonBar *ribbon = bars.AddRibbonBar("Contabilidad");
    CommandBarControl *box = nullptr;
    // Members are set up in declaration order, so bars exists before the ribbon and this drop-down
    // bar, and both galleries are added to the drop-down as it is built.
    CommandBar dropDown{&bars, BarType::Popup, "Combo Popup"};
    CommandBarControl *results = dropDown.Controls().Add(ControlType::Gallery, 3002, "");
    CommandBarControl *recent = dropDown.Controls().Add(ControlType::Gallery, 3003, "");

    SearchBoxFixture()
    {
        form.resize(800, 400);
        ribbon->InsertTab(0, "Inicio");
        box = ribbon->Controls().Add(ControlType::ComboBox, 3001, "");
        box->setEditHint("¿Qué desea hacer?");
        box->setWidth(180);
        results->setItemsId(3004);
        recent->setItemsId(3005);
        // The box opens dropDown as its drop-down, and its two galleries become the two lists.
        box->setDropDownBar(&dropDown);
        bars.RecalcLayout();
    }
    void fillLists()
    {
        results->setHeight(55);
        // The third field is the item's parameter, read back in the first search test.
        results->AddItem({1005, "Asiento", ""});
        results->AddItem({3000, "Balancete", "43·#15"});
        recent->setHeight(45);
        // The true field marks a caption row, which clicks and arrow keys skip.
        recent->AddItem({0, "Últimas acciones", "", true});
        recent->AddItem({1077, "Agenda", ""});
    }
};

TEST_F(SearchBoxFixture, SearchBoxReportsFocusEditsAndPicks)
{
    std::vector<int> codes;
    // Only the box's own notifications are kept, and their codes are compared in arrival order.
    QObject::connect(&bars, &CommandBars::ControlNotify, [&](CommandBarControl *control, int code) {
        if (control == box)
            codes.push_back(code);
    });
    std::vector<std::pair<int, int>> keys;
    // Keys the bars report while the box has focus, with their shift state.
    QObject::connect(&bars, &CommandBars::KeyDown, [&](int key, int shift, CommandBarControl *focused) {
        if (focused == box)
            keys.emplace_back(key, shift);
    });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The ComboBox is drawn as a QLineEdit that shows the edit hint as placeholder.
    auto *line = qobject_cast<QLineEdit *>(bars.widgetFor(box));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->placeholderText(), "¿Qué desea hacer?");
    line->setFocus();
    // Typed text reaches the control's Text at once.
    QTest::keyClicks(line, "as");
    EXPECT_EQ(box->Text(), "as");
    // Status-bar changes redraw the status bar only: the box keeps its widget and focus.
    bars.statusBar().setIdleText("Buscando");
    bars.statusBar().setVisible(true);
    // Lets any queued redraw run before the widget is compared.
    QCoreApplication::processEvents();
    // The same widget pointer shows the box was not rebuilt.
    EXPECT_EQ(bars.widgetFor(box), line);
    QTest::keyClick(line, Qt::Key_Return);
    // Every code the box reported up to and including Enter.
    EXPECT_EQ(codes, (std::vector<int>{3, 5, 5}));
    codes.clear();
    ASSERT_FALSE(keys.empty());
    // Enter arrives as KeyDown with key 13 and no shift.
    EXPECT_EQ(keys.back(), std::make_pair(13, 0));

    fillLists();
    box->setDroppedDown(true);
    // Opening reports one more code, and the two lists are created as children of the line edit.
    EXPECT_EQ(codes.back(), 7);
    const auto lists = line->findChildren<QListWidget *>();
    ASSERT_EQ(lists.size(), 2);
    // The results list shows both filled-in results.
    ASSERT_EQ(lists[0]->count(), 2);

    // Picking a result executes the box with the result's position (from 1); picking a recent
    // entry reports the recent list's collection.
    QSignalSpy executed(&bars, &CommandBars::Execute);
    std::vector<int> galleryCodes;
    QObject::connect(&bars, &CommandBars::ControlNotify, [&](CommandBarControl *control, int code) {
        if (control == recent)
            galleryCodes.push_back(code);
    });
    const QPoint result = lists[0]->visualItemRect(lists[0]->item(1)).center();
    QTest::mouseClick(lists[0]->viewport(), Qt::LeftButton, {}, result);
    // A click, a double click and a release on the second result.
    QTest::mouseDClick(lists[0]->viewport(), Qt::LeftButton, {}, result);
    QTest::mouseRelease(lists[0]->viewport(), Qt::LeftButton, {}, result);
    ASSERT_EQ(executed.count(), 1); // a double click picks once
    // The box reports the pick by position from 1, while the results gallery's SelectedItem is its
    // 0-based index into Items, as the parameter lookup shows.
    EXPECT_EQ(box->SelectedItem(), 2);
    EXPECT_EQ(results->Items()[static_cast<size_t>(results->SelectedItem())].parameter, "43·#15");
    // The click on the caption row does nothing; only the click on the entry reports, on the
    // recent gallery, with no Execute.
    QTest::mouseClick(lists[1]->viewport(), Qt::LeftButton, {},
                      lists[1]->visualItemRect(lists[1]->item(0)).center()); // the caption row
    QTest::mouseClick(lists[1]->viewport(), Qt::LeftButton, {},
                      lists[1]->visualItemRect(lists[1]->item(1)).center());
    EXPECT_EQ(galleryCodes, std::vector<int>{4114});
    EXPECT_EQ(recent->SelectedItem(), 1);
    EXPECT_EQ(executed.count(), 1);
    // Enter on a list row picks it as a click does: row 0 gives position 1.
    lists[0]->setCurrentRow(0);
    QTest::keyClick(lists[0], Qt::Key_Return);
    ASSERT_EQ(executed.count(), 2);
    EXPECT_EQ(box->SelectedItem(), 1);

    // The drop-down's own focus moves are not the box losing its focus.
    EXPECT_EQ(bars.FocusedControl(), box);
    box->setDroppedDown(false);
    // The box's codes since the drop-down opened, ending with the code for closing it.
    EXPECT_EQ(codes, (std::vector<int>{7, 1, 1, 1, 8}));
}

// Down opens the drop-down and walks its entries (the recent list's caption row is skipped), Up
// goes back, Enter chooses the highlighted entry as a click does; any other key goes on typing
// in the box. Enter with nothing highlighted is the box's own Enter.
TEST_F(SearchBoxFixture, KeysWalkTheDropDownAndEnterChoosesTheHighlightedEntry)
{
    fillLists();
    std::vector<int> keys;
    // Keys the bars report while the box has focus, without the shift state.
    QObject::connect(&bars, &CommandBars::KeyDown, [&](int key, int, CommandBarControl *focused) {
        if (focused == box)
            keys.push_back(key);
    });
    std::vector<int> recentCodes;
    QObject::connect(&bars, &CommandBars::ControlNotify, [&](CommandBarControl *control, int code) {
        if (control == recent)
            recentCodes.push_back(code);
    });
    QSignalSpy executed(&bars, &CommandBars::Execute);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *line = qobject_cast<QLineEdit *>(bars.widgetFor(box));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, "ba");

    // Down in the box opens the drop-down, which becomes the active popup, and highlights the
    // first result.
    QTest::keyClick(line, Qt::Key_Down);
    ASSERT_TRUE(box->IsDroppedDown());
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(line->findChildren<QListWidget *>().size(), 2);
    // The lists are rebuilt each time the drop-down opens.
    const auto highlighted = [&] {
        // Returns the list and row whose current item is also selected, or (-1, -1) when no entry
        // is highlighted.
        const auto lists = line->findChildren<QListWidget *>();
        for (int i = 0; i < lists.size(); ++i)
            if (lists[i]->currentItem() && lists[i]->currentItem()->isSelected())
                return std::make_pair(i, lists[i]->currentRow());
        return std::make_pair(-1, -1);
    };
    EXPECT_EQ(highlighted(), std::make_pair(0, 0));

    // Typing goes on in the box while the drop-down is open; the lists then show anew.
    QTest::keyClick(popup, Qt::Key_L);
    EXPECT_EQ(box->Text(), "bal");
    EXPECT_EQ(line->text(), "bal");

    // After the lists are rebuilt, the highlight starts again at the first result.
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(highlighted(), std::make_pair(0, 0));
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(highlighted(), std::make_pair(0, 1));
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(highlighted(), std::make_pair(1, 1)) << "the caption row is not an entry";
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(highlighted(), std::make_pair(1, 1)) << "the last entry stays";
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(highlighted(), std::make_pair(0, 1));
    // Enter on a highlighted result executes the box, as a click would.
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_EQ(executed.count(), 1);
    EXPECT_EQ(box->SelectedItem(), 2) << "the second result, counted from 1";

    // A recent entry chosen with Enter reports the recent list with its entry selected.
    box->setDroppedDown(false);
    box->setDroppedDown(true);
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Three Downs reach the recent list's one entry: result 0, result 1, then recent row 1.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    // The keypad Enter chooses too; a recent pick reports on its gallery and executes nothing.
    QTest::keyClick(popup, Qt::Key_Enter);
    EXPECT_EQ(recentCodes, std::vector<int>{4114});
    EXPECT_EQ(recent->SelectedItem(), 1);
    EXPECT_EQ(executed.count(), 1);

    // Up from the first entry goes back to the text: Enter is then the box's own, with no
    // entry selected in the lists.
    box->setDroppedDown(false);
    box->setDroppedDown(true);
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Up);
    EXPECT_EQ(highlighted().first, -1);
    keys.clear();
    QTest::keyClick(popup, Qt::Key_Return);
    // Enter then reaches the box as a plain KeyDown 13, and neither gallery has a selection.
    EXPECT_EQ(keys, std::vector<int>{13});
    EXPECT_EQ(recent->SelectedItem(), -1);
    EXPECT_EQ(results->SelectedItem(), -1);
    EXPECT_EQ(executed.count(), 1);
}

TEST(CommandBars, StatusBarPanesAndClientRect)
{
    QWidget form;
    form.resize(640, 480);
    CommandBars bars(&form);
    StatusBar &status = bars.statusBar();
    // Pane 0 stretches, 5003 carries fixed text, and CapsLockPane is a named pane id.
    StatusBarPane *date = status.AddPane(0);
    date->setStretch(true);
    status.AddPane(5003)->setText("Usuario");
    status.AddPane(StatusBar::CapsLockPane);
    status.setIdleText("lunes, 14 de diciembre de 2026");
    status.setVisible(true);
    // With only a status bar, the client area starts at the top and stops above the status bar.
    bars.RecalcLayout();
    const QRect client = bars.ClientRect();
    EXPECT_EQ(client.top(), 0);
    EXPECT_LT(client.bottom(), form.height() - 1);
    EXPECT_EQ(status.FindPane(5003)->Text(), "Usuario");
    EXPECT_EQ(status.FindPane(1), nullptr);

    QSignalSpy clicks(&bars, &CommandBars::PaneClick);
    // Clicking the label that draws pane 5003 emits PaneClick once with that id.
    for (auto *label : form.findChildren<QLabel *>())
        if (label->text() == "Usuario")
            QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 5003);
}

TEST(CommandBars, ColourSelectorSetsItsColourAndExecutes)
{
    QWidget form;
    CommandBars bars(&form);
    CommandBar *menuBar = bars.AddMenuBar("Colores");
    CommandBarControl *popup = menuBar->Controls().Add(ControlType::ColorPopup, 16, "Fondo");
    popup->PopupBar()->Controls().Add(ControlType::Button, 20, "Auto");
    // The selector shares its popup's id 16, and Execute reports that id.
    CommandBarControl *selector =
        popup->PopupBar()->Controls().Add(ControlType::ColorSelector, 16, "");
    selector->setBeginGroup(true);
    selector->setColor(rgb(255, 255, 255));

    QMenu menu;
    std::vector<std::pair<int, VbColor>> executed;
    QObject::connect(&bars, &CommandBars::Execute, [&](CommandBarControl *control) {
        executed.emplace_back(control->Id(), control->Color());
    });
    // fillMenu builds the menu straight from the popup bar, without RecalcLayout.
    CommandBarsView::fillMenu(&bars, &menu, popup->PopupBar());
    auto swatches = menu.findChildren<QToolButton *>();
    // The selector is drawn as 54 swatch buttons.
    ASSERT_EQ(swatches.size(), 54);
    // The swatch at child index 10 holds GetSpecialColor(11).
    swatches[10]->click();
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0].first, 16);
    EXPECT_EQ(selector->Color(), CommandBars::GetSpecialColor(11));
    // The handler already sees the new colour, so the colour is set before Execute is emitted.
    EXPECT_EQ(executed[0].second, selector->Color());
}

TEST(CommandBars, TheBarMenuListsToolBarsAndAnEmptiedOneIsNotShown)
{
    QWidget form;
    CommandBars bars(&form);
    CommandBar *toolBar = bars.AddToolBar("Standar");
    toolBar->Controls().Add(ControlType::Button, 3, "Nuevo");
    bars.RecalcLayout();
    QStringList offered;
    bool empty = true;
    // The handler gets the toolbar menu before it shows and may edit it; on the first pass it
    // empties it.
    QObject::connect(&bars, &CommandBars::ToolBarContextMenu, [&](CommandBar *, CommandBar *menu) {
        for (CommandBarControl *entry : menu->Controls())
            offered << entry->Caption();
        if (empty)
            menu->Controls().DeleteAll();
    });
    auto shownMenus = [&form] {
        QList<QMenu *> shown;
        for (QMenu *menu : form.findChildren<QMenu *>())
            if (menu->isVisible())
                shown << menu;
        return shown;
    };
    // The only entry offered names the toolbar, and once emptied no menu is shown.
    bars.raiseBarMenu(toolBar, QPoint(10, 10));
    EXPECT_EQ(offered, QStringList{"Standar"});
    EXPECT_TRUE(shownMenus().isEmpty());

    // Left as offered, the menu shows, and its entry hides the toolbar.
    empty = false;
    bars.raiseBarMenu(toolBar, QPoint(10, 10));
    const auto menus = shownMenus();
    ASSERT_EQ(menus.size(), 1);
    // Triggering the entry hides the toolbar.
    menus.front()->actions().front()->trigger();
    EXPECT_FALSE(toolBar->Visible());
}

TEST(CommandBars, TheApplicationButtonOpensItsMenuOrExecutesWithoutOne)
{
    QWidget form;
    CommandBars bars(&form);
    RibbonBar *ribbon = bars.AddRibbonBar("The Ribbon");
    // The system button comes with icon 101.
    CommandBarControl *system = ribbon->AddSystemButton();
    EXPECT_EQ(system->IconId(), 101);
    bars.RecalcLayout();
    QSignalSpy executed(&bars, &CommandBars::Execute);
    auto *button = qobject_cast<QToolButton *>(bars.widgetFor(system));
    ASSERT_NE(button, nullptr);
    // With an empty popup, a click executes the button's control.
    button->click();
    EXPECT_EQ(executed.count(), 1);

    system->PopupBar()->Controls().Add(ControlType::Button, 1002, "Nueva Empresa");
    button->click(); // entries added after drawing still make it a menu
    EXPECT_EQ(executed.count(), 1);
    bool menuShown = false;
    for (QMenu *menu : form.findChildren<QMenu *>())
        menuShown = menuShown || (menu->isVisible() && menu->actions().size() == 1);
    EXPECT_TRUE(menuShown);
}

TEST(CommandBars, EntriesWithADescriptionShowItBelowTheirCaption)
{
    QWidget form;
    CommandBars bars(&form);
    CommandBar *menuBar = bars.AddMenuBar("Menú");
    CommandBarControl *popup = menuBar->Controls().Add(ControlType::Popup, 1015, "Base de datos");
    // A 32-pixel icon size for the popup's entries.
    popup->PopupBar()->setIconSize(32);
    CommandBarControl *entry
        = popup->PopupBar()->Controls().Add(ControlType::Button, 1025, "Importar asientos");
    entry->setDescriptionText("Importar asientos a Pelmo desde otros programas.");
    entry->setStyle(ButtonStyle::CaptionAndDescription);

    // An entry of that style without a description still has its caption in bold.
    CommandBarControl *plain
        = popup->PopupBar()->Controls().Add(ControlType::Button, 1016, "Respaldar");
    plain->setStyle(ButtonStyle::CaptionAndDescription);

    QMenu menu;
    CommandBarsView::fillMenu(&bars, &menu, popup->PopupBar());
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(menu.actions().size(), 2);
    // The second entry, with no description, still gets a bold caption.
    EXPECT_TRUE(menu.actions().back()->font().bold());
    const QImage image = menu.grab().toImage();
    const QRect item = menu.actionGeometry(menu.actions().front());

    // The ink right of the icon column spans two lines of text: the caption above, the
    // description below it, not both on one line.
    const QColor background = image.pixelColor(item.right() - 2, item.top() + 1);
    // A row counts as inked when some pixel right of x = left + 40 differs in lightness by more
    // than 80 from the background sampled at the item's top right.
    auto inked = [&](int y) {
        for (int x = item.left() + 40; x < item.right() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.lightness() - background.lightness()) > 80)
                return true;
        }
        return false;
    };
    int first = -1, last = -1;
    // first and last end up as the top and bottom inked rows of the entry.
    for (int y = item.top(); y <= item.bottom(); ++y)
        if (inked(y)) {
            if (first < 0)
                first = y;
            last = y;
        }
    ASSERT_GE(first, 0);
    // More than one and a half line heights of ink means two lines of text.
    EXPECT_GT(last - first, QFontMetrics(menu.font()).height() * 3 / 2);
    // The entry is narrower than caption and description would need side by side, plus 40 for the
    // icon column.
    EXPECT_LT(item.width(), QFontMetrics(menu.font())
                                .horizontalAdvance("Importar asientos Importar asientos a Pelmo "
                                                   "desde otros programas.")
                                + 40);
}
