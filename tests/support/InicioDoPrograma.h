#pragma once
// Set in a test program's environment: it starts as the program does, with
// the system locale fixed before the application exists (tests/main.cpp).
namespace testenv {
inline constexpr char kInicioDoPrograma[] = "TESSEL_INICIO_DO_PROGRAMA";
}
