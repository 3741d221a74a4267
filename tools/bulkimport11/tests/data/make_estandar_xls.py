#!/usr/bin/env python3
"""Writes estandar.xls, the binary-workbook fixture of the import tool in its standard layout,
with the grid's own fixture writer. Run it again only to change the fixture."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../../../platform/grid/tests/data"))
import make_xls  # noqa: E402

make_xls.ROWS = [
    ["Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"],
    [20260105, "1.1", "Venta contado", "D", 1000.5, 0],
    [20260105, "4.1", "Venta contado", "H", 1000.5, 0],
    [20260106, "5.1", "Compra", "D", 400, 0],
    [20260106, "1.2", "Compra", "H", 400, 0],
]
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "estandar.xls"), "wb") as out:
    out.write(make_xls.compound_file(make_xls.workbook_stream()))
