-- The demo company's journal book for imported entries: "Diario" (the first LIB item of its
-- parameter string).
UPDATE cceEmpresas SET EmpPrms = 'LIB:1' WHERE EmpID = 1;
GO
