#pragma once

// The embedded engine's twin of the stored procedure qv_MoverStockComprobantes of
// db/schema/14_documentos.sql. Registering it more than once does no harm.
namespace dbprocedures {

void registrarMoverStockComprobantes();

} // namespace dbprocedures
