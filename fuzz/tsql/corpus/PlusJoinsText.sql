SELECT ArtNombre + '-' + CONVERT(varchar(5), ArtID) FROM Art WHERE ArtID = 1
