/*
 * Builds the fixed table that maps each ribbon control id to an action and its texts, sorts it by
 * id once, and answers lookups by binary search. Small builders fill the FilaComando fields for
 * each kind of row. construir lists every row grouped by ribbon tab, and TablaComandos keeps the
 * sorted result in a function-local static made on first use. BuscarFila searches that static
 * vector, so it depends on the sort done in construir. ClaseDe folds the many actions into the
 * seven coarser Clase kinds.
 */
#include "dispatchtable.h"

#include <algorithm>

namespace ribbon {

namespace {

using A = Accion;

// The general builder the others call; the defaults leave numero at 0, bandera false and both
// texts empty, so each narrower builder sets only the fields its action reads.
FilaComando fila(int32_t id, Accion accion, const QString &texto = {}, int32_t numero = 0,
                 bool bandera = false, const QString &argumentos = {})
{
    return {id, accion, texto, numero, bandera, argumentos};
}
// Only the report number is set: texto stays empty, so the report opens with no extra parameters.
FilaComando reporte(int32_t id, int32_t numero)
{
    return fila(id, A::Reporte, {}, numero);
}
// The page name goes into texto, read as UTF-8, and may carry its own "<prm>" part, as row 1034
// does.
FilaComando pagina(int32_t id, const char *nombre)
{
    return fila(id, A::Pagina, QString::fromUtf8(nombre));
}
// The entry flag becomes bandera, so one document can have two rows: 1005 opens "vymingasiento"
// with false and 1119 opens it with true.
FilaComando documento(int32_t id, const char *nombre, bool entrada = false)
{
    return fila(id, A::Documento, QString::fromUtf8(nombre), 0, entrada);
}
// Code names are read as Latin-1 and stored in texto for the CodigoDocumento action.
FilaComando codigo(int32_t id, const char *code)
{
    return fila(id, A::CodigoDocumento, QString::fromLatin1(code));
}
// Used for any action whose row needs only a text and a number; rows 1016 to 1018, for example,
// differ only in numero 1, 2 and 3.
FilaComando con(int32_t id, Accion accion, const char *texto = "", int32_t numero = 0)
{
    return fila(id, accion, QString::fromUtf8(texto), numero);
}
// Path and argument text are both Latin-1; bandera stays false and numero 0.
FilaComando programa(int32_t id, const char *ruta, const char *argumentos)
{
    return fila(id, A::Programa, QString::fromLatin1(ruta), 0, false,
                QString::fromLatin1(argumentos));
}

// The import tools read "key=" and "ide=", the set-up assistant "EMP=" and "KEY=": each program's
// own parser fixes the order and case of these texts.
std::vector<FilaComando> construir()
{
    // Rows are written in tab order, not id order (1032 follows 5004), and rows 1183 to 1187 share
    // one text because the company comes from the control's parameter through "{PRM}".
    std::vector<FilaComando> filas = {
        // Application menu, status bar and the entries other builders create.
        con(106, A::Salir),
        con(1000, A::MenuEmergente, "{PRM}"),
        con(1002, A::ComandoEmpresa, "WEmpresas<prm>ShowWizard:=EM0</prm>"),
        con(1011, A::ComandoEmpresa, "WEmpresas<prm>Manage:=EM{EM}|OP1</prm>"),
        con(1012, A::CambiarEmpresa, "empresa_0"),
        con(1013, A::ComandoEmpresa, "WEmpresas<prm>Manage:=EM0</prm>"),
        con(1014, A::ComandoEmpresa, "WEmpresas<prm>ShowWizard:=EM{EM}</prm>"),
        con(1016, A::Respaldo, "", 1),
        con(1017, A::Respaldo, "", 2),
        con(1018, A::Respaldo, "", 3),
        con(1019, A::CambiarBD),
        con(1020, A::PublicarBase),
        programa(1024, "Aplicaciones/bulkimport10", "key=vym01|ide={EM}"),
        programa(1025, "Aplicaciones/bulkimport11", "key=vym01|ide={EM}"),
        programa(1026, "Aplicaciones/bulkimport20", "key=vym01|ide={EM}|idw=3"),
        programa(1027, "Aplicaciones/bulkimport20", "key=vym01|ide={EM}|idw=2"),
        programa(1028, "Aplicaciones/bulkimport20", "key=vym01|ide={EM}|idw=1"),
        con(1078, A::PestanaOpciones, "{PRM}"),
        con(1183, A::CambiarEmpresa, "empresa_{PRM}"),
        con(1184, A::CambiarEmpresa, "empresa_{PRM}"),
        con(1185, A::CambiarEmpresa, "empresa_{PRM}"),
        con(1186, A::CambiarEmpresa, "empresa_{PRM}"),
        con(1187, A::CambiarEmpresa, "empresa_{PRM}"),
        con(3000, A::ConsultaDinamica, "{PRM}"),
        pagina(5003, "Edit_UserLog"),
        con(5004, A::CerrarSesion),

        // Inicio.
        programa(1032, "Aplicaciones/tuneup", "EMP={EM}|KEY=vym01"),
        con(1004, A::ComandoObjeto, "Comprobantes<prm>Show:=EM{EM}|ID0</prm>"),
        reporte(1099, 3),
        reporte(1103, 15),
        reporte(1104, 26),
        documento(1005, "vymingasiento"),
        documento(1056, "vymLedger"),
        reporte(1057, 11),
        pagina(1065, "frame_Conciliaciones"),
        reporte(1066, 24),
        reporte(1121, 5),
        reporte(1129, 10),
        reporte(1130, 20),
        pagina(1137, "main_Estadisticas"),
        con(1154, A::ComandoShell, "PanelLoad1"),
        programa(1077, "Aplicaciones/diary", "key=vym01"),

        // Contactos/Tareas.
        con(1007, A::AsistenteMovFrecuentes, "ShowWizard:=MF0|Ti3|Ag1"),
        con(1008, A::AsistenteMovFrecuentes, "ShowWizard:=MF0|Ti2|Ag1"),
        con(1009, A::AsistenteMovFrecuentes, "ShowWizard:=MF0|Ti1|Ag1"),
        con(1010, A::AsistenteMovFrecuentes, "ShowWizard:=MF0|Ti5|Ag0"),
        pagina(1034, "Calendario<prm>[prmValue]:=date</prm>"),
        reporte(1035, 6),
        reporte(1036, 8),
        reporte(1037, 7),
        reporte(1038, 17),
        con(1075, A::PestanaOpciones, "Contactos"),
        con(1076, A::ComandoObjeto, "Entes<prm>NewEnte:=2;;</prm>"),
        con(1088, A::TareasVarias, "idE:={EM};;idT:=1"),
        reporte(1095, 37),
        con(1105, A::ReporteComentarios, "", 201),

        // Cuentas.
        con(1055, A::ComandoObjeto, "WCuentas<prm>ShowWizard:=EM{EM}</prm>"),
        reporte(1058, 16),
        documento(1059, "vymLedger"),
        reporte(1062, 14),
        con(1067, A::TareasVarias, "idE:={EM};;idT:=3"),
        con(1068, A::GeneradorAR, "ide:={EM};;idT:=2"),
        con(1069, A::TareasVarias, "idE:={EM};;idT:=2"),
        con(1074, A::PestanaOpciones, "Otros"),
        reporte(1180, 27),
        con(1181, A::GeneradorAR, "ide:={EM};;idT:=6"),

        // Comprobantes.
        con(1072, A::PestanaOpciones, "Comprobantes"),
        con(1097, A::WMFrecuentes, "ShowWizard:=MF0|Ti2|Ag0"),
        documento(1098, "vymPosting"),
        reporte(1100, 9),
        reporte(1102, 22),
        reporte(1182, 12),
        reporte(1215, 44),

        // Asientos.
        reporte(1114, 21),
        con(1115, A::WMFrecuentes, "ShowWizard:=MF0|Ti1|Ag0"),
        con(1116, A::GeneradorAR, "ide:={EM};;idT:=1"),
        con(1117, A::GeneradorAR, "ide:={EM};;idT:=3"),
        con(1118, A::GeneradorAR, "ide:={EM};;idT:=4"),
        documento(1119, "vymingasiento", true),
        reporte(1120, 13),
        reporte(1122, 4),
        reporte(1123, 29),

        // Informes.
        reporte(1131, 18),
        reporte(1132, 19),
        reporte(1133, 35),
        documento(1134, "vymBudget"),
        documento(1135, "vymFunds"),
        documento(1136, "vymindicators"),
        reporte(1188, 43),
        reporte(1190, 34),
        reporte(1191, 33),
        reporte(1192, 36),

        // Herramientas. The desktop's calculator is preferred; without one, the system's own.
        con(1144, A::Calculadora, "gnome-calculator kcalc mate-calc galculator xcalc"),
        documento(1145, "vymTrash"),
        documento(1146, "vymRights"),
        reporte(1147, 38),
        con(1073, A::PestanaOpciones, "Cotizaciones"),

        // Ayuda.
        programa(1033, "Aplicaciones/tuneup", "EMP={EM}|KEY=vym01"),
        con(1165, A::Ayuda),
        pagina(1166, "dat_mk_PanelAyudas"),
        con(1168, A::TipoAyuda, "", 0),
        con(1169, A::TipoAyuda, "", 1),
        con(1170, A::Web, "", 114),
        con(1172, A::Web, "", 110),
        con(1173, A::Web, "", 111),
        con(1174, A::Web, "", 113),
        con(1175, A::Web, "", 112),
        pagina(1176, "frame_AddOns"),
        pagina(1177, "frame_actualizar"),
        con(1178, A::AcercaDe),

        // Consulta: the hosted document carries the command out.
        codigo(2009, "GEN_AYUDA"),
        codigo(2010, "GEN_CONSULTAR"),
        con(2011, A::VistaPreviaDocumento),
        con(2012, A::ImprimirDocumento),
        codigo(2014, "IMP_CFGPAG"),
        codigo(2015, "EXP_EXCEL"),
        codigo(2016, "EXP_CSV"),
        codigo(2017, "EXP_HTML"),
        codigo(2018, "BUS_BUSCAR"),
        codigo(2019, "BUS_SIGUIENTE"),
        codigo(2020, "FIL_SELECCION"),
        codigo(2021, "FIL_EXCLUYENDO"),
        codigo(2022, "FIL_POR"),
        codigo(2023, "FIL_QUITAR"),
        codigo(2024, "EXP_QGRABAR"),
        codigo(2025, "EXP_QABRIR"),
        con(2027, A::PinDocumento),
        con(2028, A::PinDocumento),
        codigo(2030, "PIN_COLOR3"),
        codigo(2031, "PIN_COLOR2"),
        codigo(2032, "PIN_COLOR1"),
        codigo(2033, "ORD_ASC"),
        codigo(2034, "ORD_DESC"),
        con(2041, A::PinDocumento),
        con(2043, A::OpcionImpresion),
        con(2044, A::OpcionImpresion),
        con(2045, A::OpcionImpresion),
        codigo(2046, "EXP_PDF"),
        codigo(2047, "EXP_MAIL"),
        codigo(2048, "CLIPBOARD"),
        codigo(2051, "COL_AMARILLO"),
        codigo(2052, "COL_AZUL"),
        codigo(2053, "COL_COMBINADOS"),
        codigo(2054, "COL_ROJO"),
        codigo(2055, "COL_VERDE"),
        codigo(2057, "EST_1GRAREF"),
        codigo(2058, "EST_2GRAREF"),
        codigo(2059, "EST_3GRAREF"),
        codigo(2060, "EST_4GRA"),
        codigo(2061, "FMT_LINEAS"),
        codigo(2062, "FMT_BARRAS2D"),
        codigo(2063, "FMT_BARRAS3D"),
        codigo(2064, "FMT_PIE2D"),
        codigo(2065, "FMT_PIE3D"),
        codigo(2066, "FMT_AREA"),
    };
    // Needed because the list above is in tab order; BuscarFila's lower_bound is only correct on
    // ascending ids. std::sort is not stable, so two rows with one id would end up in no fixed
    // order.
    std::sort(filas.begin(), filas.end(),
              [](const FilaComando &a, const FilaComando &b) { return a.id < b.id; });
    return filas;
}

} // namespace

// Every action not named in a case, such as Salir, CodigoDocumento or Web, falls to the default
// and counts as OperacionShell, and so does any action later added to Accion until it gets its own
// case.
Clase ClaseDe(Accion accion)
{
    switch (accion) {
    case A::Reporte:
    case A::ReporteComentarios:
    case A::ConsultaDinamica:
        return Clase::Reporte;
    case A::Pagina:
        return Clase::Pagina;
    case A::Documento:
        return Clase::Documento;
    case A::ComandoObjeto:
    case A::ComandoEmpresa:
    case A::AsistenteMovFrecuentes:
    case A::WMFrecuentes:
    case A::TareasVarias:
    case A::GeneradorAR:
        return Clase::ComandoObjeto;
    case A::PestanaOpciones:
        return Clase::PestanaOpciones;
    case A::Programa:
    case A::Calculadora:
        return Clase::Programa;
    default:
        return Clase::OperacionShell;
    }
}

// The table is built on the first call only; a function-local static is initialised once even
// under concurrent first calls, and the returned reference stays valid for the rest of the
// program.
const std::vector<FilaComando> &TablaComandos()
{
    static const std::vector<FilaComando> filas = construir();
    return filas;
}

// The returned pointer points into the static table and so never dangles. Example: 1024 lands on
// its own row and is returned; 1001 lands on 1002, the ids differ, so the result is null; an id
// above 5004 reaches the end and gives null.
const FilaComando *BuscarFila(int32_t id)
{
    const std::vector<FilaComando> &filas = TablaComandos();
    // The comparator takes the row first and the searched id second, the argument order
    // lower_bound uses, and finds the first row whose id is not below `id`.
    const auto it
        = std::lower_bound(filas.begin(), filas.end(), id,
                           [](const FilaComando &fila, int32_t value) { return fila.id < value; });
    return it != filas.end() && it->id == id ? &*it : nullptr;
}

} // namespace ribbon
