SELECT CAST(ArtID AS varchar(10)) + 'x' FROM Art WHERE ArtID = 2
