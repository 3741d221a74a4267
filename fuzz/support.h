#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What several harnesses need before or around an input.
namespace fuzzsupport {

// One widget application on the offscreen platform for the whole process.
void startOffscreenApplication();

// The regional settings every test pins, so that numbers and dates read the same everywhere.
void pinRegionalSettings();

// The input written to `fileName` in a folder of this process's own, for readers that take a
// path; returns the path.
QString writeInputFile(const uint8_t *data, size_t size, const QString &fileName);

} // namespace fuzzsupport
