SELECT YEAR(ArtFecha) * 10000 + MONTH(ArtFecha) * 100 + DAY(ArtFecha) FROM Art WHERE ArtID = 1
