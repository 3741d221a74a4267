/*
 * Declares the shell ribbon's fixed layout as data built from chained ControlSpec values: nine
 * tabs with their groups and controls, plus the application menu. From that data it derives the
 * list of ids that run commands. Each catalogue is built once, on first request, by a
 * function-local static and then handed out by const reference, so all callers share one copy for
 * the life of the program. The small factories below fix only a control's kind, id and caption;
 * everything else comes from the chained setters. IdsEjecutables walks both catalogues
 * recursively, so nested popup items count as much as top-level buttons.
 */
#include "commandcatalogue.h"

#include <set>

namespace ribbon {

namespace {

using ui::ControlType;

// Sets only kind, id and caption. Every other field keeps its ControlSpec default, for example no
// icon override and parameter -1.
ControlSpec control(ControlType tipo, int id, int texto)
{
    ControlSpec c;
    c.tipo = tipo;
    c.id = id;
    c.texto = texto;
    return c;
}
ControlSpec Boton(int id, int texto)
{
    return control(ControlType::Button, id, texto);
}
// recoger leaves out the ids of Popup and BotonPopup controls but still collects their items.
// Dividido split buttons and the check-box and radio kinds keep their own ids.
ControlSpec Popup(int id, int texto)
{
    return control(ControlType::Popup, id, texto);
}
ControlSpec BotonPopup(int id, int texto)
{
    return control(ControlType::ButtonPopup, id, texto);
}
ControlSpec Dividido(int id, int texto)
{
    return control(ControlType::SplitButtonPopup, id, texto);
}
ControlSpec Casilla(int id, int texto)
{
    return control(ControlType::CheckBox, id, texto);
}
ControlSpec Radio(int id, int texto)
{
    return control(ControlType::RadioButton, id, texto);
}

// Positional aggregate in the order caption, id, centred, clustered, hidden, controls. Grupo
// leaves all three flags false and Centrado sets only the centred one, so any other flag must be
// set on the returned value afterwards.
GroupSpec Grupo(int texto, int id, std::vector<ControlSpec> controles)
{
    return GroupSpec{texto, id, false, false, false, std::move(controles)};
}
GroupSpec Centrado(int texto, int id, std::vector<ControlSpec> controles)
{
    return GroupSpec{texto, id, true, false, false, std::move(controles)};
}

// Tabs are pushed in build order. Each brace row gives TabSpec's fields in order: builder name,
// caption text, position, id (0 for the toolkit's default), hidden flag and groups. Positions run
// 0, 1 and then 3 to 9, with 2 unused.
std::vector<TabSpec> construirTabs()
{
    std::vector<TabSpec> tabs;

    // Ids are not unique here: the four groups after the welcome group all use 1001, and control
    // ids such as 1077 and 1004 recur on other tabs. An id lookup over the catalogue can therefore
    // find several entries.
    tabs.push_back({QStringLiteral("AgregarTabInicio"),
                    223,
                    0,
                    904,
                    false,
                    {
                        Centrado(243, 1031, {Boton(1032, 244).grande().tooltip(245).bold()}),
                        Grupo(224, 1001,
                              {Boton(1004, 225).grande(), Boton(1099, 226).chico(),
                               Boton(1103, 227).chico(), Boton(1104, 228).chico()}),
                        Grupo(229, 1001,
                              {Boton(1057, 230).grande(), Boton(1065, 231).chico(),
                               Boton(1066, 232).chico(), Boton(1056, 233).chico()}),
                        Grupo(234, 1001,
                              {Boton(1005, 235).grande(), Boton(1121, 236).chico(),
                               Boton(1129, 237).chico(), Boton(1130, 238).chico()}),
                        Grupo(239, 1001,
                              {Boton(1077, 240).grande(), Boton(1137, 241).grande(),
                               Boton(1154, 242).grande()}),
                    }});

    // Popup id 1094 appears twice on this tab with different items, and again on the Comprobantes
    // tab as a button popup.
    tabs.push_back(
        {QStringLiteral("AgregarTabContactosTareas"),
         115,
         1,
         902,
         false,
         {
             Grupo(116, 1070,
                   {Boton(1077, 117).grande(), Boton(1076, 118).grande(), Boton(1088, 119).grande(),
                    Popup(1094, 110).grande().con({Boton(1105, 248), Boton(1095, 249).param(1)})}),
             Grupo(101, 1029,
                   {Boton(1034, 108).grande(),
                    Popup(1029, 102).grande().con(
                        {Boton(1007, 103), Boton(1008, 104), Boton(1009, 105), Boton(1010, 106)}),
                    Popup(1094, 110).grande().con(
                        {Boton(1035, 111), Boton(1036, 112), Boton(1037, 113), Boton(1038, 114)})}),
             Grupo(198, 1029, {Boton(1075, 126).grande()}),
         }});

    tabs.push_back(
        {QStringLiteral("AgregarTabCuentas"),
         133,
         3,
         903,
         false,
         {
             Grupo(134, 1051,
                   {Boton(1057, 137), Boton(1056, 136), Boton(1055, 135).chico(),
                    Boton(1058, 140).chico(), Boton(1059, 141).chico()}),
             Grupo(160, 1051, {Boton(1065, 147), Boton(1066, 148)}),
             Grupo(146, 1051,
                   {Boton(1067, 149).grande(), Boton(1068, 150).grande(), Boton(1069, 151).grande(),
                    Boton(1180, 152).grande().tooltip(246).separador(),
                    Boton(1181, 153).grande().tooltip(247)}),
             Centrado(138, 1051, {Boton(1062, 142).grande(), Boton(1074, 126).grande().icon(1075)}),
         }});

    // This tab has id 0, as do Informes and Herramientas. Split button 1004 also lists 1004 as its
    // first item; the set in IdsEjecutables keeps it once.
    tabs.push_back({QStringLiteral("AgregarTabComprobantes"),
                    79,
                    4,
                    0,
                    false,
                    {
                        Grupo(80, 1090,
                              {Dividido(1004, 81).grande().con(
                                   {Boton(1004, 82), Boton(1008, 83), Boton(1097, 84)}),
                               Boton(1098, 85).grande()}),
                        Grupo(91, 1090,
                              {Boton(1099, 92).grande(), Boton(1100, 93).grande(),
                               BotonPopup(1094, 94).grande().con(
                                   {Boton(1215, 254), Boton(1036, 95), Boton(1102, 96),
                                    Boton(1105, 248).separador().param(3)}),
                               Boton(1182, 97).grande()}),
                        Grupo(98, 1090, {Boton(1103, 99).grande(), Boton(1104, 100).grande()}),
                        Grupo(198, 1029, {Boton(1072, 126).grande().icon(1075)}),
                    }});

    // All three groups are centred. The last one uses group id 1139, the same id as the first
    // group of Herramientas.
    tabs.push_back(
        {QStringLiteral("AgregarTabAsientos"),
         154,
         5,
         905,
         false,
         {
             Centrado(155, 1110,
                      {Dividido(1005, 156).grande().con(
                           {Boton(1005, 157), Boton(1009, 158), Boton(1115, 159)}),
                       Boton(1119, 161).grande(), Boton(1116, 162).grande(),
                       Boton(1117, 163).grande(), Boton(1118, 164).grande()}),
             Centrado(165, 1110,
                      {Boton(1123, 171).grande(), Boton(1114, 172).grande(), Boton(1121, 166),
                       Boton(1122, 167),
                       Popup(1091, 168).chico().con({Boton(1037, 169), Boton(1120, 170)})}),
             Centrado(198, 1139, {Boton(1074, 126).grande().icon(1075)}),
         }});

    // The last group and its only button share caption text 190, which also captions the chart
    // group of the Query tab.
    tabs.push_back({QStringLiteral("AgregarTabInformes"),
                    173,
                    6,
                    0,
                    false,
                    {
                        Centrado(174, 1124, {Boton(1129, 175).grande(), Boton(1188, 179).grande()}),
                        Centrado(189, 1124, {Boton(1130, 176).grande(), Boton(1132, 178).grande()}),
                        Centrado(180, 1125,
                                 {Boton(1131, 177).grande(), Boton(1191, 183).grande(),
                                  Boton(1190, 182).grande(), Boton(1192, 184).grande()}),
                        Grupo(185, 1124,
                              {Boton(1134, 186).grande(), Boton(1135, 187).grande(),
                               Boton(1136, 188).grande(), Boton(1133, 181).grande()}),
                        Grupo(190, 1124, {Boton(1137, 190).grande()}),
                    }});

    tabs.push_back(
        {QStringLiteral("AgregarTabHerramientas"),
         191,
         7,
         0,
         false,
         {
             Grupo(192, 1139,
                   {Boton(1077, 193).grande(), Boton(1034, 194).grande(), Boton(1144, 195).grande(),
                    Boton(1145, 196).grande(), Boton(1146, 197).grande()}),
             Centrado(199, 1139,
                      {Boton(1147, 200).grande().icon(1091), Boton(1073, 198).grande().icon(1075)}),
         }});

    // The split button's two check items are caption-only and carry the two help-type marks, so
    // one of the pair can show as checked according to the session's help type.
    tabs.push_back(
        {QStringLiteral("AgregarTabAyuda"),
         204,
         8,
         906,
         false,
         {
             Centrado(216, 1160,
                      {Dividido(1165, 217).grande().con(
                           {Casilla(1168, 220).soloTexto().marcada(Marca::AyudaClasica),
                            Casilla(1169, 221).soloTexto().marcada(Marca::AyudaHtml)}),
                       Boton(1166, 218).grande()}),
             Grupo(211, 1160, {Boton(1176, 212).grande(), Boton(1177, 213).grande()}),
             Grupo(205, 1160,
                   {Boton(1174, 209).grande(), Boton(1172, 207).grande(), Boton(1173, 208).chico(),
                    Boton(1175, 210).chico(), Boton(1170, 206).chico()}),
             Centrado(198, 1160, {Boton(1033, 244).grande().icon(1032), Boton(1178, 222).grande()}),
         }});

    // Built on its own because the clustered flag is not a Grupo argument. Ids 2020, 2015 and 2018
    // appear both as split buttons and as their first items, and 2023 appears both inside a split
    // and on its own.
    GroupSpec herramientas = Grupo(
        503, 2003,
        {
            Boton(2033, 515).soloIcono().separador(),
            Boton(2034, 516).soloIcono(),
            Dividido(2020, 517).soloIcono().separador().con(
                {Boton(2020, 517), Boton(2021, 518), Boton(2022, 519), Boton(2023, 520)}),
            Boton(2023, 520).soloIcono(),
            Dividido(2015, 521).soloIcono().separador().con(
                {Boton(2015, 521), Boton(2016, 522), Boton(2017, 523), Boton(2046, 540),
                 Boton(2047, 541).separador(), Boton(2048, 542).separador()}),
            Boton(2024, 524).soloIcono().separador(),
            Boton(2025, 525).soloIcono(),
            Dividido(2018, 526).soloIcono().separador().con({Boton(2018, 526), Boton(2019, 527)}),
            Popup(2026, 528).chico().separador().width(70).con(
                {Boton(2027, 528), Boton(2028, 529)}),
            Boton(2032, 530).soloIcono(),
            Boton(2031, 531).soloIcono(),
            Boton(2030, 532).soloIcono(),
            Boton(2041, 533).soloIcono(),
        });
    herramientas.agrupado = true;
    // The document group has an empty caption (0) and no controls, and starts hidden.
    GroupSpec documento = Centrado(0, ids::GrupoDocumento, {});
    documento.oculto = true;
    // Query is the only tab built hidden, and its id comes from ids::TabQuery rather than a
    // literal. In its view popup, the first radio item carries the default mark Marca::Marcada.
    tabs.push_back(
        {QStringLiteral("AgregarTabQuery"),
         500,
         9,
         ids::TabQuery,
         true,
         {
             Grupo(501, 2001, {Boton(2010, 504).grande()}),
             Centrado(502, 2002,
                      {Boton(2011, 505).grande().width(50), Boton(2012, 507).chico().height(20),
                       Boton(2014, 508).chico().height(20),
                       Popup(2042, 509).soloTexto().width(96).con(
                           {Radio(2043, 512).marcada(), Radio(2045, 513), Radio(2044, 514)})}),
             herramientas,
             // The chart group's caption: the chart controls' own heading "Gráficas".
             Grupo(190, 2004,
                   {Popup(2050, 550).grande().width(50).con({Boton(2051, 551), Boton(2052, 552),
                                                             Boton(2053, 553), Boton(2054, 554),
                                                             Boton(2055, 555)}),
                    Popup(2056, 560).grande().width(50).con(
                        {Boton(2057, 561), Boton(2058, 562), Boton(2059, 563), Boton(2060, 564)}),
                    Boton(2062, 566).chico().height(20).separador(),
                    Boton(2061, 568).chico().height(20), Boton(2064, 570).chico().height(20),
                    Boton(2063, 567).chico().height(20), Boton(2066, 569).chico().height(20),
                    Boton(2065, 571).chico().height(20)}),
             documento,
         }});
    return tabs;
}

// Each page row gives the popup, the heading label id and the buttons. The second and third pages
// both use heading id 1. The recent-company ids are plain ints, not controls.
SystemMenuSpec construirMenuSistema()
{
    SystemMenuSpec menu;
    menu.botones
        = {Boton(1002, 50), Boton(1011, 51), Boton(1012, 52), Boton(1013, 53), Boton(1014, 54)};
    menu.paginas = {
        {Popup(1015, 55).separador(),
         1021,
         {Boton(1016, 56), Boton(1017, 57), Boton(1018, 58).descripcion(59),
          Boton(1019, 60).descripcion(61).separador(), Boton(1020, 62).descripcion(63)}},
        {Popup(1022, 64),
         1,
         {Boton(1024, 65).descripcion(66), Boton(1025, 67).descripcion(68),
          Boton(1026, 69).descripcion(70).separador()}},
        {Popup(1023, 71), 1, {Boton(1027, 72).descripcion(73), Boton(1028, 74).descripcion(75)}},
    };
    menu.textoUltimas = 76;
    menu.idsEmpresasRecientes = {1183, 1184, 1185, 1186, 1187};
    menu.pie = {Boton(5004, 77), Boton(106, 78)};
    return menu;
}

// Walks depth-first. A popup's own id is skipped, but its items are always visited, so a popup
// nested in a popup still contributes its buttons. Inserting into the set drops repeats, so 1077
// from three tabs counts once.
void recoger(const ControlSpec &c, std::set<int> &ids)
{
    if (c.tipo != ControlType::Popup && c.tipo != ControlType::ButtonPopup)
        ids.insert(c.id);
    for (const ControlSpec &item : c.items)
        recoger(item, ids);
}

} // namespace

// Built on the first call. The language guarantees a single initialisation even when several first
// calls run at once, and the reference stays valid until the program exits.
const std::vector<TabSpec> &CatalogoTabs()
{
    static const std::vector<TabSpec> tabs = construirTabs();
    return tabs;
}

const SystemMenuSpec &CatalogoMenuSistema()
{
    static const SystemMenuSpec menu = construirMenuSistema();
    return menu;
}

// Traversal order does not matter because the set sorts. A menu page's popup and heading id are
// not collected, only its buttons. The recent-company ids are inserted directly, and the footer
// ids 5004 and 106 are collected.
std::vector<int> IdsEjecutables()
{
    std::set<int> ids;
    for (const TabSpec &tab : CatalogoTabs())
        for (const GroupSpec &grupo : tab.grupos)
            for (const ControlSpec &c : grupo.controles)
                recoger(c, ids);
    const SystemMenuSpec &menu = CatalogoMenuSistema();
    for (const ControlSpec &c : menu.botones)
        recoger(c, ids);
    for (const MenuPageSpec &pagina : menu.paginas)
        for (const ControlSpec &c : pagina.botones)
            recoger(c, ids);
    ids.insert(menu.idsEmpresasRecientes.begin(), menu.idsEmpresasRecientes.end());
    for (const ControlSpec &c : menu.pie)
        recoger(c, ids);
    // Copies the set into the returned vector in ascending order.
    return {ids.begin(), ids.end()};
}

} // namespace ribbon
