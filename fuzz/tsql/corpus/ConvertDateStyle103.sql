SELECT CONVERT(varchar(10), ArtFecha, 103) FROM Art WHERE ArtID = 1
