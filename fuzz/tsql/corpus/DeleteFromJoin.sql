DELETE a FROM Art a INNER JOIN Grp g ON g.GrpID = a.ArtGrupo WHERE g.GrpNombre = 'Aves'; DELETE Art WHERE ArtID = 4
