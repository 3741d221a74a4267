#pragma once

namespace shell::startup {

// What the program sets up before anything else: the organisation and application names its
// own settings are kept under, beside the suite's, and the database engine's error collection
// as the technical detail of every error box, which reads the pending errors once and clears
// them.
void PrepararAplicacion();

} // namespace shell::startup
