#pragma once

#include <QString>

// The demo company's article photo: a picture written beside the database in
// "Imagenes/TPV/", the folder "Imagenes" stored as the company's image folder. Raises vb::Error
// when the picture cannot be written or the database cannot be updated.
void writeDemoPhoto(const QString &databaseFile);
