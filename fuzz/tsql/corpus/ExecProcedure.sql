EXEC qv_Mover @id = 3, 'x' + 'y'
