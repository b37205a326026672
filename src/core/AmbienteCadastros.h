#pragma once
// Connects the registry frame to the program-wide state: the audit stamp of
// the logged user, the system's title on confirmations, the chosen row
// (LinhaEscolhida) and the scratch next-code statement (SQLProximoCodigo).
// Every registry module calls it; calling it again changes nothing.
void InstalaAmbienteCadastros();
