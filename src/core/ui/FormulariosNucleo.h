#pragma once
// Puts the forms of the application core that the main menu opens into the
// form catalog. Called once at start-up, before the main window is built.
void RegistraFormulariosNucleo();
