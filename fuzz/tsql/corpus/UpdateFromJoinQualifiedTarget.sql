UPDATE a SET a.ArtNombre = g.GrpNombre + '!' FROM Art a INNER JOIN Grp g ON g.GrpID = a.ArtGrupo WHERE a.ArtID = 3
