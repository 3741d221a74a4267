SELECT DATEADD(month, 1, ArtFecha) FROM Art WHERE ArtID = 2
