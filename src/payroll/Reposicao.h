#pragma once
// The umbrella of what a monthly generation leaves behind and how later runs
// bring it back: the units below, each with its own part.
//
// What a monthly generation did with an employee's rows, and how a later run
// follows a correction of its source month.
//
// The generation decides by the source month as it stands: whether an
// employee was dismissed before the new month began (then nothing of his is
// carried) and whether each of his instalments was charged there (then it
// goes one step on, or, charged at its last instalment, is not carried). A
// correction made afterwards (a dismissal removed, moved later or earlier, a
// leave added, lengthened or shortened, an instalment charged after all by a
// complementary payroll of that month) changes the reason, but not what the
// generation already did. So the generation records it in
// LANCAMENTOS_DEIXADOS, and the next run of that month, once the source
// month says otherwise, carries it as the generation would carry it now and
// records that instead: undoing the correction undoes this too, nothing is
// charged twice, and a row the clerk changed or deleted in the later month
// since is left as he left it; its record says so from then on, and no
// later correction takes the row up again.
//
// A record holds the employee, the month generated, its source month and:
//   - IDEVENTO empty: every row of his was left behind (dismissed before the
//     month began), or is still to come from an open source month that has
//     them to bring back first;
//   - IDEVENTO an event, I_PRAZO the instalment it was carried at, with or
//     without its step;
//   - IDEVENTO an event, I_PRAZO empty: not carried, its last instalment
//     charged in the source month;
//   - IDEVENTO an event, I_PRAZO -1: the clerk changed or deleted its row
//     here since; it stays as he left it.
//
// A later month waits for its open source month: while the source month
// still has something of his to bring back, the later one brings nothing. A
// closed source month stays as it is; the month after it carries what that
// closed month would hold, had it been brought back, and names it: a row the
// closed month held it charged when it paid him, and one it never held it
// did not, so the month after takes it without its step, though its own
// generation, seeing nothing of it, recorded nothing. A month's records are
// read against its source month as it stands first; only when they no
// longer agree with it does the source month's own record come in, so a run
// reads back no further than a correction reaches.
//
// A closed later month that charged a last instalment (or paid a posting of
// one month) in the place of a month not worked keeps it; once that month
// is worked after all, its run leaves that row out, so that it is paid once.
//
// A month that begins after the dismissal date takes nothing back, whatever
// its records say and in whatever order the correction and the runs come:
// its generation would carry nothing of his. Its records stay as they are,
// so that the dismissal removed or moved on, they agree again with what the
// month before it charges. Nothing is recorded in a closed month either: it
// stays as it is, records and all.
#include "payroll/ComplementarDoMes.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/MesSeguinte.h"
#include "payroll/OrigemDaGeracao.h"
#include "payroll/RegistroDeixados.h"
#include "payroll/RepoeDeixados.h"
