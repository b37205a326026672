#pragma once
// Connects the registry frame to the program-wide state: the audit stamp of
// the logged user, the system's title on confirmations, the chosen row
// (LinhaEscolhida) and the scratch next-code statement (SQLProximoCodigo).
// Installed once at start-up, before any form; calling it again changes nothing.
void InstalaAmbienteCadastros();
